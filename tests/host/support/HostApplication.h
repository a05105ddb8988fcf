#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

#include <vector>

namespace vst3host
{
// The host context handed to the plug-in's initialize calls. It names the host and creates
// no objects for the plug-in: the component and controller here talk directly.
class HostApplication final : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
};

// One call of the controller to the host's component handler about a parameter.
struct Edit
{
    enum class Kind
    {
        begin,
        perform,
        end
    };

    Kind kind;
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value; // performEdit's value, 0 for the others
};

// Receives the controller's edits and restart requests; this host accepts them all, and keeps
// the edits in the order they came.
class ComponentHandler final : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
                                               Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    std::vector<Edit> edits;
};
} // namespace vst3host
