// Draws the curves picture of the README from the plug-in's own code: the transfer
// functions of the seven curves (plus one morph) computed by the saturation kernel itself.
//
//   make_docs_images <output folder>

#include "ParameterIds.h"
#include "SaturationKernel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// The plot spans inputs from -3 to 3 and outputs from -1.25 to 1.25, leaving room above unity.
constexpr float inputLimit = 3.0f;
constexpr float outputLimit = 1.25f;
// 601 samples over six units give a step of 0.01; sample 300 falls on input 0.
constexpr int samplesPerCurve = 601;

const auto background = juce::Colour (0xff1c1a18);
const auto panelColour = juce::Colour (0xff26231f);
const auto gridColour = juce::Colour (0xff3a3631);
const auto axisColour = juce::Colour (0xff5c564e);
const auto textColour = juce::Colour (0xffe8e2d8);
const auto curveColour = juce::Colour (0xffecaa54);
const auto sourceColour = juce::Colour (0xff8a8276);

// One panel: the kernel blends from leftType to rightType by morph; the same index on both sides
// with morph 0 gives a single curve.
struct Curve
{
    juce::String title;
    int leftType;
    int rightType;
    float morph;
};

// The kernel's output for inputs from -3 to 3 at a drive of 0 dB (gain 1, no compensation).
std::vector<float> transfer (const Curve& curve)
{
    juce::AudioBuffer<float> buffer (1, samplesPerCurve);

    for (int i = 0; i < samplesPerCurve; ++i)
        buffer.setSample (0, i,
                          juce::jmap (static_cast<float> (i), 0.0f, samplesPerCurve - 1.0f, -inputLimit, inputLimit));

    juce::dsp::AudioBlock<float> block (buffer);
    // Works in place, so the ramp in the buffer becomes the curve's output.
    processSaturation (block, 1.0f, curve.morph, curve.leftType, curve.rightType);

    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + samplesPerCurve };
}

