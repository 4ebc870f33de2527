dotwright_add_test(tst_printerstatus ${CMAKE_CURRENT_LIST_DIR}/tst_printerstatus.cpp)
dotwright_add_test(tst_sendbytes ${CMAKE_CURRENT_LIST_DIR}/tst_sendbytes.cpp)
dotwright_add_test(tst_rawprinter ${CMAKE_CURRENT_LIST_DIR}/tst_rawprinter.cpp)
dotwright_add_test(tst_cupsqueues ${CMAKE_CURRENT_LIST_DIR}/tst_cupsqueues.cpp)
