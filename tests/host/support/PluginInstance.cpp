/*
 * Sets up one plug-in as a host does: component then controller, each initialised with the host
 * context, joined through connection points and synced from the component's state. It then runs
 * stereo processing and saves or restores state through memory streams. A failed setup step
 * records setupError and stops, and the initialisation and processing flags let the destructor
 * undo only what was done.
 */
#include "PluginInstance.h"

#include "MemoryStream.h"
#include "ParameterChanges.h"

#include <cstring>

namespace vst3host
{
using namespace Steinberg;

namespace
{
template <typename Interface>
ComPtr<Interface> createInstance (IPluginFactory& factory, const TUID classId)
{
    void* object = nullptr;

    // The factory returns a reference the caller owns, so it is adopted; a failure gives an empty
    // pointer.
    if (factory.createInstance (classId, Interface::iid, &object) == kResultOk && object != nullptr)
        return ComPtr<Interface>::adopt (static_cast<Interface*> (object));

    return {};
}
} // namespace

bool findClassId (IPluginFactory& factory, const char* category, TUID classId)
{
    for (int32 i = 0; i < factory.countClasses(); ++i)
    {
        PClassInfo info {};

        // The first class whose category matches exactly wins; classId is left untouched when none
        // does.
        if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, category) == 0)
        {
            std::memcpy (classId, info.cid, sizeof (TUID));
            return true;
        }
    }

    return false;
}

PluginInstance::PluginInstance (IPluginFactory& factory)
    : hostContext (ComPtr<HostApplication>::adopt (new HostApplication())),
      componentHandler (ComPtr<ComponentHandler>::adopt (new ComponentHandler()))
{
    TUID componentId {};

    if (! findClassId (factory, kVstAudioEffectClass, componentId))
    {
        setupError = "the factory has no audio module class";
        return;
    }

    pluginComponent = createInstance<Vst::IComponent> (factory, componentId);

    if (! pluginComponent)
    {
        setupError = "the component could not be created";
        return;
    }

    // Recorded before the checks below so the destructor terminates the component even if later
    // steps fail.
    componentInitialised = pluginComponent->initialize (hostContext.get()) == kResultOk;
    audioProcessor = pluginComponent.query<Vst::IAudioProcessor>();

    TUID controllerId {};

    if (! componentInitialised || ! audioProcessor
        || pluginComponent->getControllerClassId (controllerId) != kResultTrue)
    {
        setupError = "the component did not initialise or names no controller";
        return;
    }

    editController = createInstance<Vst::IEditController> (factory, controllerId);

    if (! editController)
    {
        setupError = "the controller could not be created";
        return;
    }

    controllerInitialised = editController->initialize (hostContext.get()) == kResultOk;
    editController->setComponentHandler (componentHandler.get());

    componentConnection = pluginComponent.query<Vst::IConnectionPoint>();
    controllerConnection = editController.query<Vst::IConnectionPoint>();

    // Both directions must connect, each side being handed the other's connection point.
    if (! controllerInitialised || ! componentConnection || ! controllerConnection
        || componentConnection->connect (controllerConnection.get()) != kResultTrue
        || controllerConnection->connect (componentConnection.get()) != kResultTrue)
    {
        setupError = "the controller did not initialise or connect";
        return;
    }

    auto state = ComPtr<MemoryStream>::adopt (new MemoryStream());

    if (pluginComponent->getState (state.get()) == kResultTrue)
    {
        // getState leaves the stream at its end, so it is rewound before the controller reads it;
        // if getState fails, the controller keeps its own defaults.
        state->seek (0, IBStream::kIBSeekSet, nullptr);
        editController->setComponentState (state.get());
    }
}

PluginInstance::~PluginInstance()
{
    // Teardown runs in reverse of setup: processing off, connections cut, then controller and
    // component terminated; the owned pointers release afterwards as members are destroyed.
    stopProcessing();

    if (componentConnection && controllerConnection)
    {
        componentConnection->disconnect (controllerConnection.get());
        controllerConnection->disconnect (componentConnection.get());
    }

    if (controllerInitialised)
        editController->terminate();

    if (componentInitialised)
        pluginComponent->terminate();
}

