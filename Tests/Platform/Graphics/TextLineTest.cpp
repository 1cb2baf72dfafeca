/*
 * Checks text lines in two ways: by the numbers they report (typographic bounds, ink bounds, caret
 * offsets) and by the pixels they leave in a small bitmap. The fixture prepares a white bitmap and
 * a font, Draw puts a line at a fixed baseline, and IsInk and CountInk read the result back.
 * Expected metrics come straight from FreeType, and expected caret offsets from separate layouts
 * of each prefix. Malformed text and a singular matrix are each followed by an ordinary draw, to
 * show that the context still works.
 */
#include "Platform/Graphics/TextLine.h"

#include "CCoreFonts.h"
#include "CTestBitmap.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::uint32_t const kWhite = 0xFFFFFFFFu;
std::uint32_t const kBlack = 0xFF000000u;

// A white, top-down 40 × 40 bitmap with the framework's text matrix and a 24-unit font.
class TextLineTest : public CCoreFontsTest
{
protected:
    void SetUp() override
    {
        CCoreFontsTest::SetUp();
        m_Bitmap.FlipTopDown();
        SetFillColor(m_Bitmap.Get(), 1.0, 1.0, 1.0);
        FillRect(m_Bitmap.Get(), {0.0, 0.0, 40.0, 40.0});
        // The flipped bitmap has y growing downwards, which would turn glyphs upside down; the -1
        // turns them back.
        SetTextMatrix(m_Bitmap.Get(), {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
        m_Font = CreateFont("DejaVu Sans", 24.0);
        ASSERT_NE(nullptr, m_Font);
    }
    void TearDown() override { Release(m_Font); }

    // Text starts at x = 5 on row 30. Only red varies, so 0.0 gives black text and 1.0 pure red. A
    // failed assertion here leaves this helper, not the test that called it.
    void Draw(char const* text, double red, bool underline)
    {
        CTextLine* const line = CreateTextLine(text, {m_Font, red, 0.0, 0.0, underline});
        ASSERT_NE(nullptr, line);
        SetTextPosition(m_Bitmap.Get(), 5.0, kBaseline);
        DrawTextLine(m_Bitmap.Get(), line);
        Release(line);
    }
    // Anything not exactly white counts, so the grey edges of antialiased glyphs are ink too.
    bool IsInk(int x, int y) const { return m_Bitmap.GetWord(x, y) != kWhite; }
    // The number of ink pixels in row y, and the rightmost one (-1 without ink).
    int CountInk(int y, int& right) const
    {
        int count = 0;
        right = -1;
        for (int x = 0; x < 40; ++x)
            if (IsInk(x, y))
            {
                ++count;
                right = x;
            }
        return count;
    }

    static constexpr int kBaseline = 30;
    CTestBitmap m_Bitmap{40, 40};
    CNativeFont* m_Font = nullptr;
};

TEST_F(TextLineTest, TypographicBoundsAreTheFacesMetricsScaled)
{
    FT_Library library = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_New_Face(library, kDejaVuSans.c_str(), 0, &face));
    // Turns font units into units at size 12: in a face of 2048 units per em, an advance of 1024
    // would become 6.
    double const scale = 12.0 / face->units_per_EM;
    double advances = 0.0;
    for (char const c : {'H', 'g'})
    {
        // Unscaled loading gives advances in font units, without hinting or rounding, and needs no
        // size set on the face.
        ASSERT_EQ(0, FT_Load_Char(face, c, FT_LOAD_NO_SCALE));
        advances += face->glyph->metrics.horiAdvance * scale;
    }
    // FreeType's descender is negative below the baseline, hence the minus sign. Leading is what
    // the line height has left over: a height of 2400 with ascender 1900 and descender -480 would
    // leave 20 units.
    CTypographicBounds const expected = {advances, face->ascender * scale, -face->descender * scale,
                                         (face->height - face->ascender + face->descender) * scale};
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    CNativeFont* const font = CreateFont("DejaVu Sans", 12.0);
    CTextLine* const line = CreateTextLine("Hg", {font});
    CTypographicBounds const bounds = GetLineTypographicBounds(line);
    EXPECT_NEAR(expected.width, bounds.width, 1e-3);
    EXPECT_NEAR(expected.ascent, bounds.ascent, 1e-3);
    EXPECT_NEAR(expected.descent, bounds.descent, 1e-3);
    EXPECT_NEAR(expected.leading, bounds.leading, 1e-3);
    // The ink of "g" reaches below the baseline, that of "H" nearly to the ascent.
    CRect const ink = GetLineImageBounds(line, nullptr);
    // Ink bounds are measured from the baseline with y upwards, so a descender makes y negative.
    EXPECT_LT(ink.y, 0.0);
    EXPECT_GT(ink.y + ink.height, 0.6 * bounds.ascent);
    EXPECT_LE(ink.x + ink.width, bounds.width);
    Release(line);
    Release(font);
}

TEST_F(TextLineTest, GlyphsStandUprightAboveTheBaselineAndUnmirrored)
{
    Draw("TL", 0.0, false);
    int topRow = -1;
    int bottomRow = -1;
    for (int y = 0; y < 40; ++y)
    {
        int right = 0;
        if (CountInk(y, right) > 0)
        {
            // Keeps the first row with ink, while bottomRow moves on to the last.
            topRow = topRow < 0 ? y : topRow;
            bottomRow = y;
        }
    }
    ASSERT_GE(topRow, 0);
    // Twenty rows are room enough for the capitals of a 24-unit font.
    EXPECT_GE(topRow, kBaseline - 20);
    EXPECT_LE(bottomRow, kBaseline);
    int topRight = 0;
    int bottomRight = 0;
    // Upright: the T's bar is at the top; unmirrored: the L's foot reaches right, so the
    // bottom row ends further right than the top one, and starts at the T's stem.
    EXPECT_GT(CountInk(topRow + 1, topRight), CountInk(bottomRow - 1, bottomRight) / 2);
    // The CountInk calls above set both values, each one row in from the edge, where antialiasing
    // may leave only faint ink.
    EXPECT_GT(bottomRight, topRight);
    // Column 5 is where the text starts. The T's stem stands under the middle of its bar, so this
    // spot near the bottom must be white.
    EXPECT_FALSE(IsInk(5, bottomRow - 1));
}

TEST_F(TextLineTest, WithoutAntialiasingOnlyPureBlackAndWhiteAppear)
{
    // Must come before the draw, since it sets how the context renders what follows.
    SetAntialiasing(m_Bitmap.Get(), false);
    Draw("T", 0.0, false);
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            std::uint32_t const word = m_Bitmap.GetWord(x, y);
            ASSERT_TRUE(word == kWhite || word == kBlack) << x << ", " << y << ": " << std::hex << word;
            black += word == kBlack;
        }
    EXPECT_GT(black, 20);
}

