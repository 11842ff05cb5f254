# traywise_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LOCALES de_DE.UTF-8 ...] [SCALES 1.5 ...]
#                   [WAYLAND])
# One Qt Test executable, registered with CTest and run offscreen in the C locale, and once more
# under each of LOCALES with the C library really set to it (the run fails if it is not installed).
# SCALES: once more offscreen as NAME@xF for each factor F, on a screen of that device pixel ratio.
# WAYLAND: once more as NAME@wayland on a Wayland compositor of its own (tests/wayland/run-on-weston).
function(traywise_add_test name)
  cmake_parse_arguments(T "WAYLAND" "" "SOURCES;LIBS;LOCALES;SCALES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/RequiredLocale.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test traywise_settings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TRAYWISE_BUILD_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 300)
  foreach(locale ${T_LOCALES})
    string(REGEX REPLACE "\\..*$" "" short ${locale})
    add_test(NAME ${name}@${short} COMMAND ${name})
    set_tests_properties(${name}@${short} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=${locale};LC_ALL=${locale};TRAYWISE_REQUIRED_LOCALE=${locale};TRAYWISE_BUILD_DIR=${PROJECT_BINARY_DIR}"
      TIMEOUT 300)
  endforeach()
  foreach(factor ${T_SCALES})
    add_test(NAME ${name}@x${factor} COMMAND ${name})
    set_tests_properties(${name}@x${factor} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor};LC_ALL=C.UTF-8;TRAYWISE_BUILD_DIR=${PROJECT_BINARY_DIR}"
      TIMEOUT 300)
  endforeach()
  if(T_WAYLAND)
    add_test(NAME ${name}@wayland COMMAND ${PROJECT_SOURCE_DIR}/tests/wayland/run-on-weston $<TARGET_FILE:${name}>)
    set_tests_properties(${name}@wayland PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8;TRAYWISE_BUILD_DIR=${PROJECT_BINARY_DIR}"
      TIMEOUT 300)
  endif()
endfunction()
