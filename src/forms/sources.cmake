dotwright_add_layer(forms BELOW raster SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoEscapeDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenBound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownProcedures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spoken.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WhenOnScreen.cpp)
