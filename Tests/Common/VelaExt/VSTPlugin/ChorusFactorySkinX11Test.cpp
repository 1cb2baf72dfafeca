// The chorus products' factory skin in the test host's X11 window: where its widgets and texts
// are, how they follow the host's parameters, and knobs, the Bypass button and the main menu
// worked through XTEST. The screenshots stay in the temporary folder for review.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Platform/HostWindow/CDisplayProbe.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CFakeOpener.h"
#include "Support/DrawnBounds.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VSTTestHost;
using Platform::HostWindow::CDisplayProbe;

// The factory skin's layout: a header of 40 pixels over a row of knob cells of 90 pixels from
// the editor's left edge, one for each of the host's parameters after Bypass, in order; the
// knob strip's frames are 64 pixels square.
int constexpr kHeaderHeight = 40;
int constexpr kCellWidth = 90;
int constexpr kKnobSize = 64;
int constexpr kKnobFrames = 101;
std::uint32_t constexpr kBackground = 0x202428U;
std::uint32_t constexpr kAmber = 0xE8A33DU;
std::uint32_t constexpr kMenuBars = 0xC8CCD2U;
// The header's right end: the menu button (24 pixels) 13 pixels from the right edge, the Bypass
// button (40 by 20) a spacing of 8 before it, both centred in the header's height.
int constexpr kMenuSize = 24;
int constexpr kMenuTop = (kHeaderHeight - kMenuSize) / 2;
int constexpr kMenuRightGap = 13 + kMenuSize;
int constexpr kBypassWidth = 40;
int constexpr kBypassHeight = 20;
int constexpr kBypassTop = (kHeaderHeight - kBypassHeight) / 2;
int constexpr kBypassRightGap = kMenuRightGap + 8 + kBypassWidth;
// The button's face, drawn a pixel inside its picture.
int constexpr kBypassFaceInset = 1;
int constexpr kBypassFaceWidth = kBypassWidth - 2 * kBypassFaceInset;
int constexpr kBypassFaceHeight = kBypassHeight - 2 * kBypassFaceInset;
// The MIDI button's socket at rest, beside each knob's name, in a picture of 18 by 14 at the
// right edge of the cell.
std::uint32_t constexpr kMIDISocket = 0x7A838EU;
int constexpr kMIDIWidth = 18;
int constexpr kMIDIHeight = 14;
// How long a test waits for what an editor shows.
int constexpr kWaitMilliseconds = 3000;
// How long the menu helper waits for a menu to show, and then for Escape to close it. A menu
// opens and closes in the host thread's idle passes, which a machine loaded by parallel builds
// and tests has held off past five seconds; only a failing menu costs the whole wait.
auto constexpr kMenuWait = std::chrono::seconds(20);
// The helper's pause before each step and before the first Escape.
auto constexpr kMenuStepPause = std::chrono::milliseconds(200);

template <typename Duration>
int ToMilliseconds(Duration duration)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

using CRect = Vela::Testing::CPixelRect;

// A point of a button's picture, from the picture's top-left corner.
struct CPicturePoint
{
    char const* what;
    int x;
    int y;
};

// Where a user aims at a picture of that size: its exact centre, and its four corner pixels,
// which a button takes as well as any other pixel of its picture.
std::vector<CPicturePoint> CentreAndCorners(int width, int height)
{
    return {{"the exact centre", width / 2, height / 2},
            {"the top left corner", 0, 0},
            {"the top right corner", width - 1, 0},
            {"the bottom left corner", 0, height - 1},
            {"the bottom right corner", width - 1, height - 1}};
}

// The window's pixels, 0xRRGGBB row by row.
class CScreen
{
public:
    bool Read(CEditorWindow& editor)
    {
        m_Width = editor.GetWindow()->GetWidth();
        return editor.GetWindow()->ReadPixels(m_Pixels);
    }
    std::uint32_t At(int x, int y) const { return m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)]; }

    // The bright pixels of text (light grey over the dark background) inside the rectangle,
    // and the rectangle that holds them all (empty when none).
    CRect TextBounds(CRect const& area, int& count) const
    {
        count = 0;
        return Vela::Testing::DrawnBounds(area,
                                          [&](int x, int y)
                                          {
                                              std::uint32_t const pixel = At(x, y);
                                              bool const text =
                                                  ((pixel >> 8U) & 0xFFU) >= 0x90U && (pixel & 0xFFU) >= 0x90U;
                                              count += text ? 1 : 0;
                                              return text;
                                          });
    }

    // The rectangle that holds every pixel of the area that is not the background (empty when
    // none).
    CRect DrawnBounds(CRect const& area) const
    {
        return Vela::Testing::DrawnBounds(area, [this](int x, int y) { return At(x, y) != kBackground; });
    }

    bool SameRegion(CScreen const& other, CRect const& area) const
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }

