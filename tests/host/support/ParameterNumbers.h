#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string_view>

namespace vst3host
{
// The number a host sees for a parameter: the hash of its ID text (h = 31 h + code point,
// wrapping at 32 bits) with the top bit cleared. Computed here independently of the
// plug-in's framework, so that a change of either side shows up.
constexpr Steinberg::Vst::ParamID parameterNumber (std::string_view id)
{
    Steinberg::uint32 hash = 0;

    for (const auto character : id)
        hash = hash * 31u + static_cast<unsigned char> (character);

    return hash & 0x7fffffffu;
}

// The bypass parameter the client adds: "byps" read as a big-endian 32-bit number.
constexpr Steinberg::Vst::ParamID bypassParameterNumber = 1652125811;
} // namespace vst3host