bool PluginInstance::startProcessing (double sampleRate, int32 maxBlockSize)
{
    // One stereo input and one stereo output bus; the buses are activated before setActive, and
    // any failure leaves processing false.
    Vst::SpeakerArrangement stereo[] = { Vst::SpeakerArr::kStereo };

    if (audioProcessor->setBusArrangements (stereo, 1, stereo, 1) != kResultTrue)
        return false;

    pluginComponent->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    pluginComponent->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };

    if (audioProcessor->setupProcessing (setup) != kResultTrue || pluginComponent->setActive (true) != kResultOk)
        return false;

    audioProcessor->setProcessing (true);
    // This flag makes stopProcessing do nothing unless start got this far, so the destructor can
    // always call it.
    processing = true;
    return true;
}

void PluginInstance::stopProcessing()
{
    if (! processing)
        return;

    audioProcessor->setProcessing (false);
    pluginComponent->setActive (false);
    processing = false;
}

ChannelData PluginInstance::process (const ChannelData& input, const std::vector<ParameterPoint>& points)
{
    const auto numChannels = static_cast<int32> (input.size());
    // Every channel is taken to have the length of the first; an empty input gives zero channels
    // and zero samples.
    const auto numSamples = input.empty() ? 0 : static_cast<int32> (input.front().size());

    // The buffers take non-const pointers, so the plug-in gets a copy and the caller's input stays
    // unchanged.
    auto inputCopy = input;
    // Output is zero-filled, with one channel per input channel.
    ChannelData output (input.size(), std::vector<float> (static_cast<size_t> (numSamples)));
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;

    // These pointer vectors must outlive the process call, since the bus buffers point into them.
    for (size_t channel = 0; channel < input.size(); ++channel)
    {
        inputPointers.push_back (inputCopy[channel].data());
        outputPointers.push_back (output[channel].data());
    }

    Vst::AudioBusBuffers inputBus {};
    inputBus.numChannels = numChannels;
    inputBus.channelBuffers32 = inputPointers.data();

    Vst::AudioBusBuffers outputBus {};
    outputBus.numChannels = numChannels;
    outputBus.channelBuffers32 = outputPointers.data();

    auto inputChanges = ComPtr<ParameterChanges>::adopt (new ParameterChanges());
    auto outputChanges = ComPtr<ParameterChanges>::adopt (new ParameterChanges());

    for (const auto& point : points)
        inputChanges->add (point.id, point.sampleOffset, point.value);

    auto data = makeProcessData (numSamples, &inputBus, 1, &outputBus, 1, inputChanges.get());
    // The plug-in's output parameter changes are collected but not returned.
    data.outputParameterChanges = outputChanges.get();

    // Any result other than kResultTrue returns no channels at all.
    if (audioProcessor->process (data) != kResultTrue)
        return {};

    return output;
}

Vst::ProcessData makeProcessData (int32 numSamples,
                                  Vst::AudioBusBuffers* inputs,
                                  int32 numInputs,
                                  Vst::AudioBusBuffers* outputs,
                                  int32 numOutputs,
                                  Vst::IParameterChanges* changes)
{
    // Fields not set here, such as the process context and event lists, keep ProcessData's
    // defaults.
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = numInputs;
    data.numOutputs = numOutputs;
    data.inputs = inputs;
    data.outputs = outputs;
    data.inputParameterChanges = changes;
    return data;
}

std::vector<unsigned char> PluginInstance::saveState()
{
    auto stream = ComPtr<MemoryStream>::adopt (new MemoryStream());

    // A failed getState gives an empty vector.
    if (pluginComponent->getState (stream.get()) != kResultTrue)
        return {};

    return stream->bytes();
}

bool PluginInstance::restoreState (const std::vector<unsigned char>& bytes)
{
    // Each side gets its own stream starting at the first byte; one shared stream would leave the
    // controller reading from where the component stopped.
    auto componentStream = ComPtr<MemoryStream>::adopt (new MemoryStream (bytes));
    auto controllerStream = ComPtr<MemoryStream>::adopt (new MemoryStream (bytes));

    // The controller is updated only if the component accepted the state.
    return pluginComponent->setState (componentStream.get()) == kResultTrue
           && editController->setComponentState (controllerStream.get()) == kResultOk;
}
} // namespace vst3host