private:
    int m_Width = 0;
    std::vector<std::uint32_t> m_Pixels;
};

// The factory skin's knob strip as the build drew it, composed over the skin's background.
class CKnobStrip
{
public:
    bool Load(std::string const& product)
    {
        std::filesystem::path const library(product);
        std::string const path =
            (library.parent_path() / (library.stem().string() + " data") / "Skins" / "knob.png").string();
        return Vela::Testing::ReadPNG(path, m_Picture) && m_Picture.width == kKnobSize &&
               m_Picture.height == kKnobSize * kKnobFrames;
    }

    // Whether the screen shows the frame with its top left corner at the point, allowing the
    // rounding of a composition.
    bool IsShownAt(CScreen const& screen, int frame, int left, int top) const
    {
        for (int y = 0; y < kKnobSize; ++y)
        {
            for (int x = 0; x < kKnobSize; ++x)
            {
                std::uint8_t const* const sample =
                    m_Picture.samples.data() + (std::size_t(frame * kKnobSize + y) * kKnobSize + std::size_t(x)) * 4U;
                std::uint32_t const shown = screen.At(left + x, top + y);
                for (int channel = 0; channel < 3; ++channel)
                {
                    int const background = int((kBackground >> (16U - 8U * unsigned(channel))) & 0xFFU);
                    int const expected = (sample[channel] * sample[3] + background * (255 - sample[3]) + 127) / 255;
                    int const actual = int((shown >> (16U - 8U * unsigned(channel))) & 0xFFU);
                    if (std::abs(expected - actual) > 4)
                        return false;
                }
            }
        }
        return true;
    }

    // The top of the frame in the cell's column, searched down the knob row of the editor's
    // height; -1 when the cell does not show it.
    int FindInCell(CScreen const& screen, int frame, int cell, int height) const
    {
        int const left = cell * kCellWidth + (kCellWidth - kKnobSize) / 2;
        for (int top = kHeaderHeight; top + kKnobSize <= height; ++top)
            if (IsShownAt(screen, frame, left, top))
                return top;
        return -1;
    }

private:
    Vela::Testing::CPNGPicture m_Picture;
};

// The knob's frame for the host's value: the nearest of the strip's frames.
int FrameOf(float value)
{
    return static_cast<int>((kKnobFrames - 1) * double(value) + 0.5);
}

// The built plug-ins' editors, with their factory skin, in the test host's windows.
class ChorusFactorySkinX11Test : public CHostedChorus
{
protected:
    void SetUp() override { VELA_REQUIRE_X11_DISPLAY(); }

    // Opens the product's editor and waits until every knob shows the frame of its parameter's
    // value; the knobs' tops are then in m_KnobTops.
    CEditorWindow* OpenEditor(char const* product)
    {
        m_Plugin = Load(product);
        if (m_Plugin == nullptr || !m_Strip.Load(product))
        {
            ADD_FAILURE() << "no plug-in or no knob strip";
            return nullptr;
        }
        m_Editor = std::make_unique<CEditorWindow>(*m_Plugin);
        std::string error;
        if (!m_Editor->Open(error))
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        m_Width = m_Editor->GetWindow()->GetWidth();
        m_Height = m_Editor->GetWindow()->GetHeight();
        m_Cells = m_Plugin->GetParameterCount() - 1;
        // The pointer rests where no widget is, so that none shows its hover state.
        m_Editor->GetWindow()->MovePointer(m_Width / 2, m_Height - 2);
        bool const shown = m_Editor->Idle(kWaitMilliseconds, [this] { return FindKnobs(); });
        EXPECT_TRUE(shown) << "the knobs do not show their values";
        return shown ? m_Editor.get() : nullptr;
    }

