#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"

#include "Support/TestWindowSystem.h"
#include "Vela/GUI/GUIServices.h"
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

    void const* OpenBox(std::string const& name)
    {
        return windows->OpenBox(name.c_str(), "Chorus", CEditorWindows::EBoxStyle::Information,
                                [this, name] { log.push_back(name + " closed"); });
    }
    // The texts of the boxes the user saw, in order.
    std::vector<std::string> GetShownBoxes() const
    {
        std::vector<std::string> shown;
        for (auto const& alert : windowSystem->GetAlerts())
            shown.push_back(alert.m_Content.m_InformativeText);
        return shown;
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

TEST_F(CEditorWindowsTest, ASecondDialogIsRefusedWhileOneIsOpen)
{
    ASSERT_TRUE(BeginFileDialog("first dialog"));
    EXPECT_FALSE(BeginFileDialog("second dialog"));
    EXPECT_TRUE(windows->IsFileDialogOpen());
    EXPECT_TRUE(log.empty());

    auto const first = std::make_shared<CUncreatedDialog>();
    EXPECT_TRUE(windows->KeepDialog(first));
    EXPECT_FALSE(windows->KeepDialog(std::make_shared<CUncreatedDialog>()));
    EXPECT_EQ(nullptr, windows->TakeDialog(nullptr));
    EXPECT_TRUE(windows->IsDialogOpen());
    EXPECT_EQ(first, windows->TakeDialog(first.get()));
    EXPECT_FALSE(windows->IsDialogOpen());

    // The user answers it (the in-memory window system at its first pass): it opens again.
    for (int pass = 0; pass < 8; ++pass)
        Pump();
    EXPECT_EQ((std::vector<std::string>{"first dialog ended: "}), log);
    EXPECT_FALSE(windows->IsFileDialogOpen());
    EXPECT_TRUE(BeginFileDialog("third dialog"));
}

TEST_F(CEditorWindowsTest, BoxesShowOneAtATimeInTheOrderAsked)
{
    ASSERT_NE(nullptr, OpenBox("first box"));
    // A parse report and a box asked while the first one shows wait for it.
    windows->ShowErrorMessageBox(nullptr, "report", "Skin Parsing Error");
    void const* const second = OpenBox("second box");
    ASSERT_NE(nullptr, second);
    Pump();
    EXPECT_EQ(std::vector<std::string>{"first box"}, GetShownBoxes());
    // The user answers each at its first pass: the next one shows only then.
    for (int pass = 0; pass < 8; ++pass)
        Pump();
    EXPECT_EQ((std::vector<std::string>{"first box", "report", "second box"}), GetShownBoxes());
    EXPECT_EQ((std::vector<std::string>{"first box closed", "second box closed"}), log);
    ASSERT_EQ(3U, windowSystem->GetAlerts().size());
    EXPECT_EQ("Skin Parsing Error", windowSystem->GetAlerts()[1].m_Content.m_MessageText);
    EXPECT_EQ(Platform::Cocoa::NSAlertStyleCritical, windowSystem->GetAlerts()[1].m_Content.m_Style);
}

// The window manager lists a box under its headline, and a skin's parse report, whose headline
// says only what went wrong, under the product's name as the skin's own boxes.
TEST_F(CEditorWindowsTest, ABoxsWindowCarriesItsTitleAndAParseReportsTheProductsName)
{
    Vela::GUI::SetMessageBoxWindowTitle("Chorus");
    windows->OpenBox("Could not load preset file.", "Load Preset Error", CEditorWindows::EBoxStyle::Error, {});
    windows->ShowErrorMessageBox(nullptr, "error: a tag is not closed", "Skin Parsing Error");
    for (int pass = 0; pass < 4; ++pass)
        Pump();
    Vela::GUI::SetMessageBoxWindowTitle("");
    auto const& alerts = windowSystem->GetAlerts();
    ASSERT_EQ(2U, alerts.size());
    EXPECT_EQ("Load Preset Error", alerts[0].m_Content.m_MessageText);
    EXPECT_EQ("Load Preset Error", alerts[0].m_WindowTitle);
    EXPECT_EQ("Skin Parsing Error", alerts[1].m_Content.m_MessageText);
    EXPECT_EQ("Chorus", alerts[1].m_WindowTitle);
}

TEST_F(CEditorWindowsTest, ClosingEndsTheNamedWindowOrAllOfThemAsCancelled)
{
    void const* const box = OpenBox("box");
    ASSERT_NE(nullptr, box);
    void const* const waiting = OpenBox("waiting box");
    ASSERT_TRUE(BeginFileDialog("dialog"));
    // Neither the box nor the dialog: nothing closes.
    windows->Close(&log);
    EXPECT_TRUE(log.empty());
    // The parse reports alone go, the one that waits first.
    windows->ShowErrorMessageBox(nullptr, "report", "Skin Parsing Error");
    windows->CloseReports();
    // A waiting box goes before it showed.
    windows->Close(waiting);
    EXPECT_EQ(std::vector<std::string>{"waiting box closed"}, log);
    windows->Close(box);
    EXPECT_EQ((std::vector<std::string>{"waiting box closed", "box closed"}), log);
    EXPECT_TRUE(windows->IsFileDialogOpen());

    log.clear();
    OpenBox("box");
    OpenBox("waiting box");
    windows->CloseAll();
    EXPECT_EQ((std::vector<std::string>{"box closed", "waiting box closed", "dialog ended: "}), log);
    EXPECT_FALSE(windows->IsFileDialogOpen());
    // Closed before their first pass: they never showed.
    Pump();
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
    EXPECT_EQ((std::vector<std::string>{"box closed", "waiting box closed", "dialog ended: "}), log);
}

TEST_F(CEditorWindowsTest, ItsWindowsGoWithItWithoutTheirCallbacks)
{
    ASSERT_NE(nullptr, OpenBox("box"));
    ASSERT_NE(nullptr, OpenBox("waiting box"));
    ASSERT_TRUE(BeginFileDialog("dialog"));
    windows.reset();
    Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
}
}
}
