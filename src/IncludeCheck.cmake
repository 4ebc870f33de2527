# Run by each layer's build (cmake -DFOLDER=<dir> -DSTAMP=<file> -P IncludeCheck.cmake): fails
# when a file of the folder includes by a path that climbs out of it ("../app/X.h") or starts
# at the root, which the compiler would find beside the file, past the layer's include folders.
file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(refused FALSE)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "[\"<]([^\">]*)[\">]")
      set(included ${CMAKE_MATCH_1})
      if(included MATCHES "(^|/)\\.\\.(/|$)" OR included MATCHES "^/")
        file(RELATIVE_PATH shown ${FOLDER}/.. ${file})
        message(SEND_ERROR
                "${shown}: includes ${included}, a path out of the layer's include folders")
        set(refused TRUE)
      endif()
    endif()
  endforeach()
endforeach()
if(NOT refused)
  file(TOUCH ${STAMP})
endif()
