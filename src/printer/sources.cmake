dotwright_add_layer(printer BELOW document SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PrinterStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendBytes.cpp)
