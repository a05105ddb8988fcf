# The "format" test: every C++ file of ours must already be laid out as .clang-format says.
# The layout depends on clang-format's version, so the check insists on the one the
# format file was written for. The version is part of the cached variable's name, so that a
# build folder configured for another version looks again.

find_program(QUORVANE_CLANG_FORMAT_19 NAMES clang-format-19 clang-format REQUIRED)

execute_process(COMMAND "${QUORVANE_CLANG_FORMAT_19}" --version
    OUTPUT_VARIABLE quorvane_clang_format_version
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT quorvane_clang_format_version MATCHES "version 19\\.")
    message(FATAL_ERROR "${QUORVANE_CLANG_FORMAT_19} is not clang-format 19: ${quorvane_clang_format_version}")
endif()

file(GLOB_RECURSE quorvane_formatted_files CONFIGURE_DEPENDS
    RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/source/*.cpp" "${PROJECT_SOURCE_DIR}/source/*.h"
    "${PROJECT_SOURCE_DIR}/tests/*.cpp" "${PROJECT_SOURCE_DIR}/tests/*.h"
    "${PROJECT_SOURCE_DIR}/bench/*.cpp" "${PROJECT_SOURCE_DIR}/bench/*.h"
    "${PROJECT_SOURCE_DIR}/tools/*.cpp" "${PROJECT_SOURCE_DIR}/tools/*.h")
list(SORT quorvane_formatted_files)

add_test(NAME format
    COMMAND "${QUORVANE_CLANG_FORMAT_19}" --dry-run -Werror ${quorvane_formatted_files}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
