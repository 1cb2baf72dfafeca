/*
 * Exercises ShowSkinParsingReport, which turns the records of a message log into at most one
 * message box. The first test runs a table of logs and flags against boxes that merely record
 * their calls, and also checks what the report leaves in the log. The second uses the real
 * CSkinReportBoxes over an in-memory window system and follows the boxes from opening until they
 * are answered or their owner is destroyed.
 */
#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"

#include "Vela/AppEngine/SkinUI/CSkinReportBoxes.h"

#include "CSkinParserRecording.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/IMessageLog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::IMessageLog;
using CSteps = std::vector<std::string>;

// Each box as its kind, title and message on one line.
class CRecordingBoxes : public Vela::AppEngine::ISkinReportBoxes
{
public:
    void ShowErrorMessageBox(Vela::GUI::IWidget*, char const* message, char const* title) override
    {
        Record("error", message, title);
    }
    void ShowWarningMessageBox(Vela::GUI::IWidget*, char const* message, char const* title) override
    {
        Record("warning", message, title);
    }
    void ShowInformationMessageBox(Vela::GUI::IWidget*, char const* message, char const* title) override
    {
        Record("information", message, title);
    }

    CSteps boxes;

private:
    // Takes the message before the title, as the box calls do, but writes the title first, so
    // expected lines read kind, title, message.
    void Record(char const* kind, char const* message, char const* title)
    {
        boxes.push_back(std::string(kind) + " | " + title + " | " + message);
    }
};

