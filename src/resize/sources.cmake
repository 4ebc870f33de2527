target_sources(dotwright_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DotsToMm.cpp)
