dotwright_add_test(tst_dotstomm ${CMAKE_CURRENT_LIST_DIR}/tst_dotstomm.cpp)
dotwright_add_test(tst_resizeimage ${CMAKE_CURRENT_LIST_DIR}/tst_resizeimage.cpp)
dotwright_add_test(tst_frm_resize ${CMAKE_CURRENT_LIST_DIR}/tst_frm_resize.cpp)
dotwright_add_scaled_runs(tst_frm_resize)
