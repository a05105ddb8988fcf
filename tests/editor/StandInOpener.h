#pragma once

#include <juce_core/juce_core.h>

// A program named xdg-open, first on PATH while this object lives, that records the arguments
// it is started with: the stand-in for the desktop's opener, to which JUCE hands the links
// a user clicks.
class StandInOpener
{
public:
    StandInOpener();
    ~StandInOpener();

    StandInOpener (const StandInOpener&) = delete;
    StandInOpener& operator= (const StandInOpener&) = delete;

    // Forgets the arguments of the last start.
    void forget();

    // True once a start has recorded its arguments.
    bool wasStarted() const;

    // The arguments of the last start, each whole.
    juce::StringArray arguments() const;

private:
    juce::File folder;
    juce::File record;
    juce::String previousPath;
};