    bool FindKnobs()
    {
        if (!m_Screen.Read(*m_Editor))
            return false;
        m_KnobTops.clear();
        for (int cell = 0; cell < m_Cells; ++cell)
        {
            int const top = m_Strip.FindInCell(m_Screen, FrameOf(m_Plugin->GetParameter(cell + 1)), cell, m_Height);
            if (top < 0)
                return false;
            m_KnobTops.push_back(top);
        }
        return true;
    }

    CRect KnobRect(int cell) const
    {
        int const left = cell * kCellWidth + (kCellWidth - kKnobSize) / 2;
        return {left, m_KnobTops[std::size_t(cell)], left + kKnobSize, m_KnobTops[std::size_t(cell)] + kKnobSize};
    }
    CRect LabelCell(int cell) const
    {
        return {cell * kCellWidth, kHeaderHeight, (cell + 1) * kCellWidth, m_KnobTops[std::size_t(cell)]};
    }
    CRect ValueCell(int cell) const
    {
        return {cell * kCellWidth, m_KnobTops[std::size_t(cell)] + kKnobSize, (cell + 1) * kCellWidth, m_Height};
    }

    void WritePicture(std::string const& name)
    {
        EXPECT_TRUE(m_Editor->GetWindow()->WritePNG(testing::TempDir() + name));
    }

