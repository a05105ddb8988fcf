/*
 * The editor builds all its controls and their links to the processor's parameters in its
 * constructor, then keeps them in step until it closes. Four knobs and the oversampling box are
 * bound through JUCE attachments. The two curve lists have no attachment: a click writes its
 * parameter through setChoiceFromLamp, and a 30 Hz timer reads the raw parameter values back to
 * relight the lamps after host or automation changes. The logo opens an about callout. The
 * destructor releases any held mouse button while the attachments still exist.
 */
#include "PluginEditor.h"

#include "BinaryData.h"
#include "ChoiceIndex.h"
#include "EditorBackground.h"
#include "HeldMouseButtons.h"
#include "ParameterIds.h"

namespace
{
constexpr int editorWidth = 680;
constexpr int editorHeight = 320;
constexpr int lampPollHz = 30;

constexpr int margin = 16;
constexpr int titleStripHeight = 28;
constexpr int sideColumnWidth = 180;
constexpr int labelHeight = 22;
constexpr int lampBlockHeight = 172;
constexpr int lampInsetY = 4;
constexpr int knobInsetX = 10;
constexpr int knobInsetY = 6;
constexpr int columnGap = 12;
constexpr int textBoxWidth = 80;
constexpr int textBoxHeight = 24;

constexpr int aboutWidth = 420;
constexpr int aboutHeight = 160;

// The maker's web address and contact address, set at build time.
const juce::String makerDomain { QUORVANE_MAKER_DOMAIN };
const juce::String makerAddress { QUORVANE_MAKER_ADDRESS };

// The about callout's content: two link buttons built from the build-time addresses and three
// centred lines of text, stacked from the top in resized.
class AboutComponent : public juce::Component
{
public:
    AboutComponent()
    {
        taglineLabel.setText ("Created out of boredom and interest", juce::dontSendNotification);
        taglineLabel.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (taglineLabel);

        sendTracksLabel.setText ("Send your tracks made with my plugin to", juce::dontSendNotification);
        sendTracksLabel.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (sendTracksLabel);

        addAndMakeVisible (mailLink);

        featureLabel.setText ("and I'll feature them on the plugin page", juce::dontSendNotification);
        featureLabel.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (featureLabel);

        addAndMakeVisible (webLink);
    }

    void resized() override
    {
        constexpr int inset = 14;
        constexpr int linkHeight = 22;
        constexpr int lineHeight = 20;
        constexpr int gap = 10;

        auto area = getLocalBounds().reduced (inset);
        webLink.setBounds (area.removeFromTop (linkHeight));
        area.removeFromTop (gap);
        taglineLabel.setBounds (area.removeFromTop (lineHeight));
        area.removeFromTop (gap);
        sendTracksLabel.setBounds (area.removeFromTop (lineHeight));
        mailLink.setBounds (area.removeFromTop (linkHeight));
        featureLabel.setBounds (area.removeFromTop (lineHeight));
    }

private:
    juce::Label taglineLabel;
    juce::Label sendTracksLabel;
    juce::Label featureLabel;
    // Both links take their text from the build-time strings and add a scheme prefix, so one opens
    // in a browser and the other in a mail client.
    juce::HyperlinkButton webLink { makerDomain, juce::URL ("https://" + makerDomain) };
    juce::HyperlinkButton mailLink { makerAddress, juce::URL ("mailto:" + makerAddress) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

// Gives nullptr when the ID is unknown or its parameter is not a choice; setChoiceFromLamp then
// ignores the clicks that reach it.
juce::AudioParameterChoice* choiceParameter (juce::AudioProcessorValueTreeState& state, const char* id)
{
    return dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (id));
}
} // namespace

QuorvaneAudioProcessorEditor::QuorvaneAudioProcessorEditor (QuorvaneAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p)
{
    // Every child gets its bounds here, before it is configured.
    setSize (editorWidth, editorHeight);

    // When decoding fails, the cache returns an invalid image, and paintEditorBackground then
    // fills the backdrop with black instead.
    woodImage = juce::ImageCache::getFromMemory (QuorvaneBinaryData::wood_png, QuorvaneBinaryData::wood_pngSize);
    logoImage = juce::ImageCache::getFromMemory (QuorvaneBinaryData::logo_png, QuorvaneBinaryData::logo_pngSize);

    // The same image in every state, and the whole button takes clicks.
    logoButton.setImages (false, true, true, logoImage, 1.0f, juce::Colours::transparentBlack, logoImage, 1.0f,
                          juce::Colours::transparentBlack, logoImage, 1.0f, juce::Colours::transparentBlack, 0.0f);
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setTooltip ("About");
    logoButton.onClick = [this] { showAboutCallout(); };
    addAndMakeVisible (logoButton);

    auto& apvts = audioProcessor.apvts;

    // Shared setup for the four knobs. The attachment is created last, once the slider is styled
    // and visible, and from then on it sets the slider's range and value from the parameter and
    // carries the user's edits back.
    const auto setUpKnob = [this, &apvts] (juce::Slider& slider, const juce::String& suffix, juce::Label& label,
                                           const juce::String& labelText, std::unique_ptr<SliderAttachment>& attachment,
                                           const char* parameterId)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);

