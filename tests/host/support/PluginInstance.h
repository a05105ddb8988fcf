#pragma once

#include "ComPtr.h"
#include "HostApplication.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <string>
#include <vector>

namespace vst3host
{
// One parameter point sent with a process call.
struct ParameterPoint
{
    Steinberg::Vst::ParamID id;
    Steinberg::int32 sampleOffset;
    Steinberg::Vst::ParamValue value;
};

// Audio of one bus: one vector of samples per channel.
using ChannelData = std::vector<std::vector<float>>;

// One plug-in instance as a host sets it up: the component created from the factory's
// audio-module class, initialised with the host context; the controller created from the
// class the component names, initialised, given a component handler, connected with the
// component through their connection points, and told the component's state. The
// destructor undoes this in reverse order.
class PluginInstance
{
public:
    explicit PluginInstance (Steinberg::IPluginFactory& factory);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // Empty once component and controller are both set up.
    const std::string& error() const noexcept
    {
        return setupError;
    }

    const ComPtr<Steinberg::Vst::IComponent>& component() const noexcept
    {
        return pluginComponent;
    }

    const ComPtr<Steinberg::Vst::IAudioProcessor>& processor() const noexcept
    {
        return audioProcessor;
    }

    const ComPtr<Steinberg::Vst::IEditController>& controller() const noexcept
    {
        return editController;
    }

    // What the controller has told the host of edits so far; the caller may clear it.
    std::vector<Edit>& edits() noexcept
    {
        return componentHandler->edits;
    }

    // Stereo buses, 32-bit samples, the given rate and maximum block size; then active and
    // processing. Returns false if the plug-in refuses a step.
    bool startProcessing (double sampleRate, Steinberg::int32 maxBlockSize);
    void stopProcessing();

    // One process call with separate input and output buffers and the given parameter
    // points; returns the output, or nothing if the call failed.
    ChannelData process (const ChannelData& input, const std::vector<ParameterPoint>& points);

    std::vector<unsigned char> saveState();

    // Restores as a host does: the component reads the bytes, then the controller is given
    // the same bytes through setComponentState.
    bool restoreState (const std::vector<unsigned char>& bytes);

private:
    ComPtr<HostApplication> hostContext;
    ComPtr<ComponentHandler> componentHandler;
    ComPtr<Steinberg::Vst::IComponent> pluginComponent;
    ComPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
    ComPtr<Steinberg::Vst::IEditController> editController;
    ComPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
    ComPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    bool componentInitialised = false;
    bool controllerInitialised = false;
    bool processing = false;
    std::string setupError;
};

// A process call's data as a host fills it in: 32-bit samples in real time, the given buses
// and the parameter changes sent with the block.
Steinberg::Vst::ProcessData makeProcessData (Steinberg::int32 numSamples,
                                             Steinberg::Vst::AudioBusBuffers* inputs,
                                             Steinberg::int32 numInputs,
                                             Steinberg::Vst::AudioBusBuffers* outputs,
                                             Steinberg::int32 numOutputs,
                                             Steinberg::Vst::IParameterChanges* changes);

// Finds the class ID of the factory's first class of the given category.
bool findClassId (Steinberg::IPluginFactory& factory, const char* category, Steinberg::TUID classId);
} // namespace vst3host
