/*
 * Opens the control set-up dialog over an editor on a real X11 display and judges it by the pixels
 * of its window. The dialog is built from a MIDI setting and a parameter, shown, and given time to
 * paint. Its size, margins, frame and the contents of each row are then read back from the screen.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGUIControlSetupDialog.h"

#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/GUIServices.h"

#include <memory>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CGUIControlSetupDialog;

// The editor open in the test host's parent window, and the set-up dialog of an output
// parameter, "Depth", over it.
class ControlSetupDialogX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
    // The range from 0 to 20 holds the limits 2.5 and 20 that the test gives the setting.
    Vela::DataModel::Objects::CParamInfo m_Param{
        Vela::DataModel::Objects::kParamTypeReal, "Depth", "ms", "", nullptr, nullptr, 0.0, 20.0, 5.0};
};

TEST_F(ControlSetupDialogX11Test, TheDialogShowsItsTwoRowsOnTheTextBackgroundInAWindowOfTheirSize)
{
    // Without a ready fixture the test ends here and checks nothing.
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    Vela::Audio::Plugin::IMIDICCSetting& setting = m_Engine.midi.GetOutputSettings().GetAt(0);
    setting.SetMIDIEnabled(true);
    setting.SetChannel(3);
    setting.SetNumber(74);
    setting.SetMin(2.5);
    setting.SetMax(20.0);
    auto dialog = std::make_unique<CGUIControlSetupDialog>(setting, m_Engine.midi.GetCCMessage(), m_Param,
                                                           gui.GetSkinWindow().GetSkinData(), true);
    // Kept hidden while it is created and placed, so that it first appears at its final position.
    dialog->Show(false);
    ASSERT_TRUE(dialog->CreateInWidget(gui.GetSkinWindow()));
    dialog->SetPosition({200, 150});
    dialog->Show(true);

    Window const window = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, window);
    // Lets the event loop run a few times so that the window is painted before its pixels are
    // read.
    Platform::Cocoa::Testing::RunPasses(5);
    // The pictures are written before the pixel checks, so they are there to look at when one of
    // those fails.
    EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + "x11-control-setup-dialog.png"));
    EXPECT_TRUE(
        m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-control-setup-screen.png"));

    // The content area takes the laid-out rows with their margins of 10.
    XWindowAttributes const geometry = m_Host->GetAttributes(window);
    Vela::Core::C2DSize const content = dialog->GetContentWidget()->GetSize();
    EXPECT_EQ(content.GetWidth(), geometry.width);
    EXPECT_EQ(content.GetHeight(), geometry.height);
    EXPECT_GT(content.GetWidth(), 400);
    EXPECT_LT(content.GetHeight(), 120);
    // The mask drops the top byte of the colour, leaving the 24 bits that are compared with a
    // pixel: 0xFFFFFFFF would become 0xFFFFFF.
    std::uint32_t const background = Vela::GUI::GetSystemColor(Vela::GUI::kSystemTextBackgroundColor) & 0xFFFFFFU;
    struct Case
    {
        char const* what;
        int x;
        int y;
    };
    // Each point lies two pixels in from both edges, past the frame and well inside the margin of
    // 10. With a width of 500 the last column is 499, so the right points are at 497.
    Case const margins[] = {
        {"top left", 2, 2},
        {"top right", content.GetWidth() - 3, 2},
        {"bottom left", 2, content.GetHeight() - 3},
        {"bottom right", content.GetWidth() - 3, content.GetHeight() - 3},
    };
    for (Case const& c : margins)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(background, m_Host->ReadPixel(window, c.x, c.y));
    }
    // Its own frame along every edge: without a window manager's decoration the window is no
    // white block over the editor.
    std::uint32_t constexpr kFrame = 0x60666EU;
    // The side points lie one pixel in from the edge, at columns 1 and width - 2, while the top
    // and bottom points lie on the outermost rows.
    Case const edges[] = {
        {"top", content.GetWidth() / 2, 0},
        {"bottom", content.GetWidth() / 2, content.GetHeight() - 1},
        {"left", 1, content.GetHeight() / 2},
        {"right", content.GetWidth() - 2, content.GetHeight() / 2},
    };
    for (Case const& c : edges)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kFrame, m_Host->ReadPixel(window, c.x, c.y));
    }
    // Every label and editor draws something of its own over the background.
    auto const drawnIn = [&](Vela::Core::C2DPoint origin, Vela::Core::C2DSize size)
    {
        int count = 0;
        for (int y = origin.GetY(); y < origin.GetY() + size.GetHeight(); ++y)
            for (int x = origin.GetX(); x < origin.GetX() + size.GetWidth(); ++x)
                count += m_Host->ReadPixel(window, x, y) != background ? 1 : 0;
        return count;
    };
    for (std::unique_ptr<Vela::GUI::CWidget> const& editor : dialog->GetEditorWidgets())
    {
        Vela::Core::C2DPoint const place = editor->GetPosition();
        SCOPED_TRACE(testing::Message() << place.GetX() << ", " << place.GetY());
        // More than 20 differing pixels are asked of an editor, but only more than 5 of a light
        // widget, which may be a short label.
        EXPECT_GT(drawnIn(place, editor->GetSize()), 20);
    }
    auto const children = dialog->GetBackground().GetRootLightWidget()->CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
    {
        Vela::GUI::ILightWidget& child = children->Get();
        SCOPED_TRACE(testing::Message() << child.GetPosition().GetX() << ", " << child.GetPosition().GetY());
        // The position in the window is used because pixels are read in window coordinates.
        EXPECT_GT(drawnIn(child.GetPositionInWindow(), child.GetSize()), 5);
    }

    // The dialog goes first: it was created in the editor's skin window and given its skin data.
    dialog.reset();
    gui.Close();
}
}
}
