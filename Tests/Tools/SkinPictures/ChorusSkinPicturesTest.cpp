// The pictures of the chorus's factory skin as the build draws them: their sizes, the values
// the knob's frames show, the button states, and the same bytes at every run.
#include "SkinPictures/ChorusSkinPictures.h"

#include "SkinPicturesTest.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace SkinPictures;

char const* const kFiles[] = {
    "knob.png",           "bypass.png",     "menu.png",        "menu_hover.png",        "menu_pushed.png",
    "midi.png",           "midi_hover.png", "midi_pushed.png", "bypass_mouse_mask.png", "menu_mouse_mask.png",
    "midi_mouse_mask.png"};

constexpr std::uint32_t kAmber = 0xE8A33DU;
constexpr std::uint32_t kTrack = 0x4A5058U;
constexpr std::uint32_t kBody = 0x353A40U;
constexpr std::uint32_t kPointer = 0xE0E0E0U;

class ChorusSkinPicturesTest : public Testing::CSkinPicturesTest
{
protected:
    ChorusSkinPicturesTest()
        : CSkinPicturesTest(&WriteChorusSkinPictures)
    {
    }
};

TEST_F(ChorusSkinPicturesTest, EveryPictureIsAnRGBAPNGOfItsSize)
{
    struct Case
    {
        char const* name;
        int width;
        int height;
    };
    Case const cases[] = {
        {"knob.png", 64, 64 * 101},  {"bypass.png", 40, 40}, {"menu.png", 24, 24},       {"menu_hover.png", 24, 24},
        {"menu_pushed.png", 24, 24}, {"midi.png", 18, 14},   {"midi_hover.png", 18, 14}, {"midi_pushed.png", 18, 14},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const bytes = Vela::Testing::ReadFileText(m_Folder / c.name);
        // The header's colour type: 6, RGB with alpha.
        ASSERT_LT(25U, bytes.size());
        EXPECT_EQ(6, bytes[25]);
        Vela::Testing::CPNGPicture const picture = Read(c.name);
        EXPECT_EQ(c.width, picture.width);
        EXPECT_EQ(c.height, picture.height);
        EXPECT_EQ(0U, Pixel(picture, 0, 0)) << "a transparent corner";
    }
}

TEST_F(ChorusSkinPicturesTest, TheGeneratorWritesTheSameBytesTwice)
{
    Vela::Testing::CTemporaryFolder again;
    std::string error;
    ASSERT_TRUE(WriteChorusSkinPictures(again.GetPath(), error)) << error;
    for (char const* name : kFiles)
    {
        SCOPED_TRACE(name);
        std::string const first = Vela::Testing::ReadFileText(m_Folder / name);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == Vela::Testing::ReadFileText(again / name));
    }
}

TEST_F(ChorusSkinPicturesTest, EachKnobFrameShowsItsValueOnTheArcAndThePointer)
{
    Vela::Testing::CPNGPicture const strip = Read("knob.png");
    ASSERT_EQ(64 * 101, strip.height);
    // The arc's middle line at an angle (degrees clockwise from up), and the pointer's middle.
    auto const at = [&](int frame, double degrees, double radius)
    {
        double const radians = degrees * 3.14159265358979323846 / 180.0;
        int const x = static_cast<int>(std::floor(32.0 + radius * std::sin(radians)));
        int const y = static_cast<int>(std::floor(32.0 - radius * std::cos(radians)));
        return Pixel(strip, x, frame * 64 + y);
    };
    struct Case
    {
        int frame;
        double degrees;
        double radius;
        std::uint32_t colour;
    };
    Case const cases[] = {
        // The arc is amber from the minimum (-135 degrees) to the value, the track after it.
        {0, -90.0, 27.0, kTrack},
        {0, 90.0, 27.0, kTrack},
        {50, -90.0, 27.0, kAmber},
        {50, 90.0, 27.0, kTrack},
        {100, 90.0, 27.0, kAmber},
        {25, -45.0, 27.0, kTrack},
        {27, -70.0, 27.0, kAmber},
        // The pointer along the value's angle: up in the middle frame, down-left and
        // down-right at the ends; the disc elsewhere.
        {50, 0.0, 13.0, kPointer},
        {50, 180.0, 13.0, kBody},
        {0, -135.0, 13.0, kPointer},
        {0, 135.0, 13.0, kBody},
        {100, 135.0, 13.0, kPointer},
        {75, 67.5, 13.0, kPointer},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.degrees << " degrees");
        EXPECT_EQ(c.colour, at(c.frame, c.degrees, c.radius));
    }
    // Outside the arc's ring the frame is transparent, between frames too.
    EXPECT_EQ(0U, Pixel(strip, 32, 32 * 64 + 1));
    EXPECT_EQ(0U, Pixel(strip, 32, 33 * 64 - 1));
}