    // A drag with the left button from the point by that many pixels down (up when negative),
    // in steps of five pixels with idle passes between them, on a control that tells the host
    // its gesture: the passes go on until the host heard the gesture end, however late a busy
    // server delivers the pointer's events.
    void Drag(int x, int y, int down)
    {
        auto const countEnds = [this]
        {
            std::vector<VSTTestHost::CHostCall> const calls = m_Plugin->Host().GetCalls();
            return std::count_if(calls.begin(), calls.end(),
                                 [](VSTTestHost::CHostCall const& call)
                                 { return call.opcode == Platform::VST2::audioMasterEndEdit; });
        };
        auto const endsBefore = countEnds();
        Platform::HostWindow::CHostWindow& window = *m_Editor->GetWindow();
        window.MovePointer(x, y);
        m_Editor->Idle(30);
        window.SetButton(1, true);
        m_Editor->Idle(30);
        int const step = down < 0 ? -5 : 5;
        for (int moved = step; moved != down + step; moved += step)
        {
            window.MovePointer(x, y + moved);
            m_Editor->Idle(20);
        }
        window.SetButton(1, false);
        EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&] { return countEnds() > endsBefore; }));
    }

    // Clicks the button at the point, which should pop the main menu up inside the editor's
    // idle pass; a helper thread watches the screen for it and closes it with Escape. True
    // when the menu showed; no pop-up window is left either way.
    bool ClickOpensAMenuThatEscapeCloses(int x, int y, int button) { return ClickAndWorkTheMenu(x, y, button, {}); }

    // The same click, and once the menu shows the helper thread takes the steps in order, each
    // a fifth of a second after the one before: a key's X keysym name ("Down", "Return"), or
    // "@name.png" to write the screen, menus and all, into that picture in the temporary
    // folder. Escape then closes whatever menu is left.
    bool ClickAndWorkTheMenu(int x, int y, int button, std::vector<std::string> const& steps)
    {
        CDisplayProbe probe;
        EXPECT_TRUE(probe.IsOpen());
        int const before = probe.CountPopUpWindows();
        std::atomic<bool> shown{false};
        std::atomic<bool> done{false};
        std::thread watcher(
            [&]
            {
                CDisplayProbe own;
                auto const shownBy = std::chrono::steady_clock::now() + kMenuWait;
                while (own.CountPopUpWindows() <= before && std::chrono::steady_clock::now() < shownBy)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                shown = own.CountPopUpWindows() > before;
                if (shown)
                {
                    for (std::string const& step : steps)
                    {
                        std::this_thread::sleep_for(kMenuStepPause);
                        if (step[0] == '@')
                            EXPECT_TRUE(WriteScreen(own, step.substr(1)));
                        else
                            EXPECT_TRUE(own.TypeKey(step.c_str())) << step;
                    }
                    std::this_thread::sleep_for(kMenuStepPause);
                    // Escape again until the menu is gone, for a server that was slow to give
                    // the menu the keyboard or a host thread slow to take the key.
                    auto const closedBy = std::chrono::steady_clock::now() + kMenuWait;
                    while (own.CountPopUpWindows() > before && std::chrono::steady_clock::now() < closedBy)
                    {
                        own.TypeKey("Escape");
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                }
                done = true;
            });
        Platform::HostWindow::CHostWindow& window = *m_Editor->GetWindow();
        window.MovePointer(x, y);
        m_Editor->Idle(30);
        window.SetButton(button, true);
        window.SetButton(button, false);
        // The idle passes go on for as long as the helper may take, its two waits and its steps,
        // so that the host thread is there to open and close the menu whenever the helper acts.
        auto const helperTime = 2 * kMenuWait + kMenuStepPause * (steps.size() + 1) + std::chrono::seconds(1);
        m_Editor->Idle(ToMilliseconds(helperTime), [&] { return done.load(); });
        watcher.join();
        // The helper may have seen its wait run out while Escapes it typed still queue for a
        // starved host thread: the menu closes in the passes that take them.
        m_Editor->Idle(ToMilliseconds(kMenuWait), [&] { return probe.CountPopUpWindows() == before; });
        EXPECT_EQ(before, probe.CountPopUpWindows()) << "a menu window remains";
        return shown;
    }

    // The whole screen into a picture in the temporary folder, from the helper thread.
    static bool WriteScreen(CDisplayProbe const& probe, std::string const& name)
    {
        std::vector<std::uint32_t> pixels;
        Vela::Testing::CPNGPicture picture;
        if (!probe.ReadScreen(pixels, picture.width, picture.height))
            return false;
        for (std::uint32_t const pixel : pixels)
            for (unsigned const shift : {16U, 8U, 0U})
                picture.samples.push_back(std::uint8_t(pixel >> shift));
        return Vela::Testing::WritePNG(testing::TempDir() + name, picture);
    }

    // A point of the MIDI button in the cell's name row, found by its colour.
    bool FindMIDIButton(int cell, int& x, int& y) const
    {
        CRect const row = LabelCell(cell);
        for (int top = row.top; top < row.bottom; ++top)
        {
            for (int left = row.right - 1; left >= row.left; --left)
            {
                if (m_Screen.At(left, top) == kMIDISocket)
                {
                    // On the socket's ring: its middle is see-through.
                    x = left;
                    y = top;
                    return true;
                }
            }
        }
        return false;
    }

    // The top-left corner of the MIDI button's picture in the cell's name row: its top is the
    // first row that the socket's ring reaches.
    bool FindMIDIPicture(int cell, int& left, int& top) const
    {
        CRect const row = LabelCell(cell);
        left = row.right - kMIDIWidth;
        for (top = row.top; top < row.bottom; ++top)
            for (int x = left + 3; x < left + 12; ++x)
                if (m_Screen.At(x, top) != kBackground)
                    return true;
        return false;
    }

    int MenuLeft() const { return m_Width - kMenuRightGap; }
    int BypassLeft() const { return m_Width - kBypassRightGap; }

    CHostedPlugin* m_Plugin = nullptr;
    std::unique_ptr<CEditorWindow> m_Editor;
    // The open editor's size and its knob cells.
    int m_Width = 0;
    int m_Height = 0;
    int m_Cells = 0;
    CKnobStrip m_Strip;
    CScreen m_Screen;
    std::vector<int> m_KnobTops;
};

