# How fast the operations on the largest image are: run alone, so that no other test slows them.
dotwright_add_test(tst_speed ${CMAKE_CURRENT_LIST_DIR}/tst_speed.cpp)
set_tests_properties(tst_speed PROPERTIES LABELS timing RUN_SERIAL TRUE)
