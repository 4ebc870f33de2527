dotwright_add_test(tst_layers ${CMAKE_CURRENT_LIST_DIR}/tst_layers.cpp)
target_compile_definitions(tst_layers PRIVATE
  DOTWRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src"
  DOTWRIGHT_LAYER_GRAPH="${PROJECT_BINARY_DIR}/layers.txt"
  DOTWRIGHT_LAYERS_CMAKE="${PROJECT_SOURCE_DIR}/src/Layers.cmake"
  PLANTED_LAYERS_DIR="${CMAKE_CURRENT_LIST_DIR}/planted"
  CMAKE_COMMAND="${CMAKE_COMMAND}"
  CXX_COMPILER="${CMAKE_CXX_COMPILER}"
  QT6_DIR="${Qt6_DIR}")
# It builds a small project of its own, twice layered, several times over.
set_tests_properties(tst_layers PROPERTIES TIMEOUT 1200)
