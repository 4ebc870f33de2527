target_sources(dotwright_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_About.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_Dotwright.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../resources/app.qrc)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS DOTWRIGHT_VERSION="${Dotwright2_VERSION}")
