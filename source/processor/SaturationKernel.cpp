#include "SaturationKernel.h"

#include "ParameterIds.h"

#include <cmath>

namespace
{
constexpr float cubicDivisor = 3.0f;
constexpr float cubicCeiling = 0.6666667f;
constexpr float atanScale = 0.63661975f;
constexpr float asymOffset = 0.15f;
constexpr float asymScale = 1.2f;
constexpr float normalisationGuard = 0.00001f;

// The bias must come from the very tanh that shapes the samples, at run time: the
// compiler folds tanhf of a constant to the correctly rounded value, one ulp away from
// the library's, and then silence would no longer come out as exactly zero.
float asymBias()
{
    volatile float argument = 0.18f;
    return std::tanh (static_cast<float> (argument));
}

float hardClip (float x)
{
    if (x < -1.0f)
        return -1.0f;
    if (1.0f < x)
        return 1.0f;
    return x;
}

float cubicSoftClip (float x)
{
    if (std::abs (x) <= 1.0f)
        return x - ((x * x) * x) / cubicDivisor;
    return x > 0.0f ? cubicCeiling : -cubicCeiling;
}

float asymTanh (float x, float bias)
{
    auto y = std::tanh ((x + asymOffset) * asymScale) - bias;
    const auto normaliser = 1.0f - std::abs (bias);
    if (normaliser > normalisationGuard)
        y = y / normaliser;
    return hardClip (y);
}

float curve (int type, float x, float bias)
{
    switch (static_cast<SaturationCurve> (type))
    {
        case SaturationCurve::hardClip:      return hardClip (x);
        case SaturationCurve::cubicSoftClip: return cubicSoftClip (x);
        case SaturationCurve::atan:          return std::atan (x) * atanScale;
        case SaturationCurve::rational:      return x / (std::abs (x) + 1.0f);
        case SaturationCurve::exponential:   return std::copysign (1.0f - std::exp (-std::abs (x)), x);
        case SaturationCurve::asymTanh:      return asymTanh (x, bias);
        case SaturationCurve::tanh:
        default:                             return std::tanh (x);
    }
}
} // namespace

void processSaturation (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    const auto comp = 1.0f / std::sqrt (driveGain);
    const auto bias = asymBias();
    const auto numChannels = static_cast<int> (block.getNumChannels());
    const auto numSamples = static_cast<int> (block.getNumSamples());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (static_cast<size_t> (channel));

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = driveGain * samples[i];
            const auto m = curve (leftType, x, bias);
            const auto e = curve (rightType, x, bias);
            samples[i] = ((e - m) * morph + m) * comp;
        }
    }
}
