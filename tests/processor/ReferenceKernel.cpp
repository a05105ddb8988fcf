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

// Read through a volatile so that the compiler cannot fold tanh (0.18) into the correctly
// rounded constant: the bias must come from the same run-time tanh as the signal's, so
// that the two cancel exactly at silence.
volatile float biasArgumentAtRunTime = biasArgument;

template <typename Real>
Real hardClip (Real x)
{
    if (x < Real (-1))
        return Real (-1);
    if (Real (1) < x)
        return Real (1);
    return x;
}

// The algebraic curves always run in single precision, as the kernel runs them; the
// transcendental ones run in Real and are rounded to single precision once, at the end.
// Each curve's argument is what the kernel gives it, rounded as the kernel rounds it.
template <typename Real>
float curve (int type, float x)
{
    switch (type)
    {
        case 1: return hardClip (x);

        case 2:
            if (std::abs (x) <= 1.0f)
                return x - ((x * x) * x) / cubicDivisor;
            return x > 0.0f ? cubicCeiling : -cubicCeiling;

        case 3: return static_cast<float> (std::atan (Real (x)) * Real (atanScale));

        case 4:
            if (std::isinf (x))
                return std::copysign (1.0f, x);
            return x / (std::abs (x) + 1.0f);

        case 5: return static_cast<float> (std::copysign (Real (1) - std::exp (-std::abs (Real (x))), Real (x)));

        case 6:
        {
            const auto bias = std::tanh (static_cast<Real> (biasArgumentAtRunTime));
            auto y = std::tanh (Real ((x + asymOffset) * asymScale)) - bias;
            const auto normaliser = Real (1) - std::abs (bias);
            if (normaliser > Real (normalisationGuard))
                y = y / normaliser;
            return static_cast<float> (hardClip (y));
        }

        default: return static_cast<float> (std::tanh (Real (x)));
    }
}

template <typename Real>
void saturate (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    const auto comp = 1.0f / std::sqrt (driveGain);

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = driveGain * samples[i];
            const auto m = curve<Real> (leftType, x);
            const auto e = curve<Real> (rightType, x);
            samples[i] = ((e - m) * morph + m) * comp;
        }
    }
}
} // namespace

void referenceSaturation (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    saturate<float> (block, driveGain, morph, leftType, rightType);
}

void referenceSaturationInDouble (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    saturate<double> (block, driveGain, morph, leftType, rightType);
}
