// A skin's label and value text over a real engine's objects and skin variables, in the
// in-memory window system.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "SkinGUIHost.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/LightWidgetSearch.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::GUIWidgets::CGUIParamTextWidget;
using Vela::GUI::LightWidgets::CTextLightWidget;

// The clock the GUI thread's timers read, stepped by the test.
std::atomic<std::uint64_t> s_Nanoseconds{1'000'000'000};

// Handed over as a plain function that captures nothing, which is why the time lives in a variable
// of the namespace. Time stands still until a test adds to it, and it carries over from one test
// to the next.
std::uint64_t ReadClock()
{
    return s_Nanoseconds.load();
}

// The stereo chorus's engine with a product description, and a skin window in a host window
// that loads a skin as the plug-in's GUI does: the plug-in's variables, the pre-parse, the
// engine's objects the skin refers to, the build.
class EngineTextTest : public testing::Test
{
protected:
    // A failed assertion here skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        // Set before a skin is loaded, so that the window's timers start out on the test's time.
        Platform::Cocoa::SetTickSource(&ReadClock);
        m_Description.filter = new PluginsFilters::CStereoChorus();
        m_Description.productInfo = &m_Product;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(m_Description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
        // Copied only after Connect, so that the copy is taken from an engine that already has its
        // parameters.
        m_Connections.CopyFrom(&m_Engine->GetConnections());
        m_Parent.SetSize({400, 300});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Host.GetView()));
    }
    void TearDown() override
    {
        // The window goes while the test's clock is still in place; only then is the clock taken
        // away, so it doesn't reach into later tests.
        m_Window.Destroy();
        Platform::Cocoa::SetTickSource(nullptr);
    }

    // Returns false when the pre-parse gives no exposure or the build fails. The steps depend on
    // each other and keep this order.
    bool Load(std::string const& content)
    {
        std::string const skin = m_Folder / "skin.xml";
        Vela::Testing::WriteFileText(skin, content);
        // The variables come first, so that a name such as $PLUGIN_NAME$ already has its value
        // when the skin is read.
        Vela::Audio::Plugin::DefinePluginSkinVariables(m_Connections, m_Window.GetModelFactory().GetVariables());
        Vela::AppEngine::CSkinModelExposure* const exposure = m_Window.PreParseSkin(skin.c_str());
        if (exposure == nullptr)
            return false;
        Vela::Audio::Plugin::CreatePluginModelObjects(m_Connections, m_Window.GetSkinData().GetModel(), exposure,
                                                      nullptr, nullptr, nullptr, nullptr);
        bool const created = m_Window.Create(m_Parent, skin.c_str(), true);
        Vela::Audio::Plugin::Testing::Pump();
        return created;
    }

    // The engine's text of the parameter's value, then its unit.
    static std::string EngineText(Vela::DataModel::Objects::IConstParamInfo const& info, double value)
    {
        char* text = nullptr;
        info.GetValueToText()->ValueToText(value, text);
        // A value "0.5" with the unit "Hz" gives "0.5 Hz". An empty unit would leave a trailing
        // space, so callers use parameters that have one.
        return std::string(Vela::Core::CCharString(text, true).GetString()) + " " + info.GetUnit();
    }

    // Members are built in this order and destroyed in reverse: the window system is there before
    // the host window, and the skin window goes before its parent, the connections and the engine.
    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    // The apostrophe in the product's name matters: the label's skin puts the variable between
    // single quotes, and the name must still come through whole.
    Vela::Audio::DSP::CFilterProductInfo m_Product{"Harrow Audio", "Harrow's Chorus Test", "4.1"};
    Vela::Testing::CTestStaticSettings m_Settings{nullptr};
    Vela::Audio::Plugin::CAudioPluginDescription m_Description;
    // Built in SetUp, since the description has to be filled in first.
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    Vela::Audio::Plugin::CGUIConnections m_Connections;
    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::Audio::Plugin::Testing::CHostWindow m_Host{100.0};
    Vela::GUI::CIsolationWidget m_Parent;
    Vela::AppEngine::CGUISkinWindow m_Window;
};

TEST_F(EngineTextTest, ALabelShowsThePluginsName)
{
    ASSERT_TRUE(Load("<SKIN><TEXT value='$PLUGIN_NAME$'/></SKIN>"));
    CTextLightWidget* const label = Vela::Testing::FindLightWidget<CTextLightWidget>(m_Window);
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("Harrow's Chorus Test", label->GetText().GetValue());
}

TEST_F(EngineTextTest, AValueTextShowsTheEnginesTextAndUnitAndFollowsAChangeAtTheNextTick)
{
    ASSERT_TRUE(Load("<SKIN><PARAM_TEXT param_id='dsp.input1'/></SKIN>"));
    CGUIParamTextWidget* const text = Vela::Testing::FindLightWidget<CGUIParamTextWidget>(m_Window);
    ASSERT_NE(nullptr, text);
    auto& param = m_Connections.GetInputParams()->GetAt(1);
    Vela::DataModel::Objects::IConstParamInfo const& info = param.GetInfo();
    // Makes sure that the comparison below covers a unit as well as a number.
    ASSERT_STRNE("", info.GetUnit());
    EXPECT_EQ(EngineText(info, param.GetValue()), text->GetTextViewer().GetValue());

    double const changed = info.GetMax();
    // If the parameter already stood at its maximum, setting it would change nothing and the test
    // would prove nothing.
    ASSERT_NE(changed, param.GetValue());
    // A copy of the text, so that it can't change along with the viewer.
    std::string const before = text->GetTextViewer().GetValue();
    param.SetValue(changed);
    // The engine's objects reach the skin's model at its ticks only.
    Vela::Audio::Plugin::Testing::Pump();
    // The clock hasn't moved since the load, so no tick came due in this pump and the old text
    // stays.
    EXPECT_EQ(before, text->GetTextViewer().GetValue());
    // 60 milliseconds, enough for the next tick to come due; the pump after it delivers the
    // change.
    s_Nanoseconds += 60'000'000;
    Vela::Audio::Plugin::Testing::Pump();
    EXPECT_EQ(EngineText(info, changed), text->GetTextViewer().GetValue());
}
}
}
