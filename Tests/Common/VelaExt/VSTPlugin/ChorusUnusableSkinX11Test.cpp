// The built stereo plug-in given a state chunk whose skin cannot be used, in an X11 window of
// the test host: the host's calls return, and the editor shows the factory skin under a band
// that says why.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Support/FileText.h"
#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VSTTestHost::CEditorWindow;
using VSTTestHost::CHostedPlugin;

// The notice band's colour, under the skin, and the most it adds to the editor's height (two
// lines of text and their margins).
std::uint32_t constexpr kBandColour = 0x603C00U;
int constexpr kMostBandHeight = 48;
// How long a test waits for what an editor shows.
int constexpr kWaitMilliseconds = 3000;
// The factory skin's knob cells: 90 pixels wide from the editor's left edge, one for each
// parameter after Bypass, under a header of 40 pixels; each knob in the middle of its cell.
int constexpr kCellWidth = 90;
int constexpr kHeaderHeight = 40;

class ChorusUnusableSkinX11Test : public CHostedChorus
{
protected:
    void SetUp() override { VELA_REQUIRE_X11_DISPLAY(); }

    // The plug-in's chunk with its GUI state naming the skin as the preset's own.
    static std::vector<char> ChunkNaming(CHostedPlugin& plugin, std::string const& skin)
    {
        std::vector<char> const chunk = plugin.GetChunk(false);
        std::string text(chunk.begin(), chunk.end());
        std::string const global = "useDefault=\"1\"";
        std::size_t const at = text.find(global);
        EXPECT_NE(std::string::npos, at) << text;
        if (at != std::string::npos)
            text.replace(at, global.size(), "useDefault=\"0\" skinFile=\"" + skin + "\"");
        return {text.begin(), text.end()};
    }

    // What the editor shows once it settled: the factory skin's picture without any state.
    static bool ReadFactoryPicture(CHostedPlugin& plugin, std::vector<std::uint32_t>& pixels)
    {
        CEditorWindow editor(plugin);
        std::string error;
        if (!editor.Open(error))
            return false;
        editor.Idle(1000);
        bool const read = editor.GetWindow()->ReadPixels(pixels);
        editor.Close();
        return read;
    }

    Vela::Testing::CTemporaryFolder m_Skins;
};

TEST_F(ChorusUnusableSkinX11Test, TheFactorySkinShowsWholeWithTheReasonUnderItWhetherTheChunkCameBeforeOrAfterTheOpen)
{
    std::string const missing = m_Skins / "missing.xml";
    std::string const fifo = m_Skins / "fifo.xml";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    struct Case
    {
        char const* name;
        std::string skin;
        bool chunkFirst;
    };
    Case const cases[] = {
        {"a missing skin, chunk before effEditOpen", missing, true},
        {"a missing skin, chunk with the editor open", missing, false},
        {"a FIFO, chunk before effEditOpen", fifo, true},
        {"a FIFO, chunk with the editor open", fifo, false},
    };
    CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    std::vector<std::uint32_t> factory;
    ASSERT_TRUE(ReadFactoryPicture(*plugin, factory));
    std::vector<char> const original = plugin->GetChunk(false);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<char> const chunk = ChunkNaming(*plugin, c.skin);
        CEditorWindow editor(*plugin);
        std::string error;
        if (c.chunkFirst)
        {
            EXPECT_EQ(1, plugin->SetChunk(chunk, false));
        }
        ASSERT_TRUE(editor.Open(error)) << error;
        if (!c.chunkFirst)
        {
            EXPECT_EQ(1, plugin->SetChunk(chunk, false));
        }

        // The host's window grew by the band: the factory skin whole, pixel for pixel, and under
        // it the band, whose left edge is in its colour row after row, and its text in others.
        std::vector<std::uint32_t> shown;
        std::size_t const width = std::size_t(editor.GetWindow()->GetWidth());
        std::size_t const band = factory.size();
        auto const bandUnderSkin = [&]
        {
            if (shown.size() <= band || shown.size() > band + kMostBandHeight * width)
                return false;
            for (std::size_t row = band; row < shown.size(); row += width)
                if (shown[row] != kBandColour)
                    return false;
            return true;
        };
        bool const settled = editor.Idle(kWaitMilliseconds,
                                         [&]
                                         {
                                             return editor.GetWindow()->ReadPixels(shown) && bandUnderSkin() &&
                                                    std::equal(factory.begin(), factory.end(), shown.begin());
                                         });
        EXPECT_TRUE(settled);
        EXPECT_TRUE(
            std::any_of(shown.begin() + band, shown.end(), [](std::uint32_t pixel) { return pixel != kBandColour; }));
        // One child window, the editor's: no box and no dialog came up beside it.
        EXPECT_EQ(1, editor.GetWindow()->CountChildren());
        if (c.chunkFirst && c.skin == missing)
        {
            EXPECT_TRUE(editor.GetWindow()->WritePNG(testing::TempDir() + "x11-skin-fallback.png"));
        }
        editor.Close();
        EXPECT_EQ(1, plugin->SetChunk(original, false));
    }
}

// The pointer moved from the band straight onto a knob, in one move: the knob takes the wheel
// and the arrow keys at once, without a further move or a click.
TEST_F(ChorusUnusableSkinX11Test, AKnobReachedStraightFromTheNoticeTakesTheWheelAndTheArrowKeys)
{
    CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    std::vector<std::uint32_t> factory;
    ASSERT_TRUE(ReadFactoryPicture(*plugin, factory));
    CEditorWindow editor(*plugin);
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    int const width = window.GetWidth();
    int const skinHeight = static_cast<int>(factory.size()) / width;
    EXPECT_EQ(1, plugin->SetChunk(ChunkNaming(*plugin, m_Skins / "missing.xml"), false));
    ASSERT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return window.GetHeight() > skinHeight; }));
    editor.Idle(300);
    int const knobX = (kDelay - 1) * kCellWidth + kCellWidth / 2;
    int const knobY = (kHeaderHeight + skinHeight) / 2;
    int const bandY = (skinHeight + window.GetHeight()) / 2;
    ASSERT_EQ(kBandColour, window.ReadPixel(0, bandY));

    struct Case
    {
        char const* what;
        std::function<void()> input;
    };
    Case const cases[] = {
        {"a wheel notch up",
         [&]
         {
             window.SetButton(4, true);
             window.SetButton(4, false);
         }},
        {"the up arrow",
         [&]
         {
             window.SetKey("Up", true);
             window.SetKey("Up", false);
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        window.MovePointer(knobX, bandY);
        editor.Idle(100);
        float const before = plugin->GetParameter(kDelay);
        window.MovePointer(knobX, knobY);
        editor.Idle(100);
        c.input();
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin->GetParameter(kDelay) > before; }));
    }
    // The band still shows: nothing clicked it away.
    EXPECT_EQ(kBandColour, window.ReadPixel(0, bandY));
    editor.Close();
}
}
}
