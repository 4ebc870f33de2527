dotwright_add_layer(files QT Core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ExclusiveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadOnce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveSeams.cpp)