TEST(SkinParsingReportTest, ShowsOneBoxForTheWorstRecordAndListsWhatWasAskedFor)
{
    struct Case
    {
        char const* name;
        std::vector<std::pair<unsigned, char const*>> records;
        bool showWarnings;
        bool showInformation;
        CSteps boxes;
        // The records after the report, which may itself have added "Skin parsing successful".
        CSteps logAfter;
    };
    unsigned const e = IMessageLog::kError;
    unsigned const w = IMessageLog::kWarning;
    unsigned const i = IMessageLog::kInformation;
    // The worst record that may be shown picks the box, and the flags pick which warnings and
    // information are listed; errors are listed regardless. The success line is added unless there
    // is an error or a shown warning. A lone hidden warning thus opens no box but leaves "W:odd"
    // and then the success line, while the same warning shown gives a warning box and no success
    // line.
    Case const cases[] = {
        {"error and warning, warnings hidden",
         {{e, "bad"}, {w, "odd"}},
         false,
         true,
         {"error | Skin Parsing Error | There were errors while parsing the skin:\n- error: bad"},
         {"E:bad", "W:odd"}},
        {"warnings only, warnings hidden", {{w, "odd"}}, false, false, {}, {"W:odd", "I:Skin parsing successful"}},
        {"warnings shown, information hidden",
         {{i, "note"}, {w, "odd"}},
         true,
         false,
         {"warning | Skin Parsing Warning | There were warnings while parsing the skin:\n- warning: odd"},
         {"I:note", "W:odd"}},
        {"information only, shown",
         {{i, "Skipping 'X': unknown tag"}, {i, "note"}},
         false,
         true,
         {"information | Skin Parsing Info | Information logged during skin parsing:\n- Skipping 'X': unknown "
          "tag\n- note\n- Skin parsing successful"},
         {"I:Skipping 'X': unknown tag", "I:note", "I:Skin parsing successful"}},
        {"empty log, information shown",
         {},
         true,
         true,
         {"information | Skin Parsing Info | Information logged during skin parsing:\n- Skin parsing successful"},
         {"I:Skin parsing successful"}},
        {"empty log, information hidden", {}, true, false, {}, {"I:Skin parsing successful"}},
        {"mixed types in logging order",
         {{i, "one"}, {w, "two"}, {e, "three"}, {i, "four"}, {e, "five"}},
         true,
         true,
         {"error | Skin Parsing Error | There were errors while parsing the skin:\n- info: one\n- warning: two\n- "
          "error: three\n- info: four\n- error: five"},
         {"I:one", "W:two", "E:three", "I:four", "E:five"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new log for each case, because the report can add to the one it is given.
        Vela::CoreUtilities::CMemMessageLog log;
        for (auto const& [type, text] : c.records)
            log.AddMessage(type, text, 0);
        CRecordingBoxes boxes;

        Vela::AppEngine::ShowSkinParsingReport(log, nullptr, c.showWarnings, c.showInformation, boxes);

        // Comparing the whole list also catches a second box, or any box where none is expected.
        EXPECT_EQ(c.boxes, boxes.boxes);
        EXPECT_EQ(c.logAfter, Vela::Testing::Messages(log));
    }
}

// The product's boxes are the GUI's, over the in-memory window system: each report's box shows
// at once beside one still open, is answered at the next pass, and those still open close with
// their owner.
TEST(SkinParsingReportTest, ProductsBoxesOpenAtOnceBesideEachOtherAndThoseOpenCloseWithTheirOwner)
{
    Platform::Cocoa::CMemoryWindowSystem* const system = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, system);
    // The window system can still hold alerts from earlier tests, and the checks below count from
    // zero.
    system->ResetAlerts();
    // Counts afresh at each call, so one lambda serves before and after the boxes close.
    auto const countVisible = []
    {
        int visible = 0;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            visible += record.m_Visible ? 1 : 0;
        return visible;
    };
    Vela::CoreUtilities::CMemMessageLog log;
    log.AddMessage(IMessageLog::kError, "unknown element \"KNOB\"", 0);
    log.AddMessage(IMessageLog::kWarning, "odd", 0);
    // Reports the same log twice, first without and then with warnings. The error keeps the
    // success line from being added, so both calls see the same two records and their texts differ
    // only by the warning.
    auto const report = [&log](Vela::AppEngine::CSkinReportBoxes& boxes)
    {
        Vela::AppEngine::ShowSkinParsingReport(log, nullptr, false, false, boxes);
        Vela::AppEngine::ShowSkinParsingReport(log, nullptr, true, false, boxes);
    };
    // Turns the run loop, which is when open boxes get answered. Until it is called, boxes stay
    // visible and no alert is recorded.
    auto const pass = []
    {
        for (int pass = 0; pass < 3; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    };

    // Held by pointer so that the owner can be destroyed while both of its boxes are still open.
    auto gone = std::make_unique<Vela::AppEngine::CSkinReportBoxes>();
    report(*gone);
    EXPECT_EQ(2, countVisible());
    gone.reset();
    EXPECT_EQ(0, countVisible());
    // Running the loop after the owner is gone shows that its closed boxes leave no answer
    // pending: an alert would be recorded here otherwise.
    pass();
    EXPECT_TRUE(system->GetAlerts().empty());

    Vela::AppEngine::CSkinReportBoxes boxes;
    report(boxes);
    // Opening a box records nothing yet; the alert appears once the box is answered.
    EXPECT_TRUE(system->GetAlerts().empty());
    pass();
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(2U, system->GetAlerts().size());
    Platform::Cocoa::AlertContent const& content = system->GetAlerts()[0].m_Content;
    EXPECT_EQ("Skin Parsing Error", content.m_MessageText);
    EXPECT_EQ("There were errors while parsing the skin:\n- error: unknown element \"KNOB\"",
              content.m_InformativeText);
    EXPECT_EQ(Platform::Cocoa::NSAlertStyleCritical, content.m_Style);
    // The second box comes from the report that shows warnings, so its text has the warning after
    // the error, in logging order.
    EXPECT_EQ("There were errors while parsing the skin:\n- error: unknown element \"KNOB\"\n- warning: odd",
              system->GetAlerts()[1].m_Content.m_InformativeText);
    // Answered boxes are closed although their owner still exists, unlike in the first half, where
    // destroying the owner closed them.
    EXPECT_EQ(0, countVisible());
    // Leaves no alerts behind for tests that use the same window system later.
    system->ResetAlerts();
}
}
}
