#include "Vela/AppEngine/CTooltipElements.h"

#include "CRecordingMessageLog.h"
#include "ElementAttributes.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/CSkinUIFactory.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/DefaultFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Platform::Cocoa::InputKind;
using Vela::AppEngine::Testing::CRecordingSkinWindow;
using Vela::AppEngine::Testing::Element;
using Vela::AppEngine::Testing::SendTo;

std::atomic<std::uint64_t> g_Nanoseconds{1000000000};

std::uint64_t ReadClock()
{
    return g_Nanoseconds.load();
}

// A native widget with a plain view, standing for the widget an element made.
class CPlainWidget : public Vela::GUI::CWidget
{
protected:
    bool DoCreateInWidget(Vela::GUI::IWidget& parent) override { return CreatePlainViewInWidget(parent); }
};

// One skin load: its parser, the skin window whose skin data keeps the tooltips, the factory.
struct CSkinBuild
{
    explicit CSkinBuild(CSkinUIElementsHandler::CHandlerState const& state)
    {
        factory.GetElementsHandler().SetState(state);
    }

    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    CRecordingSkinWindow window{&log};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

// A key window of 300 by 200 whose content holds a widget at (20, 20), 100 by 50, which the
// skins' tooltips go into, and a light-widget host at (150, 20) over a root light widget of 100
// by 50 that is hit everywhere. Run loops read a fake clock.
class TooltipElementsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        Platform::Cocoa::SetTickSource(&ReadClock);
        SendTo<void>(m_Window.Get(), "makeKeyWindow");
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Window.GetContentView()));
        m_Widget.SetPosition({20, 20});
        m_Widget.SetSize({100, 50});
        ASSERT_TRUE(m_Widget.CreateInWidget(m_Parent));
        m_Light.GetDrawer()->SetSize({100, 50});
        m_Adapter.SetPosition({150, 20});
        ASSERT_TRUE(m_Adapter.CreateInWidget(m_Parent));
        m_State.defaultNativeParent = &m_Widget;
    }

    void TearDown() override
    {
        Deliver(InputKind::PointerLeave, 299, 199);
        Platform::Cocoa::SetTickSource(nullptr);
    }

    void Deliver(InputKind kind, int x, int y)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {x, y};
        record.m_Time = (s_Time += 1.0);
        m_Surface->Deliver(record);
    }

    // What shows once the pointer rested over the content pixel long enough; "(none)" for nothing.
    std::string Rest(int x, int y)
    {
        Deliver(InputKind::PointerMotion, x, y);
        for (int step = 0; step < 16; ++step)
        {
            g_Nanoseconds += 50000000U;
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        }
        Platform::Cocoa::ShownToolTip shown;
        std::string const text = Platform::Cocoa::GetShownToolTip(shown) ? shown.m_Text : "(none)";
        Deliver(InputKind::PointerMotion, 299, 199);
        return text;
    }

    static bool Parse(CSkinBuild& build, std::string const& skin, std::string const& path)
    {
        Vela::Testing::WriteFileText(path, skin);
        return build.factory.Parse(path.c_str());
    }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::AppEngine::Testing::CEmbeddingWindow m_Window;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    Vela::GUI::CIsolationWidget m_Parent;
    CPlainWidget m_Widget;
    Vela::GUI::LightWidgets::CGraphicsLightWidget m_Light{new Vela::Graphics::CColorDrawer({0, 0, 0}, true), true};
    Vela::GUI::CLightWidgetAdapter m_Adapter{m_Light, false};
    CSkinUIElementsHandler::CHandlerState m_State;
    static inline double s_Time = 5000.0;
};

