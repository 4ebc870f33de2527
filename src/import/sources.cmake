dotwright_add_layer(import BELOW forms tones SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ImportCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JobImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_CTolerance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_ConverteGRF.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_PickGraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Threshold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/import.qrc)