void drawPlot (juce::Graphics& g, juce::Rectangle<float> area, const Curve& curve, const std::vector<Curve>& sources)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (area, 8.0f);

    auto inner = area.reduced (14.0f);
    g.setColour (textColour);
    g.setFont (juce::FontOptions (15.0f, juce::Font::bold));
    g.drawText (curve.title, inner.removeFromTop (20.0f), juce::Justification::centredLeft);
    inner.removeFromTop (6.0f);

    // The vertical map runs from outputLimit down to -outputLimit, so larger outputs sit higher:
    // output 1.25 lands on the top edge.
    const auto toScreen = [inner] (float x, float y)
    {
        return juce::Point<float> (juce::jmap (x, -inputLimit, inputLimit, inner.getX(), inner.getRight()),
                                   juce::jmap (y, outputLimit, -outputLimit, inner.getY(), inner.getBottom()));
    };

    g.setColour (gridColour);
    for (const auto x : { -2.0f, -1.0f, 1.0f, 2.0f })
        g.drawLine ({ toScreen (x, -outputLimit), toScreen (x, outputLimit) }, 1.0f);
    for (const auto y : { -1.0f, -0.5f, 0.5f, 1.0f })
        g.drawLine ({ toScreen (-inputLimit, y), toScreen (inputLimit, y) }, 1.0f);

    g.setColour (axisColour);
    g.drawLine ({ toScreen (-inputLimit, 0.0f), toScreen (inputLimit, 0.0f) }, 1.0f);
    g.drawLine ({ toScreen (0.0f, -outputLimit), toScreen (0.0f, outputLimit) }, 1.0f);

    // The unshaped signal, for comparison.
    const float dashes[] = { 4.0f, 4.0f };
    // The identity line stops at ±1.25 so it ends exactly at the plot's top and bottom instead of
    // leaving it.
    g.drawDashedLine ({ toScreen (-outputLimit, -outputLimit), toScreen (outputLimit, outputLimit) }, dashes, 2, 1.0f);

    const auto strokeOf = [&toScreen] (const std::vector<float>& values)
    {
        juce::Path path;

        for (size_t i = 0; i < values.size(); ++i)
        {
            // Uses the same mapping as transfer, so each sample is drawn at the input it was
            // computed from.
            const auto x = juce::jmap (static_cast<float> (i), 0.0f, samplesPerCurve - 1.0f, -inputLimit, inputLimit);
            const auto point = toScreen (x, values[i]);

            if (i == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        return path;
    };

    // Source curves are drawn first so the main curve lies on top of them.
    for (const auto& source : sources)
    {
        g.setColour (sourceColour);
        g.strokePath (strokeOf (transfer (source)), juce::PathStrokeType (1.5f));
    }

    g.setColour (curveColour);
    g.strokePath (strokeOf (transfer (curve)),
                  juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (textColour.withAlpha (0.55f));
    g.setFont (juce::FontOptions (11.0f));
    const auto labelArea = juce::Rectangle<float> (inner.getX(), inner.getBottom() - 14.0f, inner.getWidth(), 14.0f);
    g.drawText ("-3", labelArea, juce::Justification::centredLeft);
    g.drawText ("+3", labelArea, juce::Justification::centredRight);
    // Placed just above the +1 gridline, to the right of the vertical axis.
    g.drawText ("+1", juce::Rectangle<float> (inner.getCentreX() + 4.0f, toScreen (0.0f, 1.0f).y - 14.0f, 30.0f, 14.0f),
                juce::Justification::centredLeft);
}

juce::Image drawCurves()
{
    const auto names = saturationCurveNames();
    std::vector<Curve> curves;

    // One panel per curve name, with the same curve on both sides and no morph.
    for (int i = 0; i < names.size(); ++i)
        curves.push_back ({ names[i], i, i, 0.0f });

    const auto from = static_cast<int> (SaturationCurve::hardClip);
    const auto to = static_cast<int> (SaturationCurve::rational);
    // The extra panel blends halfway from hard clip to rational and shows both of them as sources.
    const Curve morph { names[from] + " / " + names[to] + ", 50 %", from, to, 0.5f };

    // The grid has eight cells; every cell past the last single curve shows the morph panel, and
    // curves beyond the eighth cell are never drawn.
    constexpr int columns = 4;
    constexpr int rows = 2;
    constexpr float cell = 240.0f;
    constexpr float gap = 12.0f;
    constexpr float margin = 16.0f;
    constexpr float heading = 40.0f;

    // Width 2·16 + 4·240 + 3·12 = 1028, height 2·16 + 40 + 2·240 + 12 = 564; the last argument
    // clears the image first.
    juce::Image image (juce::Image::RGB, static_cast<int> (2 * margin + columns * cell + (columns - 1) * gap),
                       static_cast<int> (2 * margin + heading + rows * cell + (rows - 1) * gap), true);
    juce::Graphics g (image);
    g.fillAll (background);

    g.setColour (textColour);
    g.setFont (juce::FontOptions (18.0f, juce::Font::bold));
    g.drawText (
        "Quorvane curves: output against input, drive 0 dB",
        juce::Rectangle<float> (margin, margin, static_cast<float> (image.getWidth()) - 2 * margin, heading - 12.0f),
        juce::Justification::centredLeft);

    for (int index = 0; index < columns * rows; ++index)
    {
        // Cells fill row by row: index 5 is column 1 of row 1.
        const auto column = index % columns;
        const auto row = index / columns;
        const juce::Rectangle<float> area (margin + static_cast<float> (column) * (cell + gap),
                                           margin + heading + static_cast<float> (row) * (cell + gap), cell, cell);

        if (index < static_cast<int> (curves.size()))
            drawPlot (g, area, curves[static_cast<size_t> (index)], {});
        else
            drawPlot (g, area, morph, { curves[static_cast<size_t> (from)], curves[static_cast<size_t> (to)] });
    }

    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // A JUCE FileOutputStream appends to an existing file, so the old picture is deleted first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    // The stream is checked before writing, so a file that could not be opened is never written
    // to.
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: make_docs_images <output folder>\n";
        return 2;
    }

    // JUCE must be initialised before images, fonts and graphics are used.
    juce::ScopedJuceInitialiser_GUI juceGui;

    // A relative argument is resolved against the working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto file = folder.getChildFile ("curves.png");

    if (! writePng (drawCurves(), file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << file.getFullPathName() << "\n";

    return 0;
}
