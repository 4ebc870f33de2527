dotwright_add_layer(raster BELOW document QT Core Gui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutoCrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DotBits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NibbleCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResizeImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownPicture.cpp)
