/*
 * Brings up a VST3 shared library step by step: dlopen, a check that all three entry points exist,
 * ModuleEntry, then GetPluginFactory; the first step that fails stores its message in loadError
 * and stops. The destructor undoes the steps that happened, guided by handle and entered.
 */
#include "PluginModule.h"

#include <dlfcn.h>

namespace vst3host
{
namespace
{
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();

template <typename Function>
Function findFunction (void* handle, const char* name)
{
    // Gives nullptr when the library has no symbol of that name.
    return reinterpret_cast<Function> (dlsym (handle, name));
}
} // namespace

PluginModule::PluginModule (const std::string& path)
{
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const auto* reason = dlerror();
        loadError = reason != nullptr ? reason : "dlopen failed";
        return;
    }

    const auto moduleEntry = findFunction<ModuleEntryFunction> (handle, "ModuleEntry");
    const auto getFactory = findFunction<GetFactoryFunction> (handle, "GetPluginFactory");

    // ModuleExit is checked here, before ModuleEntry runs, because the destructor calls it without
    // a check once entered is true.
    if (moduleEntry == nullptr || findFunction<ModuleExitFunction> (handle, "ModuleExit") == nullptr
        || getFactory == nullptr)
    {
        loadError = "the module lacks ModuleEntry, ModuleExit or GetPluginFactory";
        return;
    }

    entered = moduleEntry (handle);

    if (! entered)
    {
        loadError = "ModuleEntry returned false";
        return;
    }

    pluginFactory = ComPtr<Steinberg::IPluginFactory>::adopt (getFactory());

    if (! pluginFactory)
        loadError = "GetPluginFactory returned no factory";
}

PluginModule::~PluginModule()
{
    // The factory goes first, while the library holding its code is still loaded.
    pluginFactory.reset();

    if (entered)
        findFunction<ModuleExitFunction> (handle, "ModuleExit")();

    if (handle != nullptr)
        dlclose (handle);
}
} // namespace vst3host
