// The built bundle through JUCE's own VST3 hosting, the code path of JUCE-based hosts: scan,
// instantiate, parameters, processing.

#include "ReferenceData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
namespace ref = referencerender;

// The bundle folder around the module file Quorvane.vst3/Contents/x86_64-linux/Quorvane.so.
const juce::File bundle =
    juce::File (QUORVANE_VST3_MODULE).getParentDirectory().getParentDirectory().getParentDirectory();

// A copy of the bundle without its module-information file, which makes JUCE load the
// module to describe it instead of reading the file.
class BundleWithoutModuleInfo
{
public:
    BundleWithoutModuleInfo()
    {
        folder.createDirectory();
        bundle.copyDirectoryTo (copy);
        copy.getChildFile ("Contents/Resources/moduleinfo.json").deleteFile();
    }

    // Removes the whole temporary folder, and the copy inside it with it.
    ~BundleWithoutModuleInfo()
    {
        folder.deleteRecursively();
    }

    juce::File get() const
    {
        return copy;
    }

private:
    // getNonexistentChildFile picks a name that does not exist yet, so leftovers from earlier runs
    // cannot collide with it.
    juce::File folder {
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("quorvane-host-test", "")
    };
    // Declared after folder, so it is initialized from an already-chosen folder.
    juce::File copy { folder.getChildFile ("Quorvane.vst3") };
};

class JuceHosting : public ::testing::Test
{
protected:
    // Gives null unless the file yields exactly one plugin type. removeAndReturn takes ownership
    // out of the OwnedArray, so the description outlives `types`.
    std::unique_ptr<juce::PluginDescription> scan (const juce::File& file)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, file.getFullPathName());

        if (types.size() != 1)
            return {};

        return std::unique_ptr<juce::PluginDescription> (types.removeAndReturn (0));
    }

    // Always scans the original bundle, module-information file included; the error text is
    // discarded and a failure shows up as null.
    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        const auto description = scan (bundle);

        if (description == nullptr)
            return {};

        juce::String error;
        return format.createInstanceFromDescription (*description, ref::sampleRate, ref::blockSize, error);
    }

    // Declared before format, so JUCE is initialized before the format is built and shut down
    // after it is destroyed.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::VST3PluginFormat format;
};

void expectIdentity (const juce::PluginDescription& description)
{
    EXPECT_EQ (description.name, "Quorvane");
    EXPECT_EQ (description.manufacturerName, "Pellucor");
    EXPECT_EQ (description.version, "0.1.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    EXPECT_FALSE (description.isInstrument);
}

// Compares the bit patterns, so 0.0 and -0.0 count as different, and a NaN matches only the
// identical NaN.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual, const ref::Block& expected)
{
    // Only the first ref::numChannels channels and ref::blockSize samples are checked; the first
    // mismatch is reported with both values.
    for (int channel = 0; channel < ref::numChannels; ++channel)
        for (int i = 0; i < ref::blockSize; ++i)
            if (! sameBits (actual.getSample (channel, i), expected[(size_t) channel][(size_t) i]))
                return ::testing::AssertionFailure()
                       << "channel " << channel << " sample " << i << ": " << actual.getSample (channel, i)
                       << ", expected " << expected[(size_t) channel][(size_t) i];

    return ::testing::AssertionSuccess();
}
} // namespace

// JUCE reads the description from the bundle's module-information file when it has one; that
// file carries no bus layout, so the channel counts stay 0 there. Without the file JUCE
// loads the module and asks its component for the buses.
TEST_F (JuceHosting, ScanDescribesOneStereoEffectWithItsIdentity)
{
    const auto fromModuleInfo = scan (bundle);
    ASSERT_NE (fromModuleInfo, nullptr);
    expectIdentity (*fromModuleInfo);
    EXPECT_EQ (fromModuleInfo->numInputChannels, 0);
    EXPECT_EQ (fromModuleInfo->numOutputChannels, 0);

    const BundleWithoutModuleInfo copy;
    const auto fromModule = scan (copy.get());
    ASSERT_NE (fromModule, nullptr);
    expectIdentity (*fromModule);
    EXPECT_EQ (fromModule->numInputChannels, 2);
    EXPECT_EQ (fromModule->numOutputChannels, 2);
    // Both routes must give the same unique ID, whether or not the module was loaded to describe
    // it.
    EXPECT_EQ (fromModule->uniqueId, fromModuleInfo->uniqueId);
}

TEST_F (JuceHosting, InstanceDescribesItselfAndListsTheParametersWithDefaultTexts)
{
    const auto instance = instantiate();
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    expectIdentity (description);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());

    struct Expected
    {
        const char* name;
        const char* label;
        const char* defaultText;
    };

    // Listed in the instance's parameter order, so Oversampling is at index 6 and Bypass is last
    // at index 7.
    const Expected expected[] {
        { "Drive", "dB", "6.00" },     { "Morph", "", "0.500" },          { "Mix", "%", "100.0" },
        { "Left Type", "", "tanh" },   { "Right Type", "", "asym tanh" }, { "Output", "dB", "0.00" },
        { "Oversampling", "", "Off" }, { "Bypass", "", "Off" },
    };

    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), 8);

    for (int i = 0; i < parameters.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (parameters[i]->getName (100), expected[i].name);
        EXPECT_EQ (parameters[i]->getLabel(), expected[i].label);
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), expected[i].defaultText);
    }

    // The bypass parameter JUCE exposes must be the same object as the eighth listed parameter.
    EXPECT_EQ (instance->getBypassParameter(), parameters[7]);
}

TEST_F (JuceHosting, ProcessedBlocksMatchTheInProcessRender)
{
    ref::ReferenceData reference;
    ASSERT_TRUE (ref::readReference (QUORVANE_HOST_REFERENCE, reference)) << QUORVANE_HOST_REFERENCE;

    for (size_t mode = 0; mode < ref::oversamplingModes.size(); ++mode)
    {
        SCOPED_TRACE ("oversampling mode " + std::to_string (mode));

        const auto instance = instantiate();
        ASSERT_NE (instance, nullptr);
        // Prepared before any parameter is set, the same order the reference render uses.
        instance->prepareToPlay (ref::sampleRate, ref::blockSize);

        const auto& parameters = instance->getParameters();
        ASSERT_EQ (parameters.size(), 8);

        // Index i of ref::settings is written to parameter i, which relies on the settings being
        // listed in the instance's parameter order.
        for (size_t i = 0; i < ref::settings.size(); ++i)
            parameters[static_cast<int> (i)]->setValueNotifyingHost (static_cast<float> (ref::settings[i].value));

        // Index 6 is Oversampling; it is set after the settings, so the mode under test is the
        // value that stays.
        parameters[6]->setValueNotifyingHost (static_cast<float> (ref::oversamplingModes[mode]));

        juce::MidiBuffer midi;

        for (size_t block = 0; block < reference.input.size(); ++block)
        {
            // A fresh buffer each block. processBlock works in place, so afterwards the buffer
            // holds the output that is compared.
            juce::AudioBuffer<float> buffer (ref::numChannels, ref::blockSize);

            for (int channel = 0; channel < ref::numChannels; ++channel)
                buffer.copyFrom (channel, 0, reference.input[block][(size_t) channel].data(), ref::blockSize);

            instance->processBlock (buffer, midi);
            EXPECT_TRUE (sameSamples (buffer, reference.outputs[mode][block])) << "block " << block;
        }

        // Resources are released before the instance goes out of scope at the end of each mode.
        instance->releaseResources();
    }
}
