#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Builds the seven parameters in the order the host lists them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
