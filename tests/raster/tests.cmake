dotwright_add_test(tst_autocrop ${CMAKE_CURRENT_LIST_DIR}/tst_autocrop.cpp)
dotwright_add_test(tst_codec ${CMAKE_CURRENT_LIST_DIR}/tst_codec.cpp)
dotwright_add_test(tst_rotation ${CMAKE_CURRENT_LIST_DIR}/tst_rotation.cpp)
dotwright_add_test(tst_dotbits ${CMAKE_CURRENT_LIST_DIR}/tst_dotbits.cpp)
