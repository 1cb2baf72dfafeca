/*
 * Tests the built-in skin actions that show a message box, a file or folder dialog, or open an
 * address. A test writes a small skin, parses it with a CSkinBuild, scripts the answers in the
 * in-memory window system and runs an action by its identifier; it then reads the recorded alerts
 * and panels, the model's values, the journal of the test's own action type and the calls a fake
 * opener received. Answers have to be scripted before the action runs, and a test that replaces
 * the build has to register its own action type again.
 */
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "SkinBuild.h"
#include "SkinUIFakes.h"
#include "Support/CCountingCommand.h"
#include "Support/CFakeOpener.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/System/OpenURL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Platform::Cocoa;
using Vela::AppEngine::Testing::CSkinBuild;
using CStrings = std::vector<std::string>;

// A skin action type of the test's: each run files "<id> ran at <result>", the value the
// parameter "result" has by then.
class CRunLog : public Vela::AppEngine::Testing::CJournalAction
{
public:
    using CJournalAction::CJournalAction;

    // Links even when "result" is not found, so a skin without that parameter still loads and the
    // run is journaled with "?".
    bool Link(IAppModelConnect& connection) override
    {
        m_Result = ResolveActionObject<ModelObjects::CParam>(connection, "result", "writable parameter", nullptr);
        return true;
    }
    // Drops the pointer, so that a run after the unlink writes "?" instead of reading a parameter
    // that may be gone.
    void Unlink() override { m_Result = nullptr; }
    void Execute() override
    {
        // The value is read at the moment of the run, which makes the journal a witness of order:
        // "one ran at 1" can only appear if the box stored its answer before it ran the button's
        // action. The cast cuts the fraction, so 1.0 is written as 1.
        m_Journal.push_back(m_Name + " ran at " +
                            (m_Result != nullptr ? std::to_string(static_cast<int>(m_Result->GetValue())) : "?"));
    }

private:
    // Not owned; null until Link finds the parameter.
    ModelObjects::CParam* m_Result = nullptr;
};

using CRunLogFactory = Vela::AppEngine::Testing::TJournalActionFactory<CRunLog>;

using Vela::Testing::CCountingCommand;