TEST_F(ChorusFactorySkinX11Test, EveryWidgetAndTextLiesInItsCellInBothProducts)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        CHostedPlugin* const plugin = Load(product.path);
        ASSERT_NE(nullptr, plugin);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(plugin->EditGetRect(width, height));

        ASSERT_NE(nullptr, OpenEditor(product.path));
        EXPECT_EQ(width, m_Width);
        EXPECT_EQ(height, m_Height);
        WritePicture(std::filesystem::path(product.path).stem().string() + "-factory-skin.png");
        // The knobs lie in one row, each in its cell, and the row ends a margin before the edge.
        EXPECT_LT(m_Cells * kCellWidth, m_Width);
        EXPECT_GT(m_Cells * kCellWidth + kCellWidth / 2, m_Width);
        for (int cell = 0; cell < m_Cells; ++cell)
        {
            SCOPED_TRACE(cell);
            EXPECT_EQ(m_KnobTops[0], m_KnobTops[std::size_t(cell)]);
            int labelPixels = 0;
            CRect const label = m_Screen.TextBounds(LabelCell(cell), labelPixels);
            int valuePixels = 0;
            CRect const value = m_Screen.TextBounds(ValueCell(cell), valuePixels);
            EXPECT_LT(10, labelPixels);
            EXPECT_LT(10, valuePixels);
            // Centred in the cell, clear of its edges.
            int const centre = cell * kCellWidth + kCellWidth / 2;
            EXPECT_NEAR(centre, (label.left + label.right) / 2, 2);
            EXPECT_NEAR(centre, (value.left + value.right) / 2, 2);
            EXPECT_LT(cell * kCellWidth, label.left);
            EXPECT_GT((cell + 1) * kCellWidth, value.right);
        }
        // The title at the header's left edge, after its margin; the menu button at its right.
        int titlePixels = 0;
        CRect const title = m_Screen.TextBounds({0, 0, m_Width / 2, kHeaderHeight}, titlePixels);
        EXPECT_LT(100, titlePixels);
        EXPECT_LE(12, title.left);
        EXPECT_GT(20, title.left);
        int bars = 0;
        for (int y = 0; y < kHeaderHeight; ++y)
            for (int x = MenuLeft(); x < m_Width; ++x)
                bars += m_Screen.At(x, y) == kMenuBars ? 1 : 0;
        EXPECT_LT(60, bars);
        EXPECT_EQ(kMenuBars, m_Screen.At(MenuLeft() + 12, 8 + 7));
        // Even margins: the title and the menu button's bars lie as far from the left edge as
        // from the right, and so do the first knob's arc and the last MIDI button; under the
        // values the same margin again, and nothing but the background.
        CRect const header = m_Screen.DrawnBounds({0, 0, m_Width, kHeaderHeight});
        CRect const knobs = m_Screen.DrawnBounds({0, kHeaderHeight, m_Width, m_Height});
        EXPECT_LE(12, knobs.left);
        std::vector<int> const margins{header.left, m_Width - header.right, knobs.left, m_Width - knobs.right,
                                       m_Height - knobs.bottom};
        EXPECT_EQ(std::vector<int>(margins.size(), knobs.left), margins);
        m_Editor->Close();
        m_Editor.reset();
    }
}

TEST_F(ChorusFactorySkinX11Test, ARateFromTheHostTurnsItsKnobAndTextAndNoOtherKnob)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    CScreen const before = m_Screen;
    int const rate = kRate - 1;
    int countBefore = 0;
    CRect const valueBefore = before.TextBounds(ValueCell(rate), countBefore);

    ASSERT_TRUE(m_Plugin->SetParameter(kRate, 1.0f));
    EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds,
                               [&]
                               {
                                   return m_Screen.Read(*m_Editor) &&
                                          m_Strip.IsShownAt(m_Screen, kKnobFrames - 1, KnobRect(rate).left,
                                                            KnobRect(rate).top);
                               }));
    // More passes, for a text drawn after the knob.
    EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&]
                               { return m_Screen.Read(*m_Editor) && !m_Screen.SameRegion(before, ValueCell(rate)); }));
    ASSERT_TRUE(m_Screen.Read(*m_Editor));
    WritePicture("chorus-stereo-factory-skin-rate.png");

    EXPECT_FALSE(m_Screen.SameRegion(before, ValueCell(rate)));
    int countAfter = 0;
    CRect const valueAfter = m_Screen.TextBounds(ValueCell(rate), countAfter);
    // "20.00 Hz" is wider than "0.40 Hz", in the same cell, centred on the same line.
    EXPECT_GT(valueAfter.right - valueAfter.left, valueBefore.right - valueBefore.left);
    EXPECT_NEAR((valueBefore.left + valueBefore.right) / 2, (valueAfter.left + valueAfter.right) / 2, 2);
    EXPECT_EQ(valueBefore.bottom, valueAfter.bottom);
    EXPECT_LT(rate * kCellWidth, valueAfter.left);
    EXPECT_GT((rate + 1) * kCellWidth, valueAfter.right);
    for (int cell = 0; cell < m_Cells; ++cell)
    {
        SCOPED_TRACE(cell);
        EXPECT_EQ(cell != rate, m_Screen.SameRegion(before, KnobRect(cell)));
        EXPECT_TRUE(m_Screen.SameRegion(before, LabelCell(cell)));
        if (cell != rate)
        {
            EXPECT_TRUE(m_Screen.SameRegion(before, ValueCell(cell)));
        }
    }
}

