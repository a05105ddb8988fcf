# A second build of this same source tree inside the main one, with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer: the unit tests of every test folder except the host tests
# (they load the release bundle) run once more in it, together with the state fuzzer.
# It shares ccache with the main build; JUCE's modules are compiled once for it, into its
# own shared-code target, which every sanitized test binary and the fuzzer link.

include(ExternalProject)

# One clang version wherever the tests run, the one whose sanitizer run-time the set-up
# installs; as for clang-format, the version is part of the cached variables' names.
find_program(QUORVANE_CLANG_19 clang-19 REQUIRED)
find_program(QUORVANE_CLANGXX_19 clang++-19 REQUIRED)

set(QUORVANE_SANITIZED_DIR "${CMAKE_BINARY_DIR}/sanitized")

# UBSan reports are fatal; fuzzer-no-link gives the plug-in's code and JUCE the coverage
# instrumentation that the fuzzer steers by, so one compiled JUCE serves tests and fuzzer.
set(QUORVANE_SANITIZER_FLAGS
    "-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link -fno-omit-frame-pointer")

ExternalProject_Add(quorvane_sanitized
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${QUORVANE_SANITIZED_DIR}"
    CMAKE_GENERATOR "${CMAKE_GENERATOR}"
    CMAKE_CACHE_ARGS
        "-DCMAKE_C_COMPILER:FILEPATH=${QUORVANE_CLANG_19}"
        "-DCMAKE_CXX_COMPILER:FILEPATH=${QUORVANE_CLANGXX_19}"
        "-DCMAKE_BUILD_TYPE:STRING=RelWithDebInfo"
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO:STRING=-O1 -gline-tables-only -DNDEBUG"
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=-O1 -gline-tables-only -DNDEBUG"
        "-DCMAKE_C_FLAGS:STRING=${QUORVANE_SANITIZER_FLAGS}"
        "-DCMAKE_CXX_FLAGS:STRING=${QUORVANE_SANITIZER_FLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS:STRING=-fsanitize=address,undefined"
        "-DQUORVANE_JUCE_DIR:PATH=${QUORVANE_JUCE_DIR}"
        "-DQUORVANE_SANITIZED_TESTS_ONLY:BOOL=ON"
    INSTALL_COMMAND ""
    # The sub-build tracks its own sources: let its build tool decide what is out of date.
    BUILD_ALWAYS TRUE
    # Started after the main build's JUCE compile, so the two do not compete for the cores.
    DEPENDS Quorvane)

# Leaks are checked when each test process ends; JUCE's singletons are deleted by the
# tests' own JUCE initialisers by then, so no suppression is needed.
set(QUORVANE_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1")

add_test(NAME sanitized.unit_tests
    COMMAND "${CMAKE_COMMAND}" -E env ${QUORVANE_SANITIZER_ENVIRONMENT}
            "${CMAKE_CTEST_COMMAND}" --test-dir "${QUORVANE_SANITIZED_DIR}" --output-on-failure -LE fuzz)

add_test(NAME sanitized.state_fuzzer
    COMMAND "${CMAKE_COMMAND}" -E env ${QUORVANE_SANITIZER_ENVIRONMENT}
            "${CMAKE_CTEST_COMMAND}" --test-dir "${QUORVANE_SANITIZED_DIR}" --output-on-failure -L fuzz)

# Both run a ctest of their own in the same sub-build, and each would rediscover the test
# binaries' test lists there and write its logs there: at the same time, one could read a
# list while the other is still writing it.
set_tests_properties(sanitized.unit_tests sanitized.state_fuzzer PROPERTIES RESOURCE_LOCK quorvane_sanitized_build)
