# Checks the include lines of src/ against the layering of the libraries; run as
#   cmake -DSOURCE_DIR=<folder holding core/, shell/, ...> -DQT_HEADERS=<folder holding QtCore/, QtWidgets/, ...> -P CheckLayering.cmake
# Prints one "file:line: rule: include" per violation and fails if there is any.
#
# Rules:
#  - only shell and controls include widget headers (QtWidgets, and the print dialogs of QtPrintSupport);
#    report paints with QtGui/QtPrintSupport but shows no window;
#  - core includes only core, QtCore and the standard library;
#  - the export libraries (sisocp, sisadi) include no shell, cli, office, report or controls header, and not each other.
#  - db (connections, data module, entity record) includes none of the libraries built on it.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT QT_HEADERS)
  message(FATAL_ERROR "CheckLayering: SOURCE_DIR and QT_HEADERS are required")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT EXISTS "${QT_HEADERS}/QtCore/QString")
  message(FATAL_ERROR "CheckLayering: no Qt headers in ${QT_HEADERS}")
endif()

# Today's exceptions, each "including-library|included header|reason". An exception names one header, so a new
# include of the same kind still fails.
set(exceptions)

# QtPrintSupport headers that open windows.
set(print_dialogs QPrintDialog QPrintPreviewDialog QPrintPreviewWidget QPageSetupDialog QAbstractPrintDialog)
set(widget_folders shell controls)
set(export_libraries sisocp sisadi)
set(export_forbidden shell cli office report controls sisocp sisadi)
set(db_forbidden sisocp sisadi services shell cli office report controls)

function(is_exception library header out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(entry IN LISTS exceptions)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 lib)
    list(GET parts 1 inc)
    if(lib STREQUAL library AND inc STREQUAL header)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(is_widget_header header out)
  set(result FALSE)
  if(header MATCHES "^QtWidgets(/|$)")
    set(result TRUE)
  elseif(header MATCHES "^Q[A-Za-z]+$" AND EXISTS "${QT_HEADERS}/QtWidgets/${header}")
    set(result TRUE)
  else()
    string(REGEX REPLACE "^QtPrintSupport/" "" bare "${header}")
    if(bare IN_LIST print_dialogs)
      set(result TRUE)
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(is_core_system_header header out)
  set(result FALSE)
  if(header MATCHES "^QtCore(/|$)")
    set(result TRUE)
  elseif(header MATCHES "^Q[A-Za-z]+$" AND EXISTS "${QT_HEADERS}/QtCore/${header}")
    set(result TRUE)
  elseif(header MATCHES "^[a-z_0-9]+$")
    # Standard C++ headers carry no extension; POSIX and third-party ones do.
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" library "${file}")
  get_filename_component(file_dir "${SOURCE_DIR}/${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(header "${CMAKE_MATCH_2}")
    set(where "src/${file}:${number}")

    # Which library a quoted include belongs to: "lib/X.h" from src/, or a file next to the includer.
    set(target_library "")
    if(quoted)
      if(EXISTS "${file_dir}/${header}" AND NOT header MATCHES "/")
        set(target_library "${library}")
      else()
        string(REGEX MATCH "^[^/]+" target_library "${header}")
      endif()
    endif()

    if(NOT quoted AND NOT library IN_LIST widget_folders)
      is_widget_header("${header}" widget)
      if(widget)
        list(APPEND violations "${where}: widget header outside shell/controls: <${header}>")
      endif()
    endif()

    if(library STREQUAL "core")
      if(quoted)
        if(NOT target_library STREQUAL "core")
          list(APPEND violations "${where}: core includes only core: \"${header}\"")
        endif()
      else()
        is_core_system_header("${header}" allowed)
        if(NOT allowed)
          list(APPEND violations "${where}: core includes only QtCore and the standard library: <${header}>")
        endif()
      endif()
    endif()

    if(library STREQUAL "db" AND quoted AND target_library IN_LIST db_forbidden)
      list(APPEND violations "${where}: db includes ${target_library}: \"${header}\"")
    endif()

    if(library IN_LIST export_libraries AND quoted AND NOT target_library STREQUAL library
       AND target_library IN_LIST export_forbidden)
      is_exception("${library}" "${header}" excepted)
      if(NOT excepted)
        list(APPEND violations "${where}: export library ${library} includes ${target_library}: \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  message(FATAL_ERROR "CheckLayering: ${count} include(s) break the layering")
endif()
list(LENGTH files checked)
message(STATUS "CheckLayering: ${checked} files follow the layering")
