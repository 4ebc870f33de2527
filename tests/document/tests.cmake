dotwright_add_test(tst_values ${CMAKE_CURRENT_LIST_DIR}/tst_values.cpp)
dotwright_add_test(tst_filetests ${CMAKE_CURRENT_LIST_DIR}/tst_filetests.cpp)
dotwright_add_test(tst_grf ${CMAKE_CURRENT_LIST_DIR}/tst_grf.cpp)
dotwright_add_test(tst_safewrite ${CMAKE_CURRENT_LIST_DIR}/tst_safewrite.cpp)