TEST_F(ChorusFactorySkinX11Test, DraggingGainAHundredPixelsUpAndBackReachesTheHostAsAutomation)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    ASSERT_EQ(0.5f, m_Plugin->GetParameter(kGain));
    CRect const knob = KnobRect(kGain - 1);
    int const x = (knob.left + knob.right) / 2;
    int const y = (knob.top + knob.bottom) / 2;
    m_Plugin->Host().ClearRecords();

    Drag(x, y, -100);
    EXPECT_EQ("+20.0", m_Plugin->GetParameterDisplay(kGain));
    EXPECT_EQ(1.0f, m_Plugin->GetParameter(kGain));
    std::vector<VSTTestHost::CHostCall> edits;
    for (VSTTestHost::CHostCall const& call : m_Plugin->Host().GetCalls())
    {
        bool const isEdit = call.opcode == Platform::VST2::audioMasterBeginEdit ||
                            call.opcode == Platform::VST2::audioMasterEndEdit ||
                            call.opcode == Platform::VST2::audioMasterAutomate;
        if (isEdit)
        {
            EXPECT_EQ(kGain, call.index);
            edits.push_back(call);
        }
    }
    ASSERT_LE(3u, edits.size());
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits.front().opcode);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits.back().opcode);
    for (std::size_t index = 1; index + 1 < edits.size(); ++index)
        EXPECT_EQ(Platform::VST2::audioMasterAutomate, edits[index].opcode);
    EXPECT_FLOAT_EQ(1.0f, edits[edits.size() - 2].opt);

    // The knob's grid has the default's position: the way back lands on it exactly. A pause
    // first, longer than a double click's, which would open the value's edit panel.
    m_Editor->Idle(800);
    Drag(x, y, 100);
    EXPECT_EQ(0.5f, m_Plugin->GetParameter(kGain));
    EXPECT_EQ("+0.0", m_Plugin->GetParameterDisplay(kGain));
}

TEST_F(ChorusFactorySkinX11Test, AClickOnTheBypassButtonSwitchesTheHostsBypass)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_MONO));
    ASSERT_EQ(0.0f, m_Plugin->GetParameter(kBypass));
    CRect const button{BypassLeft(), 10, BypassLeft() + 40, 30};
    int const x = (button.left + button.right) / 2;
    int const y = (button.top + button.bottom) / 2;
    EXPECT_NE(kAmber, m_Screen.At(x, y));
    CScreen const before = m_Screen;

    Platform::HostWindow::CHostWindow& window = *m_Editor->GetWindow();
    window.MovePointer(x, y);
    m_Editor->Idle(30);
    window.SetButton(1, true);
    window.SetButton(1, false);
    EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&] { return window.ReadPixel(x, y) == kAmber; }));
    ASSERT_TRUE(m_Screen.Read(*m_Editor));
    WritePicture("chorus-mono-factory-skin-bypass.png");
    EXPECT_FALSE(m_Screen.SameRegion(before, button));
    EXPECT_EQ(1.0f, m_Plugin->GetParameter(kBypass));
}

TEST_F(ChorusFactorySkinX11Test, ARightClickOnTheHeadersGapAndAClickOnTheMenuButtonOpenTheMainMenu)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    std::vector<float> const values = GetParameters(*m_Plugin);
    // The gap between the title and the Bypass label.
    EXPECT_TRUE(ClickOpensAMenuThatEscapeCloses(m_Width / 2, kHeaderHeight / 2, 3));
    EXPECT_TRUE(ClickOpensAMenuThatEscapeCloses(MenuLeft() + 12, kHeaderHeight / 2, 1));
    // Escape chose nothing.
    EXPECT_EQ(values, GetParameters(*m_Plugin));
    EXPECT_EQ(0.0f, m_Plugin->GetParameter(kBypass));
}

