/*
 * Tests the About call-out that the editor's logo button opens. The fixture creates an editor and
 * checks that it has its fifteen children and that no call-out is open. It then runs the logo
 * button's click handler and keeps the single call-out that appears, along with its one child
 * panel. Teardown dismisses the call-out and handles messages until both it and the panel are
 * gone. The tests check the call-out's placement, the panel's texts and links, the row layout at
 * several panel sizes, and that a link click hands its URL to the desktop opener as one argument
 * and leaves no child process behind.
 */
#include "EditorChildren.h"
#include "GuiTestSupport.h"
#include "PluginProcessor.h"
#include "StandInOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/wait.h>

namespace
{
// Scans every top-level desktop component, since the call-out is not a child of the editor; the
// fixture expects none before the click and exactly one after it.
std::vector<juce::CallOutBox*> openCallOuts()
{
    std::vector<juce::CallOutBox*> boxes;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
            boxes.push_back (box);

    return boxes;
}

// True while this process has a child, running or finished and not yet reaped; the check
// reaps none.
bool hasChildProcess()
{
    siginfo_t info {};
    // With no child at all waitid fails with ECHILD, so the answer is false. WNOHANG makes a
    // running child still return 0 instead of blocking, and WNOWAIT leaves a finished child
    // waitable for whoever reaps it.
    return waitid (P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// The About panel's children, back to front.
struct AboutChildren
{
    // A pointer is null when the child at that index is missing or of another type, so complete()
    // must be checked before any member is used.
    explicit AboutChildren (juce::Component& panel)
        : taglineLabel (dynamic_cast<juce::Label*> (panel.getChildComponent (0))),
          sendTracksLabel (dynamic_cast<juce::Label*> (panel.getChildComponent (1))),
          mailLink (dynamic_cast<juce::HyperlinkButton*> (panel.getChildComponent (2))),
          featureLabel (dynamic_cast<juce::Label*> (panel.getChildComponent (3))),
          webLink (dynamic_cast<juce::HyperlinkButton*> (panel.getChildComponent (4))),
          count (panel.getNumChildComponents())
    {
    }

    bool complete() const
    {
        // The count of five also rejects a panel that has extra children beyond the five expected.
        return count == 5 && taglineLabel != nullptr && sendTracksLabel != nullptr && mailLink != nullptr
               && featureLabel != nullptr && webLink != nullptr;
    }

    juce::Label* taglineLabel;
    juce::Label* sendTracksLabel;
    juce::HyperlinkButton* mailLink;
    juce::Label* featureLabel;
    juce::HyperlinkButton* webLink;
    int count;
};

class AboutPanel : public ::testing::Test
{
protected:
    // A fatal assertion here makes gtest skip the test body, so the tests can rely on callOut and
    // panel being set.
    void SetUp() override
    {
        // The editor is destroyed before the processor, because members are destroyed in reverse
        // order of declaration.
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        children = std::make_unique<EditorChildren> (*editor);
        ASSERT_TRUE (children->complete());
        // Checks that no call-out remains from an earlier test, so the one found after the click
        // is this click's.
        ASSERT_TRUE (openCallOuts().empty());

        // What a click on the logo button runs.
        ASSERT_TRUE (children->logoButton->onClick != nullptr);
        // Calling the handler directly runs the click without a mouse event or a visible window.
        children->logoButton->onClick();

        const auto boxes = openCallOuts();
        ASSERT_EQ (boxes.size(), 1u);
        callOut = boxes.front();
        ASSERT_EQ (callOut->getNumChildComponents(), 1);
        panel = callOut->getChildComponent (0);
    }

    void TearDown() override
    {
        // The SafePointer turns null when the panel is deleted, so the wait below can watch for
        // that without touching freed memory.
        juce::Component::SafePointer<juce::Component> panelWatch (panel);

        // callOut is a SafePointer, so if the box is already gone it is null and dismiss is
        // skipped.
        if (callOut != nullptr)
            callOut->dismiss();

        EXPECT_TRUE (pumpMessagesUntil ([] { return openCallOuts().empty(); }, 2000));
        EXPECT_TRUE (pumpMessagesUntil ([&panelWatch] { return panelWatch == nullptr; }, 2000))
            << "the call-out deletes its panel";
    }

    QuorvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<EditorChildren> children;
    juce::Component::SafePointer<juce::CallOutBox> callOut;
    juce::Component* panel = nullptr;
};
} // namespace

TEST_F (AboutPanel, LogoButtonOpensOneCallOutPointingAtIt)
{
    // Screen bounds are used because the call-out sits on the desktop and the button inside the
    // editor, so their local coordinates have different origins.
    const auto target = children->logoButton->getScreenBounds();
    const auto box = callOut->getScreenBounds();

    // The call-out sits right below or above the button, its arrow at the button's centre.
    EXPECT_NEAR (box.getCentreX(), target.getCentreX(), 1);
    // Takes the smaller of the two distances: the box's top to the button's bottom (box below) and
    // the box's bottom to the button's top (box above). Either placement can pass.
    const auto gap = std::min (std::abs (box.getY() - target.getBottom()), std::abs (box.getBottom() - target.getY()));
    EXPECT_LE (gap, callOut->getBorderSize());
    // Shrinking the target vertically by the border size lets the box reach up to the border into
    // the button's edges, where the arrow sits, but not cover the rest of it.
    EXPECT_FALSE (box.intersects (target.reduced (0, callOut->getBorderSize())));

    EXPECT_EQ (panel->getWidth(), 420);
    EXPECT_EQ (panel->getHeight(), 160);
}

TEST_F (AboutPanel, ShowsTheThreeLinesAndTheMakersLinks)
{
    const AboutChildren c (*panel);
    ASSERT_TRUE (c.complete());

    EXPECT_EQ (c.taglineLabel->getText(), "Created out of boredom and interest");
    EXPECT_EQ (c.sendTracksLabel->getText(), "Send your tracks made with my plugin to");
    EXPECT_EQ (c.featureLabel->getText(), "and I'll feature them on the plugin page");

    for (auto* label : { c.taglineLabel, c.sendTracksLabel, c.featureLabel })
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));

