# The Win32 pieces are Qt-free: they are compiled with mingw-w64 as a separate CMake project
# (tests/win32) and their test programs run under Wine, labelled `wine`.
include(ExternalProject)

set(KELBRIN_WINE_ENABLED OFF)
if(KELBRIN_WINE_TESTS AND KELBRIN_BUILD_TESTS)
  find_program(KELBRIN_MINGW_CXX x86_64-w64-mingw32-g++-posix)
  find_program(KELBRIN_WINE wine)
  find_program(KELBRIN_WINESERVER NAMES wineserver wineserver-stable)
  if(KELBRIN_MINGW_CXX AND KELBRIN_WINE AND KELBRIN_WINESERVER)
    set(KELBRIN_WINE_ENABLED ON)
  else()
    message(WARNING "mingw-w64, wine or wineserver missing: the Win32 tests are not built")
  endif()
endif()

set(KELBRIN_WIN32_BIN ${CMAKE_BINARY_DIR}/win32/bin)
set(KELBRIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(KELBRIN_WINE_ENV "WINEPREFIX=${KELBRIN_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")

function(kelbrin_add_win32_project)
  if(NOT KELBRIN_WINE_ENABLED)
    return()
  endif()
  ExternalProject_Add(kelbrin_win32
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/win32
    BINARY_DIR ${CMAKE_BINARY_DIR}/win32
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
      -DCMAKE_BUILD_TYPE=Release
      -DKELBRIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DKELBRIN_WERROR=${KELBRIN_WERROR}
      -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${KELBRIN_WIN32_BIN}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  # A fresh prefix takes a while to create; do it once before the Wine tests. wineboot returns
  # before Wine has finished setting the prefix up (its registry, the network interfaces):
  # `wineserver -w` waits until the prefix's server, and with it that work, has ended. A server
  # an interrupted run left behind would never end: `wineserver -k` ends it first.
  add_test(NAME wine_prefix COMMAND sh -c
    "\"$2\" -k 2>/dev/null; \"$1\" wineboot --init && \"$2\" -w"
    wine_prefix ${KELBRIN_WINE} ${KELBRIN_WINESERVER})
  # One server for the whole run, started here and ended after the last Wine test even when
  # tests fail. The tests that start Wine through the app's process runner end each program's
  # whole tree after it; a server or a system process (services.exe and the like, started by
  # the first program of a server) inside that tree would be ended while the next program
  # connects to it. `wineserver -p` keeps the server with nothing connected, and the wineboot
  # run here starts the system processes, so both stay outside every test's tree. Their output
  # goes to a file, shown on failure: ctest would wait for the pipes they hold. `-p` refuses to
  # start beside a running server, so one still running (a repeated run) is ended first; at the
  # end, no server left to end is no fault.
  set(start_server "{ \"$2\" -p && \"$1\" wineboot; } >\"$3\" 2>&1 || { cat \"$3\"; exit 1; }")
  add_test(NAME wine_server COMMAND sh -c "\"$2\" -k 2>/dev/null; ${start_server}"
    wine_server ${KELBRIN_WINE} ${KELBRIN_WINESERVER} ${CMAKE_BINARY_DIR}/wineserver.log)
  add_test(NAME wine_server_end COMMAND sh -c "\"$1\" -k || true"
    wine_server_end ${KELBRIN_WINESERVER})
  set_tests_properties(wine_prefix wine_server wine_server_end PROPERTIES
    ENVIRONMENT "${KELBRIN_WINE_ENV}" LABELS wine TIMEOUT 600)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_server PROPERTIES FIXTURES_SETUP wine DEPENDS wine_prefix)
  set_tests_properties(wine_server_end PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

# kelbrin_require_wine(TEST) gives a test the prefix and its running server; every test that
# starts a Wine program, directly or through the app's process runner, requires it.
function(kelbrin_require_wine name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${KELBRIN_WINE_ENV})
endfunction()

# kelbrin_add_wine_test(NAME) runs win32/bin/NAME.exe (built by tests/win32) under Wine.
function(kelbrin_add_wine_test name)
  if(NOT KELBRIN_WINE_ENABLED)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${KELBRIN_WINE} ${KELBRIN_WIN32_BIN}/${name}.exe)
  set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 300)
  kelbrin_require_wine(${name})
endfunction()