// The in-memory window system answers the boxes and panels from each test's script; scripted
// waits step the clock the run loops read.
class BuiltInSkinActionsTest : public testing::Test
{
protected:
    // The window system was installed by the member initializer, so here it is only checked and
    // emptied of what earlier tests left. The action type is registered with the current build
    // alone: a test that puts a new CSkinBuild into m_Build loses it.
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_System);
        m_System->ResetAlerts();
        m_System->ResetFilePanels();
        Platform::Cocoa::SetTickSource(&Platform::Cocoa::CMemoryWindowSystem::ReadAlertClock);
        GetModelFactory().RegisterCustomAction("RunLog", new CRunLogFactory(m_Journal), true);
    }

    // The window system and the tick source are shared with other tests and outlive this fixture,
    // so both are set back. The build still exists here; it goes with the members afterwards.
    void TearDown() override
    {
        m_System->ResetAlerts();
        m_System->ResetFilePanels();
        Platform::Cocoa::SetTickSource(nullptr);
    }

    // Goes through whatever build m_Build holds now, so a reference taken from here must not be
    // kept once a test replaces the build.
    CSkinModelFactory& GetModelFactory() { return m_Build->factory.GetElementsHandler().GetModelFactory(); }
    ISkinModel& GetModel() { return m_Build->window.m_SkinData.GetModel(); }

    // Builds "<SKIN>" + content + "</SKIN>", the identifiers referenced beforehand as widgets
    // naming them would.
    bool Parse(std::string const& content, CStrings const& references)
    {
        for (std::string const& reference : references)
            GetModel().GetExposure().AddReference(reference.c_str());
        // The result is the parser's own: false when an action fails to link, although the model
        // may then still hold that action.
        return m_Build->factory.Parse(Vela::AppEngine::Testing::WriteSkinFile(m_Folder, content).c_str());
    }

    // The errors logged since the last call, the closing "Fatal error" left out.
    CStrings Errors()
    {
        CStrings errors;
        for (std::string const& line : m_Build->log.Take())
        {
            // The first two characters choose the line and four are cut: "0 0 p: Unknown action
            // identifier" becomes "p: Unknown action identifier". The closing line is left out so
            // that tests can list just the causes.
            if (line.rfind("0 ", 0) == 0 && line.find("Fatal error") == std::string::npos)
                errors.push_back(line.substr(4));
        }
        return errors;
    }

    // Looks in the current build's model, which owns what is found; the pointer is of no use after
    // m_Build is replaced or reset.
    Vela::DataModel::Objects::IConstAction* Action(char const* identifier)
    {
        return FindModelObject<Vela::DataModel::Objects::IConstAction>(GetModel().GetAllObjects(), identifier, false);
    }
    ModelObjects::CParam* Param(char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(GetModel().GetAllObjects(), identifier, false);
    }
    ModelObjects::CString* String(char const* identifier)
    {
        return FindModelObject<ModelObjects::CString>(GetModel().GetAllObjects(), identifier, false);
    }

    // Runs the action, which must exist, as a host's call would: its box or dialog shows only
    // once the call returned, and the host's next passes answer it.
    void Run(char const* identifier)
    {
        Vela::DataModel::Objects::IConstAction* const action = Action(identifier);
        // Ends only this helper, not the calling test, which goes on to its own checks.
        ASSERT_NE(nullptr, action) << identifier;
        // The counts taken before and after Execute show that nothing was answered inside the
        // call. The passes after that give the box or dialog its turns to take the scripted
        // answer, so the records are complete when this function returns.
        std::size_t const alerts = m_System->GetAlerts().size();
        std::size_t const panels = m_System->GetFilePanels().size();
        action->Execute();
        EXPECT_EQ(alerts, m_System->GetAlerts().size());
        EXPECT_EQ(panels, m_System->GetFilePanels().size());
        for (int pass = 0; pass < 5; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    }

    // The records may include hidden windows, so only the visible ones count. Tests compare
    // against a count taken earlier rather than against zero.
    static int CountVisibleWindows()
    {
        int visible = 0;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            visible += record.m_Visible ? 1 : 0;
        return visible;
    }

    // Initialized first, so the window system is in place before m_Build constructs a skin window.
    Platform::Cocoa::CMemoryWindowSystem* const m_System = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CStrings m_Journal;
    // Declared last and so destroyed first: the factories registered with it refer to m_Journal,
    // which has to outlive them.
    std::unique_ptr<CSkinBuild> m_Build = std::make_unique<CSkinBuild>();
};