TEST_F(ChorusSkinPicturesTest, TheButtonsShowTheirStatesInTheirColours)
{
    Vela::Testing::CPNGPicture const bypass = Read("bypass.png");
    EXPECT_EQ(0x5A6068U, Pixel(bypass, 20, 10)) << "off";
    EXPECT_EQ(kAmber, Pixel(bypass, 20, 30)) << "on";
    EXPECT_EQ(0U, Pixel(bypass, 39, 20)) << "the rounded corners";

    struct Case
    {
        char const* name;
        std::uint32_t bars;
    };
    Case const cases[] = {{"menu.png", 0xC8CCD2U}, {"menu_hover.png", 0xFFFFFFU}, {"menu_pushed.png", kAmber}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CPNGPicture const menu = Read(c.name);
        for (int const y : {7, 12, 17})
            EXPECT_EQ(c.bars, Pixel(menu, 12, y));
        EXPECT_EQ(0U, Pixel(menu, 12, 9)) << "between the bars";
        EXPECT_EQ(0U, Pixel(menu, 2, 12)) << "beside them";
    }

    Case const sockets[] = {{"midi.png", 0x7A838EU}, {"midi_hover.png", 0xC8CCD2U}, {"midi_pushed.png", kAmber}};
    for (Case const& c : sockets)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CPNGPicture const socket = Read(c.name);
        EXPECT_EQ(c.bars, Pixel(socket, 7, 1)) << "the ring's top";
        EXPECT_EQ(c.bars, Pixel(socket, 6, 3)) << "the middle pin";
        EXPECT_EQ(0U, Pixel(socket, 16, 7)) << "the room after the socket";
    }
}

TEST_F(ChorusSkinPicturesTest, EachButtonsMouseMaskIsOpaqueWhiteOverItsFaceAndClearBesideIt)
{
    struct Case
    {
        char const* picture;
        char const* mask;
        int frames;
        // How far the face lies inside each frame's edges.
        int inset;
    };
    Case const cases[] = {
        // Bypass's face leaves a pixel of its frame on every side, which is not the button.
        {"bypass.png", "bypass_mouse_mask.png", 2, 1},
        {"menu.png", "menu_mouse_mask.png", 1, 0},
        {"midi.png", "midi_mouse_mask.png", 1, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.mask);
        Vela::Testing::CPNGPicture const picture = Read(c.picture);
        Vela::Testing::CPNGPicture const mask = Read(c.mask);
        ASSERT_EQ(picture.width, mask.width);
        ASSERT_EQ(picture.height, mask.height);
        int const frameHeight = mask.height / c.frames;
        for (int y = 0; y < mask.height; ++y)
        {
            for (int x = 0; x < mask.width; ++x)
            {
                int const row = y % frameHeight;
                bool const face =
                    x >= c.inset && x < mask.width - c.inset && row >= c.inset && row < frameHeight - c.inset;
                ASSERT_EQ(face ? 0xFFFFFFU : 0U, Pixel(mask, x, y)) << x << ", " << y;
            }
        }
    }
    // The face itself reaches the mask's edges: its straight sides are whole pixels.
    Vela::Testing::CPNGPicture const bypass = Read("bypass.png");
    EXPECT_EQ(0x5A6068U, Pixel(bypass, 1, 10)) << "the face's left column";
    EXPECT_EQ(0x5A6068U, Pixel(bypass, 20, 18)) << "the face's bottom row";
    EXPECT_EQ(0U, Pixel(bypass, 0, 10)) << "beside the face";
    EXPECT_EQ(0U, Pixel(bypass, 20, 19)) << "under the face";
}
}
}
