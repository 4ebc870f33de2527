dotwright_add_layer(details BELOW forms SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ElidedLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitTextToWidth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_EditIntDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_EditIntName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/details.qrc)
