dotwright_add_test(tst_platform ${CMAKE_CURRENT_LIST_DIR}/tst_platform.cpp)
dotwright_add_test(tst_mainwindow ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp)
dotwright_add_test(tst_filecommands ${CMAKE_CURRENT_LIST_DIR}/tst_filecommands.cpp)
dotwright_add_test(tst_history ${CMAKE_CURRENT_LIST_DIR}/tst_history.cpp)