    // The expected texts come from the same macros as the panel's, so they follow whatever the
    // build defines.
    const juce::String domain (QUORVANE_MAKER_DOMAIN);
    const juce::String address (QUORVANE_MAKER_ADDRESS);
    EXPECT_EQ (c.webLink->getButtonText(), domain);
    EXPECT_EQ (c.webLink->getURL().toString (true), "https://" + domain);
    EXPECT_EQ (c.mailLink->getButtonText(), address);
    EXPECT_EQ (c.mailLink->getURL().toString (true), "mailto:" + address);
}

TEST_F (AboutPanel, RowsStackFromTheTopAndCollapseWhenSpaceRunsOut)
{
    const AboutChildren c (*panel);
    ASSERT_TRUE (c.complete());

    using R = juce::Rectangle<int>;
    // Each row gives a panel size and the expected bounds of the five children. There is a
    // 14-pixel margin on each side, and the rows stack from the top with 10-pixel gaps after the
    // first two. At height 152 the feature row ends at 138, exactly 14 above the edge. At 151 it
    // loses one pixel. At 100 the space ends at 86, so the send-tracks row keeps 10 pixels and the
    // last two get none. At width 28 the two margins leave zero width.
    const struct
    {
        int width, height;
        R web, tagline, sendTracks, mail, feature;
    } table[] = {
        { 420, 160, R (14, 14, 392, 22), R (14, 46, 392, 20), R (14, 76, 392, 20), R (14, 96, 392, 22),
          R (14, 118, 392, 20) },
        { 420, 152, R (14, 14, 392, 22), R (14, 46, 392, 20), R (14, 76, 392, 20), R (14, 96, 392, 22),
          R (14, 118, 392, 20) },
        { 420, 151, R (14, 14, 392, 22), R (14, 46, 392, 20), R (14, 76, 392, 20), R (14, 96, 392, 22),
          R (14, 118, 392, 19) },
        { 420, 140, R (14, 14, 392, 22), R (14, 46, 392, 20), R (14, 76, 392, 20), R (14, 96, 392, 22),
          R (14, 118, 392, 8) },
        { 420, 100, R (14, 14, 392, 22), R (14, 46, 392, 20), R (14, 76, 392, 10), R (14, 86, 392, 0),
          R (14, 86, 392, 0) },
        { 28, 160, R (14, 14, 0, 22), R (14, 46, 0, 20), R (14, 76, 0, 20), R (14, 96, 0, 22), R (14, 118, 0, 20) },
    };

    for (const auto& row : table)
    {
        // The children's bounds are read straight after the resize, and the size string labels any
        // failure with the row it came from.
        panel->setSize (row.width, row.height);
        const auto size = juce::String (row.width) + " x " + juce::String (row.height);
        EXPECT_EQ (c.webLink->getBounds(), row.web) << size;
        EXPECT_EQ (c.taglineLabel->getBounds(), row.tagline) << size;
        EXPECT_EQ (c.sendTracksLabel->getBounds(), row.sendTracks) << size;
        EXPECT_EQ (c.mailLink->getBounds(), row.mail) << size;
        EXPECT_EQ (c.featureLabel->getBounds(), row.feature) << size;
    }
}

// A click hands the link to the desktop's opener as one argument, whatever it holds, and
// leaves no process behind: the About panel's two links, and one that holds what a shell
// would read.
TEST_F (AboutPanel, LinksReachTheOpenerWholeAndLeaveNoProcessBehind)
{
    const AboutChildren c (*panel);
    ASSERT_TRUE (c.complete());

    // The string holds characters that a shell treats as command substitution, quotes and a word
    // break. It must arrive unchanged as a single argument.
    const juce::String shellWords ("https://pellucor.example/a$(touch FILE)\"b'c`d` e");
    juce::HyperlinkButton shellWordsLink ("shell words", juce::URL (shellWords));

    const struct
    {
        const char* name;
        juce::HyperlinkButton* link;
        juce::String argument;
    } table[] = {
        { "web link", c.webLink, "https://" + juce::String (QUORVANE_MAKER_DOMAIN) },
        { "mail link", c.mailLink, "mailto:" + juce::String (QUORVANE_MAKER_ADDRESS) },
        { "link with shell words", &shellWordsLink, shellWords },
    };

    StandInOpener opener;
    // Starting with no child process means the last check of each row is about that row's click
    // alone.
    ASSERT_FALSE (hasChildProcess());

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.name);
        // Cleared before each click, so a start from the previous row cannot satisfy this row's
        // checks.
        opener.forget();

        row.link->triggerClick();
        // A fatal check here stops the test, because the argument check that follows would have
        // nothing to read.
        ASSERT_TRUE (pumpMessagesUntil ([&opener] { return opener.wasStarted(); }, 5000)) << "no opener started";
        // Comparing with a one-element array checks both that there is exactly one argument and
        // that the URL is unchanged.
        EXPECT_EQ (opener.arguments(), juce::StringArray (row.argument));
        // The row passes only once no child of this process, running or finished, remains
        // unreaped.
        EXPECT_TRUE (pumpMessagesUntil ([] { return ! hasChildProcess(); }, 2000)) << "a process stays behind";
    }
}
