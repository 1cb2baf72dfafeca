/*
 * Loads small skins that hold popup menus and checks, against an in-memory window system, which
 * titles and check marks a menu shows and what choosing an item runs. A test makes a CSkinBuild,
 * Parse writes the XML to a temporary file and loads it, and Popup then runs the menu's action
 * with an answer scripted beforehand and returns the record of that opening. Load errors are read
 * from the build's log, action runs from the fixture's journal. The menu records and scripted
 * answers belong to the window system and not to a build, so the fixture resets them around each
 * test.
 */
#include "Vela/AppEngine/SkinUI/CPopupMenuElements.h"

#include "Platform/Cocoa/RunLoop.h"
#include "SkinBuild.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Vela/AppEngine/SkinUI/CPopupMenuWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Platform::Cocoa::MenuRecord;
using Vela::AppEngine::Testing::CEmbeddingWindow;
using CStrings = std::vector<std::string>;

// A skin action type of the test's: each run files "<id> ran".
class CRunLog : public Vela::AppEngine::Testing::CJournalAction
{
public:
    using CJournalAction::CJournalAction;

    // There is nothing to look up in the model, so this action adds no load error of its own to
    // those a test expects.
    bool Link(IAppModelConnect&) override { return true; }
    void Unlink() override {}
    void Execute() override { m_Journal.push_back(m_Name + " ran"); }
};

using CRunLogFactory = Vela::AppEngine::Testing::TJournalActionFactory<CRunLog>;

// One skin load into a skin window shown at (20, 20) in a window whose content's top-left
// corner is at (100, 400) on the screen.
struct CSkinBuild : Vela::AppEngine::Testing::CSkinBuild
{
    explicit CSkinBuild(CStrings& journal)
    {
        // Has to be registered before a skin is parsed, since kMenu declares an action of this
        // type. The runs land in the caller's journal, which must therefore outlive the build.
        factory.GetElementsHandler().GetModelFactory().RegisterCustomAction("RunLog", new CRunLogFactory(journal),
                                                                            true);
    }
};

// An "on" switch, a menu of a plain item, an item of an action declared after the menu and an
// item checked by the switch, the menu's popup action referenced.
char const* const kMenu = "<PARAM id='on' type='boolean' default='1'/>"
                          "<POPUP_MENU id='menu' name='Context'>"
                          "<MENU_ITEM name='Plain'/>"
                          "<MENU_ITEM name='Ignored' action_id='later'/>"
                          "<MENU_ITEM name='Checked' checked_param_id='on'/>"
                          "</POPUP_MENU>"
                          "<ACTION type='RunLog' id='later' name='Later'/>";

