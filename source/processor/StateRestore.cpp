#include "StateRestore.h"

#include <algorithm>
#include <cmath>

namespace StateRestore
{
namespace
{
constexpr int headerBytes = 8;
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

bool isContinuation (uint8_t byte)
{
    return (byte & 0xc0) == 0x80;
}

// Length of the UTF-8 sequence at text[0], or 0 when it is not a valid one. JUCE's own
// decoder skips as many bytes as a lead byte announces, even past the string's end.
// JUCE's own check, CharPointer_UTF8::isValidString, misses one case: it compares the
// bytes of a sequence, read as one number, with the ranges of valid sequences, so bytes
// after a lead byte that are not continuation bytes pass whenever that number stays in
// range, as in "\xc3" "A" or "\xc2\xc0". JUCE's reader then reads such a byte as part of
// the character in some places and as a character of its own in others.
size_t sequenceLength (const uint8_t* text, size_t available)
{
    const auto lead = text[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    uint8_t secondMin = 0x80, secondMax = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    else
        return 0;

    if (lead == 0xe0)
        secondMin = 0xa0;
    else if (lead == 0xed)
        secondMax = 0x9f;
    else if (lead == 0xf0)
        secondMin = 0x90;
    else if (lead == 0xf4)
        secondMax = 0x8f;

    if (length > available || text[1] < secondMin || text[1] > secondMax)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (text[i]))
            return 0;

    return length;
}

// JUCE's reader keeps every attribute of an element, repeated names included. The tree
// then reads the first of them but the XML writer keeps the last, so a parameter bound to
// such an element would be saved under another id. Only the first of each name is kept.
void keepFirstOfEachProperty (juce::ValueTree& element)
{
    juce::NamedValueSet firsts;

    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i);

        if (! firsts.contains (name))
            firsts.set (name, element.getProperty (name));
    }

    if (firsts.size() == element.getNumProperties())
        return;

    element.removeAllProperties (nullptr);

    for (const auto& property : firsts)
        element.setProperty (property.name, property.value, nullptr);
}
} // namespace

bool isSafeToRead (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto declaredLength = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (declaredLength <= 0)
        return false;

    // JUCE reads at most the bytes present, and its text ends at the first zero byte.
    const auto* text = bytes + headerBytes;
    const auto available = static_cast<size_t> (juce::jmin (declaredLength, sizeInBytes - headerBytes));
    const auto length = static_cast<size_t> (std::find (text, text + available, uint8_t { 0 }) - text);

    if (length > maxTextBytes)
        return false;

    int markupCount = 0;

    for (size_t i = 0; i < length;)
    {
        const auto step = sequenceLength (text + i, length - i);

        if (step == 0)
            return false;

        if (text[i] == '<')
        {
            if (++markupCount > maxMarkupCount)
                return false;

            // A processing instruction followed by text inside an element sends JUCE's
            // reader round in a loop for ever. The XML declaration at the start is the
            // only one that a saved state holds.
            if (i > 0 && i + 1 < length && text[i + 1] == '?')
                return false;
        }

        i += step;
    }

    // Entities declared in a document type make JUCE's reader expand text into itself,
    // without limit; this plug-in never writes one.
    static constexpr char doctype[] = "<!DOCTYPE";
    return std::search (text, text + length, doctype, doctype + sizeof (doctype) - 1) == text + length;
}

juce::ValueTree completeRestoredState (const juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& apvts)
{
    auto tree = juce::ValueTree::fromXml (xml);
    juce::StringArray namedIds;

    // JUCE binds a parameter to every direct child whose "id" names it, whatever the
    // child's type, so the same test decides which parameters the chunk names.
    for (auto child : tree)
    {
        keepFirstOfEachProperty (child);
        const auto id = child.getProperty (idProperty).toString();

        if (apvts.getParameter (id) == nullptr)
            continue;

        namedIds.addIfNotAlreadyThere (id);

        if (const auto* value = child.getPropertyPointer (valueProperty))
            if (std::isnan (static_cast<float> (*value)))
                child.removeProperty (valueProperty, nullptr);
    }

    juce::StringArray missingIds;

    for (auto* parameter : apvts.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (! namedIds.contains (ranged->paramID) && apvts.getParameter (ranged->paramID) == ranged)
                missingIds.add (ranged->paramID);

    missingIds.sort (false);

    for (const auto& id : missingIds)
    {
        juce::ValueTree element (paramType);
        element.setProperty (idProperty, id, nullptr);
        element.setProperty (valueProperty, apvts.getRawParameterValue (id)->load(), nullptr);
        tree.appendChild (element, nullptr);
    }

    return tree;
}
} // namespace StateRestore
