/*
 * Builds the plug-in's seven parameters, four floats and three choices, each under its fixed ID
 * with the same version hint, and moves them into the layout that the value tree state takes. The
 * float parameters share one set of attributes, so that typed text reaches every one of them
 * through parameterValueFromText. The choice parameters take their texts from the name lists, so a
 * choice index is a position in those lists.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"
#include "ParameterText.h"

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    // One hint shared by every parameter ID below.
    constexpr int versionHint = 1;
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;

    // Text that gives a float parameter no value changes nothing, from the editor or the host.
    const auto floatAttributes = juce::AudioParameterFloatAttributes {}.withValueFromStringFunction (
        parameterValueFromText);

    // Drive is in dB and turned into gain by the processor: the default 6 dB gives a gain of about
    // 1.995.
    parameters.push_back (
        std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIds::drive, versionHint }, "Drive",
                                                     juce::NormalisableRange<float> (0.0f, 36.0f, 0.01f),
                                                     ParameterDefaults::drive, floatAttributes.withLabel ("dB")));

    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParameterIds::morph, versionHint }, "Morph",
        juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), ParameterDefaults::morph, floatAttributes));

    // Mix is a percentage that the processor divides by 100; at or below 0.01 % only the output
    // gain is applied, and from 99.99 % no dry copy is kept.
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParameterIds::mix, versionHint }, "Mix",
        juce::NormalisableRange<float> (0.0f, 100.0f, 0.1f), ParameterDefaults::mix, floatAttributes.withLabel ("%")));

    // Left defaults to index 0 and right to index 6, the last of the seven curve names.
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIds::leftType, versionHint }, "Left Type", saturationCurveNames(),
        static_cast<int> (SaturationCurve::tanh), juce::AudioParameterChoiceAttributes {}));

    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIds::rightType, versionHint }, "Right Type", saturationCurveNames(),
        static_cast<int> (SaturationCurve::asymTanh), juce::AudioParameterChoiceAttributes {}));

    // The default of 0 dB leaves the level unchanged, a gain of 1.
    parameters.push_back (
        std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIds::output, versionHint }, "Output",
                                                     juce::NormalisableRange<float> (-24.0f, 24.0f, 0.01f),
                                                     ParameterDefaults::output, floatAttributes.withLabel ("dB")));

    // Choice index 0 is OversamplingMode::off, so the default runs at the host rate.
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIds::oversampleMode, versionHint }, "Oversampling", oversamplingModeNames(),
        static_cast<int> (OversamplingMode::off), juce::AudioParameterChoiceAttributes {}));

    // Each pointer is moved out of the vector into the layout, in the order pushed above.
    return { std::make_move_iterator (parameters.begin()), std::make_move_iterator (parameters.end()) };
}