        if (suffix.isNotEmpty())
            slider.setTextValueSuffix (suffix);

        addAndMakeVisible (slider);

        label.setText (labelText, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);

        attachment = std::make_unique<SliderAttachment> (apvts, parameterId, slider);
    };

    setUpKnob (driveSlider, {}, driveLabel, "Drive (dB)", driveAttachment, ParameterIds::drive);
    setUpKnob (mixSlider, " %", mixLabel, "Mix", mixAttachment, ParameterIds::mix);
    setUpKnob (outputSlider, {}, outputLabel, "Output (dB)", outputAttachment, ParameterIds::output);
    setUpKnob (morphSlider, {}, morphLabel, "Morph", morphAttachment, ParameterIds::morph);

    leftLabel.setText ("Left", juce::dontSendNotification);
    leftLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (leftLabel);

    rightLabel.setText ("Right", juce::dontSendNotification);
    rightLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (rightLabel);

    // Row i of either list stands for choice index i of its curve parameter.
    const auto curveNames = saturationCurveNames();
    leftLamps.setItems (curveNames);
    rightLamps.setItems (curveNames);

    // The list reads lampsOnRight only while painting, so the repaint that follows is what brings
    // the mirrored layout into effect.
    rightLamps.lampsOnRight = true;
    rightLamps.repaint();

    addAndMakeVisible (leftLamps);
    addAndMakeVisible (rightLamps);

    // These are pointers to the processor's live parameter values, read by the timer on the
    // message thread.
    leftTypeValue = apvts.getRawParameterValue (ParameterIds::leftType);
    rightTypeValue = apvts.getRawParameterValue (ParameterIds::rightType);

    // Show the current curves at once, before the first poll.
    leftLamps.setSelectedIndex (choiceIndex (*leftTypeValue, numSaturationCurves));
    rightLamps.setSelectedIndex (choiceIndex (*rightTypeValue, numSaturationCurves));

    auto* leftChoice = choiceParameter (apvts, ParameterIds::leftType);
    auto* rightChoice = choiceParameter (apvts, ParameterIds::rightType);

    // Each handler captures only its parameter pointer, so a click writes the parameter and
    // nothing else; the lamp itself was already lit by the list.
    leftLamps.setOnChange ([leftChoice] (int index) { setChoiceFromLamp (leftChoice, index); });
    rightLamps.setOnChange ([rightChoice] (int index) { setChoiceFromLamp (rightChoice, index); });

    oversampleLabel.setText ("OS", juce::dontSendNotification);
    oversampleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (oversampleLabel);

    // The attachment maps item position k to choice index k; the IDs only have to be unique.
    const auto modeNames = oversamplingModeNames();
    // JUCE reserves combo box ID 0 for an empty selection, so IDs start at 1.
    for (int i = 0; i < modeNames.size(); ++i)
        oversampleBox.addItem (modeNames[i], i + 1);
    addAndMakeVisible (oversampleBox);

    oversampleAttachment = std::make_unique<ComboBoxAttachment> (apvts, ParameterIds::oversampleMode, oversampleBox);

    // Started last, once the lists and value pointers exist, so the first tick about 33 ms from
    // now finds everything in place.
    startTimerHz (lampPollHz);
}