TEST_F(TooltipElementsTest, TooltipsShowTheirTextOverTheWidgetTheyOpenIn)
{
    struct Case
    {
        char const* m_Name;
        char const* m_Content;
        bool m_Light;
        char const* m_Shown;
    };
    Case const cases[] = {
        {"fixed text", "<TOOLTIP text='Rate'/>", false, "Rate"},
        {"balloon fixed text", "<TOOLTIP text='Rate' tip_style='balloon' delay_ms='10'/>", false, "Rate"},
        {"model string over the text", "<STRING id='hint' default='Hello'/><TOOLTIP text='Rate' string_id='hint'/>",
         false, "Hello"},
        {"balloon model string", "<STRING id='hint' default='Hello'/><TOOLTIP tip_style='balloon' string_id='hint'/>",
         false, "Hello"},
        {"parameter",
         "<PARAM id='rate' max='1' default='0.4'/><PARAM_TOOLTIP param_id='rate' value_format='.2' "
         "content='{value} Hz'/>",
         false, "0.40 Hz"},
        {"fixed text in the light host", "<TOOLTIP text='Rate'/>", true, "Rate"},
    };
    for (Case const& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        CSkinUIElementsHandler::CHandlerState state = m_State;
        if (test.m_Light)
            state.defaultLightParent = &m_Light;
        CSkinBuild build(state);
        ASSERT_TRUE(Parse(build, std::string("<SKIN>") + test.m_Content + "</SKIN>", m_Folder / "skin.xml"));
        EXPECT_EQ(test.m_Shown, Rest(test.m_Light ? 180 : 50, 40));
        EXPECT_EQ("(none)", Rest(test.m_Light ? 50 : 180, 40));
    }
}

TEST_F(TooltipElementsTest, AParameterTooltipShowsTheValueOfTheMomentItAppears)
{
    CSkinBuild build(m_State);
    ASSERT_TRUE(Parse(build,
                      "<SKIN><PARAM id='rate' max='1' default='0.4'/>"
                      "<PARAM_TOOLTIP param_id='rate' value_format='.2' content='{value} Hz'/></SKIN>",
                      m_Folder / "skin.xml"));
    auto* const rate =
        FindModelObject<ModelObjects::CParam>(build.window.m_SkinData.GetModel().GetAllObjects(), "rate", false);
    ASSERT_NE(nullptr, rate);
    rate->SetValue(0.75);
    EXPECT_EQ("0.75 Hz", Rest(50, 40));
}

TEST_F(TooltipElementsTest, AStringTooltipOfAnUnknownStringFailsTheBuildInTheLinkPass)
{
    CSkinBuild build(m_State);
    EXPECT_FALSE(Parse(build, "<SKIN><TOOLTIP string_id='nothing'/></SKIN>", m_Folder / "skin.xml"));
    std::vector<std::string> const messages = build.log.Take();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](std::string const& message) { return message.find("nothing") != std::string::npos; }));
}

TEST_F(TooltipElementsTest, WithoutAParentNothingOpensAndNothingFails)
{
    CSkinBuild build(CSkinUIElementsHandler::CHandlerState{});
    EXPECT_TRUE(Parse(build, "<SKIN><PARAM id='rate'/><TOOLTIP text='Rate'/><PARAM_TOOLTIP param_id='rate'/></SKIN>",
                      m_Folder / "skin.xml"));
    EXPECT_EQ("(none)", Rest(50, 40));
}

TEST_F(TooltipElementsTest, TooltipFontsStartFromTheDefaultFontEveryTime)
{
    CSkinBuild build(m_State);
    CSkinUIElementsHandler& handler = build.factory.GetElementsHandler();
    // A ROW's text style, which tooltips do not inherit.
    handler.PushTextStyle(Element({{"font_face", "DejaVu Serif"}}));
    Vela::DataModel::CCaptureText text;
    Vela::GUI::Widgets::CTooltipBase first(text);
    Vela::GUI::Widgets::CTooltipBase second(text);
    handler.GetTooltipElements().ApplyTooltipStyle(first, Element({{"font_size", "20"}, {"show_on_click", "true"}}));
    handler.GetTooltipElements().ApplyTooltipStyle(second, Element({{"background_color", "#FFFFFF"}}));
    Vela::Graphics::IFontDescription const& defaults = Vela::Graphics::GetDefaultFontDescription();
    EXPECT_STREQ(defaults.GetName(), first.GetFont().GetName());
    EXPECT_EQ(20, first.GetFont().GetHeight());
    EXPECT_STREQ(defaults.GetName(), second.GetFont().GetName());
    EXPECT_EQ(defaults.GetHeight(), second.GetFont().GetHeight());
    EXPECT_EQ(0, second.GetBackgroundColor().GetRed());
}
}
}