TEST_F(BuiltInSkinActionsTest, TheFourTypesAreRegisteredByTheHandlerAndKeepTheirNames)
{
    CSkinModelFactory& factory = GetModelFactory();
    for (char const* name : {"DisplayFileOpenDialog", "DisplayFolderSelectDialog", "DisplayMessageBox", "OpenUrl"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(nullptr, factory.FindCustomAction(name));
    }
    // Code comes after the handler's construction: its "OpenUrl" is refused, and deleted.
    CStrings journal;
    // The journal is local to this test, so an entry in it could only come from the refused
    // factory's action.
    EXPECT_FALSE(factory.RegisterCustomAction("OpenUrl", new CRunLogFactory(journal), true));
    Vela::Testing::CFakeOpener opener;
    ASSERT_TRUE(Parse("<ACTION type='OpenUrl' id='site' url='https://a.example/'/>", {"site"}));
    Run("site");
    // Waits for the call, since the opener runs apart from the test. One call and an empty journal
    // together show that the built-in type ran.
    EXPECT_EQ(1U, opener.WaitForCalls(1).size());
    EXPECT_EQ(CStrings{}, journal);
}

// Each row parses a skin with one action under test and compares whether the skin linked and which
// errors were logged. A missing button action or string target fails the link, a missing result
// parameter is only reported, and an attribute that is left out is not looked up at all.
TEST_F(BuiltInSkinActionsTest, LinksReportWhatTheyMissInTheKindsWordsOnlyInTheLinkPass)
{
    struct Case
    {
        char const* m_Name;
        char const* m_Action;
        // What Parse must return; it can be true although errors were logged.
        bool m_Linked;
        CStrings m_Errors;
    };
    Case const cases[] = {
        {"missing button action",
         "type='DisplayMessageBox' button0='A' button0_action_id='nothing'",
         false,
         {"nothing: Unknown identifier (object does not exist)."}},
        {"button action of another kind",
         "type='DisplayMessageBox' button0='A' button0_action_id='p'",
         false,
         {"p: Unknown action identifier (wrong object type)."}},
        // The result parameter is reported but never fails the link.
        {"missing result parameter",
         "type='DisplayMessageBox' result_param_id='nothing'",
         true,
         {"nothing: Unknown identifier (object does not exist)."}},
        {"result parameter of a curve",
         "type='DisplayMessageBox' button0='A' button0_action_id='ok' "
         "result_param_id='curve'",
         true,
         {"curve: Unknown writable parameter identifier (wrong object type)."}},
        {"file target of a parameter",
         "type='DisplayFileOpenDialog' file_path_string_id='p'",
         false,
         {"p: Unknown writable string identifier (wrong object type)."}},
        {"missing folder target",
         "type='DisplayFolderSelectDialog' file_path_string_id='nothing'",
         false,
         {"nothing: Unknown identifier (object does not exist)."}},
        {"no target", "type='DisplayFileOpenDialog'", true, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // A fresh build gives each row an empty model and log, so the repeated identifiers do not
        // meet and the errors are this row's own.
        m_Build = std::make_unique<CSkinBuild>();
        EXPECT_EQ(c.m_Linked, Parse(std::string("<PARAM id='p'/><CURVE id='curve'/><ACTION type='OpenUrl' id='ok'/>"
                                                "<ACTION id='tested' ") +
                                        c.m_Action + "/>",
                                    {"tested"}));
        // Once: the pre-parse pass links with no log.
        EXPECT_EQ(c.m_Errors, Errors());
        // The action exists even where its link failed.
        EXPECT_NE(nullptr, Action("tested"));
    }
}

// Follows one answer through the box: the script answers, the result parameter takes the button's
// number or -1, and then the action of a pressed button runs. Closing the box or letting it time
// out stores a result but runs no action.
TEST_F(BuiltInSkinActionsTest, MessageBoxAnswersReachTheResultThenRunThePressedButtonsAction)
{
    struct Case
    {
        char const* m_Name;
        char const* m_Attributes;
        // What the window system does in place of a user while the box is open.
        std::vector<AlertScriptEntry> m_Script;
        CStrings m_Titles;
        // The value of "result" afterwards. It starts at 2, which no row expects, so a box that
        // stored nothing would be noticed.
        double m_Result;
        CStrings m_Runs;
        // How long the box stayed open on the scripted clock.
        double m_Duration;
    };
    using Platform::Cocoa::CloseAlert;
    using Platform::Cocoa::PressAlertButton;
    using Platform::Cocoa::WaitInAlert;
    // In the second row the box has buttons 0 and 1 but names button3 for closing, so the result
    // is 3 and "three" does not run. In the third the script would wait 10, but the time-out of 3
    // ends the box first: the duration is 3, the result -1, and "zero" does not run. The last row
    // names button0 for closing yet presses button 1, and the press decides: the result is 1 and
    // "one" runs.
    std::vector<Case> const cases = {
        // Buttons count only from "button0": the box shows its own "OK", and no action is
        // resolved, so the missing one is no error.
        {"no button0",
         "button1='B' button2='C' button1_action_id='missing' button2_action_id='two'",
         {PressAlertButton(0)},
         {"OK"},
         0.0,
         {},
         0.0},
        // The close button beyond the count only answers.
        {"closed with a close button of its own",
         "button0='A' button1='B' close_button='button3' button0_action_id='zero' button3_action_id='three'",
         {CloseAlert()},
         {"A", "B"},
         3.0,
         {},
         0.0},
        {"left alone past its time-out",
         "button0='A' timeout='3' button0_action_id='zero'",
         {WaitInAlert(10.0)},
         {"A"},
         -1.0,
         {},
         3.0},
        {"second button pressed",
         "button0='A' button1='B' button0_action_id='zero' button1_action_id='one'",
         {PressAlertButton(1)},
         {"A", "B"},
         1.0,
         {"one ran at 1"},
         0.0},
        {"close button pressed",
         "button0='A' button1='B' close_button='button0' button1_action_id='one'",
         {PressAlertButton(1)},
         {"A", "B"},
         1.0,
         {"one ran at 1"},
         0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Build = std::make_unique<CSkinBuild>();
        m_Journal.clear();
        // The new build knows nothing of the type SetUp registered with the old one, and the skin
        // below would not find "RunLog" without this.
        GetModelFactory().RegisterCustomAction("RunLog", new CRunLogFactory(m_Journal), true);
        // The range from -1 to 3 is needed: it holds the time-out's -1 and the 3 of a close button
        // beyond the shown ones.
        ASSERT_TRUE(Parse(std::string("<PARAM id='result' min='-1' max='3' default='2'/>"
                                      "<ACTION type='RunLog' id='zero'/><ACTION type='RunLog' id='one'/>"
                                      "<ACTION type='RunLog' id='two'/><ACTION type='RunLog' id='three'/>"
                                      "<ACTION type='DisplayMessageBox' id='box' title='Title' message='Body' "
                                      "result_param_id='result' ") +
                              c.m_Attributes + "/>",
                          {"box"}));
        EXPECT_EQ(CStrings{}, Errors());
        m_System->ResetAlerts();
        m_System->ScriptAlerts(c.m_Script);
        CCountingCommand counter;
        // Counts finished edit gestures of the parameter; the second counter does the same for the
        // skin data as a whole.
        Param("result")->GetEndCaptureEventProvider().AddCommand(&counter);
        CCountingCommand skinEdits;
        m_Build->window.m_SkinData.GetEndCaptureEventProvider().AddCommand(&skinEdits);
        Run("box");
        // The providers hold the addresses of counters that live on this iteration's stack, so
        // both are removed before it ends.
        Param("result")->GetEndCaptureEventProvider().RemoveCommand(&counter);
        m_Build->window.m_SkinData.GetEndCaptureEventProvider().RemoveCommand(&skinEdits);
        ASSERT_EQ(1U, m_System->GetAlerts().size());
        Platform::Cocoa::AlertRecord const& alert = m_System->GetAlerts()[0];
        EXPECT_EQ(c.m_Titles, alert.m_Content.m_ButtonTitles);
        EXPECT_EQ("Title", alert.m_Content.m_MessageText);
        EXPECT_EQ("Body", alert.m_Content.m_InformativeText);
        // The answer came from the row's script and not from the window system's own fallback.
        EXPECT_FALSE(alert.m_Unscripted);
        EXPECT_NEAR(c.m_Duration, alert.m_Duration, 0.011);
        EXPECT_DOUBLE_EQ(c.m_Result, Param("result")->GetValue());
        // One edit gesture, also for -1, and one edit of the skin, which its owner's undo
        // history takes as one step.
        EXPECT_EQ(1, counter.GetRuns());
        EXPECT_EQ(1, skinEdits.GetRuns());
        // The gesture that stored the answer was also closed; a capture left open would still show
        // here.
        EXPECT_FALSE(m_Build->window.m_SkinData.IsCaptured());
        EXPECT_EQ(c.m_Runs, m_Journal);
    }
}

// Only the exact lower-case names select a style. "ERROR", "none" and the empty text all end as
// the informational style, 1.
TEST_F(BuiltInSkinActionsTest, MessageBoxStylesAreReadWithCase)
{
    struct Case
    {
        char const* m_Style;
        // The alert's style: 0 warning, 1 informational, 2 critical.
        std::int64_t m_AlertStyle;
    };
    Case const cases[] = {{"info", 1}, {"warning", 0}, {"error", 2}, {"none", 1}, {"ERROR", 1}, {"", 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Style);
        // Each style needs a new build, as each skin declares the same identifier "box".
        m_Build = std::make_unique<CSkinBuild>();
        ASSERT_TRUE(
            Parse(std::string("<ACTION type='DisplayMessageBox' id='box' button0='OK' style='") + c.m_Style + "'/>",
                  {"box"}));
        m_System->ResetAlerts();
        m_System->ScriptAlerts({Platform::Cocoa::PressAlertButton(0)});
        Run("box");
        ASSERT_EQ(1U, m_System->GetAlerts().size());
        EXPECT_EQ(c.m_AlertStyle, m_System->GetAlerts()[0].m_Content.m_Style);
        // No time-out unless one is given.
        EXPECT_GT(0.0, m_System->GetAlerts()[0].m_Content.m_TimeOut);
    }
}

// Runs three dialogs in a row without clearing the records between them, so panel 0 belongs to
// "open", 1 to "any" and 2 to "pick". The first two share the string "file", which lets the second
// show what the first one stored.
TEST_F(BuiltInSkinActionsTest, FileDialogsOfferTheSkinsTypesAndPutTheChoiceIntoTheString)
{
    ASSERT_TRUE(Parse("<STRING id='file' default='/presets/Warm.preset'/><STRING id='folder' default='/presets'/>"
                      "<ACTION type='DisplayFileOpenDialog' id='open' file_path_string_id='file' "
                      "file_types='*.preset;*.xml'/>"
                      "<ACTION type='DisplayFileOpenDialog' id='any' file_path_string_id='file'/>"
                      "<ACTION type='DisplayFolderSelectDialog' id='pick' file_path_string_id='folder'/>",
                      {"open", "any", "pick"}));
    EXPECT_EQ(CStrings{}, Errors());
    // One answer is scripted just before each run.
    m_System->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel("/home/u/Cold.xml")});
    // A plain set: no edit gesture of the string, but one edit of the skin.
    CCountingCommand captures;
    String("file")->GetBeginCaptureEventProvider().AddCommand(&captures);
    CCountingCommand skinEdits;
    m_Build->window.m_SkinData.GetEndCaptureEventProvider().AddCommand(&skinEdits);
    Run("open");
    String("file")->GetBeginCaptureEventProvider().RemoveCommand(&captures);
    EXPECT_EQ(0, captures.GetRuns());
    EXPECT_EQ(1, skinEdits.GetRuns());
    ASSERT_EQ(1U, m_System->GetFilePanels().size());
    Platform::Cocoa::FilePanelContent const& open = m_System->GetFilePanels()[0].m_Content;
    EXPECT_FALSE(open.m_AllTypes);
    // The list is split at the semicolon and each part loses its "*.": "*.preset;*.xml" becomes
    // "preset" and "xml".
    EXPECT_EQ((CStrings{"preset", "xml"}), open.m_Types);
    // The dialog proposes the last part of the string's current path: "/presets/Warm.preset" gives
    // "Warm.preset".
    EXPECT_EQ("Warm.preset", open.m_FileName);
    EXPECT_STREQ("/home/u/Cold.xml", String("file")->GetValue());

    // A cancelled dialog changes nothing; without "file_types" every file is offered.
    m_System->ScriptFilePanels({Platform::Cocoa::CancelFilePanel()});
    Run("any");
    ASSERT_EQ(2U, m_System->GetFilePanels().size());
    EXPECT_TRUE(m_System->GetFilePanels()[1].m_Content.m_AllTypes);
    // The name comes from the choice of the first dialog, so the string is read when the dialog
    // opens and not when the skin is linked.
    EXPECT_EQ("Cold.xml", m_System->GetFilePanels()[1].m_Content.m_FileName);
    EXPECT_STREQ("/home/u/Cold.xml", String("file")->GetValue());

    m_System->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel("/home/u/Banks")});
    Run("pick");
    // Removed only now, so the counter covers all three dialogs: one edit for "open", none for the
    // cancelled "any" and one for "pick".
    m_Build->window.m_SkinData.GetEndCaptureEventProvider().RemoveCommand(&skinEdits);
    // The cancelled dialog made no edit.
    EXPECT_EQ(2, skinEdits.GetRuns());
    ASSERT_EQ(3U, m_System->GetFilePanels().size());
    Platform::Cocoa::FilePanelContent const& pick = m_System->GetFilePanels()[2].m_Content;
    EXPECT_TRUE(pick.m_CanChooseDirectories);
    EXPECT_FALSE(pick.m_CanChooseFiles);
    // A folder dialog takes the whole string as its directory, where a file dialog takes the last
    // part as the file name.
    EXPECT_EQ("/presets", pick.m_Directory);
    EXPECT_STREQ("/home/u/Banks", String("folder")->GetValue());
}

