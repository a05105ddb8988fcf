# The plug-in: identity, JUCE modules and the shared-code target that the bundle, the
# tests and the benchmark all link, so that JUCE's modules are compiled once.

juce_add_plugin(Quorvane
    PRODUCT_NAME "Quorvane"
    COMPANY_NAME "Pellucor"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    PLUGIN_MANUFACTURER_CODE Wmb1
    PLUGIN_CODE Qrv1
    VERSION 0.1.0
    FORMATS VST3
    VST3_CATEGORIES Fx
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_sources(Quorvane PRIVATE
    source/processor/DcFilters.cpp
    source/processor/ParameterLayout.cpp
    source/processor/ParameterText.cpp
    source/processor/PluginProcessor.cpp
    source/processor/SaturationKernel.cpp
    source/processor/saturation/InstructionSetChoice.cpp
    source/processor/saturation/ShapeFunctionSse2.cpp
    source/processor/saturation/ShapeFunctionAvx2.cpp
    source/processor/StateRestore.cpp
    source/editor/EditorBackground.cpp
    source/editor/HeldMouseButtons.cpp
    source/editor/LampChoice.cpp
    source/editor/ParameterKnob.cpp
    source/editor/PluginEditor.cpp)

# The editor's two images, embedded as QuorvaneBinaryData::wood_png and ::logo_png, in a namespace
# of the product's own rather than JUCE's default one, which every JUCE plug-in shares.
# resources/make_images.py remakes the PNG files; the build uses the committed ones.
juce_add_binary_data(QuorvaneBinaryData
    NAMESPACE QuorvaneBinaryData
    HEADER_NAME BinaryData.h
    SOURCES
        "${PROJECT_SOURCE_DIR}/resources/wood.png"
        "${PROJECT_SOURCE_DIR}/resources/logo.png")
# Linked into the VST3 shared object, so it must be position independent.
set_target_properties(QuorvaneBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The maker's web domain and contact address shown by the About panel, checked by
# cmake/MakerSettings.cmake before anything else is configured.
target_compile_definitions(Quorvane PRIVATE
    "QUORVANE_MAKER_DOMAIN=\"${QUORVANE_MAKER_DOMAIN}\""
    "QUORVANE_MAKER_ADDRESS=\"${QUORVANE_MAKER_ADDRESS}\"")

target_include_directories(Quorvane PUBLIC
    "${CMAKE_CURRENT_SOURCE_DIR}/source/processor"
    "${CMAKE_CURRENT_SOURCE_DIR}/source/editor")

target_compile_definitions(Quorvane PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    # The plug-in reads and writes no audio files, and Debian's JUCE source carries no
    # FLAC or Ogg Vorbis code of its own.
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0)

target_link_libraries(Quorvane
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
        QuorvaneBinaryData
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Every signal operation is rounded to single precision on its own: nothing may be fused.
target_compile_options(Quorvane PUBLIC -ffp-contract=off -fno-fast-math)

# What every program built on the shared code links: the shared code itself, with JUCE's
# include folders and module definitions, which the shared-code target keeps to itself.
add_library(quorvane_shared_code INTERFACE)
target_link_libraries(quorvane_shared_code INTERFACE Quorvane)
target_include_directories(quorvane_shared_code INTERFACE $<TARGET_PROPERTY:Quorvane,INCLUDE_DIRECTORIES>)
target_compile_definitions(quorvane_shared_code INTERFACE $<TARGET_PROPERTY:Quorvane,COMPILE_DEFINITIONS>)

# The saturation curves run on xsimd (header-only): built for SSE2, the x86-64 baseline,
# and once more for AVX2, which is chosen when the module loads, on processors that have
# it. FMA stays off, so both builds compute the same bits.
# (Debian's xsimd CMake package drags in xtl, which the plug-in does not use.)
find_path(QUORVANE_XSIMD_INCLUDE_DIR xsimd/xsimd.hpp REQUIRED)
target_include_directories(Quorvane PRIVATE "${QUORVANE_XSIMD_INCLUDE_DIR}")
set_source_files_properties(source/processor/saturation/ShapeFunctionAvx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
