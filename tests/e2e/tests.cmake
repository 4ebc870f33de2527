# Tests of the program as a whole: a user's run under a private X display, the installed
# desktop integration, and GRF files read back by an independent renderer.
find_package(Python3 COMPONENTS Interpreter)

if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_desktop_run
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/desktop_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(e2e_desktop_run PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_dialogs_run
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/dialogs_run.py
                   $<TARGET_FILE:dotwright> --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts/dialogs_run)
  set_tests_properties(e2e_dialogs_run PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_window_places
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/window_places_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(e2e_window_places PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_job_picker
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/job_picker_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(e2e_job_picker PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_put_back
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/put_back_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots/put-back)
  set_tests_properties(e2e_put_back PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_converter_methods
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/converter_methods_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots/converter)
  set_tests_properties(e2e_converter_methods PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_save_types
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/save_types_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots/save-types)
  set_tests_properties(e2e_save_types PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_small_screens
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/small_screens_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots/small-screens)
  set_tests_properties(e2e_small_screens PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_screen_reader
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/screen_reader_run.py
                   $<TARGET_FILE:dotwright>)
  set_tests_properties(e2e_screen_reader PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  add_test(NAME e2e_send_to_printer
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/send_to_printer_run.py
                   $<TARGET_FILE:dotwright> --shots ${CMAKE_BINARY_DIR}/screenshots/send)
  set_tests_properties(e2e_send_to_printer PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()

# The printer graphics window on a printer of our own that keeps what it is sent.
add_executable(storing_printer ${CMAKE_CURRENT_LIST_DIR}/../support/StoringPrinterMain.cpp)
target_link_libraries(storing_printer PRIVATE dotwright_core)
target_include_directories(storing_printer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_printer_graphics
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/printer_graphics_run.py
                   $<TARGET_FILE:dotwright> $<TARGET_FILE:storing_printer>
                   --shots ${CMAKE_BINARY_DIR}/screenshots/printer-graphics)
  set_tests_properties(e2e_printer_graphics PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()

add_test(NAME e2e_install
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_install PROPERTIES TIMEOUT 60)

add_executable(grf_interop_driver ${CMAKE_CURRENT_LIST_DIR}/grf_interop_driver.cpp)
target_link_libraries(grf_interop_driver PRIVATE dotwright_core)
target_include_directories(grf_interop_driver PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_test(NAME e2e_interop
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/interop.sh $<TARGET_FILE:grf_interop_driver>
                 ${CMAKE_BINARY_DIR}/npm-cache ${CMAKE_BINARY_DIR}/interop)
set_tests_properties(e2e_interop PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

add_executable(job_interop_driver ${CMAKE_CURRENT_LIST_DIR}/job_interop_driver.cpp)
target_link_libraries(job_interop_driver PRIVATE dotwright_core)
target_include_directories(job_interop_driver PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_test(NAME e2e_job_interop
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/interop.sh $<TARGET_FILE:job_interop_driver>
                 ${CMAKE_BINARY_DIR}/npm-cache ${CMAKE_BINARY_DIR}/job-interop)
set_tests_properties(e2e_job_interop PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

add_executable(put_back_interop_driver ${CMAKE_CURRENT_LIST_DIR}/put_back_interop_driver.cpp)
target_link_libraries(put_back_interop_driver PRIVATE dotwright_core)
target_include_directories(put_back_interop_driver PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_test(NAME e2e_put_back_interop
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/interop.sh $<TARGET_FILE:put_back_interop_driver>
                 ${CMAKE_BINARY_DIR}/npm-cache ${CMAKE_BINARY_DIR}/put-back-interop)
set_tests_properties(e2e_put_back_interop PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# Files handed to the program: on its command line from another folder, and dropped on its
# window from a drag source of our own, over a document whose save fails; and a file whose save
# was killed part-way.
add_executable(drag_source ${CMAKE_CURRENT_LIST_DIR}/drag_source.cpp)
target_link_libraries(drag_source PRIVATE Qt6::Widgets)
if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_given_files
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/given_files_run.py
                   $<TARGET_FILE:dotwright> $<TARGET_FILE:drag_source> $<TARGET_FILE:save_child>)
  set_tests_properties(e2e_given_files PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()

add_test(NAME e2e_run_script
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script_check.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:dotwright>)
set_tests_properties(e2e_run_script PROPERTIES TIMEOUT 60)
