dotwright_add_test(tst_fittexttowidth ${CMAKE_CURRENT_LIST_DIR}/tst_fittexttowidth.cpp)
dotwright_add_test(tst_editintname ${CMAKE_CURRENT_LIST_DIR}/tst_editintname.cpp)
dotwright_add_test(tst_editintdevice ${CMAKE_CURRENT_LIST_DIR}/tst_editintdevice.cpp)
dotwright_add_test(tst_details ${CMAKE_CURRENT_LIST_DIR}/tst_details.cpp)
