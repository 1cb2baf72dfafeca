// The pictures of the chorus's about skin as the build draws them: their sizes, the close
// button's states, the accent line, and the same bytes at every run.
#include "SkinPictures/AboutSkinPictures.h"

#include "SkinPicturesTest.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace SkinPictures;

char const* const kFiles[] = {"close.png", "close_hover.png", "close_pushed.png", "accent.png"};

constexpr std::uint32_t kAmber = 0xE8A33DU;

class AboutSkinPicturesTest : public Testing::CSkinPicturesTest
{
protected:
    AboutSkinPicturesTest()
        : CSkinPicturesTest(&WriteAboutSkinPictures)
    {
    }
};

TEST_F(AboutSkinPicturesTest, EveryPictureIsAnRGBAPNGOfItsSizeAndTheSameBytesTwice)
{
    Vela::Testing::CTemporaryFolder again;
    std::string error;
    ASSERT_TRUE(WriteAboutSkinPictures(again.GetPath(), error)) << error;
    for (char const* name : kFiles)
    {
        SCOPED_TRACE(name);
        std::string const bytes = Vela::Testing::ReadFileText(m_Folder / name);
        // The header's colour type: 6, RGB with alpha.
        ASSERT_LT(25U, bytes.size());
        EXPECT_EQ(6, bytes[25]);
        EXPECT_TRUE(bytes == Vela::Testing::ReadFileText(again / name));
        Vela::Testing::CPNGPicture const picture = Read(name);
        bool const accent = std::string(name) == "accent.png";
        EXPECT_EQ(accent ? 48 : 32, picture.width);
        EXPECT_EQ(accent ? 4 : 32, picture.height);
        // The button's corner lies outside its disc; the line's corner is rounded off.
        if (accent)
            EXPECT_NE(kAmber, Pixel(picture, 0, 0)) << "a rounded corner";
        else
            EXPECT_EQ(0U, Pixel(picture, 0, 0)) << "a transparent corner";
    }
}

TEST_F(AboutSkinPicturesTest, TheCloseButtonShowsACrossOnADiscInEachStatesColours)
{
    struct Case
    {
        char const* name;
        std::uint32_t disc;
        std::uint32_t cross;
    };
    Case const cases[] = {
        {"close.png", 0x353A40U, 0xC8CCD2U},
        {"close_hover.png", 0x4A5058U, 0xFFFFFFU},
        {"close_pushed.png", 0x4A5058U, kAmber},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CPNGPicture const picture = Read(c.name);
        // Both arms of the cross through the middle (pixels whose centres lie on them); the
        // disc between the arms.
        for (int const offset : {0, -4, 4})
        {
            EXPECT_EQ(c.cross, Pixel(picture, 16 + offset, 16 + offset));
            EXPECT_EQ(c.cross, Pixel(picture, 16 + offset, 15 - offset));
        }
        EXPECT_EQ(c.disc, Pixel(picture, 16, 6));
        EXPECT_EQ(c.disc, Pixel(picture, 26, 16));
    }
    Vela::Testing::CPNGPicture const accent = Read("accent.png");
    EXPECT_EQ(kAmber, Pixel(accent, 24, 2));
}
}
}
