# Checks what the built module shows the host process that loads it:
#   cmake -D NM=<nm> -D READELF=<readelf> -D MODULE=<Quorvane.so> -P ModuleLinkage.cmake
# Its dynamic symbol table defines the three VST3 entry points and nothing else, so that no
# symbol of it can be bound to another plug-in's copy, and it needs no shared library beyond
# FreeType, Fontconfig and the C and C++ run-time libraries: it carries its own codecs.

set(expected_exports GetPluginFactory ModuleEntry ModuleExit)
set(allowed_libraries
    libfreetype.so.6 libfontconfig.so.1
    libstdc++.so.6 libgcc_s.so.1 libm.so.6 libc.so.6 libpthread.so.0 libdl.so.2 librt.so.1
    ld-linux-x86-64.so.2)

execute_process(COMMAND "${NM}" -D --defined-only "${MODULE}"
    OUTPUT_VARIABLE symbol_table COMMAND_ERROR_IS_FATAL ANY)
# One "address type name" line per symbol.
string(REGEX MATCHALL "[^ \n]+\n" exports "${symbol_table}")
list(TRANSFORM exports STRIP)
set(unexpected_exports ${exports})
list(REMOVE_ITEM unexpected_exports ${expected_exports})
set(missing_exports ${expected_exports})
list(REMOVE_ITEM missing_exports ${exports})

execute_process(COMMAND "${READELF}" -d "${MODULE}"
    OUTPUT_VARIABLE dynamic_section COMMAND_ERROR_IS_FATAL ANY)
# "0x... (NEEDED)  Shared library: [name]"
string(REGEX MATCHALL "\\(NEEDED\\)[^[\n]*\\[[^]\n]+\\]" needed_entries "${dynamic_section}")
list(TRANSFORM needed_entries REPLACE "^.*\\[(.*)\\]$" "\\1")
set(unexpected_libraries ${needed_entries})
list(REMOVE_ITEM unexpected_libraries ${allowed_libraries})

set(failures)
if(unexpected_exports)
    list(APPEND failures "exports [${unexpected_exports}] beside the entry points")
endif()
if(missing_exports)
    list(APPEND failures "does not export [${missing_exports}]")
endif()
if(NOT needed_entries)
    list(APPEND failures "no needed library found in readelf's output")
endif()
if(unexpected_libraries)
    list(APPEND failures "needs [${unexpected_libraries}], beyond [${allowed_libraries}]")
endif()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "${MODULE}:\n  ${report}")
endif()
message(STATUS "${MODULE} exports [${exports}] and needs [${needed_entries}]")
