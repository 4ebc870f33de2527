dotwright_add_layer(app BELOW details import SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_About.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Dotwright.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/app.qrc)
