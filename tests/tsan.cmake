# Copies of the libraries built with the thread sanitizer, so that plain `ctest` also
# checks every search that starts threads (the parallel workers and coordinator, the
# strong search's helpers) for data races. No Qt is involved.
option(ORVANE_TSAN_TESTS "Run the parallel search tests under the thread sanitizer too" ON)

# <target>_tsan: a static library of <target>'s sources compiled and linked with
# -fsanitize=thread, linked to the given (already sanitized) libraries.
function(orvane_tsan_kopie target)
  get_target_property(quellen ${target} SOURCES)
  get_target_property(ordner ${target} SOURCE_DIR)
  set(pfade)
  foreach(q IN LISTS quellen)
    if(IS_ABSOLUTE "${q}")
      list(APPEND pfade "${q}")
    else()
      list(APPEND pfade "${ordner}/${q}")
    endif()
  endforeach()
  add_library(${target}_tsan STATIC ${pfade})
  target_compile_options(${target}_tsan PUBLIC -fsanitize=thread)
  target_link_options(${target}_tsan PUBLIC -fsanitize=thread)
  target_link_libraries(${target}_tsan PUBLIC ${ARGN})
endfunction()

# A compiler may know the flag while the kernel refuses the sanitizer's memory layout
# (high address-space randomisation); such a machine runs the tests without randomisation
# through setarch, and a machine where neither works skips them. The outcome is kept in
# the cache like the results of the other configuration checks.
function(orvane_tsan_pruefen)
  if(DEFINED CACHE{ORVANE_TSAN_LAEUFT})
    return()
  endif()
  set(laeuft FALSE)
  set(praefix "")
  set(ordner ${CMAKE_CURRENT_BINARY_DIR}/tsan_probe)
  file(WRITE ${ordner}/probe.cpp
       "#include <thread>\nint main() { int x = 0; std::thread t([&] { x = 1; }); t.join(); return x - 1; }\n")
  try_compile(ORVANE_TSAN_GEBAUT ${ordner}/build ${ordner}/probe.cpp
              CMAKE_FLAGS -DCMAKE_CXX_FLAGS=-fsanitize=thread
              LINK_OPTIONS -fsanitize=thread
              CXX_STANDARD 20
              COPY_FILE ${ordner}/probe)
  if(NOT ORVANE_TSAN_GEBAUT)
    message(STATUS "Thread sanitizer: not supported by the compiler; test_parallel_tsan skipped")
  else()
    execute_process(COMMAND ${ordner}/probe RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      set(laeuft TRUE)
    else()
      find_program(ORVANE_SETARCH setarch)
      if(ORVANE_SETARCH)
        set(ohne ${ORVANE_SETARCH} ${CMAKE_SYSTEM_PROCESSOR} -R)
        execute_process(COMMAND ${ohne} ${ordner}/probe RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        if(rc EQUAL 0)
          set(laeuft TRUE)
          set(praefix "${ohne}")
        endif()
      endif()
      if(NOT laeuft)
        message(STATUS "Thread sanitizer: programs do not run here; test_parallel_tsan skipped")
      endif()
    endif()
  endif()
  set(ORVANE_TSAN_LAEUFT ${laeuft} CACHE INTERNAL "Programs built with -fsanitize=thread run here")
  set(ORVANE_TSAN_PRAEFIX "${praefix}" CACHE INTERNAL "Command that starts them")
endfunction()

# orvane_tsan_test(<test target> <sanitized library> [sources...]): the test's sources (or
# only the given ones) once more, linked to the sanitized copy, registered with the
# suffix .tsan and the label tsan.
function(orvane_tsan_test test bibliothek)
  get_target_property(test_quellen ${test} SOURCES)
  get_target_property(test_ordner ${test} SOURCE_DIR)
  if(ARGN)
    set(test_quellen ${ARGN})
  endif()
  set(pfade)
  foreach(q IN LISTS test_quellen)
    if(IS_ABSOLUTE "${q}")
      list(APPEND pfade "${q}")
    else()
      list(APPEND pfade "${test_ordner}/${q}")
    endif()
  endforeach()
  add_executable(${test}_tsan ${pfade})
  get_target_property(zusatz ${test} INCLUDE_DIRECTORIES)
  if(zusatz)
    target_include_directories(${test}_tsan PRIVATE ${zusatz})
  endif()
  target_link_libraries(${test}_tsan PRIVATE ${bibliothek} GTest::gtest_main)
  # The crosscompiling emulator is the hook through which the test discovery and ctest
  # both start the program, here without address randomisation where that is needed.
  if(ORVANE_TSAN_PRAEFIX)
    set_target_properties(${test}_tsan PROPERTIES CROSSCOMPILING_EMULATOR "${ORVANE_TSAN_PRAEFIX}")
  endif()
  # halt_on_error: a race fails the test that provoked it, not only the log.
  gtest_discover_tests(${test}_tsan
    TEST_SUFFIX .tsan
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1"
               LABELS tsan)
endfunction()

if(ORVANE_TSAN_TESTS)
  orvane_tsan_pruefen()
  if(ORVANE_TSAN_LAEUFT)
    orvane_tsan_kopie(orvane_core)
    orvane_tsan_kopie(orvane_engine orvane_core_tsan)
  endif()
endif()
