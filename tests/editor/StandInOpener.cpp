#include "StandInOpener.h"

#include <cstdlib>

namespace
{
// Writes each argument followed by a NUL byte, which no argument can hold, and moves the
// record into place only once it is complete.
constexpr auto script = R"(#!/bin/sh
printf '%s\0' "$@" > "$0.record.part" && mv "$0.record.part" "$0.record"
)";
} // namespace

StandInOpener::StandInOpener()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("quorvane-stand-in-opener", {})),
      previousPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
{
    folder.createDirectory();
    const auto program = folder.getChildFile ("xdg-open");
    // JUCE ends lines with CR LF by default, and "/bin/sh\r" names no interpreter.
    program.replaceWithText (script, false, false, "\n");
    program.setExecutePermission (true);
    record = folder.getChildFile ("xdg-open.record");

    setenv ("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
}

StandInOpener::~StandInOpener()
{
    setenv ("PATH", previousPath.toRawUTF8(), 1);
    folder.deleteRecursively();
}

void StandInOpener::forget()
{
    record.deleteFile();
}

bool StandInOpener::wasStarted() const
{
    return record.existsAsFile();
}

juce::StringArray StandInOpener::arguments() const
{
    juce::MemoryBlock bytes;
    record.loadFileAsData (bytes);

    juce::StringArray result;
    const auto* const data = static_cast<const char*> (bytes.getData());

    for (size_t start = 0, end = 0; end < bytes.getSize(); ++end)
    {
        if (data[end] == '\0')
        {
            result.add (juce::String::fromUTF8 (data + start, static_cast<int> (end - start)));
            start = end + 1;
        }
    }

    return result;
}