// The string target is a parameter, so the link fails, but the actions stay in the model and can
// be run. The dialogs must then cope with having no string, both when they open and when they are
// answered.
TEST_F(BuiltInSkinActionsTest, ADialogWithoutItsStringStillOpensAndDropsTheChoice)
{
    EXPECT_FALSE(Parse("<PARAM id='p'/>"
                       "<ACTION type='DisplayFileOpenDialog' id='open' file_path_string_id='p'/>"
                       "<ACTION type='DisplayFolderSelectDialog' id='pick' file_path_string_id='p'/>",
                       {"open", "pick"}));
    // The same text twice, once for each action that names "p".
    EXPECT_EQ((CStrings{"p: Unknown writable string identifier (wrong object type).",
                        "p: Unknown writable string identifier (wrong object type)."}),
              Errors());
    ASSERT_NE(nullptr, Param("p"));
    double const before = Param("p")->GetValue();
    // Both answers are scripted at once and used up in the order of the runs.
    m_System->ScriptFilePanels(
        {Platform::Cocoa::ChooseInFilePanel("/home/u/a.preset"), Platform::Cocoa::ChooseInFilePanel("/home/u")});
    Run("open");
    Run("pick");
    ASSERT_EQ(2U, m_System->GetFilePanels().size());
    // With no string to read, no file name is proposed.
    EXPECT_EQ("", m_System->GetFilePanels()[0].m_Content.m_FileName);
    // The dialog did receive its choice, so the unchanged parameter below shows that the choice
    // was dropped, not that nothing was chosen.
    EXPECT_EQ(1, m_System->GetFilePanels()[1].m_Answer);
    EXPECT_DOUBLE_EQ(before, Param("p")->GetValue());
}

