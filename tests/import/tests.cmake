dotwright_add_test(tst_colourprocessing ${CMAKE_CURRENT_LIST_DIR}/tst_colourprocessing.cpp)
dotwright_add_test(tst_picturetogrf ${CMAKE_CURRENT_LIST_DIR}/tst_picturetogrf.cpp)
