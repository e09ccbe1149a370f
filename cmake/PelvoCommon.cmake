# One place for the language standard, warnings and Qt defines that every target shares.
add_library(pelvo_common INTERFACE)
target_compile_features(pelvo_common INTERFACE cxx_std_20)
target_compile_options(pelvo_common INTERFACE -Wall -Wextra -Wpedantic
  $<$<CONFIG:Debug>:-Werror>)
target_compile_definitions(pelvo_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER QT_NO_FOREACH)
target_include_directories(pelvo_common INTERFACE ${PROJECT_SOURCE_DIR})

# pelvo_add_test(NAME SOURCES... LIBS...): one QtTest executable per file, run headless.
function(pelvo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE pelvo_common pelvo_testsupport Qt6::Test ${T_LIBS})
  # Test tables are full of literal texts; spelling each as QStringLiteral buys nothing there.
  target_compile_options(${name} PRIVATE -UQT_NO_CAST_FROM_ASCII)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
