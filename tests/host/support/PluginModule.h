#pragma once

#include "ComPtr.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace vst3host
{
// Loads a VST3 module the way a Linux host does: dlopen with every symbol resolved at once
// (a symbol the module lacks fails here, not later in a host), ModuleEntry with the
// library handle, GetPluginFactory; on destruction the factory is released, ModuleExit
// called and the library closed.
class PluginModule
{
public:
    explicit PluginModule (const std::string& path);
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    // Empty once the module is loaded, entered and has handed out its factory.
    const std::string& error() const noexcept
    {
        return loadError;
    }

    const ComPtr<Steinberg::IPluginFactory>& factory() const noexcept
    {
        return pluginFactory;
    }

private:
    void* handle = nullptr;
    bool entered = false;
    ComPtr<Steinberg::IPluginFactory> pluginFactory;
    std::string loadError;
};
} // namespace vst3host
