# The program's window side (delivery/, inputbox/, app/) reaches the system only through
# platform/win32.h (and its parts platform/win32_*.h) and the kanji text library's header
# foundation/vorne.h, so that the same sources build against the handheld's SDK. Its code may
# also include the engine's headers, resources/resource.h, its own folders' headers and the
# C++ standard library. Tests may further include the device's driver side (device/*.h), the
# shared test support, the compiled resources and the script runner, never the device's
# internals or a host system header.
#
#   cmake -DSOURCE_DIR=<repository> [-DDIRS="delivery;inputbox;app"] -P check-program-includes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED DIRS)
  set(DIRS delivery inputbox app)
endif()

set(program_headers
  "^platform/win32(_[a-z]+)?\\.h$"
  "^(foundation|kana|dictionary|conversion)/[a-z_]+\\.h$"
  "^resources/resource\\.h$"
  "^(delivery|inputbox|app)/[a-z_]+\\.h$")
set(test_headers
  "^device/[a-z_]+\\.h$"
  "^(device_test_support|my_documents_testing|test_files|sjis_text|paint_testing|png_testing)\\.h$"
  "^resources/hanaboe_resources\\.h$"
  "^tools/hanaboe-device/[a-z_]+\\.h$"
  "^(gtest/gtest|gmock/gmock)\\.h$")
# The C++ standard library: <cstring>, <vector>; no host header (<windows.h>, <unistd.h>).
set(standard_header "^[a-z_]+$")

set(refused "")
foreach(dir IN LISTS DIRS)
  file(GLOB sources "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME)
    set(is_test FALSE)
    if(name MATCHES "(_test\\.cpp|_testing\\.h)$")
      set(is_test TRUE)
    endif()
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(opening "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      set(allowed FALSE)
      if(opening STREQUAL "<")
        if(header MATCHES "${standard_header}" OR (is_test AND header MATCHES "^(gtest|gmock)/"))
          set(allowed TRUE)
        endif()
      else()
        set(patterns ${program_headers})
        if(is_test)
          list(APPEND patterns ${test_headers})
        endif()
        foreach(pattern IN LISTS patterns)
          if(header MATCHES "${pattern}")
            set(allowed TRUE)
          endif()
        endforeach()
      endif()
      if(NOT allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        if(opening STREQUAL "<")
          string(APPEND refused "  ${shown}:${number}: #include <${header}>\n")
        else()
          string(APPEND refused "  ${shown}:${number}: #include \"${header}\"\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(refused)
  message(FATAL_ERROR "The program reaches the system only through platform/win32.h and "
                      "foundation/vorne.h; these includes are not allowed:\n${refused}")
endif()
