# Hostile files and faults: the Open command on files made to break it, each in a fresh process
# whose peak memory is measured, and saves under full disks, locks and failing writes.
add_executable(hostile_open_probe ${CMAKE_CURRENT_LIST_DIR}/OpenProbe.cpp)
target_link_libraries(hostile_open_probe PRIVATE dotwright_core)

dotwright_add_test(tst_hostileopen ${CMAKE_CURRENT_LIST_DIR}/tst_hostileopen.cpp)
target_compile_definitions(tst_hostileopen PRIVATE
  OPEN_PROBE="$<TARGET_FILE:hostile_open_probe>"
  PICTURE_SEEDS="${CMAKE_SOURCE_DIR}/fuzz/corpus/picture"
  FUZZ_REGRESSIONS="${CMAKE_SOURCE_DIR}/fuzz/regressions/picture")
add_dependencies(tst_hostileopen hostile_open_probe)
# Its files must also be decided in a time bound that a busy machine keeps well within; it runs
# alone all the same.
set_tests_properties(tst_hostileopen PROPERTIES TIMEOUT 600 LABELS timing RUN_SERIAL TRUE)

# What the fuzzers found, and their seeds, replayed through the fuzz targets' own checks.
foreach(target grf job picture reply)
  add_executable(replay_fuzz_${target} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp ${CMAKE_SOURCE_DIR}/fuzz/fuzz_${target}.cpp)
  target_link_libraries(replay_fuzz_${target} PRIVATE dotwright_core)
  add_test(NAME replay_fuzz_${target} COMMAND replay_fuzz_${target}
           ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target} ${CMAKE_SOURCE_DIR}/fuzz/regressions/${target})
endforeach()

dotwright_add_test(tst_hostilesave ${CMAKE_CURRENT_LIST_DIR}/tst_hostilesave.cpp)

# Saves killed at random moments; heavy, so the sanitizer build leaves it out.
dotwright_add_test(tst_killsave ${CMAKE_CURRENT_LIST_DIR}/tst_killsave.cpp)
set_tests_properties(tst_killsave PROPERTIES LABELS heavy TIMEOUT 300)
