#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"

#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CEditorWindows;
using Vela::Audio::Plugin::Testing::Pump;

// A dialog that is never created: the editor only keeps it.
class CUncreatedDialog : public Vela::GUI::CWindow
{
protected:
    bool DoCreateInNativeParent(Platform::ObjC::Object*) override { return false; }
};

// An information box and a file dialog over no view, each recording its end in the log.
class CEditorWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        windows->BindToCurrentThread();
    }
    void TearDown() override
    {
        windows.reset();
        Pump();
        windowSystem->ResetAlerts();
        windowSystem->ResetFilePanels();
    }

    Platform::ObjC::Object* OpenBox(std::string const& name)
    {
        return windows->OpenBox(nullptr, name.c_str(), "Chorus", false,
                                [this, name] { log.push_back(name + " closed"); });
    }
    bool BeginFileDialog(std::string const& name)
    {
        auto dialog = std::make_shared<Vela::GUI::Dialogs::CFileOpenDialog>();
        dialog->SetTitle(name.c_str());
        return windows->BeginFileDialog(std::move(dialog), [this, name](Vela::Core::CCharString const& path)
                                        { log.push_back(name + " ended: " + path.GetString()); });
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::unique_ptr<CEditorWindows> windows = std::make_unique<CEditorWindows>();
    std::vector<std::string> log;
};

TEST_F(CEditorWindowsTest, ASecondWindowOfAKindIsRefusedWhileOneIsOpen)
{
    ASSERT_NE(nullptr, OpenBox("first box"));
    // Refused: its callback runs at once, as after a dismissal.
    EXPECT_EQ(nullptr, OpenBox("second box"));
    ASSERT_TRUE(BeginFileDialog("first dialog"));
    EXPECT_FALSE(BeginFileDialog("second dialog"));
    EXPECT_TRUE(windows->IsFileDialogOpen());
    EXPECT_EQ(std::vector<std::string>{"second box closed"}, log);

    auto const first = std::make_shared<CUncreatedDialog>();
    EXPECT_TRUE(windows->KeepDialog(first));
    EXPECT_FALSE(windows->KeepDialog(std::make_shared<CUncreatedDialog>()));
    EXPECT_EQ(nullptr, windows->TakeDialog(nullptr));
    EXPECT_TRUE(windows->IsDialogOpen());
    EXPECT_EQ(first, windows->TakeDialog(first.get()));
    EXPECT_FALSE(windows->IsDialogOpen());

    // The user answers both (the in-memory window system at their first passes): each kind
    // opens again.
    for (int pass = 0; pass < 8; ++pass)
        Pump();
    EXPECT_EQ((std::vector<std::string>{"second box closed", "first box closed", "first dialog ended: "}), log);
    EXPECT_FALSE(windows->IsFileDialogOpen());
    EXPECT_NE(nullptr, OpenBox("third box"));
    EXPECT_TRUE(BeginFileDialog("third dialog"));
}

TEST_F(CEditorWindowsTest, ClosingEndsTheNamedWindowOrAllOfThemAsCancelled)
{
    Platform::ObjC::Object* const box = OpenBox("box");
    ASSERT_NE(nullptr, box);
    ASSERT_TRUE(BeginFileDialog("dialog"));
    // Neither the box nor the dialog: nothing closes.
    windows->Close(&log);
    EXPECT_TRUE(log.empty());
    windows->Close(box);
    EXPECT_EQ(std::vector<std::string>{"box closed"}, log);
    EXPECT_TRUE(windows->IsFileDialogOpen());

    windows->CloseAll();
    EXPECT_EQ((std::vector<std::string>{"box closed", "dialog ended: "}), log);
    EXPECT_FALSE(windows->IsFileDialogOpen());
    // Closed before their first pass: they never showed.
    Pump();
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
    EXPECT_EQ((std::vector<std::string>{"box closed", "dialog ended: "}), log);
}

TEST_F(CEditorWindowsTest, ItsWindowsGoWithItWithoutTheirCallbacks)
{
    ASSERT_NE(nullptr, OpenBox("box"));
    ASSERT_TRUE(BeginFileDialog("dialog"));
    windows.reset();
    Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
}
}
}
