/*
 * Checks how fonts are found by family and size, how trait copies are made and how references are
 * counted, using the core faces that the shared fixture provides. Measured text widths stand
 * beside the reported traits, so a copy must also lay text out differently, not just claim to be
 * bold. The tests own the fonts they create through raw pointers and give back each reference
 * themselves.
 */
#include "Platform/Graphics/Font.h"

#include "CCoreFonts.h"
#include "Platform/Graphics/TextLine.h"

#include <gtest/gtest.h>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The text line is made just to be measured: its width is read before the release, and the font
// stays the caller's.
double Advance(CNativeFont* font, char const* text)
{
    CTextAttributes attributes;
    attributes.font = font;
    CTextLine* const line = CreateTextLine(text, attributes);
    double const width = GetLineTypographicBounds(line).width;
    Release(line);
    return width;
}

using FontTest = CCoreFontsTest;

TEST_F(FontTest, FamiliesResolveToTheirFaceAndUnknownOnesToTheDefaultFace)
{
    struct Case
    {
        char const* family;
        double size;
        char const* resolved; // null: no font
        double resolvedSize;
    };
    // Expected names use the faces' own spelling, so a family asked for in lower case must come
    // back as DejaVu Sans Mono. Malformed UTF-8 gives no font, while a well-formed unknown name
    // falls back.
    Case const cases[] = {
        {"DejaVu Sans", 10.0, "DejaVu Sans", 10.0},
        {"DejaVu Serif", 0.0, "DejaVu Serif", 12.0}, // size 0 is the default size
        {"dejavu sans mono", 9.0, "DejaVu Sans Mono", 9.0},
        {"No Such Family", 14.0, "DejaVu Sans", 14.0},
        {"", 14.0, "DejaVu Sans", 14.0},
        {"\xC3", 12.0, nullptr, 0.0},         // a lone lead byte
        {"\xC0\xA0Sans", 12.0, nullptr, 0.0}, // an overlong space
        {"DejaVu Sans", -1.0, nullptr, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.family);
        CNativeFont* const font = CreateFont(c.family, c.size);
        if (c.resolved == nullptr)
        {
            EXPECT_EQ(nullptr, font);
            continue;
        }
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(c.resolved, GetFontFamilyName(font));
        EXPECT_EQ(c.resolvedSize, GetFontSize(font));
        EXPECT_FALSE(GetFontTraits(font).bold);
        EXPECT_FALSE(GetFontTraits(font).italic);
        Release(font);
    }
}

TEST_F(FontTest, TraitCopiesExistOnlyForFacesTheFamilyHas)
{
    CNativeFont* const regular = CreateFont("DejaVu Sans", 12.0);
    ASSERT_NE(nullptr, regular);
    CNativeFont* const bold = CreateFontCopyWithTraits(regular, {true, false});
    ASSERT_NE(nullptr, bold);
    EXPECT_EQ("DejaVu Sans", GetFontFamilyName(bold));
    EXPECT_EQ(12.0, GetFontSize(bold));
    EXPECT_TRUE(GetFontTraits(bold).bold);
    // A wider advance shows that the copy has the bold face's own metrics.
    EXPECT_GT(Advance(bold, "Hg"), Advance(regular, "Hg"));
    // The core faces have no oblique: the copy is none, never the upright face.
    EXPECT_EQ(nullptr, CreateFontCopyWithTraits(regular, {false, true}));
    EXPECT_EQ(nullptr, CreateFontCopyWithTraits(regular, {true, true}));
    EXPECT_EQ(nullptr, CreateFontCopyWithTraits(nullptr, {true, false}));
    Release(bold);
    Release(regular);
}

TEST_F(FontTest, SystemUIFontIsDejaVuSansAtThirteenUnits)
{
    CNativeFont* const font = CreateSystemUIFont();
    ASSERT_NE(nullptr, font);
    EXPECT_EQ("DejaVu Sans", GetFontFamilyName(font));
    // 13 times 1.3333 is 17.33, which the cast below cuts to 17.
    EXPECT_EQ(13.0, GetFontSize(font));
    // The framework's description of it reads height 17.
    EXPECT_EQ(17, static_cast<int>(GetFontSize(font) * 1.3333333333333333));
    Release(font);
}

TEST_F(FontTest, FontsCopiesAndTheUIFontAreFreedOnceAtTheirLastRelease)
{
    CNativeFont* const font = CreateFont("DejaVu Sans", 12.0);
    CNativeFont* const copy = CreateFontCopyWithTraits(font, {true, false});
    CNativeFont* const ui = CreateSystemUIFont();
    ASSERT_NE(nullptr, copy);
    CTextAttributes attributes;
    attributes.font = copy;
    CTextLine* const line = CreateTextLine("x", attributes);
    for (CNativeFont* f : {font, copy, ui})
    {
        EXPECT_EQ(f, Retain(f));
        // The first Release undoes the Retain above, the second gives up the reference from
        // creation. After that the copy lives on through the line alone.
        Release(f);
        Release(f);
    }
    // The line still holds the copy.
    EXPECT_GT(GetLineTypographicBounds(line).width, 0.0);
    Release(line);
    // Null passes through Retain and is accepted by Release.
    EXPECT_EQ(nullptr, Retain(static_cast<CNativeFont*>(nullptr)));
    Release(static_cast<CNativeFont*>(nullptr));
}
}
}
}
