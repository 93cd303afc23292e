# Each floor's library is built from its floor's folders only (docs/architecture.md): a file
# built into a floor below its folder's would have its includes checked as the higher floor's
# (scripts/check-include-floors.sh) while it links with the lower one. The top CMakeLists.txt
# checks every floor's library with korvane_check_floor once all are made; a configuration that
# builds a file with another floor's library fails.
#
# Run as a script (cmake -P cmake/floors.cmake, the test floors_sources_lie_in_their_floors), it
# checks the check itself against a table of cases.

# korvane_misplaced_sources(OUT ROOT FOLDERS SOURCE...): the SOURCEs (absolute paths) that lie in
# none of FOLDERS (a list of folders relative to ROOT), relative to ROOT, in OUT.
function(korvane_misplaced_sources out root folders)
  set(misplaced)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative "${root}" "${source}")
    set(inside FALSE)
    foreach(folder IN LISTS folders)
      string(FIND "${relative}" "${folder}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND misplaced "${relative}")
    endif()
  endforeach()
  set(${out} "${misplaced}" PARENT_SCOPE)
endfunction()

# korvane_check_floor(TARGET FOLDER...): fails the configuration when TARGET is built from a
# file of the project's sources that lies in none of the FOLDERs. Files the build writes (in the
# build folder) and object libraries' objects (checked with their own target) are not looked at.
function(korvane_check_floor target)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(paths)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${directory}")
    string(FIND "${path}" "${PROJECT_BINARY_DIR}/" generated)
    if(NOT generated EQUAL 0)
      list(APPEND paths "${path}")
    endif()
  endforeach()
  korvane_misplaced_sources(misplaced "${PROJECT_SOURCE_DIR}" "${ARGN}" ${paths})
  if(misplaced)
    list(JOIN misplaced ", " names)
    list(JOIN ARGN "/, " floors)
    message(FATAL_ERROR "${target} is built from ${names}, outside its floor's folders "
                        "(${floors}/): move the file to its floor or build it with its floor's "
                        "library (docs/architecture.md)")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.16)
  # library's folders | source | misplaced
  set(root /src)
  set(cases
    "platform|platform/text_file.cpp|"
    "platform|platform/win32/lock.cpp|"
    "platform|platform/posix/file_access.cpp|"
    "platform|backends/win32/lock.cpp|backends/win32/lock.cpp"
    "platform|backends/posix/file_access.cpp|backends/posix/file_access.cpp"
    "platform|platform/../backends/win32/file_access.cpp|backends/win32/file_access.cpp"
    "platform|platformer/x.cpp|platformer/x.cpp"
    "platform|resources/stats.rc|resources/stats.rc"
    "engine|platform/text.cpp|platform/text.cpp"
    "backends/win32|backends/win32/display/gdi_canvas.cpp|"
    "backends/win32|backends/posix/posix_platform.cpp|backends/posix/posix_platform.cpp"
    "plugin,resources|resources/stats.rc|"
    "plugin,resources|backends/win32/module.cpp|backends/win32/module.cpp"
    "plugin|/elsewhere/x.cpp|../elsewhere/x.cpp")
  set(failures 0)
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 folders)
    list(GET fields 1 source)
    list(LENGTH fields count)
    set(expected "")
    if(count GREATER 2)
      list(GET fields 2 expected)
    endif()
    string(REPLACE "," ";" folders "${folders}")
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${root}")
    korvane_misplaced_sources(misplaced "${root}" "${folders}" "${path}")
    if(NOT misplaced STREQUAL expected)
      message(SEND_ERROR "${source} built with ${folders}: misplaced \"${misplaced}\", "
                         "expected \"${expected}\"")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  list(LENGTH cases total)
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${total} cases failed")
  endif()
  message(STATUS "${total} cases passed")
endif()
