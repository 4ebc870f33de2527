dotwright_add_layer(resize BELOW forms SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AcceptNewSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DotsToMm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SizeTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Resize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/resize.qrc)
