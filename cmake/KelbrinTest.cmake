# What every test that runs a program of this build gets, so a sanitizer report fails it:
# UndefinedBehaviorSanitizer would print its report and go on, halt_on_error ends the program
# instead. Reports from third-party headers are suppressed by name in the suppressions file,
# each with its reason; suppressing needs the recovering build the compiler makes by default.
# AddressSanitizer ends the program on every report already; its leak check stays off. A report
# ends the program with exit code 86, which no program here gives, so a test that expects a
# failing exit code (the runner's 1) cannot take a report for it.
set(kelbrin_ubsan_options halt_on_error=1 exitcode=86 print_stacktrace=1
  suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/ubsan-suppressions.txt)
list(JOIN kelbrin_ubsan_options : kelbrin_ubsan_options)
set(KELBRIN_SANITIZER_ENV "ASAN_OPTIONS=detect_leaks=0:exitcode=86"
  "UBSAN_OPTIONS=${kelbrin_ubsan_options}")

# kelbrin_add_test(NAME SOURCES <files> [LIBS <targets>] [GUI] [LABELS <labels>])
# A Qt Test executable run by CTest on the offscreen platform. GUI adds the `gui` label.
function(kelbrin_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test kelbrin_warnings ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${T_LABELS})
  if(T_GUI)
    list(APPEND labels gui)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KELBRIN_SANITIZER_ENV}"
    TIMEOUT 300)
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()
