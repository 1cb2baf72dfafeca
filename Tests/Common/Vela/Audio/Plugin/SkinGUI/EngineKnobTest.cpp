// A skin's knob on a parameter of a real engine, turned by the user's mouse in the in-memory
// window system.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "SkinGUIHost.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/LightWidgetSearch.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::GUIWidgets::CGUIImageParamKnob;

// The knob and the engine meet in one parameter, number 3: the skin names it dsp.input3 and the
// test reads it through the connections. Mouse records go to the window's surface, and the result
// is read at both ends, as the parameter's value and as the knob's picture.
TEST(EngineKnobTest, ADragOfSixtyPixelsTurnsTheEnginesParameterOverItsWholeRange)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    // Declared ahead of the engine and the widgets, so it is destroyed after them.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;

    Vela::Testing::CTestStaticSettings settings{nullptr};
    Vela::Audio::Plugin::CAudioPluginDescription description;
    description.filter = new PluginsFilters::CStereoChorus();
    Vela::Audio::Plugin::CAudioPluginInternalsBase engine(description, settings);
    Vela::Testing::CHostParams inputs;
    Vela::Testing::CHostParams extras;
    Vela::Testing::FillHostParams(inputs, engine.GetInputParamsInfo());
    Vela::Testing::FillHostParams(extras, engine.GetExtraParamsInfo());
    engine.Connect(&inputs, &extras, nullptr, nullptr);
    Vela::Audio::Plugin::CGUIConnections connections;
    connections.CopyFrom(&engine.GetConnections());
    // The same index as in the skin's param_id below; the two must change together.
    auto& param = connections.GetInputParams()->GetAt(3);
    double const min = param.GetInfo().GetMin();
    double const max = param.GetInfo().GetMax();
    // With an empty range the value check at the end would hold without the knob turning.
    ASSERT_LT(min, max);
    // Starting at the minimum makes the drag cover the whole range and puts the knob on its first
    // frame.
    param.SetValue(min);

    Vela::Testing::CTemporaryFolder folder;
    std::string const skin = folder / "skin.xml";
    Vela::Testing::CPNGPicture strip;
    strip.width = 20;
    // 61 frames of 20 by 20 pixels, one above the other, so 1220 pixels high. All samples are
    // equal, as the test asks for the frame's number and never looks at pixels.
    strip.height = 20 * 61;
    strip.samples.assign(static_cast<std::size_t>(strip.width * strip.height * 3), 0x80);
    ASSERT_TRUE(Vela::Testing::WritePNG(folder / "knob.png", strip));
    Vela::Testing::WriteFileText(skin,
                                 "<SKIN><IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61'/>"
                                 "</SKIN>");
    Vela::Audio::Plugin::Testing::CHostWindow host(100.0);
    Vela::GUI::CIsolationWidget parent;
    parent.SetSize({400, 300});
    ASSERT_TRUE(parent.CreateInNativeParent(host.GetView()));
    Vela::AppEngine::CGUISkinWindow window;
    // The engine's objects are published for what the pre-parse pass found the skin refer to.
    Vela::AppEngine::CSkinModelExposure* const exposure = window.PreParseSkin(skin.c_str());
    ASSERT_NE(nullptr, exposure);
    // Has to come between the pre-parse, which yields the exposure, and Create, which builds the
    // knob on the published parameter.
    Vela::Audio::Plugin::CreatePluginModelObjects(connections, window.GetSkinData().GetModel(), exposure, nullptr,
                                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window.Create(parent, skin.c_str(), true));
    Vela::Audio::Plugin::Testing::Pump();
    CGUIImageParamKnob* const knob = Vela::Testing::FindLightWidget<CGUIImageParamKnob>(window);
    ASSERT_NE(nullptr, knob);
    EXPECT_EQ(0, knob->GetGraphics().GetCurrentFrame());

    // The user presses in the knob's middle, drags sixty pixels up and lets go.
    Platform::Cocoa::CMemorySurface& surface = *windowSystem->GetTopLevelSurfaces().back();
    // Records carry positions within the surface, so the surface's own origin is taken off the
    // knob's screen position. The 5 added pixels land inside a 20 by 20 frame.
    Vela::Core::C2DPoint const screen = Vela::GUI::GetLightWidgetScreenPosition(*knob);
    Vela::Core::C2DPoint const start(screen.GetX() - surface.GetGeometry().m_X + 5,
                                     screen.GetY() - surface.GetGeometry().m_Y + 5);
    double time = 0.0;
    // The distance up is counted from the start and not from the last record; y grows downwards,
    // so 60 up is the start's y less 60. Times run 0.1, 0.2 and so on to 0.5.
    auto const deliver = [&](Platform::Cocoa::InputKind kind, int up)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {start.GetX(), start.GetY() - up};
        record.m_Time = (time += 0.1);
        surface.Deliver(record);
    };
    deliver(Platform::Cocoa::InputKind::PointerMotion, 0);
    deliver(Platform::Cocoa::InputKind::PointerPress, 0);
    deliver(Platform::Cocoa::InputKind::PointerMotion, 30);
    deliver(Platform::Cocoa::InputKind::PointerMotion, 60);
    // Released at the height of the last motion, so that letting go adds no movement.
    deliver(Platform::Cocoa::InputKind::PointerRelease, 60);
    EXPECT_DOUBLE_EQ(max, param.GetValue());
    // Frames count from 0, so 61 images end at 60: over this drag one pixel is one frame.
    EXPECT_EQ(60, knob->GetGraphics().GetCurrentFrame());
    window.Destroy();
}
}
}
