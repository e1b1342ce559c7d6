# Tests run through the test harness's one command, python3 -m harness (tests/harness), in the
# project's own build and in the Windows test tools' build alike.
#
#   risonanza_add_harness_test(NAME ARGUMENTS arg... [LABELS label...] [PYTHON interpreter]
#                              [TIMEOUT seconds])
#
# runs `python3 -m harness arg...`: a test module and its arguments, or --desktop and a program.
# A failing test leaves its record (the screen, the windows, the programs' output) in the build's
# e2e-failures/NAME, and its output says where. The time-out only ends a test that hangs: on a
# loaded machine end-to-end tests run fifteen times slower than alone, so give none below the
# default.
#
#   risonanza_add_e2e_test(NAME ...)
#
# the same, labelled e2e: it needs a display server, which `ctest -LE e2e` leaves out.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH risonanza_source_root)
set(RISONANZA_HARNESS_PATH ${risonanza_source_root}/tests)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(risonanza_add_harness_test name)
    cmake_parse_arguments(ARG "" "PYTHON;TIMEOUT" "ARGUMENTS;LABELS" ${ARGN})
    if(NOT ARG_PYTHON)
        set(ARG_PYTHON Python3::Interpreter)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 1500)
    endif()
    add_test(NAME ${name} COMMAND ${ARG_PYTHON} -m harness ${ARG_ARGUMENTS})
    set(environment PYTHONPATH=${RISONANZA_HARNESS_PATH} PYTHONDONTWRITEBYTECODE=1
                    RISONANZA_E2E_FAILURES=${CMAKE_BINARY_DIR}/e2e-failures/${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
                                            ENVIRONMENT "${environment}")
    # Under the sanitizers the real program's allocations get whole stacks, not the frame
    # pointers' (Qt's libraries have none), so that a leak of Qt's is named by the Qt function that
    # made it, as tests/lsan.supp names it.
    if(RISONANZA_SANITIZE)
        set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION
                     "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    endif()
endfunction()

function(risonanza_add_e2e_test name)
    cmake_parse_arguments(ARG "" "PYTHON;TIMEOUT" "ARGUMENTS;LABELS" ${ARGN})
    risonanza_add_harness_test(${name} PYTHON "${ARG_PYTHON}" TIMEOUT "${ARG_TIMEOUT}"
                               ARGUMENTS ${ARG_ARGUMENTS} LABELS e2e ${ARG_LABELS})
endfunction()
