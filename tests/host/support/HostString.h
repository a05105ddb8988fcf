#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <string>

namespace vst3host
{
// The plug-in's texts are ASCII; UTF-16 code units outside it come back as '?', so that a
// stray character shows up in a comparison instead of vanishing.
inline std::string toAscii (const Steinberg::char16* text)
{
    std::string result;

    for (; text != nullptr && *text != 0; ++text)
        result += *text < 0x80 ? static_cast<char> (*text) : '?';

    return result;
}

// Fills a zero-terminated UTF-16 buffer of `capacity` code units from ASCII text.
inline void fromAscii (const std::string& text, Steinberg::char16* buffer, size_t capacity)
{
    size_t i = 0;

    for (; i + 1 < capacity && i < text.size(); ++i)
        buffer[i] = static_cast<Steinberg::char16> (static_cast<unsigned char> (text[i]));

    buffer[i] = 0;
}
} // namespace vst3host