class PopupMenuElementsTest : public testing::Test
{
protected:
    // Clears what earlier openings recorded, then puts the parent widget into the native window;
    // Parse creates each build's skin window inside that parent, so it must exist first.
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_System);
        m_System->GetMenus().Reset();
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Window.GetContentView()));
    }
    void TearDown() override { m_System->GetMenus().Reset(); }

    // Shows the build's window and builds "<SKIN ...>" + content + "</SKIN>" into it, the
    // identifiers referenced beforehand as widgets naming them would.
    bool Parse(CSkinBuild& build, std::string const& content, CStrings const& references, bool light = true)
    {
        build.window.SetPosition({20, 20});
        build.window.SetSize({100, 50});
        // EXPECT instead of ASSERT, because the fatal macros of GoogleTest compile only in
        // functions that return void.
        EXPECT_TRUE(build.window.CreateInWidget(m_Parent));
        // Must come before the load: a menu that nothing names gets no popup action, and a later
        // Action(build, "menu.Popup") would then return null.
        for (std::string const& reference : references)
            build.window.m_SkinData.GetModel().GetExposure().AddReference(reference.c_str());
        std::string const path = m_Folder / "skin.xml";
        Vela::Testing::WriteFileText(path,
                                     std::string(light ? "<SKIN>" : "<SKIN light_mode='false'>") + content + "</SKIN>");
        return build.factory.Parse(path.c_str());
    }

    // Null when the model holds no such action; the tests of menus without a popup action rely on
    // that.
    static Vela::DataModel::Objects::IConstAction* Action(CSkinBuild& build, char const* identifier)
    {
        return FindModelObject<Vela::DataModel::Objects::IConstAction>(
            build.window.m_SkinData.GetModel().GetAllObjects(), identifier, false);
    }

    // Runs "menu.Popup" with one answer scripted (a path to choose, or none to dismiss); the
    // record of the menu that opened.
    MenuRecord Popup(CSkinBuild& build, std::vector<int> const& choice = {})
    {
        // The answer is scripted before the menu opens. A choice is a path of zero-based item
        // indexes, so {1} picks the second item of the menu.
        if (choice.empty())
            m_System->GetMenus().Dismiss();
        else
            m_System->GetMenus().Choose(choice);
        // Counted before the action runs, so that the check below proves that this call opened
        // exactly one menu and the last record is not left from an earlier one.
        std::size_t const before = m_System->GetMenus().GetRecords().size();
        Vela::DataModel::Objects::IConstAction* const action = Action(build, "menu.Popup");
        EXPECT_NE(nullptr, action);
        if (action != nullptr)
            action->Execute();
        // The menu answers at the next pass of the run loop.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(before + 1, m_System->GetMenus().GetRecords().size());
        // The expectations above do not stop the function, so an empty list is caught here;
        // calling back() on it would be undefined. The record is returned by value and stays valid
        // when later menus open.
        return m_System->GetMenus().GetRecords().empty() ? MenuRecord() : m_System->GetMenus().GetRecords().back();
    }

    static CStrings Titles(MenuRecord const& record)
    {
        CStrings titles;
        for (Platform::Cocoa::MenuItemRecord const& item : record.m_Items)
            titles.push_back(item.m_Title);
        return titles;
    }

    // The native state of each item in element order, 1 for a check mark and 0 for none.
    static std::vector<std::int64_t> Checks(MenuRecord const& record)
    {
        std::vector<std::int64_t> checks;
        for (Platform::Cocoa::MenuItemRecord const& item : record.m_Items)
            checks.push_back(item.m_State);
        return checks;
    }

    static ModelObjects::CParam* Param(CSkinBuild& build, char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(build.window.m_SkinData.GetModel().GetAllObjects(), identifier,
                                                     false);
    }

    // The errors logged, the closing "Fatal error" left out.
    static CStrings Errors(CSkinBuild& build)
    {
        CStrings errors;
        for (std::string const& line : build.log.Take())
        {
            // rfind with start 0 tests only the beginning of the line, where "0 " marks an error.
            // Dropping four characters leaves the bare message for comparison; a matching line
            // shorter than that would make substr throw.
            if (line.rfind("0 ", 0) == 0 && line.find("Fatal error") == std::string::npos)
                errors.push_back(line.substr(4));
        }
        return errors;
    }

    // Members are built in this order and destroyed in reverse: the window system is installed
    // before the windows that need it, and the parent widget goes before the native window that
    // hosts it.
    Platform::Cocoa::CMemoryWindowSystem* const m_System = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CEmbeddingWindow m_Window;
    Vela::GUI::CIsolationWidget m_Parent;
    CStrings m_Journal;
};

TEST_F(PopupMenuElementsTest, TheMenusActionShowsItsItemsInElementOrderAtTheMouse)
{
    // A light-mode skin's menu opens over the host of the background's light widget, a
    // system-mode skin's over the skin window.
    for (bool const light : {true, false})
    {
        SCOPED_TRACE(light ? "light mode" : "system mode");
        // The journal belongs to the fixture and outlasts a build. Without this the second pass
        // would still hold "later ran" from the first when it expects an empty journal.
        m_Journal.clear();
        CSkinBuild build(m_Journal);
        ASSERT_TRUE(Parse(build, kMenu, {"menu.Popup"}, light));
        EXPECT_EQ(CStrings{}, Errors(build));
        ASSERT_NE(nullptr, Action(build, "menu.Popup"));
        EXPECT_STREQ("Context", Action(build, "menu.Popup")->GetInfo().GetName());
        // Set before the menu opens. The record must give back this same screen point, not one
        // converted to the coordinates of the window or the skin.
        m_System->SetPointerPosition({160, 430});
        MenuRecord const record = Popup(build);
        // The action's name, not the item's.
        EXPECT_EQ((CStrings{"Plain", "Later", "Checked"}), Titles(record));
        // Only the third item names a parameter, and "on" defaults to 1.
        EXPECT_EQ((std::vector<std::int64_t>{0, 0, 1}), Checks(record));
        EXPECT_EQ(160, record.m_Position.m_X);
        EXPECT_EQ(430, record.m_Position.m_Y);
        // The item at index 0 has no action, so choosing it files nothing; index 1 is the item
        // that runs "later".
        Popup(build, {0});
        EXPECT_EQ(CStrings{}, m_Journal);
        Popup(build, {1});
        EXPECT_EQ(CStrings{"later ran"}, m_Journal);
    }
}

