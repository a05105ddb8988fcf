#pragma once

// The block the host-level test sends through the built module and the in-process reference
// renders through the processor, with the same settings. Both sides include this header;
// the reference tool writes the input and the expected output into one file, which the
// host test reads, so the two sides share data, not arithmetic.

#include <array>
#include <cstdint>

namespace referencerender
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;
inline constexpr int numChannels = 2;
inline constexpr int blocksPerMode = 2;

struct NormalisedSetting
{
    const char* id;
    double value;
};

// In the order in which the host lists the parameters. Drive 18 dB, morph 0.3, mix 50 %, curves "cubic soft clip" and "asym tanh", output -6 dB.
inline constexpr std::array<NormalisedSetting, 6> settings { {
    { "drive", 0.5 },
    { "morph", 0.3 },
    { "mix", 0.5 },
    { "leftType", 2.0 / 6.0 },
    { "rightType", 1.0 },
    { "output", 0.375 },
} };

// "oversampleMode" for the three renders: Off, x2, x4.
inline constexpr std::array<double, 3> oversamplingModes { 0.0, 0.5, 1.0 };

// File layout: four little-endian uint32 (modes, blocks per mode, channels, block size),
// then the input as float [block][channel][sample], then each mode's output likewise.
inline constexpr std::uint32_t headerWords = 4;
} // namespace referencerender
