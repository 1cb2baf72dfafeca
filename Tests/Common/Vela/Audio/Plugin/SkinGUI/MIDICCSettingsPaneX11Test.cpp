#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"

#include "Vela/Audio/Plugin/CMIDIController.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"

#include "MIDICCTestParams.h"

#include <algorithm>
#include <memory>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CMIDICCSettingsPane;
using Vela::Audio::Plugin::Testing::CParams;

// The input pane in the test host's parent window, smaller than its table.
class MIDICCSettingsPaneX11Test : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};

TEST_F(MIDICCSettingsPaneX11Test, ThePaneShowsItsTableOnTheTextBackgroundWithBothScrollers)
{
    if (!IsReady())
        return;
    CParams const params({"Rate", "Depth", "Delay", "Feedback", "Mix", "Width", "Tone", "Bypass"});
    Vela::Audio::Plugin::CMIDIController midi(8, 0);
    Vela::Audio::Plugin::IMIDICCSetting& rate = midi.GetInputSettings().GetAt(0);
    rate.SetMIDIEnabled(true);
    rate.SetChannel(3);
    rate.SetNumber(74);
    rate.SetMax(10.0);
    Vela::Core::TValue<bool, Vela::Core::CEventProvider> useGlobal(false);
    Vela::GUI::CWidgetAdapter host(m_HostView);
    auto pane = std::make_unique<CMIDICCSettingsPane>(midi.GetCCMessage(), params, midi.GetInputSettings(), &useGlobal);
    pane->SetSize({400, 300});
    ASSERT_TRUE(pane->CreateInWidget(host));
    Platform::Cocoa::Testing::RunPasses(5);
    Window const parent = m_Host->GetParent();
    EXPECT_TRUE(m_Host->WritePicture(parent, testing::TempDir() + "x11-midi-cc-settings-pane.png"));

    // The table is larger than the pane, which scrolls it.
    Vela::Core::C2DSize const content = pane->GetContent().GetSize();
    EXPECT_GT(content.GetWidth(), 400);
    EXPECT_GT(content.GetHeight(), 300);
    std::uint32_t const background = Vela::GUI::GetSystemColor(Vela::GUI::kSystemTextBackgroundColor) & 0xFFFFFFU;
    // Inside the left margin of 15, left of the labels.
    EXPECT_EQ(background, m_Host->ReadPixel(parent, 5, 100));
    auto const drawnIn = [&](Vela::Core::C2DPoint origin, Vela::Core::C2DSize size)
    {
        int count = 0;
        for (int y = origin.GetY(); y < std::min(origin.GetY() + size.GetHeight(), 280); ++y)
            for (int x = origin.GetX(); x < std::min(origin.GetX() + size.GetWidth(), 380); ++x)
                count += m_Host->ReadPixel(parent, x, y) != background ? 1 : 0;
        return count;
    };
    // The "Use global setting" box and every visible editor draw over the background.
    int visible = 0;
    for (std::unique_ptr<Vela::GUI::CWidget> const& editor : pane->GetEditorWidgets())
    {
        Vela::Core::C2DPoint const place = editor->GetPosition();
        if (place.GetX() + editor->GetSize().GetWidth() > 380 || place.GetY() + editor->GetSize().GetHeight() > 280)
            continue;
        SCOPED_TRACE(testing::Message() << place.GetX() << ", " << place.GetY());
        EXPECT_GT(drawnIn(place, editor->GetSize()), 20);
        ++visible;
    }
    EXPECT_GT(visible, 10);
    // Both scrollers show along the right and bottom edges.
    EXPECT_NE(background, m_Host->ReadPixel(parent, 395, 150));
    EXPECT_NE(background, m_Host->ReadPixel(parent, 200, 295));

    pane.reset();
}
}
}
