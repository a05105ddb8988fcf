# A host process holds many plug-ins, several of them built on other JUCE versions with the
# same symbol names. The module exports only the three VST3 entry points, and every reference
# inside it binds to its own definitions, so that no symbol of it can be bound to another
# module's copy, nor another module's to it. Only the bundle is linked so: the tests link
# the shared-code target as it is.

set(QUORVANE_BUNDLE_EXPORTS "${CMAKE_CURRENT_LIST_DIR}/BundleExports.map")
target_link_options(Quorvane_VST3 PRIVATE
    "LINKER:--version-script=${QUORVANE_BUNDLE_EXPORTS}"
    "LINKER:-Bsymbolic")
set_property(TARGET Quorvane_VST3 APPEND PROPERTY LINK_DEPENDS "${QUORVANE_BUNDLE_EXPORTS}")
