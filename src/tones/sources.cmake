dotwright_add_layer(tones BELOW raster QT Core Gui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ColourProcessing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureToConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureToGrf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownDots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneMethods.cpp)
