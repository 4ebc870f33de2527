dotwright_add_test(tst_layers ${CMAKE_CURRENT_LIST_DIR}/tst_layers.cpp)
target_compile_definitions(tst_layers PRIVATE DOTWRIGHT_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
