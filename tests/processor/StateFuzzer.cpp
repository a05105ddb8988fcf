#include "PluginProcessor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Hands every input to the processor as a saved state, then saves it. Besides the
// sanitizers' own checks it stops when a chunk the processor wrote does not restore to
// itself: restoring the saved chunk and saving again must give the same bytes.
namespace
{
juce::ScopedJuceInitialiser_GUI* juceInitialiser = nullptr;
QuorvaneAudioProcessor* processor = nullptr;
juce::MemoryBlock freshState;

juce::MemoryBlock save()
{
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    return block;
}

void restore (const void* data, size_t size)
{
    processor->setStateInformation (data, static_cast<int> (size));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

// One processor serves every input (building one per input would cost most of the run
// time); each input starts from the state of a fresh processor. JUCE's list of objects to
// delete at shutdown comes into being with the first processor, so the shutdown is
// registered after it and runs before that list is destroyed at exit.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    processor = new QuorvaneAudioProcessor();
    freshState = save();

    std::atexit (
        []
        {
            delete processor;
            freshState.reset();
            delete juceInitialiser;
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return 0;

    restore (freshState.getData(), freshState.getSize());
    restore (data, size);
    const auto saved = save();

    restore (saved.getData(), saved.getSize());

    if (const auto again = save(); again != saved)
    {
        std::fprintf (stderr, "saved:\n%s\nsaved after restoring that:\n%s\n", saved.toString().toRawUTF8() + 8,
                      again.toString().toRawUTF8() + 8);
        std::abort();
    }

    return 0;
}