TEST_F(TextLineTest, AnUnderlineLiesBelowTheBaselineInTheTextColour)
{
    SetAntialiasing(m_Bitmap.Get(), false);
    Draw("T", 1.0, true);
    int red = 0;
    // The T stands on the baseline, so from here down the ink is the underline's, apart from what
    // the stem may leave on the baseline row itself.
    for (int y = kBaseline; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (IsInk(x, y))
            {
                EXPECT_EQ(0xFFFF0000u, m_Bitmap.GetWord(x, y));
                ++red;
            }
    EXPECT_GT(red, 5);
}

TEST_F(TextLineTest, MalformedTextGivesNoLineAndLaterDrawsStillLand)
{
    char const* const texts[] = {
        "\xC3",             // a lone lead byte
        "A\xC0\x80",        // an overlong zero
        "\xE0\x80\xAF",     // an overlong slash
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\x80",             // a stray continuation byte
    };
    for (char const* text : texts)
    {
        // Prints the bytes escaped, since the raw text is not valid UTF-8.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(nullptr, CreateTextLine(text, {m_Font}));
    }
    // Valid text without a font gives no line either.
    EXPECT_EQ(nullptr, CreateTextLine("T", {}));
    // Drawing a null line must do nothing; the ordinary draw after it has to reach the bitmap.
    DrawTextLine(m_Bitmap.Get(), nullptr);
    Draw("T", 0.0, false);
    int right = 0;
    EXPECT_GT(CountInk(kBaseline - 5, right), 0);
}

// A text field places its caret at these offsets; it used to measure a line of the text before
// each boundary, which a long text pays for with a layout per character. The one layout must
// give the same widths to the last bit, at a size whose advances are no whole numbers too.
TEST_F(TextLineTest, CaretOffsetsOfOneLayoutAreTheWidthsOfTheTextsBeforeEachBoundary)
{
    struct Case
    {
        char const* name;
        char const* text;
    };
    Case const cases[] = {
        {"empty", ""},
        {"value", "-12.5 dB"},
        {"pairs a shaper would kern", "AVATAR To Wa Ty"},
        {"combining marks", "e\xCC\x81 a\xCC\x88\xCC\x81"},
        {"two, three and four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                                      "b"},
        {"a character the face lacks", "a\xEE\x80\x80"
                                       "b"},
        {"spaces", "  x  "},
    };
    // Owned by a smart pointer so that an assertion that leaves the test early still releases the
    // font.
    std::unique_ptr<CNativeFont, void (*)(CNativeFont*)> const odd(CreateFont("DejaVu Serif", 11.3),
                                                                   [](CNativeFont* font) { Release(font); });
    ASSERT_NE(nullptr, odd);
    for (CNativeFont* const font : {m_Font, odd.get()})
        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::string const text = c.text;
            CTextLine* const line = CreateTextLine(text.c_str(), {font});
            ASSERT_NE(nullptr, line);
            std::vector<double> const offsets = GetLineCaretOffsets(line);
            Release(line);
            // Byte offsets where a character starts, plus both ends; bytes of the form 10xxxxxx
            // continue a character. The text of one to four-byte characters has 11 bytes and gives
            // 0, 1, 3, 6, 10, 11. A combining mark has a boundary of its own, and the empty text
            // gives only 0.
            std::vector<std::size_t> boundaries{0};
            for (std::size_t at = 1; at <= text.size(); ++at)
                if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U)
                    boundaries.push_back(at);
            // Stops before the loop could index past the end of the offsets.
            ASSERT_EQ(boundaries.size(), offsets.size());
            for (std::size_t index = 0; index < boundaries.size(); ++index)
            {
                SCOPED_TRACE(index);
                CTextLine* const before = CreateTextLine(text.substr(0, boundaries[index]).c_str(), {font});
                // Exact equality on purpose: a rounding difference between the one layout and the
                // prefix's own is a failure.
                EXPECT_EQ(GetLineTypographicBounds(before).width, offsets[index]);
                Release(before);
            }
        }
    EXPECT_TRUE(GetLineCaretOffsets(nullptr).empty());
}

TEST_F(TextLineTest, AMatrixThatCannotBeInvertedDrawsNothingAndLeavesTheContextUsable)
{
    // All zeros flatten every glyph to a point, and such a matrix has no inverse.
    SetTextMatrix(m_Bitmap.Get(), {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    Draw("T", 0.0, false);
    for (int y = 0; y < 40; ++y)
    {
        int right = 0;
        ASSERT_EQ(0, CountInk(y, right));
    }
    SetTextMatrix(m_Bitmap.Get(), {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    // An error kept by the context from the zero matrix would swallow this draw and leave row 25
    // white.
    Draw("T", 0.0, false);
    int right = 0;
    EXPECT_GT(CountInk(kBaseline - 5, right), 0);
}
}
}
}
