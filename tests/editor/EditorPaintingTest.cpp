#include "BinaryData.h"
#include "EditorBackground.h"
#include "GuiTestSupport.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int width = 680;
constexpr int height = 320;

// Black at 0.55 over a grey level leaves this share of it.
constexpr double veilKeeps = 1.0 - 140.0 / 255.0;

juce::Image paintBackground (const juce::Image& wood)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::red);
    paintEditorBackground (g, wood, { 0, 0, width, height });
    return image;
}

double meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    return static_cast<double> (brightnessSum (image, area)) / static_cast<double> (area.getWidth() * area.getHeight());
}

struct Ink
{
    juce::Rectangle<int> bounds;
    int brightest = 0;
};

Ink titleInk (const juce::Image& image, int threshold)
{
    Ink ink;

    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto b = brightness (image, x, y); b > threshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                ink.bounds = ink.bounds.isEmpty() ? pixel : ink.bounds.getUnion (pixel);
                ink.brightest = std::max (ink.brightest, b);
            }

    return ink;
}
} // namespace

TEST (EditorPainting, MissingWoodGivesBlackUnderTheVeilWithTheWhiteTitle)
{
    const auto image = paintBackground (juce::Image());

    const auto ink = titleInk (image, 0);
    int nonBlackOutsideTitle = 0;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (! ink.bounds.contains (x, y) && image.getPixelAt (x, y) != juce::Colours::black)
                ++nonBlackOutsideTitle;

    EXPECT_EQ (nonBlackOutsideTitle, 0);
    EXPECT_EQ (ink.brightest, 255) << "the title is opaque white";

    // The ink box of the text sits centred on (340, 14); glyph shapes (the tail of the Q)
    // move the ink box's own centre by a unit or two.
    EXPECT_NEAR (ink.bounds.toFloat().getCentreX(), 340.0f, 1.5f);
    EXPECT_NEAR (ink.bounds.toFloat().getCentreY(), 14.0f, 2.0f);
    EXPECT_GT (ink.bounds.getWidth(), 60);
    EXPECT_LT (ink.bounds.getHeight(), 20);
}

TEST (EditorPainting, WoodFillsTheWindowScaledAndCentredUnderTheVeil)
{
    QuorvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    const auto wood = juce::ImageCache::getFromMemory (QuorvaneBinaryData::wood_png, QuorvaneBinaryData::wood_pngSize);
    ASSERT_TRUE (wood.isValid());
    ASSERT_EQ (wood.getWidth(), 1000);
    ASSERT_EQ (wood.getHeight(), 563);

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // fillDestination scales 1000 x 563 by 680 / 1000 and centres it: 31.42 units of it are
    // cut at the top and the bottom. Patches where no child is drawn are compared with the
    // part of the wood that lands there, darkened by the veil.
    const double scale = 0.68;
    const double cutAtTop = (563.0 * scale - height) / 2.0;
    const juce::Rectangle<int> patches[] = {
        { 2, 40, 12, 12 },    { 2, 150, 12, 12 },   { 2, 300, 12, 12 },   { 30, 245, 12, 12 },
        { 120, 255, 12, 12 }, { 500, 240, 12, 12 }, { 620, 250, 12, 12 }, { 666, 100, 12, 12 },
        { 40, 4, 12, 12 },    { 600, 6, 12, 12 },   { 300, 306, 12, 12 }, { 180, 120, 12, 12 },
    };

    for (const auto& patch : patches)
    {
        const auto woodArea = juce::Rectangle<double> (patch.getX() / scale, (patch.getY() + cutAtTop) / scale,
                                                       patch.getWidth() / scale, patch.getHeight() / scale)
                                  .toNearestInt();
        const auto expected = meanBrightness (wood, woodArea) * veilKeeps;
        EXPECT_NEAR (meanBrightness (snapshot, patch), expected, 3.0) << patch.toString();
    }

    // The same title over the wood.
    const auto ink = titleInk (snapshot, 200);
    EXPECT_EQ (ink.brightest, 255);
    EXPECT_NEAR (ink.bounds.toFloat().getCentreX(), 340.0f, 1.5f);
}
