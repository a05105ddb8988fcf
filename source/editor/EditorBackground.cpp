/*
 * Paints the editor's backdrop in three layers, each over the last: the wood image stretched to
 * the given bounds (or plain black when the image is invalid), a translucent black veil across the
 * whole area, and the plug-in's name centred in a strip at the top.
 */
#include "EditorBackground.h"

namespace
{
constexpr float veilAlpha = 0.55f;
constexpr float titleFontHeight = 20.0f;
constexpr int titleHeight = 28;
} // namespace

void paintEditorBackground (juce::Graphics& g, const juce::Image& woodImage, juce::Rectangle<int> bounds)
{
    if (woodImage.isValid())
        g.drawImageWithin (woodImage, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                           juce::RectanglePlacement::fillDestination, false);
    else
        g.fillAll (juce::Colours::black);

    // The veil covers the image and the black fill alike, so the wood always shows at 45 percent
    // of its brightness.
    g.setColour (juce::Colours::black.withAlpha (veilAlpha));
    g.fillRect (bounds);

    g.setColour (juce::Colours::white);
    g.setFont (titleFontHeight);
    // bounds is a copy, so taking the 28-pixel strip off its top changes nothing for the caller;
    // the name is fitted to one line within that strip.
    g.drawFittedText (JucePlugin_Name, bounds.removeFromTop (titleHeight), juce::Justification::centred, 1);
}
