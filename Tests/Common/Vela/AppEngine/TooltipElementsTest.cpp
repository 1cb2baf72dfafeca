/*
 * Builds skins holding tooltip elements and checks which text appears when the pointer rests over
 * the skin window. Input records go straight to an in-memory window surface, while run loop passes
 * under a hand-driven clock let the tooltip delay elapse without real waiting. A test normally
 * shows the skin window first, then parses a skin file into it, then rests the pointer inside or
 * outside the window and compares the text. Further tests cover a missing string, a skin window
 * that was never shown, and the font a tooltip starts from.
 */
#include "Vela/AppEngine/SkinUI/CTooltipElements.h"

#include "ElementAttributes.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "SkinBuild.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"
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
using namespace Vela::AppEngine::Testing;
using Platform::Cocoa::InputKind;

// Shared by the tests of this file and only ever increased, so the clock doesn't jump back between
// them.
std::atomic<std::uint64_t> g_Nanoseconds{1000000000};

std::uint64_t ReadClock()
{
    return g_Nanoseconds.load();
}

// A key window of 300 by 200 whose content holds the skin window at (20, 20), 100 by 50, once a
// test shows it. Run loops read a fake clock.
class TooltipElementsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        Platform::Cocoa::SetTickSource(&ReadClock);
        SendTo<void>(m_Window.Get(), "makeKeyWindow");
        // Takes the last top-level surface as that of m_Window, which was constructed as a member
        // before SetUp runs. Another window opened before this line would break that.
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Window.GetContentView()));
    }

    // The skin window's view in the key window, which the skin's tooltips go into.
    bool Show(CSkinBuild& build)
    {
        // The skin window then covers x from 20 to 119 and y from 20 to 69 of the content. The
        // tests rest at (50, 40), inside it, and at (180, 40), to its right.
        build.window.SetPosition({20, 20});
        build.window.SetSize({100, 50});
        return build.window.CreateInWidget(m_Parent);
    }

    void TearDown() override
    {
        // The pointer leaves while the fake clock is still the tick source; only then is the
        // source reset, so that later tests in the process don't read a clock that no longer
        // moves.
        Deliver(InputKind::PointerLeave, 299, 199);
        Platform::Cocoa::SetTickSource(nullptr);
    }

    void Deliver(InputKind kind, int x, int y)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {x, y};
        // Each record is one later than the last, starting at 5001. The counter is static, so
        // input times go on rising from one test to the next.
        record.m_Time = (s_Time += 1.0);
        m_Surface->Deliver(record);
    }

    // What shows once the pointer rested over the content pixel long enough; "(none)" for nothing.
    std::string Rest(int x, int y)
    {
        Deliver(InputKind::PointerMotion, x, y);
        // Sixteen steps of 50000000 ns make 0.8 s of fake time. The run loop gets a pass after
        // each step, so timers come due along the way and not in a single jump.
        for (int step = 0; step < 16; ++step)
        {
            g_Nanoseconds += 50000000U;
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        }
        Platform::Cocoa::ShownToolTip shown;
        std::string const text = Platform::Cocoa::GetShownToolTip(shown) ? shown.m_Text : "(none)";
        // Moves the pointer to the far corner, outside the skin window, once the text has been
        // read, so the next rest begins with the pointer coming in from outside.
        Deliver(InputKind::PointerMotion, 299, 199);
        return text;
    }

    static bool Parse(CSkinBuild& build, std::string const& skin, std::string const& path)
    {
        // The tests reuse one path, so each call replaces the skin written before it.
        Vela::Testing::WriteFileText(path, skin);
        return build.factory.Parse(path.c_str());
    }

    // Initialized first, so the test window system is installed before m_Window is constructed.
    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::AppEngine::Testing::CEmbeddingWindow m_Window;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    Vela::GUI::CIsolationWidget m_Parent;
    static inline double s_Time = 5000.0;
};

