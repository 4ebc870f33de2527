dotwright_add_layer(send BELOW printer forms SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frm_PrinterGraphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_SendToPrinter.cpp)
