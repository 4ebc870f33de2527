dotwright_add_layer(printer BELOW document QT Core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CupsQueues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FetchedGraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicReply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterGraphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendBytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredGraphicName.cpp)
# Qt's network module names the addresses and looks up printer names.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(dotwright_printer PUBLIC Qt6::Network)
# libcups speaks IPP to the configured print server, for the queues and the jobs sent to them.
find_package(Cups REQUIRED)
target_link_libraries(dotwright_printer PUBLIC Cups::Cups)
