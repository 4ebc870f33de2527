# The program is built in layers, one folder of src/ each. A layer is declared by the one call
# in its folder's sources.cmake,
#   dotwright_add_layer(<folder> BELOW <layers...> [QT <modules...>] SOURCES <files...>)
# or, for the shell on top, with TOP in place of BELOW: it stands on every other layer. QT names
# the Qt modules it links (Core Gui Widgets when not given); a layer without Widgets stands only
# on layers without them, so a widget's header is not found there and a widget's call does not
# link.
# A layer is an OBJECT library, dotwright_<folder>, that sees only its own headers and those of
# the layers it stands on: its include folder holds nothing but its own folder, so an include
# of any other layer does not compile, and its build refuses an include path that climbs out of
# its folder or starts at the root. dotwright_check_layer_links() then links each layer alone
# as a shared library with only the layers below it and no undefined symbols, so a reference
# to a layer above does not link.
set(DOTWRIGHT_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR})
set(DOTWRIGHT_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)
set_property(GLOBAL PROPERTY DOTWRIGHT_LAYERS "")

function(dotwright_add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "TOP" "" "BELOW;SOURCES;QT")
  if(NOT layer_QT)
    set(layer_QT Core Gui Widgets)
  endif()
  set(target dotwright_${folder})
  add_library(${target} OBJECT ${layer_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON POSITION_INDEPENDENT_CODE ON
                        DOTWRIGHT_BELOW "${layer_BELOW}" DOTWRIGHT_TOP ${layer_TOP})
  set(include_root ${PROJECT_BINARY_DIR}/layer-include/${folder})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${DOTWRIGHT_SOURCE_ROOT}/${folder} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include_root})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # A quoted include is looked for beside its file first, so a path that climbs out of the folder
  # would pass the include folders by: the layer's build checks its includes' paths.
  set(folder_root ${DOTWRIGHT_SOURCE_ROOT}/${folder})
  file(GLOB checked CONFIGURE_DEPENDS ${folder_root}/*.h ${folder_root}/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/layer-include/${folder}.checked)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder_root} -DSTAMP=${stamp}
                             -P ${DOTWRIGHT_INCLUDE_CHECK}
                     DEPENDS ${checked} ${DOTWRIGHT_INCLUDE_CHECK}
                     COMMENT "Checking the include paths of layer ${folder}" VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
  set_target_properties(${target} PROPERTIES DOTWRIGHT_QT "${layer_QT}")
  list(TRANSFORM layer_QT PREPEND Qt6:: OUTPUT_VARIABLE qt_modules)
  target_link_libraries(${target} PUBLIC ${qt_modules})
  foreach(below IN LISTS layer_BELOW)
    target_link_libraries(${target} PUBLIC dotwright_${below})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY DOTWRIGHT_LAYERS ${folder})
endfunction()

# dotwright_include_layers(<folders...>): declares the named layers; with none, every folder of
# the source root that has a sources.cmake.
macro(dotwright_include_layers)
  set(dotwright_folders ${ARGN})
  if(NOT dotwright_folders)
    file(GLOB dotwright_listed RELATIVE ${DOTWRIGHT_SOURCE_ROOT} CONFIGURE_DEPENDS
         ${DOTWRIGHT_SOURCE_ROOT}/*/sources.cmake)
    list(TRANSFORM dotwright_listed REPLACE "/sources.cmake$" "")
    set(dotwright_folders ${dotwright_listed})
  endif()
  foreach(folder IN LISTS dotwright_folders)
    include(${DOTWRIGHT_SOURCE_ROOT}/${folder}/sources.cmake)
  endforeach()
  dotwright_link_top_layers()
endmacro()

# Links each TOP layer to every other layer declared.
function(dotwright_link_top_layers)
  get_property(layers GLOBAL PROPERTY DOTWRIGHT_LAYERS)
  foreach(top IN LISTS layers)
    get_target_property(is_top dotwright_${top} DOTWRIGHT_TOP)
    get_target_property(below dotwright_${top} DOTWRIGHT_BELOW)
    if(NOT is_top OR below)
      continue()
    endif()
    set(below ${layers})
    list(REMOVE_ITEM below ${top})
    set_target_properties(dotwright_${top} PROPERTIES DOTWRIGHT_BELOW "${below}")
    foreach(layer IN LISTS below)
      target_link_libraries(dotwright_${top} PUBLIC dotwright_${layer})
    endforeach()
  endforeach()
endfunction()

# Each layer linked alone, dotwright_<folder>_linked, from its own objects and the linked layers
# below it; <target> depends on them all, so a layer that refers upward fails its build. Also
# writes <file>, one line a layer: the layer and the layers it stands on, and <file>.qt, one line
# a layer: the layer and the Qt modules it links.
function(dotwright_check_layer_links target file)
  get_property(layers GLOBAL PROPERTY DOTWRIGHT_LAYERS)
  set(graph "")
  set(modules "")
  foreach(folder IN LISTS layers)
    get_target_property(below dotwright_${folder} DOTWRIGHT_BELOW)
    if(NOT below)
      set(below "")
    endif()
    string(APPEND graph "${folder}:${below}\n")
    get_target_property(qt dotwright_${folder} DOTWRIGHT_QT)
    string(APPEND modules "${folder}:${qt}\n")
    foreach(layer IN LISTS below)
      get_target_property(below_qt dotwright_${layer} DOTWRIGHT_QT)
      if("Widgets" IN_LIST below_qt AND NOT "Widgets" IN_LIST qt)
        message(FATAL_ERROR "layer ${folder} is built without Qt Widgets but stands on ${layer}, "
                            "which links them")
      endif()
    endforeach()
    set(linked dotwright_${folder}_linked)
    add_library(${linked} SHARED $<TARGET_OBJECTS:dotwright_${folder}>)
    get_target_property(libraries dotwright_${folder} LINK_LIBRARIES)
    list(FILTER libraries EXCLUDE REGEX "^dotwright_")
    target_link_libraries(${linked} PRIVATE ${libraries})
    foreach(layer IN LISTS below)
      target_link_libraries(${linked} PUBLIC dotwright_${layer}_linked)
    endforeach()
    target_link_options(${linked} PRIVATE LINKER:--no-undefined)
    set_target_properties(${linked} PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                          ${PROJECT_BINARY_DIR}/layer-check)
    add_dependencies(${target} ${linked})
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${graph}")
  file(GENERATE OUTPUT ${file}.qt CONTENT "${modules}")
endfunction()
