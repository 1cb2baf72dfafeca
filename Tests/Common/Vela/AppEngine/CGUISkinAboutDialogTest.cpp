/*
 * Drives the skinned about dialog through an in-memory window system: each test writes a skin
 * file, builds the dialog over it, opens it inside a host window and checks window records,
 * labels, skin variables and alerts. The fixture's one dialog pointer is shared by its helpers, so
 * a dialog must be made before it can be opened, and opened before it can be clicked. Closing is
 * deferred to the run loop, which is why the tests queue their input for a modal run or turn the
 * loop by hand before they look at the outcome.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"

#include "SkinWindowTest.h"
#include "Support/ModalSession.h"
#include "Support/NotificationCounter.h"
#include "Support/ThreadInvokerProbes.h"
#include "Support/WidgetLabels.h"
#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/Objects/CProductInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using namespace Vela::Testing;
using Vela::AppEngine::CGUISkinAboutDialog;
using Vela::Core::C2DSize;

// A skin of 200 by 100: the version over the whole width at the top, the close button of
// 200 by 80 under it.
char const* const kAboutSkin = "<SKIN width='200' height='100' layout_type='column'>"
                               "<TEXT value='$SOFTWARE_VERSION$' width='200' height='20'/>"
                               "<INVISIBLE_ACTION_BUTTON action='CloseWindow' width='200' height='80'/>"
                               "</SKIN>";
// Where a click lands on the button, in the dialog's content.
int constexpr kButtonX = 100;
int constexpr kButtonY = 60;

using Vela::Testing::CFunctionCommand;

// A dialog whose window has no content widget.
class CNoContentDialog : public CGUISkinAboutDialog
{
public:
    using CGUISkinAboutDialog::CGUISkinAboutDialog;
    // With no content widget there is nothing to hold the skin, so creation has to give up;
    // AWindowWithoutContentLoadsNothing relies on that.
    Vela::GUI::IWidget* GetContentWidget() override { return nullptr; }
};

// The about dialog over the test's embedding window, its skins in a temporary folder.
class CGUISkinAboutDialogTest : public Vela::AppEngine::Testing::CSkinWindowTest
{
protected:
    void TearDown() override
    {
        // The dialog goes first, while the base fixture's host window still exists; the pass after
        // it lets posts cancelled by that deletion drain before the base class tears down.
        m_Dialog.reset();
        // Cancelled posts leave the run loop only when it turns.
        RunGUIPass();
        CSkinWindowTest::TearDown();
    }

    // Replaces the fixture's dialog, so a reference returned by an earlier call dangles after the
    // next one. The skin is written to the same file name each time, and the dialog starts hidden
    // until Open() shows it.
    CGUISkinAboutDialog& Make(char const* skin = kAboutSkin)
    {
        m_Dialog = std::make_unique<CGUISkinAboutDialog>(WriteSkin(skin, "about.xml").c_str());
        m_Dialog->Show(false);
        return *m_Dialog;
    }
    // Creates the window in the host, shows it and turns the loop once, so callers see settled
    // sizes and labels. On false the dialog was neither shown nor given a pass.
    bool Open()
    {
        if (!m_Dialog->CreateInWidget(m_Parent))
            return false;
        m_Dialog->Show(true);
        RunGUIPass();
        return true;
    }

    // The top-level record of the dialog's window; an empty record without one.
    Platform::Cocoa::MemoryWindowRecord Record() const
    {
        // The record is found by native window handle and returned by value, so it is a snapshot:
        // call again after a change rather than keep the old one.
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            if (record.m_Window == m_Dialog->GetNativeWindow())
                return record;
        return {};
    }
    // Needs an open window, since the surface pointer of the record is dereferenced without a
    // check.
    CMemorySurface& Surface() const { return *Record().m_Surface; }

    void Click(int x = kButtonX, int y = kButtonY) const
    {
        CMemorySurface& surface = Surface();
        // The pointer is moved to the spot before it is pressed, as a real mouse would do. Each
        // event advances the clock by one second, so the presses of two successive clicks are
        // three seconds apart.
        for (InputKind const kind : {InputKind::PointerMotion, InputKind::PointerPress, InputKind::PointerRelease})
        {
            InputRecord record;
            record.m_Kind = kind;
            record.m_Position = {x, y};
            record.m_Button = Platform::Cocoa::kLeftButton;
            // Apart enough that no two presses make a double click.
            record.m_Time = (s_Time += 1.0);
            surface.Deliver(record);
        }
    }
    // Runs the work in the first pass of the modal run that follows.
    void DuringModalRun(std::function<void()> work)
    {
        // The command is allocated here and handed over with the post, so the caller keeps
        // nothing. Work that captures locals by reference must run before those locals end, which
        // holds when the modal run follows in the same scope.
        m_Dialog->GetThreadInvoker().Post(new CFunctionCommand(std::move(work)), true);
    }

    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        FindLabels(m_Dialog->GetSkinWindow(), labels);
        return labels;
    }
    // The marker tells a variable that was never defined from one defined as an empty text, which
    // the product test depends on.
    std::string Variable(char const* name) const
    {
        char const* const value = m_Dialog->GetSkinWindow().GetModelFactory().GetVariables().GetValue(name);
        return value != nullptr ? value : "(none)";
    }

    std::unique_ptr<CGUISkinAboutDialog> m_Dialog;
    // Static, so the event clock keeps rising from one test to the next instead of starting over,
    // and lambdas without a capture can advance it too.
    static inline double s_Time = 30000.0;
};

TEST_F(CGUISkinAboutDialogTest, TheProductNamesTheWindowAndFillsTheSkinsVariables)
{
    struct Case
    {
        char const* name;
        char const* version;
        char const* rights;
        char const* comment;
        char const* title;
    };
    Case const cases[] = {
        // Never given: every text is empty.
        {nullptr, nullptr, nullptr, nullptr, "About "},
        {"Chorus", "2.0", "(c) Harrow Audio", "A chorus.", "About Chorus"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.title);
        CGUISkinAboutDialog& dialog = Make();
        // The first case skips this call, so the dialog opens with no product at all. Its
        // variables must then exist and be empty, and the title ends after "About " with its
        // trailing space.
        if (c.name != nullptr)
            dialog.SetProductInfo(
                Vela::DataModel::Objects::CProductInfo("Harrow Audio", c.name, c.version, c.rights, c.comment));
        ASSERT_TRUE(Open());
        EXPECT_STREQ(c.title, dialog.GetTitle());
        auto const text = [](char const* value) { return std::string(value != nullptr ? value : ""); };
        EXPECT_EQ(text(c.name), Variable("SOFTWARE_NAME"));
        EXPECT_EQ(text(c.version), Variable("SOFTWARE_VERSION"));
        EXPECT_EQ(text(c.rights), Variable("SOFTWARE_COPYRIGHT"));
        EXPECT_EQ(text(c.comment), Variable("SOFTWARE_COMMENT"));
        // The skin has a single text element, so there is one label: "2.0" for the second case,
        // and one empty string, not an empty list, for the first.
        EXPECT_EQ(std::vector<std::string>{text(c.version)}, Labels());

        // A closable utility panel of the skin's size and its frame, transient for the
        // embedding window; the skin lies inside the frame.
        int constexpr frame = CGUISkinAboutDialog::kFrameWidth;
        Platform::Cocoa::MemoryWindowRecord const record = Record();
        EXPECT_EQ(Platform::Cocoa::TopLevelKind::Utility, record.m_Style.m_Kind);
        EXPECT_TRUE(record.m_Style.m_Closable);
        EXPECT_EQ(c.title, record.m_Style.m_Title);
        EXPECT_EQ(C2DSize(200 + 2 * frame, 100 + 2 * frame), dialog.GetContentWidget()->GetSize());
        EXPECT_EQ(Vela::Core::C2DPoint(frame, frame), dialog.GetSkinWindow().GetPosition());
        EXPECT_EQ(200 + 2 * frame, record.m_Frame.m_Width);
        EXPECT_EQ(100 + 2 * frame, record.m_Frame.m_Height);
        EXPECT_EQ(m_Host.Get(), dialog.GetOwnerWindow());
        m_Dialog.reset();
    }
}

TEST_F(CGUISkinAboutDialogTest, TheOwnersVariablesReachTheSkin)
{
    CGUISkinAboutDialog& dialog =
        Make("<SKIN width='100' height='40'><TEXT value='$SKIN_NAME$ $SKIN_AUTHOR$' width='100'/></SKIN>");
    dialog.SetSkinVariable("SKIN_NAME", "Dark");
    // A null value counts as an empty text: "$SKIN_NAME$ $SKIN_AUTHOR$" becomes "Dark", the space
    // of the template and nothing, hence the trailing space in the expected label.
    dialog.SetSkinVariable("SKIN_AUTHOR", nullptr);
    ASSERT_TRUE(Open());
    EXPECT_EQ(std::vector<std::string>{"Dark "}, Labels());
}

TEST_F(CGUISkinAboutDialogTest, TheButtonClosesTheWindowAfterItsClickAndEndsTheModalRun)
{
    CGUISkinAboutDialog& dialog = Make();
    ASSERT_TRUE(Open());
    CNotificationCounter destroyed(dialog.GetDestroyEvent());
    bool openAfterClick = false;
    DuringModalRun(
        [&]
        {
            Click();
            // Read inside the same command as the click, before the loop can turn again: the
            // button must not destroy the window while its own click is still being handled.
            openAfterClick = dialog.IsCreated();
        });
    Vela::Testing::RunModalSession(dialog);
    EXPECT_TRUE(openAfterClick);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(1, destroyed.GetCount());
    // The skin went with the window.
    EXPECT_FALSE(dialog.GetSkinWindow().IsLoaded());
}

TEST_F(CGUISkinAboutDialogTest, PendingClosesNeverReachAClosedOrDeletedDialog)
{
    // Two clicks in one pass: one close.
    CGUISkinAboutDialog& dialog = Make();
    ASSERT_TRUE(Open());
    {
        // Scoped by the braces so that the counter is gone before Make() below replaces the dialog
        // whose event it watches.
        CNotificationCounter destroyed(dialog.GetDestroyEvent());
        DuringModalRun(
            [&]
            {
                Click();
                Click();
            });
        Vela::Testing::RunModalSession(dialog);
        // One more turn after the modal run gives a leftover second close the chance to run, which
        // would raise the count to two.
        RunGUIPass();
        EXPECT_FALSE(dialog.IsCreated());
        EXPECT_EQ(1, destroyed.GetCount());
    }

    // A close pending when the owner deletes the dialog does nothing.
    Make();
    ASSERT_TRUE(Open());
    Click();
    // Proves that the close is still pending; otherwise deleting the dialog on the next line would
    // test nothing.
    ASSERT_TRUE(m_Dialog->IsCreated());
    m_Dialog.reset();
    RunGUIPass();

    // Nor when the owner closes the window first; the window made again stays.
    CGUISkinAboutDialog& again = Make();
    ASSERT_TRUE(Open());
    Click();
    // The order matters: the close is queued, the window destroyed and made again, and then the
    // loop turns. A close that still held on to the dialog would now hit the new window.
    again.Destroy();
    ASSERT_TRUE(Open());
    RunGUIPass();
    EXPECT_TRUE(again.IsCreated());
    EXPECT_TRUE(again.GetSkinWindow().IsLoaded());
}

TEST_F(CGUISkinAboutDialogTest, EscapeAndTheCloseBoxCloseTheWindowOnce)
{
    struct Case
    {
        char const* name;
        // Takes the surface as an argument because the window does not exist yet when the table is
        // built.
        std::function<void(CMemorySurface&)> close;
    };
    Case const cases[] = {
        {"Escape",
         [](CMemorySurface& surface)
         {
             InputRecord record;
             record.m_Kind = InputKind::KeyPress;
             record.m_Key = Platform::Cocoa::SpecialKey::Escape;
             record.m_Time = (s_Time += 1.0);
             surface.Deliver(record);
         }},
        {"close box", [](CMemorySurface& surface) { surface.RequestClose(); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUISkinAboutDialog& dialog = Make();
        ASSERT_TRUE(Open());
        CNotificationCounter destroyed(dialog.GetDestroyEvent());
        DuringModalRun([&] { c.close(Surface()); });
        Vela::Testing::RunModalSession(dialog);
        RunGUIPass();
        EXPECT_FALSE(dialog.IsCreated());
        // Both ways of closing must announce the destruction exactly once, even after the extra
        // pass.
        EXPECT_EQ(1, destroyed.GetCount());
    }
}

TEST_F(CGUISkinAboutDialogTest, ASkinThatFailsShowsItsReportAndNoWindow)
{
    // Not well-formed.
    CGUISkinAboutDialog& dialog = Make("<SKIN width='100' height='100'><TEXT value='x'></SKIN>");
    EXPECT_FALSE(dialog.CreateInWidget(m_Parent));
    EXPECT_FALSE(dialog.IsCreated());
    // The report appears only when the loop turns, so the alerts are read after this pass.
    RunGUIPass();
    ASSERT_EQ(1u, m_WindowSystem->GetAlerts().size());
    Platform::Cocoa::AlertContent const& report = m_WindowSystem->GetAlerts()[0].m_Content;
    EXPECT_NE(std::string::npos, (report.m_MessageText + report.m_InformativeText).find("errors while parsing"));
    // Running the dialog modally without a window has to return by itself; nothing in this test
    // would ever end the run.
    Vela::Testing::RunModalSession(dialog);
    EXPECT_FALSE(dialog.GetSkinWindow().IsLoaded());
}

TEST_F(CGUISkinAboutDialogTest, AWindowWithoutContentLoadsNothing)
{
    // Built directly because Make() creates the plain dialog class, whose window does have
    // content.
    m_Dialog = std::make_unique<CNoContentDialog>(WriteSkin(kAboutSkin, "about.xml").c_str());
    EXPECT_FALSE(m_Dialog->CreateInWidget(m_Parent));
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_FALSE(m_Dialog->GetSkinWindow().IsLoaded());
    EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
    // A null here, unlike the empty text of a dialog without a product, shows that the skin's
    // variables are not defined either.
    EXPECT_STREQ(nullptr, m_Dialog->GetSkinWindow().GetModelFactory().GetVariables().GetValue("SOFTWARE_NAME"));
}

TEST_F(CGUISkinAboutDialogTest, TheWindowFollowsTheSkinsSize)
{
    // The skin takes its content's size; the column's published width changes it.
    CGUISkinAboutDialog& dialog = Make("<SKIN><COLUMN id='box' width='120' height='80'/>"
                                       "<PARAM_TEXT param_id='box.width' width='40' height='20'/></SKIN>");
    ASSERT_TRUE(Open());
    // The frame's width on each side.
    int constexpr framed = 2 * CGUISkinAboutDialog::kFrameWidth;
    C2DSize const before = dialog.GetSkinWindow().GetSize();
    EXPECT_EQ(C2DSize(before.GetWidth() + framed, before.GetHeight() + framed), dialog.GetContentWidget()->GetSize());
    auto* const width = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParam>(
        dialog.GetSkinWindow().GetSkinData().GetModel().GetAllObjects(), "box.width", false);
    ASSERT_NE(nullptr, width);
    // The box goes from 120 to 200, so the skin must grow by 80, and the content widget and the
    // native frame must follow with the same border added.
    width->SetValue(200.0);
    RunGUIPass();
    C2DSize const after = dialog.GetSkinWindow().GetSize();
    EXPECT_EQ(before.GetWidth() + 80, after.GetWidth());
    EXPECT_EQ(C2DSize(after.GetWidth() + framed, after.GetHeight() + framed), dialog.GetContentWidget()->GetSize());
    EXPECT_EQ(after.GetWidth() + framed, Record().m_Frame.m_Width);
}
}
}
