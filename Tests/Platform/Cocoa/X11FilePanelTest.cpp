// Before Xlib's headers, whose Bool macro would hide the runtime's type.
#include "Platform/Cocoa/FilePanel.h"

#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/Foundation.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "X11ModalPanelTest.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <sys/stat.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// File panels run over an editor with an input view, in a folder of presets.
class X11FilePanelTest : public X11ModalPanelTest
{
protected:
    void SetUp() override
    {
        X11ModalPanelTest::SetUp();
        // The base set-up can return without a usable editor; the folder is then not filled.
        if (!IsReady())
            return;
        RunPasses(2);
        // The only folder in the fixture, which fixes its place in the panel's list for the double
        // click below.
        ASSERT_EQ(0, mkdir((m_Root / "Presets").c_str(), 0700));
        for (char const* name : {"Chorus.preset", "Wide.preset", "notes.txt"})
            Vela::Testing::WriteFileText(m_Root / name, "x");
    }

    // runModalForDirectory:file: of a new save panel for presets in the fixture folder while a
    // timer plays the steps, one a tick once the panel is drawn; ten seconds after the start
    // the run ends with -2, so that no test hangs.
    std::int64_t RunSavePanel(std::vector<Step> steps, std::string* filename)
    {
        // Kept in a field because the steps' player asks for the panel through a callback while
        // the modal run is still on the stack.
        m_Panel = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSSavePanel")), Sel("init"));
        Object* const type = Platform::Cocoa::CreateString("preset");
        Object* const types = Platform::Cocoa::CreateArray(&type, 1);
        Send<void>(m_Panel, Sel("setAllowedFileTypes:"), types);
        Object* const directory = Platform::Cocoa::CreateString(m_Root.GetPath().c_str());
        Object* const file = Platform::Cocoa::CreateString("Default.preset");
        std::int64_t const answer = RunPlaying(
            std::move(steps),
            [](std::uint32_t pixel) { return IsColourWithin(pixel, Platform::Cocoa::kFilePanelBackgroundColour, 2); },
            [this] { return m_Panel; },
            [&] { return Send<std::int64_t>(m_Panel, Sel("runModalForDirectory:file:"), directory, file); });
        // The caller's string is left as it was when the panel has no name to give. The text is
        // copied out before the panel is released.
        if (Object* const chosen = Send<Object*>(m_Panel, Sel("filename")))
            *filename = Send<char const*>(chosen, Sel("UTF8String"));
        for (Object* object : {type, types, directory, file, m_Panel})
            ReleaseObject(object);
        m_Panel = nullptr;
        return answer;
    }

    // The pointer stays put between the clicks and nothing waits between them, so that they can
    // count as one double click.
    void DoubleClickAt(int x, int y)
    {
        MovePointer(x, y);
        Click();
        Click();
    }

    Vela::Testing::CTemporaryFolder m_Root;
    Object* m_Panel = nullptr;
};

TEST_F(X11FilePanelTest, SavePanelIsAModalDialogTransientForTheHostsTopLevelAndEscapeAnswersZero)
{
    // Filled by the step while the panel is up and compared after the run, when the window is
    // gone.
    std::vector<unsigned long> transientFor;
    std::vector<unsigned long> state;
    std::vector<std::uint32_t> pixels;
    std::string filename;
    Platform::Cocoa::FilePanelContent layout;
    // The same layout code gives the positions to look at and click, so the tests hold no pixel
    // positions of the panel's parts.
    Platform::Cocoa::LayOutFilePanel(true, layout);
    Step const look = [&](Window panel)
    {
        transientFor = m_Host->GetProperty(panel, "WM_TRANSIENT_FOR", XA_WINDOW);
        state = m_Host->GetProperty(panel, "_NET_WM_STATE", XA_ATOM);
        Platform::Cocoa::PixelRect const& ok = layout.m_OKButton;
        Platform::Cocoa::PixelRect const& list = layout.m_List;
        pixels = {m_Host->ReadPixel(panel, ok.m_X + ok.m_Width / 2, ok.m_Y + 4),
                  m_Host->ReadPixel(panel, list.m_X + list.m_Width / 2, list.m_Y + list.m_Height - 4)};
        EXPECT_TRUE(m_Host->WritePicture(panel, testing::TempDir() + "x11-file-panel.png"));
    };
    // Zero is the cancel answer and differs from the -2 of a run that timed out, so a lost Escape
    // cannot pass.
    EXPECT_EQ(0, RunSavePanel({look, [&](Window) { PressKey(XK_Escape); }}, &filename));
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()}, transientFor);
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetAtom("_NET_WM_STATE_MODAL")}, state);
    // Guards the indexing below: if the looking step never ran, the vector is empty.
    ASSERT_EQ(2U, pixels.size());
    EXPECT_TRUE(IsColourWithin(pixels[0], Platform::Cocoa::kButtonAccentColour, 2)) << std::hex << pixels[0];
    EXPECT_TRUE(IsColourWithin(pixels[1], Platform::Cocoa::kFileListBackgroundColour, 2)) << std::hex << pixels[1];
    EXPECT_EQ("", filename);
    XSync(m_Display, False);
    EXPECT_EQ(None, FindPanel());
}

TEST_F(X11FilePanelTest, TypedNameAndReturnAnswerTheFileWithItsTypeInTheFolderEnteredByDoubleClick)
{
    Platform::Cocoa::FilePanelContent layout;
    Platform::Cocoa::LayOutFilePanel(true, layout);
    std::string filename;
    auto const doubleClickFirstFolder = [&](Window panel)
    {
        XWindowAttributes const attributes = m_Host->GetAttributes(panel);
        // Row 0 is "..", row 1 the fixture's one folder.
        DoubleClickAt(attributes.x + layout.m_List.m_X + 40,
                      attributes.y + layout.m_List.m_Y + layout.m_RowHeight + layout.m_RowHeight / 2);
    };
    // A click puts the caret into the name field; its text goes key by key.
    auto const typeName = [&](Window panel)
    {
        XWindowAttributes const attributes = m_Host->GetAttributes(panel);
        Platform::Cocoa::PixelRect const& name = layout.m_NameField;
        int const x = attributes.x + name.m_X + 10;
        int const y = attributes.y + name.m_Y + name.m_Height / 2;
        MovePointer(x, y);
        Click();
        // Backspace deletes to the left, so the caret goes to the end first. "Default.preset" has
        // 14 characters; the 20 presses clear it, and the surplus ones meet an empty field.
        PressKey(XK_End);
        for (int count = 0; count < 20; ++count)
            PressKey(XK_BackSpace);
        for (KeySym key : {XK_x, XK_Return})
            PressKey(key);
    };
    // The order matters: Return in the second step ends the run, so the folder has to be entered
    // before it.
    std::vector<Step> const steps = {doubleClickFirstFolder, typeName};
    EXPECT_EQ(1, RunSavePanel(steps, &filename));
    // Only "x" was typed: the panel adds the allowed type, and the path shows that the double
    // click changed the folder.
    EXPECT_EQ(m_Root / "Presets/x.preset", filename);
}
}
}
}
