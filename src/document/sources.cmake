dotwright_add_layer(document BELOW forms SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DocumentSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrfParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VarGlobais.cpp)