TEST_F(PopupMenuElementsTest, CheckMarksFollowTheirParameterAlsoOnAnItemWhoseActionIsMissing)
{
    CSkinBuild build(m_Journal);
    // The load reports failure for the missing action, yet both menus are built and can be opened
    // afterwards.
    EXPECT_FALSE(Parse(build,
                       std::string(kMenu) + "<POPUP_MENU id='other'>"
                                            "<MENU_ITEM name='Lost' action_id='missing' checked_param_id='on'/>"
                                            "</POPUP_MENU>",
                       {"menu.Popup", "other.Popup"}));
    EXPECT_EQ(CStrings{"missing: Unknown identifier (object does not exist)."}, Errors(build));
    Vela::DataModel::Objects::IConstAction* const other = Action(build, "other.Popup");
    ASSERT_NE(nullptr, other);
    ModelObjects::CParam* const on = Param(build, "on");
    ASSERT_NE(nullptr, on);
    // The parameter starts at 1, so each of the three values is a real change: the mark goes off,
    // on and off again.
    for (double const value : {0.0, 1.0, 0.0})
    {
        SCOPED_TRACE(value);
        on->SetValue(value);
        std::int64_t const check = value != 0.0 ? 1 : 0;
        EXPECT_EQ((std::vector<std::int64_t>{0, 0, check}), Checks(Popup(build)));
        // The Popup helper opens only "menu.Popup", so its steps are repeated for the other menu:
        // script an answer, run the action, let the run loop pass once.
        m_System->GetMenus().Dismiss();
        other->Execute();
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        MenuRecord const& record = m_System->GetMenus().GetRecords().back();
        // The placeholder replaces the item's own name, "Lost", while its check mark goes on
        // following the parameter.
        EXPECT_EQ(CStrings{"Action Not Found"}, Titles(record));
        EXPECT_EQ(std::vector<std::int64_t>{check}, Checks(record));
    }
}

TEST_F(PopupMenuElementsTest, AMenuNoElementNamesHasNoPopupAction)
{
    CSkinBuild build(m_Journal);
    EXPECT_TRUE(Parse(build, "<POPUP_MENU id='menu'><MENU_ITEM name='Plain'/></POPUP_MENU><POPUP_MENU/>", {}));
    EXPECT_EQ(nullptr, Action(build, "menu.Popup"));
    // A menu without an id must not leave an action under the bare suffix either.
    EXPECT_EQ(nullptr, Action(build, ".Popup"));
}

TEST_F(PopupMenuElementsTest, AnActionButtonNamingTheMenuShowsIt)
{
    CSkinBuild build(m_Journal);
    // No reference is added by hand: the button's action_id names the menu, and that suffices
    // although the button stands after the menu.
    ASSERT_TRUE(Parse(build, std::string(kMenu) + "<IMAGE_ACTION_BUTTON action_id='menu.Popup'/>", {}));
    EXPECT_EQ(CStrings{}, Errors(build));
    EXPECT_EQ((CStrings{"Plain", "Later", "Checked"}), Titles(Popup(build)));
}