TEST_F(ChorusFactorySkinX11Test, AWheelNotchAnArrowAndPlusOrMinusEachTurnAKnobByOneOfItsPictures)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    ASSERT_EQ(0.5f, m_Plugin->GetParameter(kGain));
    CRect const knob = KnobRect(kGain - 1);
    Platform::HostWindow::CHostWindow& window = *m_Editor->GetWindow();
    window.MovePointer((knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2);
    m_Editor->Idle(50);
    struct Step
    {
        char const* name;
        std::function<void()> input;
        float value;
    };
    auto const key = [&](std::vector<char const*> const& names)
    {
        return [&window, names]
        {
            for (char const* name : names)
                window.SetKey(name, true);
            for (auto name = names.rbegin(); name != names.rend(); ++name)
                window.SetKey(*name, false);
        };
    };
    auto const wheel = [&](int button)
    {
        return [&window, button]
        {
            window.SetButton(button, true);
            window.SetButton(button, false);
        };
    };
    Step const steps[] = {
        {"a wheel notch up", wheel(4), 0.51f},
        {"the up arrow", key({"Up"}), 0.52f},
        // On the test server's US keyboard "+" takes Shift: it steps as "-" does all the same.
        {"plus", key({"Shift_L", "plus"}), 0.53f},
        {"minus", key({"minus"}), 0.52f},
        {"a wheel notch down", wheel(5), 0.51f},
        {"the down arrow", key({"Down"}), 0.50f},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.input();
        EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds,
                                   [&] {
                                       return m_Screen.Read(*m_Editor) &&
                                              m_Strip.IsShownAt(m_Screen, FrameOf(step.value), knob.left, knob.top);
                                   }));
        EXPECT_NEAR(step.value, m_Plugin->GetParameter(kGain), 1e-6);
    }
}

TEST_F(ChorusFactorySkinX11Test, EachKnobsMIDIButtonOpensItsMIDIAndAutomationMenu)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_MONO));
    WritePicture("chorus-mono-factory-skin-midi-buttons.png");
    std::vector<float> const values = GetParameters(*m_Plugin);
    for (int cell = 0; cell < m_Cells; ++cell)
    {
        SCOPED_TRACE(cell);
        int x = 0;
        int y = 0;
        ASSERT_TRUE(FindMIDIButton(cell, x, y));
        // Right of the name, inside the cell.
        EXPECT_LT(cell * kCellWidth + kCellWidth / 2 + 10, x);
        EXPECT_GT((cell + 1) * kCellWidth, x);
        std::vector<std::string> steps;
        if (cell == 0)
            steps.push_back("@chorus-mono-midi-menu.png");
        EXPECT_TRUE(ClickAndWorkTheMenu(x, y, 1, steps));
    }
    // Escape chose nothing.
    EXPECT_EQ(values, GetParameters(*m_Plugin));
}

