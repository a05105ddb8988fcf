#pragma once

#include "LampChoice.h"
#include "ParameterKnob.h"
#include "PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// The plug-in's fixed 680 by 320 window: four knobs and the oversampling box bound to their
// parameters, two lamp lists choosing the left and the right curve, and the logo button
// that opens the About panel.
class QuorvaneAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit QuorvaneAudioProcessorEditor (QuorvaneAudioProcessor& p);
    ~QuorvaneAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    // The lamps follow host automation, preset loads and state restores by polling.
    void timerCallback() override;

    static void setChoiceFromLamp (juce::AudioParameterChoice* parameter, int index);
    void showAboutCallout();

    QuorvaneAudioProcessor& audioProcessor;

    juce::Image woodImage;
    juce::Image logoImage;

    // Each attachment follows its control, so that it goes before the control does.
    ParameterKnob driveSlider;
    juce::Label driveLabel;
    std::unique_ptr<SliderAttachment> driveAttachment;

    ParameterKnob morphSlider;
    juce::Label morphLabel;
    std::unique_ptr<SliderAttachment> morphAttachment;

    juce::Label leftLabel;
    juce::Label rightLabel;
    LampChoice leftLamps;
    LampChoice rightLamps;
    std::atomic<float>* leftTypeValue = nullptr;
    std::atomic<float>* rightTypeValue = nullptr;

    ParameterKnob mixSlider;
    juce::Label mixLabel;
    std::unique_ptr<SliderAttachment> mixAttachment;

    ParameterKnob outputSlider;
    juce::Label outputLabel;
    std::unique_ptr<SliderAttachment> outputAttachment;

    juce::ComboBox oversampleBox;
    juce::Label oversampleLabel;
    std::unique_ptr<ComboBoxAttachment> oversampleAttachment;

    juce::ImageButton logoButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvaneAudioProcessorEditor)
};
