dotwright_add_layer(high TOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/High.cpp)
