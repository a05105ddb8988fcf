#include "ReferenceKernel.h"

#include <cmath>

namespace
{
constexpr float cubicDivisor = 3.0f;
constexpr float cubicCeiling = 0.6666667f;
constexpr float atanScale = 0.63661975f;
constexpr float asymOffset = 0.15f;
constexpr float asymScale = 1.2f;
constexpr float biasArgument = 0.18f;
constexpr float normalisationGuard = 0.00001f;

// Read through a volatile so that the compiler cannot fold tanhf (0.18f) into the
// correctly rounded constant: the bias must be the library's own value.
volatile float biasArgumentAtRunTime = biasArgument;

float hardClip (float x)
{
    if (x < -1.0f)
        return -1.0f;
    if (1.0f < x)
        return 1.0f;
    return x;
}

float curve (int type, float x)
{
    switch (type)
    {
        case 1: return hardClip (x);

        case 2:
            if (std::abs (x) <= 1.0f)
                return x - ((x * x) * x) / cubicDivisor;
            return x > 0.0f ? cubicCeiling : -cubicCeiling;

        case 3: return std::atan (x) * atanScale;

        case 4:
            if (std::isinf (x))
                return std::copysign (1.0f, x);
            return x / (std::abs (x) + 1.0f);

        case 5: return std::copysign (1.0f - std::exp (-std::abs (x)), x);

        case 6:
        {
            const auto bias = std::tanh (static_cast<float> (biasArgumentAtRunTime));
            auto y = std::tanh ((x + asymOffset) * asymScale) - bias;
            const auto normaliser = 1.0f - std::abs (bias);
            if (normaliser > normalisationGuard)
                y = y / normaliser;
            return hardClip (y);
        }

        default: return std::tanh (x);
    }
}
} // namespace

void referenceSaturation (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    const auto comp = 1.0f / std::sqrt (driveGain);

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = driveGain * samples[i];
            const auto m = curve (leftType, x);
            const auto e = curve (rightType, x);
            samples[i] = ((e - m) * morph + m) * comp;
        }
    }
}