// While one is open a second run of its action opens nothing; the skin's end closes them, and
// nothing is answered.
TEST_F(BuiltInSkinActionsTest, ABoxOrDialogOpenWhenTheSkinGoesClosesAndAnswersNothing)
{
    // The box names button0 for closing, with an action and a result parameter behind it. If the
    // skin's end were taken for a click on the close button, "zero" would show up in the journal.
    ASSERT_TRUE(Parse("<PARAM id='result' min='-1' max='3' default='2'/><STRING id='file' default='/a.xml'/>"
                      "<ACTION type='RunLog' id='zero'/>"
                      "<ACTION type='DisplayMessageBox' id='box' button0='A' close_button='button0' "
                      "button0_action_id='zero' result_param_id='result'/>"
                      "<ACTION type='DisplayFileOpenDialog' id='open' file_path_string_id='file'/>"
                      "<ACTION type='DisplayFolderSelectDialog' id='pick' file_path_string_id='file'/>",
                      {"box", "open", "pick"}));
    // Taken after the parse, so the skin's own windows are part of the base count.
    int const before = CountVisibleWindows();
    // Calls Execute directly, because Run would also make the passes in which a dialog may be
    // answered. Six calls for three actions leave three windows open.
    for (char const* identifier : {"box", "open", "pick", "box", "open", "pick"})
        Action(identifier)->Execute();
    EXPECT_EQ(before + 3, CountVisibleWindows());
    // Destroys the skin while its windows are open. From here on m_Build is null, so the helpers
    // that go through it must not be called again.
    m_Build.reset();
    EXPECT_EQ(before, CountVisibleWindows());
    // Gives an answer that was still pending the chance to arrive, so that the empty records below
    // mean something.
    for (int pass = 0; pass < 5; ++pass)
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_TRUE(m_System->GetAlerts().empty());
    EXPECT_TRUE(m_System->GetFilePanels().empty());
    EXPECT_EQ(CStrings{}, m_Journal);
}

