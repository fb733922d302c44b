# Our find modules (FindFirebird.cmake).
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# Shared compile settings for every target of the project.
function(vediv_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror=return-type)
  if(VEDIV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Every conversion between bytes and text must be explicit: files are code page 1252, the database WIN1252.
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# vediv_library(NAME SOURCES ... LIBS ...)
function(vediv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vediv_target_defaults(${name})
endfunction()

# vediv_test(NAME SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; each test case is registered with CTest on its own.
function(vediv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(TARGET vediv_test_helpers)
    target_link_libraries(${name} PRIVATE vediv_test_helpers)
  endif()
  target_compile_definitions(${name} PRIVATE VEDIV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  vediv_target_defaults(${name})
  # NO_PRETTY_VALUES: a parameterised case is listed by its own name ("Failures/X.Y/UniqueKey"), not by a print of its
  # parameter glued to the name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# vediv_x11_test(TARGET [PLATFORM xcb|offscreen] [LABELS ...])
# Runs a test executable whole under a private X server: xvfb-run picks a free display number and gives the
# program its own DISPLAY. PLATFORM is Qt's for the test's own windows (xcb: on that server). The X server
# tests take turns, so that two of them never race for one display number.
function(vediv_x11_test target)
  cmake_parse_arguments(ARG "" "PLATFORM" "LABELS" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM xcb)
  endif()
  find_program(VEDIV_XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME ${target} COMMAND ${VEDIV_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES LABELS "${ARG_LABELS};x11" ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM}"
                                            RESOURCE_LOCK x11-display)
endfunction()
