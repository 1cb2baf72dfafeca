/*
 * Drives a modal drop-down dialog through scripted user input in the in-memory window system and
 * checks what it answers, how it is laid out and what it leaves behind. The fixture builds a
 * dialog before each test, and the looped tests replace it for each case so that no selection
 * carries over. For blocking runs, RunAs creates the window, sets a timer that reads the content
 * and plays the user, and then enters Run, so the input arrives from inside the modal loop. Input
 * goes to the newest top-level surface, so the dialog has to be the last window opened when a
 * click or key is sent. The Begin test has no blocking call and acts directly, then turns the run
 * loop itself.
 */
#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"

#include "../TestCommands.h"
#include "../Widgets/WidgetsTestObjects.h"
#include "../WindowTestObjects.h"
#include "DropDownDialogTestObjects.h"
#include "Platform/Cocoa/Memory/MemoryMenuScript.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using namespace Vela::Core;
using Vela::GUI::Dialogs::CDropDownDialog;

// A drop-down dialog whose window can be made to show no content widget.
class CTestDropDownDialog : public CDropDownDialog
{
public:
    IWidget* GetContentWidget() override { return m_NoContent ? nullptr : CDropDownDialog::GetContentWidget(); }

    // Has to be set before CreateInWidget, and lasts until MakeDialog puts a new dialog in place.
    bool m_NoContent = false;
};

using CContent = CDropDownDialogContent;

// A dialog titled "Select" over the parent widget with a message, whose runs a timer scripts
// as the user would act, on the dialog's surface.
class CDropDownDialogTest : public CWidgetsTest
{
protected:
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_WindowSystem->GetMenus().Reset();
        MakeDialog(true);
    }

    // A new dialog, with three waveforms as its entries or none.
    void MakeDialog(bool entries)
    {
        // The new dialog is constructed before the assignment deletes the old one, so the two
        // exist together for a moment.
        m_Dialog = std::make_unique<CTestDropDownDialog>();
        m_Dialog->SetTitle("Select");
        m_Dialog->SetMessage("Please select the plug-in to insert:");
        if (!entries)
            return;
        for (char const* const entry : {"Sine", "Triangle", "Square"})
            m_Dialog->AddItem(entry);
    }

    CContent Read() const { return ReadDropDownDialogContent(*m_Dialog); }

    // The dialog's window is the newest.
    Platform::Cocoa::CMemorySurface* GetDialogSurface() const { return m_WindowSystem->GetTopLevelSurfaces().back(); }

    void ClickOn(IWidget const& widget) const
    {
        // Read once before any event: the release may close the dialog, and the widget is not
        // touched after that.
        C2DRectangle const rect = GetWidgetRect(widget);
        for (InputKind const kind : {InputKind::PointerPress, InputKind::PointerRelease})
        {
            Platform::Cocoa::InputRecord record;
            record.m_Kind = kind;
            record.m_Position = {rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2};
            // The clock moves on by 1.0 for each event, so a press, its release and later keys
            // carry rising times.
            record.m_Time = (s_Time += 1.0);
            GetDialogSurface()->Deliver(record);
        }
    }

    void Type(SpecialKey key) const
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = InputKind::KeyPress;
        record.m_Key = key;
        record.m_Time = (s_Time += 1.0);
        GetDialogSurface()->Deliver(record);
    }

    // Creates the dialog over the parent widget and runs it while a timer plays the user.
    bool RunAs(std::function<void(CContent const&)> const& user, int& index)
    {
        EXPECT_TRUE(m_Dialog->CreateInWidget(m_Parent));
        CRecordingCommand act;
        act.m_Hook = [&]
        {
            // The timer goes before the act, because the act may close the dialog; this also keeps
            // the act to the single run expected below.
            m_Dialog->GetTimerProvider().RemoveTimer(&act, false);
            user(Read());
        };
        // A user's act that does not close the dialog must not hold the test for ever.
        CRecordingCommand guard;
        guard.m_Hook = [&]
        {
            m_Dialog->GetTimerProvider().RemoveTimer(&guard, false);
            // Destroying the dialog ends the modal run, so a stuck case fails on the guard's count
            // instead of hanging.
            m_Dialog->Destroy();
        };
        m_Dialog->GetTimerProvider().AddTimer(10, &act);
        m_Dialog->GetTimerProvider().AddTimer(2000, &guard);
        bool const result = m_Dialog->Run(index);
        // The guard is a local of this call, so its timer must not outlive it. After a normal
        // close the timer is still set, since only the guard's own hook removes it earlier.
        m_Dialog->GetTimerProvider().RemoveTimer(&guard, false);
        // One run of the act and none of the guard together show that the user's act ended the
        // run.
        EXPECT_EQ(1, act.m_Runs);
        EXPECT_EQ(0, guard.m_Runs);
        EXPECT_FALSE(m_Dialog->IsCreated());
        return result;
    }

    std::unique_ptr<CTestDropDownDialog> m_Dialog;
};