TEST_F(TooltipElementsTest, TooltipsShowTheirTextOverTheWidgetTheyOpenIn)
{
    struct Case
    {
        char const* m_Name;
        char const* m_Content;
        char const* m_Shown;
    };
    // When an element has both text and string_id, the model's string is the one expected. The
    // format .2 prints the value 0.4 with two decimals, which fills the placeholder to give 0.40
    // Hz.
    Case const cases[] = {
        {"fixed text", "<TOOLTIP text='Rate'/>", "Rate"},
        {"balloon fixed text", "<TOOLTIP text='Rate' tip_style='balloon' delay_ms='10'/>", "Rate"},
        {"model string over the text", "<STRING id='hint' default='Hello'/><TOOLTIP text='Rate' string_id='hint'/>",
         "Hello"},
        {"balloon model string", "<STRING id='hint' default='Hello'/><TOOLTIP tip_style='balloon' string_id='hint'/>",
         "Hello"},
        {"parameter",
         "<PARAM id='rate' max='1' default='0.4'/><PARAM_TOOLTIP param_id='rate' value_format='.2' "
         "content='{value} Hz'/>",
         "0.40 Hz"},
    };
    // A system-mode skin's tooltips go into its window; a light-mode skin's into the light
    // widget of its background, in an adapter in the window.
    for (bool const light : {false, true})
    {
        for (Case const& test : cases)
        {
            SCOPED_TRACE(std::string(test.m_Name) + (light ? " in light mode" : " in system mode"));
            CSkinBuild build;
            // The window needs its view before the skin is parsed, since the tooltips open into it
            // during the build; WithoutAParentNothingOpensAndNothingFails covers the other case.
            ASSERT_TRUE(Show(build));
            // Light mode is what a skin gets when the attribute is absent, so only the system-mode
            // variant spells it out.
            std::string const open =
                light ? "<SKIN width='100' height='50'>" : "<SKIN light_mode='false' width='100' height='50'>";
            ASSERT_TRUE(Parse(build, open + test.m_Content + "</SKIN>", m_Folder / "skin.xml"));
            EXPECT_EQ(test.m_Shown, Rest(50, 40));
            EXPECT_EQ("(none)", Rest(180, 40));
        }
    }
}

TEST_F(TooltipElementsTest, AParameterTooltipShowsTheValueOfTheMomentItAppears)
{
    CSkinBuild build;
    ASSERT_TRUE(Show(build));
    ASSERT_TRUE(Parse(build,
                      "<SKIN width='100' height='50'><PARAM id='rate' max='1' default='0.4'/>"
                      "<PARAM_TOOLTIP param_id='rate' value_format='.2' content='{value} Hz'/></SKIN>",
                      m_Folder / "skin.xml"));
    auto* const rate =
        FindModelObject<ModelObjects::CParam>(build.window.m_SkinData.GetModel().GetAllObjects(), "rate", false);
    ASSERT_NE(nullptr, rate);
    // Changed after the build, when the tooltip already exists. Showing 0.40 Hz here would mean
    // that the text had been formatted too early.
    rate->SetValue(0.75);
    EXPECT_EQ("0.75 Hz", Rest(50, 40));
}

TEST_F(TooltipElementsTest, AStringTooltipOfAnUnknownStringFailsTheBuildInTheLinkPass)
{
    CSkinBuild build;
    EXPECT_FALSE(Parse(build, "<SKIN><TOOLTIP string_id='nothing'/></SKIN>", m_Folder / "skin.xml"));
    std::vector<std::string> const messages = build.log.Take();
    // Looks just for the identifier within some message, so the wording of the error can change
    // freely.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](std::string const& message) { return message.find("nothing") != std::string::npos; }));
}

TEST_F(TooltipElementsTest, WithoutAParentNothingOpensAndNothingFails)
{
    // Show is not called on purpose: the skin must still build, and resting the pointer finds no
    // tooltip.
    CSkinBuild build;
    EXPECT_TRUE(Parse(build, "<SKIN><PARAM id='rate'/><TOOLTIP text='Rate'/><PARAM_TOOLTIP param_id='rate'/></SKIN>",
                      m_Folder / "skin.xml"));
    EXPECT_EQ("(none)", Rest(50, 40));
}

TEST_F(TooltipElementsTest, TooltipFontsStartFromTheDefaultFontEveryTime)
{
    CSkinBuild build;
    CSkinUIElementsHandler& handler = build.factory.GetElementsHandler();
    // A ROW's text style, which tooltips do not inherit.
    handler.PushTextStyle(Element({{"font_face", "DejaVu Serif"}}));
    Vela::DataModel::CCaptureText text;
    Vela::GUI::Widgets::CTooltipBase first(text);
    Vela::GUI::Widgets::CTooltipBase second(text);
    // Sets the size alone. The face must come from the default font and not from the style pushed
    // above.
    handler.GetTooltipElements().ApplyTooltipStyle(first, Element({{"font_size", "20"}, {"show_on_click", "true"}}));
    handler.GetTooltipElements().ApplyTooltipStyle(second, Element({{"background_color", "#FFFFFF"}}));
    Vela::Graphics::IFontDescription const& defaults = Vela::Graphics::GetDefaultFontDescription();
    EXPECT_STREQ(defaults.GetName(), first.GetFont().GetName());
    EXPECT_EQ(20, first.GetFont().GetHeight());
    EXPECT_STREQ(defaults.GetName(), second.GetFont().GetName());
    // The first tooltip's size of 20 must not carry over to the second, which names no size.
    EXPECT_EQ(defaults.GetHeight(), second.GetFont().GetHeight());
    EXPECT_EQ(0, second.GetBackgroundColor().GetRed());
}
}
}
