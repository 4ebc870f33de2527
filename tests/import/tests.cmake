dotwright_add_test(tst_colourprocessing ${CMAKE_CURRENT_LIST_DIR}/tst_colourprocessing.cpp)
dotwright_add_test(tst_picturetogrf ${CMAKE_CURRENT_LIST_DIR}/tst_picturetogrf.cpp)
dotwright_add_test(tst_ctolerance ${CMAKE_CURRENT_LIST_DIR}/tst_ctolerance.cpp)
dotwright_add_test(tst_converter ${CMAKE_CURRENT_LIST_DIR}/tst_converter.cpp)
