# Debian's JUCE source drops JUCE's own copies of zlib, libpng and libjpeg, and its patches
# link the system's shared libraries in their place: zlib by name from juce_core, libpng and
# libjpeg through the pkgconfig_JUCE_IMG_LINUX_DEPS target that every JUCE target links. A
# host's machine need not have them, so everything here links Debian's static archives
# instead: the bundle carries its own codecs, and the tests run the same codec code.
#
# Debian compiles these archives for executables (-fPIE), not for shared objects. Inside the
# module their references all resolve to its own definitions (BundleExports.cmake keeps them
# local), except one: libpng's and libjpeg's default message handlers read the C library's
# stderr directly, which only an executable can link. The build's copies of those two
# archives read it from a pointer of their own (source/codecs/CodecStderr.cpp) instead.

find_library(QUORVANE_ZLIB_ARCHIVE libz.a REQUIRED)
find_library(QUORVANE_PNG_ARCHIVE libpng16.a REQUIRED)
find_library(QUORVANE_JPEG_ARCHIVE libjpeg.a REQUIRED)

set(quorvane_codec_archives)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/codecs")
foreach(archive IN ITEMS "${QUORVANE_PNG_ARCHIVE}" "${QUORVANE_JPEG_ARCHIVE}")
    get_filename_component(name "${archive}" NAME)
    set(copy "${CMAKE_BINARY_DIR}/codecs/${name}")
    execute_process(
        COMMAND "${CMAKE_OBJCOPY}" --redefine-sym stderr=quorvane_codec_stderr "${archive}" "${copy}"
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${archive}")
    list(APPEND quorvane_codec_archives "${copy}")
endforeach()

add_library(quorvane_codec_stderr STATIC source/codecs/CodecStderr.cpp)
set_target_properties(quorvane_codec_stderr PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(quorvane_codec_stderr PRIVATE juce::juce_recommended_warning_flags)

get_target_property(quorvane_core_libraries juce_core INTERFACE_LINK_LIBRARIES)
list(TRANSFORM quorvane_core_libraries REPLACE "^z$" "${QUORVANE_ZLIB_ARCHIVE}")
set_target_properties(juce_core PROPERTIES INTERFACE_LINK_LIBRARIES "${quorvane_core_libraries}")

# Each archive before the ones it needs: the codecs need the pointer, libpng needs zlib.
set_target_properties(pkgconfig_JUCE_IMG_LINUX_DEPS PROPERTIES INTERFACE_LINK_LIBRARIES
    "${quorvane_codec_archives};quorvane_codec_stderr;${QUORVANE_ZLIB_ARCHIVE}")