TEST_F(PopupMenuElementsTest, MenusInMenusAndItemsOutsideMenusFailTheLoadWithTheirError)
{
    struct Case
    {
        char const* m_Name;
        char const* m_Content;
        // The result expected from Parse; m_Errors is the complete list expected, in the order
        // logged.
        bool m_Built;
        CStrings m_Errors;
    };
    char const* const kWithin = "Cannot instantiate a popup menu within another";
    char const* const kOutside = "Cannot instantiate a menu item outside of a menu";
    Case const cases[] = {
        {"two menus one after the other", "<POPUP_MENU id='a'><MENU_ITEM/></POPUP_MENU><POPUP_MENU id='b'/>", true, {}},
        {"a menu in a menu", "<POPUP_MENU id='a'><POPUP_MENU id='b'/></POPUP_MENU>", false, {kWithin}},
        // The refused menu's close ends the enclosing one too.
        {"an item after a refused menu",
         "<POPUP_MENU id='a'><POPUP_MENU id='b'/><MENU_ITEM/></POPUP_MENU>",
         false,
         {kWithin, kOutside}},
        {"an item outside", "<MENU_ITEM name='x'/>", false, {kOutside}},
        {"an unknown checked parameter",
         "<POPUP_MENU><MENU_ITEM checked_param_id='nothing'/></POPUP_MENU>",
         false,
         {"nothing: Unknown identifier (object does not exist)."}},
        {"a checked curve",
         "<CURVE id='c'/><POPUP_MENU><MENU_ITEM checked_param_id='c'/></POPUP_MENU>",
         false,
         {"c: Unknown read only parameter identifier (wrong object type)."}},
        {"an action of a parameter",
         "<PARAM id='p'/><POPUP_MENU><MENU_ITEM action_id='p'/></POPUP_MENU>",
         false,
         {"p: Unknown action identifier (wrong object type)."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // A new build for each case, so that neither logged errors nor a menu left open by a
        // failed load reaches the next one.
        CSkinBuild build(m_Journal);
        EXPECT_EQ(c.m_Built, Parse(build, c.m_Content, {}));
        EXPECT_EQ(c.m_Errors, Errors(build));
    }
}

TEST_F(PopupMenuElementsTest, ALoadThatEndedInsideAMenuLeavesNoOpenMenuToTheNext)
{
    CSkinBuild build(m_Journal);
    // Set up without the Parse helper, because this test pre-parses one file and then builds from
    // another.
    build.window.SetSize({100, 50});
    ASSERT_TRUE(build.window.CreateInWidget(m_Parent));
    std::string const whole = m_Folder / "whole.xml";
    std::string const cut = m_Folder / "cut.xml";
    Vela::Testing::WriteFileText(whole, std::string("<SKIN>") + kMenu + "</SKIN>");
    // Neither the menu nor the skin element is closed, so the parser meets the end of the file
    // with the menu still open.
    Vela::Testing::WriteFileText(cut, "<SKIN><POPUP_MENU id='cut'><MENU_ITEM name='Plain'/>");
    // The file broke after its pre-parse pass: the build pass stops inside the menu.
    ASSERT_TRUE(build.factory.PreParse(whole.c_str()));
    EXPECT_FALSE(build.factory.Parse(cut.c_str()));
    // Discards the errors of the cut file, so that the check below sees only those of the second
    // load.
    build.log.Take();
    // The same factory and window are used again, so both are emptied before the second load; the
    // reference is added after the clearing and before the parse that needs it.
    build.factory.Reset();
    build.window.m_SkinData.Clear();
    build.window.m_SkinData.GetModel().GetExposure().AddReference("menu.Popup");
    EXPECT_TRUE(build.factory.Parse(whole.c_str()));
    EXPECT_EQ(CStrings{}, Errors(build));
    EXPECT_EQ((CStrings{"Plain", "Later", "Checked"}), Titles(Popup(build)));
}

TEST_F(PopupMenuElementsTest, ClearingTheSkinEmptiesTheMenuAndStopsItsCheckMarksBeforeItsObjectsGo)
{
    CSkinBuild build(m_Journal);
    ASSERT_TRUE(Parse(build, kMenu, {"menu.Popup"}));
    ModelObjects::CParam* const on = Param(build, "on");
    ASSERT_NE(nullptr, on);
    // What clearing the skin does first; the objects are still there.
    build.window.m_SkinData.GetModel().Clear();
    // The parameter is now 0, but the menu no longer listens: the third item is still expected to
    // show 1 below.
    on->SetValue(0.0);
    // The native items stay; they run nothing and keep their last mark.
    MenuRecord const record = Popup(build, {1});
    EXPECT_EQ((CStrings{"Plain", "Later", "Checked"}), Titles(record));
    EXPECT_EQ((std::vector<std::int64_t>{0, 0, 1}), Checks(record));
    // The choice of index 1 would have filed "later ran" before the model was cleared.
    EXPECT_EQ(CStrings{}, m_Journal);
    // The action declared after the menu goes before it: the menu must not reach it then.
    build.window.m_SkinData.Release();
}

TEST_F(PopupMenuElementsTest, AMenuWithoutAParentShowsNothing)
{
    // Never created inside another widget, so there is no host over which the menu could open.
    CPopupMenuWidget widget;
    widget.GetMenu().AddItem("Plain");
    m_System->GetMenus().Dismiss();
    widget.Popup();
    // Gives a menu that opens late the chance to be recorded, so that the empty list below means
    // something; SetUp has removed older records.
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_TRUE(m_System->GetMenus().GetRecords().empty());
}
}
}
