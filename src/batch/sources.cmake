dotwright_add_layer(batch BELOW tones printer QT Core Gui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BatchCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConvertCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterGraphicsCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PutBackCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SentForms.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS DOTWRIGHT_VERSION="${Dotwright2_VERSION}")
