dotwright_add_test(tst_printerstatus ${CMAKE_CURRENT_LIST_DIR}/tst_printerstatus.cpp)
dotwright_add_test(tst_sendbytes ${CMAKE_CURRENT_LIST_DIR}/tst_sendbytes.cpp)
dotwright_add_test(tst_rawprinter ${CMAKE_CURRENT_LIST_DIR}/tst_rawprinter.cpp)
dotwright_add_test(tst_cupsqueues ${CMAKE_CURRENT_LIST_DIR}/tst_cupsqueues.cpp)
dotwright_add_test(tst_sendtoprinter ${CMAKE_CURRENT_LIST_DIR}/tst_sendtoprinter.cpp)
dotwright_add_test(tst_printercommands ${CMAKE_CURRENT_LIST_DIR}/tst_printercommands.cpp)
target_compile_definitions(tst_printercommands PRIVATE DOTWRIGHT_PROGRAM="$<TARGET_FILE:dotwright>")
add_dependencies(tst_printercommands dotwright)
# These check that each wait of a send ends within its bound, so they run alone.
set_tests_properties(tst_rawprinter tst_cupsqueues tst_printercommands
                     PROPERTIES LABELS timing RUN_SERIAL TRUE)
dotwright_add_test(tst_printergraphics ${CMAKE_CURRENT_LIST_DIR}/tst_printergraphics.cpp)
set_tests_properties(tst_printergraphics PROPERTIES LABELS timing RUN_SERIAL TRUE)
dotwright_add_test(tst_printergraphicscommands
                   ${CMAKE_CURRENT_LIST_DIR}/tst_printergraphicscommands.cpp)
target_compile_definitions(tst_printergraphicscommands PRIVATE
                           DOTWRIGHT_PROGRAM="$<TARGET_FILE:dotwright>")
add_dependencies(tst_printergraphicscommands dotwright)
set_tests_properties(tst_printergraphicscommands PROPERTIES LABELS timing RUN_SERIAL TRUE)
dotwright_add_test(tst_printergraphicswindow
                   ${CMAKE_CURRENT_LIST_DIR}/tst_printergraphicswindow.cpp)
target_compile_definitions(tst_printergraphicswindow PRIVATE
                           DOTWRIGHT_PROGRAM="$<TARGET_FILE:dotwright>")
add_dependencies(tst_printergraphicswindow dotwright)