TEST_F(CDropDownDialogTest, RunAnswersWhetherOkClosedTheDialogAndTheListsSelection)
{
    struct Case
    {
        char const* name;
        bool entries;
        std::function<void(CContent const&)> user;
        bool result;
        int index;
    };
    // The index is separate from the result: Cancel answers false but still gives the list's
    // selection, 2, while Escape gives -1 although the first entry was selected. Ok without
    // entries answers true with -1.
    Case const cases[] = {
        {"Ok, no change", true, [this](CContent const& c) { ClickOn(*c.m_Ok); }, true, 0},
        {"third entry, Cancel", true,
         [this](CContent const& c)
         {
             // The menu choice is scripted before the click that opens the list. Indexes start at
             // 0, so 2 is "Square".
             m_WindowSystem->GetMenus().Choose({2});
             ClickOn(*c.m_List);
             ClickOn(*c.m_Cancel);
         },
         false, 2},
        {"second entry, Return: the default button acts", true,
         [this](CContent const& c)
         {
             c.m_List->SelectItem(1);
             Type(SpecialKey::Return);
         },
         true, 1},
        {"Escape", true, [this](CContent const&) { Type(SpecialKey::Escape); }, false, -1},
        {"no entries, Ok", false, [this](CContent const& c) { ClickOn(*c.m_Ok); }, true, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeDialog(c.entries);
        // 99 is no answer the dialog gives here, so an index that Run left unwritten would show.
        int index = 99;
        EXPECT_EQ(c.result, RunAs(c.user, index));
        EXPECT_EQ(c.index, index);
    }
}

TEST_F(CDropDownDialogTest, ASecondRunClosedByTheCloseBoxDoesNotAnswerTheFirstRunsOk)
{
    int index = 99;
    EXPECT_TRUE(RunAs([&](CContent const& content) { ClickOn(*content.m_Ok); }, index));
    EXPECT_EQ(0, index);
    // The same dialog object is created and run again. The index still holds 0 from the first run,
    // so -1 proves that the second run wrote it.
    EXPECT_FALSE(RunAs([&](CContent const&) { GetDialogSurface()->RequestClose(); }, index));
    EXPECT_EQ(-1, index);
}

TEST_F(CDropDownDialogTest, TheContentShowsTheEntriesUnderTheMessageWithTheButtonsAtTheRightBelow)
{
    ASSERT_TRUE(m_Dialog->CreateInWidget(m_Parent));
    // Added after the window was created, so the list keeps the three entries it was built with,
    // as the count below checks.
    m_Dialog->AddItem("Sawtooth");
    CContent const content = Read();
    ASSERT_NE(nullptr, content.m_List);
    ASSERT_NE(nullptr, content.m_Ok);
    ASSERT_NE(nullptr, content.m_Cancel);
    ASSERT_NE(nullptr, content.m_Label);
    EXPECT_EQ(3, content.m_List->GetItemsCount());
    EXPECT_EQ(0, content.m_List->GetSelectedIndex());
    EXPECT_TRUE(content.m_List->HasFocus());
    EXPECT_EQ(content.m_Ok, m_Dialog->GetDefaultButtonManager().GetDefaultButton());
    Object* const window = m_Dialog->GetNativeWindow();
    // The default button is checked twice: in the framework's manager above, and here as the cell
    // the Cocoa window itself holds.
    EXPECT_EQ(SendTo<Object*>(content.m_Ok->GetNativeView(), "cell"), SendTo<Object*>(window, "defaultButtonCell"));
    EXPECT_EQ("Cancel", ReadButtonTitle(*content.m_Cancel));
    EXPECT_EQ(m_Window.Get(), m_Dialog->GetOwnerWindow());
    MemoryWindowRecord const record = FindWindowRecord(window);
    EXPECT_EQ(Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable,
              record.m_StyleMask);

    // Margins of 20 and 10, spacing 5, one more spacing before the buttons, which keep 10
    // apart; the message is centred above the list, which takes the full inner width.
    C2DSize const size = content.m_Widget->GetSize();
    C2DRectangle const label = GetWidgetRect(*content.m_Label);
    C2DRectangle const list = GetWidgetRect(*content.m_List);
    C2DRectangle const ok = GetWidgetRect(*content.m_Ok);
    C2DRectangle const cancel = GetWidgetRect(*content.m_Cancel);
    EXPECT_GT(label.GetWidth(), 0);
    EXPECT_GT(label.GetHeight(), 0);
    EXPECT_EQ(10, label.GetY());
    EXPECT_EQ(size.GetWidth() - label.GetWidth(), 2 * label.GetX());
    // With a label 200 wide and 16 high, the content is 240 wide, the list lies at (20, 31) with
    // width 200, Cancel at (140, 66), Ok at (50, 66), and the height is 101.
    EXPECT_EQ(C2DRectangle(20, 10 + label.GetHeight() + 5, size.GetWidth() - 40, 25), list);
    EXPECT_EQ(C2DRectangle(size.GetWidth() - 20 - 80, list.GetY() + 25 + 5 + 5, 80, 25), cancel);
    EXPECT_EQ(C2DRectangle(cancel.GetX() - 10 - 80, cancel.GetY(), 80, 25), ok);
    EXPECT_EQ(cancel.GetY() + 25 + 10, size.GetHeight());
    // 170 is the width of the button row, 80 + 10 + 80, which sets the least inner width when the
    // message is shorter.
    EXPECT_EQ(std::max(label.GetWidth(), 170) + 40, size.GetWidth());
    // The window takes the content's size, centred on the screen.
    EXPECT_EQ(size.GetWidth(), record.m_Frame.m_Width);
    EXPECT_EQ(size.GetHeight(), record.m_Frame.m_Height);
    // Comparing doubled centres avoids halves. An odd width cannot be centred exactly: 211 on a
    // 1440 screen at x 614 gives 1439, hence the tolerance of 1.
    EXPECT_LE(std::abs(2 * record.m_Frame.m_X + record.m_Frame.m_Width - Vela::Testing::kTestScreenWidth), 1);
}

TEST_F(CDropDownDialogTest, AWindowWithoutAContentWidgetIsDestroyedAgainAndTheDialogDoesNotRun)
{
    std::size_t const windows = Platform::Cocoa::GetTopLevelWindowRecords().size();
    m_Dialog->m_NoContent = true;
    EXPECT_FALSE(m_Dialog->CreateInWidget(m_Parent));
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_EQ(windows, Platform::Cocoa::GetTopLevelWindowRecords().size());
    int index = 99;
    // Running a dialog that has no window returns at once with false, and still overwrites the
    // index with -1.
    EXPECT_FALSE(m_Dialog->Run(index));
    EXPECT_EQ(-1, index);
}

// The form for the host's calls: the dialog is the modal window once the call returned, the
// user's answer comes through the callback as Run answers it, EndModal answers a cancel, and
// the dialog's deletion with it open drops the callback and leaves no window.
TEST_F(CDropDownDialogTest, BeginReturnsAtOnceAndAnswersAsRunOnceTheDialogClosed)
{
    struct Case
    {
        char const* name;
        std::function<void()> act;
        // A list rather than a single answer, so that a callback called twice, or called after the
        // deletion, fails the comparison.
        std::vector<std::pair<bool, int>> answers;
    };
    Case const cases[] = {
        {"second entry, Ok",
         [this]
         {
             CContent const content = Read();
             content.m_List->SelectItem(1);
             ClickOn(*content.m_Ok);
         },
         {{true, 1}}},
        {"Escape", [this] { Type(SpecialKey::Escape); }, {{false, -1}}},
        {"EndModal", [this] { m_Dialog->EndModal(); }, {{false, -1}}},
        {"deleted", [this] { m_Dialog.reset(); }, {}},
    };
    std::size_t const windows = Platform::Cocoa::GetTopLevelWindowRecords().size();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeDialog(true);
        ASSERT_TRUE(m_Dialog->CreateInWidget(m_Parent));
        std::vector<std::pair<bool, int>> answers;
        // The callback writes to this pass's local list, so the dialog is reset before the list
        // goes out of scope.
        auto const ended = [&answers](bool ok, int index) { answers.emplace_back(ok, index); };
        ASSERT_TRUE(m_Dialog->Begin(ended));
        // A second Begin is refused while the first is open; had it been accepted, a second answer
        // could turn up in the list.
        EXPECT_FALSE(m_Dialog->Begin(ended));
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(m_Dialog->GetNativeWindow(), SendTo<Object*>(Platform::Cocoa::GetApplication(), "modalWindow"));
        c.act();
        // The answer may arrive on a later pass of the run loop, so a few passes run before the
        // list is compared.
        for (int pass = 0; pass < 5; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(c.answers, answers);
        EXPECT_EQ(nullptr, SendTo<Object*>(Platform::Cocoa::GetApplication(), "modalWindow"));
        // Does nothing in the "deleted" case, where the act has already emptied the pointer; in
        // the others the window count is taken with the dialog gone.
        m_Dialog.reset();
        EXPECT_EQ(windows, Platform::Cocoa::GetTopLevelWindowRecords().size());
    }
}
}
}
}
