target_sources(dotwright_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExclusiveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VarGlobais.cpp)