QuorvaneAudioProcessorEditor::~QuorvaneAudioProcessorEditor()
{
    // The destructor body runs before any member is destroyed, so the knobs and their attachments
    // still hear the drag end that this sends and can close the host gesture.
    releaseMouseButtonsHeldIn (*this);
}

void QuorvaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    paintEditorBackground (g, woodImage, getLocalBounds());
}

// At 680 by 320, the 16-unit margin and the 28-unit title strip leave 648 by 260. Taking 180 for
// each side column leaves a centre 288 wide, whose upper half holds the morph knob and whose lower
// half holds three columns of (288 - 24) / 3 = 88.
void QuorvaneAudioProcessorEditor::resized()
{
    auto area = getLocalBounds().reduced (margin);
    area.removeFromTop (titleStripHeight);

    auto left = area.removeFromLeft (sideColumnWidth);
    auto right = area.removeFromRight (sideColumnWidth);
    auto centre = area;

    leftLabel.setBounds (left.removeFromTop (labelHeight));
    // The lamp block is 172 tall, and after the 4-unit insets the list is 164 tall, which is room
    // for six full 24-unit rows and part of a seventh.
    leftLamps.setBounds (left.removeFromTop (lampBlockHeight).reduced (0, lampInsetY));

    rightLabel.setBounds (right.removeFromTop (labelHeight));
    rightLamps.setBounds (right.removeFromTop (lampBlockHeight).reduced (0, lampInsetY));

    auto upper = centre.removeFromTop (centre.getHeight() / 2);
    morphLabel.setBounds (upper.removeFromTop (labelHeight));
    morphSlider.setBounds (upper.reduced (knobInsetX, knobInsetY));

    // Three equal columns; the third takes what the division leaves over.
    auto lower = centre;
    const auto columnWidth = (lower.getWidth() - 2 * columnGap) / 3;
    auto driveColumn = lower.removeFromLeft (columnWidth);
    lower.removeFromLeft (columnGap);
    auto mixColumn = lower.removeFromLeft (columnWidth);
    lower.removeFromLeft (columnGap);
    auto outputColumn = lower;

    driveLabel.setBounds (driveColumn.removeFromTop (labelHeight));
    driveSlider.setBounds (driveColumn.reduced (knobInsetX, knobInsetY));
    mixLabel.setBounds (mixColumn.removeFromTop (labelHeight));
    mixSlider.setBounds (mixColumn.reduced (knobInsetX, knobInsetY));
    outputLabel.setBounds (outputColumn.removeFromTop (labelHeight));
    outputSlider.setBounds (outputColumn.reduced (knobInsetX, knobInsetY));

    const auto w = getWidth();
    const auto h = getHeight();
    // These three are placed at fixed offsets from the bottom corners, outside the margin layout:
    // at 320 high, the box sits at y = 280, and the logo spans x = 550 to 670.
    oversampleLabel.setBounds (16, h - 40, 24, 24);
    oversampleBox.setBounds (46, h - 40, 80, 24);
    logoButton.setBounds (w - 130, h - 43, 120, 33);
}

// setSelectedIndex repaints unconditionally, so each tick repaints both lists whether or not a
// curve has changed.
void QuorvaneAudioProcessorEditor::timerCallback()
{
    if (leftTypeValue != nullptr)
        leftLamps.setSelectedIndex (choiceIndex (*leftTypeValue, numSaturationCurves));

    if (rightTypeValue != nullptr)
        rightLamps.setSelectedIndex (choiceIndex (*rightTypeValue, numSaturationCurves));
}

// A click is one complete edit for the host, so no change gesture surrounds it.
void QuorvaneAudioProcessorEditor::setChoiceFromLamp (juce::AudioParameterChoice* parameter, int index)
{
    if (parameter == nullptr)
        return;

    // A choice with N options spans 0 to N - 1, so index k maps to k / (N - 1): with 4 options,
    // index 2 becomes about 0.667.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (index)));
}

void QuorvaneAudioProcessorEditor::showAboutCallout()
{
    auto about = std::make_unique<AboutComponent>();
    about->setSize (aboutWidth, aboutHeight);
    // The callout takes ownership of the content and points at the logo's screen rectangle. With
    // no parent, it opens as its own window on the desktop.
    juce::CallOutBox::launchAsynchronously (std::move (about), logoButton.getScreenBounds(), nullptr);
}
