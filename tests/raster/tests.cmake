dotwright_add_test(tst_codec ${CMAKE_CURRENT_LIST_DIR}/tst_codec.cpp)
