# The program is built in layers, each folder of src/ an OBJECT library that links only the
# layers below it. Bottom to top: files, forms, document, raster, import and resize, details,
# printer (beside raster, on document), app.
set(DOTWRIGHT_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR})

# dotwright_add_layer(<folder> BELOW <layers...> SOURCES <files...>)
function(dotwright_add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BELOW;SOURCES")
  set(target dotwright_${folder})
  add_library(${target} OBJECT ${layer_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${target} PUBLIC ${DOTWRIGHT_SOURCE_ROOT})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  foreach(below IN LISTS layer_BELOW)
    target_link_libraries(${target} PUBLIC dotwright_${below})
  endforeach()
endfunction()

set(DOTWRIGHT_LAYERS files forms document raster import resize details printer app)

# dotwright_include_layers(<folders...>): the named layers, listed bottom first.
macro(dotwright_include_layers)
  foreach(folder ${ARGN})
    include(${DOTWRIGHT_SOURCE_ROOT}/${folder}/sources.cmake)
  endforeach()
endmacro()
