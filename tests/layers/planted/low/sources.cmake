dotwright_add_layer(low QT Core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Low.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Planted.cpp)
