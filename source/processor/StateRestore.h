#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The two checks that stand between a chunk handed back by a host and JUCE's state reader.
namespace StateRestore
{
// Largest XML text accepted, far beyond any state this plug-in writes (about 300 bytes):
// JUCE's XML reader appends text piece by piece with a copy each time, so an
// attribute made of many entities costs time quadratic in its length.
inline constexpr size_t maxTextBytes = 65536;

// Largest number of '<' in the text. Each element costs JUCE's reader and the value tree
// a level of recursion when nested, so this bounds their stack depth.
inline constexpr int maxMarkupCount = 1024;

// True when JUCE's chunk reader may be given the chunk: the XML text that it would read
// is well-formed UTF-8 within the size and markup limits above, and has no document type
// declaration and no processing instruction after the XML declaration at its start. A
// chunk that JUCE would reject by its header anyway also answers false.
bool isSafeToRead (const void* data, int sizeInBytes);

// Turns a restored XML tree into the value tree for the parameter state, so that
// replacing the state moves only the parameters that the chunk names: each parameter
// without an element of its own gets one with its current value, appended after the
// existing elements in ID order. A "value" that reads as NaN is dropped, so that
// parameter goes to its default as if the chunk had given no value. Of an attribute
// repeated in one element only the first, the one JUCE reads, is kept.
juce::ValueTree completeRestoredState (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& apvts);
} // namespace StateRestore