// Four actions must start nothing and two must start the opener once each. A missing start cannot
// be waited for, so a marker address is opened after the four; when it arrives as the only call,
// they are known to have done nothing.
TEST_F(BuiltInSkinActionsTest, OpenUrlHandsOnlyAddressesAndFilesToTheOpenerAsOneUnchangedArgument)
{
    Vela::Testing::CFakeOpener opener;
    std::string const file = m_Folder / "manual.pdf";
    // Gives the file address an existing file to name, by its full path; the relative "manual.pdf"
    // below must not be opened.
    Vela::Testing::WriteFileText(file, "x");
    // Shell syntax in an address stays text: the opener is started without a shell.
    std::string const hostile = "https://a.example/?q=\"; touch x; \"$(id)`id`";
    // Inside the attribute the double quotes are written as XML entities; after parsing, the
    // address equals the text in "hostile".
    ASSERT_TRUE(Parse("<ACTION type='OpenUrl' id='hostile' url='https://a.example/?q=&quot;; touch x; "
                      "&quot;$(id)`id`'/>"
                      "<ACTION type='OpenUrl' id='script' url='javascript:x'/>"
                      "<ACTION type='OpenUrl' id='relative' url='manual.pdf'/>"
                      "<ACTION type='OpenUrl' id='empty' url=''/>"
                      "<ACTION type='OpenUrl' id='none'/>"
                      "<ACTION type='OpenUrl' id='file' url='" +
                          file + "'/>",
                      {"hostile", "script", "relative", "empty", "none", "file"}));
    for (char const* identifier : {"script", "relative", "empty", "none"})
        Run(identifier);
    // Opened after the others, the marker shows that they started nothing.
    EXPECT_TRUE(Vela::System::OpenURL("https://marker.example/"));
    std::vector<Vela::Testing::CFakeOpener::Call> calls = opener.WaitForCalls(1);
    // Exactly one: a call from the four actions before the marker would be counted here as well.
    ASSERT_EQ(1U, calls.size());
    EXPECT_EQ(CStrings{"https://marker.example/"}, calls[0].arguments);
    Run("hostile");
    Run("file");
    // The count includes the marker's call from before, so three means that the two new ones have
    // arrived.
    calls = opener.WaitForCalls(3);
    CStrings opened;
    for (Vela::Testing::CFakeOpener::Call const& call : calls)
    {
        // A single argument shows that the spaces, quotes and semicolons in the address did not
        // split it.
        ASSERT_EQ(1U, call.arguments.size());
        opened.push_back(call.arguments[0]);
    }
    // The openers run on their own and may report in either order, so the list is sorted before it
    // is compared. The file's path begins with a slash and comes before "https", and "a.example"
    // comes before "marker.example".
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ((CStrings{file, hostile, "https://marker.example/"}), opened);
}
}
}
