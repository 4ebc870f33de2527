dotwright_add_layer(files SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ExclusiveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeptRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveSeams.cpp)
