/*
 * Exercises message boxes that open without blocking and hand their answer to a callback later.
 * The callbacks write into a journal owned by the fixture, so an empty journal means that nothing
 * has followed the box yet. Answers arrive only while the run loop is turned, which the tests do
 * by hand after a box has begun. Two tests run over the list of kinds, so the plain entries and
 * the custom one must keep the same rules: one box at a time, one callback per answer, and none
 * once the owner has closed or destroyed the box.
 */
#include "Vela/GUI/COwnedMessageBox.h"

#include "MacOSX/MessageBoxFixture.h"
#include "Platform/Cocoa/AppKit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::PressAlertButton;

class COwnedMessageBoxTest : public CMessageBoxTest
{
protected:
    // The host's passes, as many as it takes for the journal to grow, never more than a hundred.
    void PassUntilAnswered()
    {
        // The loop ends on the first pass that makes a callback write. The limit turns an answer
        // that never comes into a failed expectation instead of a test that hangs.
        for (int pass = 0; pass < 100 && m_Journal.empty(); ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    }

    // Callbacks keep a reference to this vector. As a fixture member it outlives the boxes, which
    // are locals of the test bodies.
    std::vector<std::string> m_Journal;
};

int CountVisibleWindows()
{
    int visible = 0;
    // A window that is still recorded but no longer visible adds nothing, so a closed box counts
    // as 0.
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
        visible += record.m_Visible ? 1 : 0;
    return visible;
}

// Each kind through its entry, what follows it recorded.
struct CKind
{
    char const* m_Name;
    std::int64_t m_AlertStyle;
    // Answers whether the box was opened. The journal must outlive the callback, which holds it by
    // reference.
    std::function<bool(COwnedMessageBox& box, std::vector<std::string>& journal)> m_Begin;
};

std::vector<CKind> Kinds()
{
    // The returned closure copies the text, because the string passed in is gone by the time the
    // user answers. Only the journal is held by reference.
    auto const note = [](std::vector<std::string>& journal, std::string const& text)
    { return [&journal, text] { journal.push_back(text); }; };
    return {
        {"error", Platform::Cocoa::NSAlertStyleCritical,
         [note](COwnedMessageBox& box, std::vector<std::string>& journal)
         { return box.BeginError(nullptr, "text", "title", note(journal, "closed")); }},
        {"warning", Platform::Cocoa::NSAlertStyleWarning,
         [note](COwnedMessageBox& box, std::vector<std::string>& journal)
         { return box.BeginWarning(nullptr, "text", "title", note(journal, "closed")); }},
        {"information", Platform::Cocoa::NSAlertStyleInformational,
         [note](COwnedMessageBox& box, std::vector<std::string>& journal)
         { return box.BeginInformation(nullptr, "text", "title", note(journal, "closed")); }},
        {"custom", Platform::Cocoa::NSAlertStyleCritical,
         [](COwnedMessageBox& box, std::vector<std::string>& journal)
         {
             CMessageBoxDescription description;
             description.m_ButtonTitles[0] = "Yes";
             description.m_ButtonTitles[1] = "No";
             description.m_ButtonCount = 2;
             // This style is expected to come out as the critical alert style named in the entry
             // above.
             description.m_Style = 2;
             // The result goes into the text, so the journal shows which button was reported: a
             // press on button 0 gives "closed with 0".
             return box.BeginCustom(description, [&journal](std::int32_t result)
                                    { journal.push_back("closed with " + std::to_string(result)); });
         }},
    };
}

TEST_F(COwnedMessageBoxTest, WhatFollowsABoxRunsOnceTheUserAnsweredAndASecondBoxIsRefusedMeanwhile)
{
    for (CKind const& kind : Kinds())
    {
        SCOPED_TRACE(kind.m_Name);
        // Alerts recorded for the previous kind would spoil both the count of 1 and the look at
        // index 0 below.
        m_System->ResetAlerts();
        m_Journal.clear();
        Script({PressAlertButton(0)});
        COwnedMessageBox box;
        EXPECT_TRUE(kind.m_Begin(box, m_Journal));
        EXPECT_TRUE(box.IsOpen());
        // The refused call passes a callback too. The single journal entry and single alert
        // checked below show that neither it nor a second box came through.
        EXPECT_FALSE(kind.m_Begin(box, m_Journal));
        // The press is already scripted, but it must not be delivered from inside the begin call.
        EXPECT_TRUE(m_Journal.empty());
        PassUntilAnswered();
        // Converting one side to std::string compares the characters rather than the two pointers.
        EXPECT_EQ(std::vector<std::string>{kind.m_Name == std::string("custom") ? "closed with 0" : "closed"},
                  m_Journal);
        EXPECT_FALSE(box.IsOpen());
        ASSERT_EQ(1U, GetAlerts().size());
        EXPECT_EQ(kind.m_AlertStyle, GetAlerts()[0].m_Content.m_Style);
        EXPECT_EQ(0, CountVisibleWindows());
    }
}

TEST_F(COwnedMessageBoxTest, ABoxItsOwnerLetsGoClosesAndWhatWouldHaveFollowedItIsDropped)
{
    struct Case
    {
        char const* m_Name;
        bool m_Close;
    };
    // Both ways of letting go must have the same effect: an explicit close, and destroying the
    // object while its box is still open.
    for (Case const c : {Case{"closed", true}, Case{"owner gone", false}})
    {
        for (CKind const& kind : Kinds())
        {
            SCOPED_TRACE(std::string(c.m_Name) + ", " + kind.m_Name);
            m_Journal.clear();
            auto box = std::make_unique<COwnedMessageBox>();
            ASSERT_TRUE(kind.m_Begin(*box, m_Journal));
            EXPECT_EQ(1, CountVisibleWindows());
            if (c.m_Close)
                box->Close();
            else
                box.reset();
            EXPECT_EQ(0, CountVisibleWindows());
            // A callback that was only postponed would get its chance to run in these passes and
            // show up in the journal.
            for (int pass = 0; pass < 3; ++pass)
                Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            EXPECT_TRUE(m_Journal.empty());
            // The null test comes first because the "owner gone" case leaves no object to ask.
            EXPECT_TRUE(box == nullptr || !box->IsOpen());
        }
    }
}

// The owner goes inside what follows the box (a button's action that unloads the skin).
TEST_F(COwnedMessageBoxTest, TheOwnerMayGoInsideWhatFollowsTheBox)
{
    auto box = std::make_unique<COwnedMessageBox>();
    Script({PressAlertButton(1)});
    ASSERT_TRUE(box->BeginCustom(MakeBox(2),
                                 [this, &box](std::int32_t result)
                                 {
                                     // The box is destroyed while its own callback is running. The
                                     // next line still reads the captured this, so the callable
                                     // has to stay alive until it returns, even though the box it
                                     // was given to is gone.
                                     box.reset();
                                     m_Journal.push_back(std::to_string(result));
                                 }));
    PassUntilAnswered();
    EXPECT_EQ(std::vector<std::string>{"1"}, m_Journal);
    EXPECT_EQ(nullptr, box);
}
}
}
}