TEST_F(ChorusFactorySkinX11Test, EveryButtonActsOnAClickAtItsPicturesCentreAndCornersAndOnItsSeeThroughParts)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    std::vector<float> const values = GetParameters(*m_Plugin);
    // The menu button's bars are on rows 7, 12 and 17 of its picture.
    std::vector<CPicturePoint> menuPoints = CentreAndCorners(kMenuSize, kMenuSize);
    menuPoints.push_back({"between the first two bars", 12, 9});
    menuPoints.push_back({"between the last two bars", 12, 14});
    for (CPicturePoint const& point : menuPoints)
    {
        SCOPED_TRACE(std::string("the menu button, ") + point.what);
        EXPECT_TRUE(ClickOpensAMenuThatEscapeCloses(MenuLeft() + point.x, kMenuTop + point.y, 1));
    }
    for (int cell = 0; cell < m_Cells; ++cell)
    {
        SCOPED_TRACE(cell);
        int left = 0;
        int top = 0;
        ASSERT_TRUE(FindMIDIPicture(cell, left, top));
        std::vector<CPicturePoint> points = CentreAndCorners(kMIDIWidth, kMIDIHeight);
        if (cell == 0)
        {
            points.push_back({"the socket's middle", 7, 7});
            points.push_back({"the room after the socket", kMIDIWidth - 1, 1});
        }
        for (CPicturePoint const& point : points)
        {
            SCOPED_TRACE(point.what);
            EXPECT_TRUE(ClickOpensAMenuThatEscapeCloses(left + point.x, top + point.y, 1));
        }
    }
    // Escape chose nothing.
    EXPECT_EQ(values, GetParameters(*m_Plugin));

    // Each click on the Bypass button's face switches it, also in its face's rounded corners;
    // the pixels just beside the face, the picture's room around it, are the header's.
    std::vector<std::pair<CPicturePoint, bool>> bypassPoints = {
        {{"left of the top left corner", -1, 0}, false},
        {{"above the top left corner", 0, -1}, false},
        {{"right of the bottom right corner", kBypassFaceWidth, kBypassFaceHeight - 1}, false},
        {{"below the bottom right corner", kBypassFaceWidth - 1, kBypassFaceHeight}, false}};
    for (CPicturePoint const& point : CentreAndCorners(kBypassFaceWidth, kBypassFaceHeight))
        bypassPoints.push_back({point, true});
    Platform::HostWindow::CHostWindow& window = *m_Editor->GetWindow();
    for (auto const& [point, switches] : bypassPoints)
    {
        SCOPED_TRACE(std::string("the Bypass button, ") + point.what);
        float const expected = switches ? 1.0f - m_Plugin->GetParameter(kBypass) : m_Plugin->GetParameter(kBypass);
        window.MovePointer(BypassLeft() + kBypassFaceInset + point.x, kBypassTop + kBypassFaceInset + point.y);
        m_Editor->Idle(30);
        window.SetButton(1, true);
        window.SetButton(1, false);
        EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&] { return m_Plugin->GetParameter(kBypass) == expected; }));
        // Longer than a double click, so that the next click counts on its own; a click that
        // missed has had its time to switch.
        m_Editor->Idle(800);
        EXPECT_EQ(expected, m_Plugin->GetParameter(kBypass));
    }
}

TEST_F(ChorusFactorySkinX11Test, AFactoryPresetChosenInThePresetsMenuSetsItsValues)
{
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_STEREO));
    // "Presets" is the main menu's first item, "Factory Presets" its first sub-menu; the factory
    // presets in the order of their names: "Classic Chorus", then "Deep Vibrato".
    EXPECT_TRUE(
        ClickAndWorkTheMenu(m_Width / 2, kHeaderHeight / 2, 3,
                            {"Down", "Right", "Right", "@chorus-stereo-factory-presets.png", "Down", "Return"}));
    EXPECT_TRUE(m_Editor->Idle(kWaitMilliseconds, [&] { return m_Plugin->GetParameterDisplay(kDry) == "0"; }));
    EXPECT_EQ("100", m_Plugin->GetParameterDisplay(kWet));
    EXPECT_EQ("6.00", m_Plugin->GetParameterDisplay(4));
    EXPECT_EQ("5.50", m_Plugin->GetParameterDisplay(kRate));
    // The menu again, now with "Deep Vibrato" ticked, for a look.
    EXPECT_TRUE(ClickAndWorkTheMenu(m_Width / 2, kHeaderHeight / 2, 3,
                                    {"Down", "Right", "Right", "@chorus-stereo-factory-presets-ticked.png"}));
}

TEST_F(ChorusFactorySkinX11Test, UserManualInTheMainMenuOpensTheDataFoldersManual)
{
    // Made before the menu's helper thread starts: it sets the PATH that the plug-in reads.
    Vela::Testing::CFakeOpener const opener;
    ASSERT_NE(nullptr, OpenEditor(VELA_CHORUS_MONO));
    // From the main menu's end: "About", "Legal Information", then "User Manual".
    EXPECT_TRUE(ClickAndWorkTheMenu(m_Width / 2, kHeaderHeight / 2, 3,
                                    {"Up", "Up", "Up", "@chorus-mono-main-menu.png", "Return"}));
    std::vector<Vela::Testing::CFakeOpener::Call> const calls = opener.WaitForCalls(1);
    ASSERT_EQ(1u, calls.size());
    ASSERT_EQ(1u, calls[0].arguments.size());
    std::filesystem::path const library(VELA_CHORUS_MONO);
    EXPECT_TRUE(
        std::filesystem::equivalent(library.parent_path() / "chorus-mono data" / "manual.pdf", calls[0].arguments[0]))
        << calls[0].arguments[0];
}
}
}
