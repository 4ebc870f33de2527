dotwright_add_layer(details BELOW resize SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeviceCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElidedLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitTextToWidth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InternalNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_EditIntDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_EditIntName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/details.qrc)
