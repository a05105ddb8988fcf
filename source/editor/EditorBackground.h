#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's own painting, apart from its children: the wood scaled to fill the bounds
// (black when the image could not be decoded), a dark veil over everything and the
// plug-in's name across the top. A free function of the image and the bounds, so that the
// missing-image case can be drawn without an editor.
void paintEditorBackground (juce::Graphics& g, const juce::Image& woodImage, juce::Rectangle<int> bounds);
