/*
 * Checks the functions that turn the text of a named attribute into a number, colour, comparison
 * result or file path. Most checks build a one-entry attribute set with the key "v"; asking for
 * "absent" instead exercises the missing-attribute case. Numbers and colours then give the
 * caller's default, while paths give null. The path tests cover two overloads: one joins and
 * refuses climbing above the base, the other also resolves dots, accepts a second folder and
 * reports what it refused.
 */
#include "Vela/Containers/AttributeReaders.h"

#include "Support/CommaDecimalLocale.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Graphics/CRGBColor.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;
using Vela::Graphics::CRGBColor;

CNamedAttributes OneAttribute(char const* value)
{
    CNamedAttributes attributes;
    attributes.SetValue("v", value);
    return attributes;
}

// The reader hands over a char array that the caller must free with delete[], hence the array form
// of unique_ptr. The attribute set is a temporary that is gone on return, so the path must not
// point into it.
std::unique_ptr<char[]> Path(char const* value, char const* base)
{
    return std::unique_ptr<char[]>(GetAttributeAsPath(OneAttribute(value), "v", base));
}

TEST(AttributeReadersTest, NumbersReadTheirLeadingDigitsAndFallBackToTheDefault)
{
    EXPECT_EQ(12, GetAttributeAsInt(OneAttribute("12px"), "v", -1));
    // Text without leading digits, empty text and a missing attribute all give the default, so a
    // caller can't tell them apart.
    EXPECT_EQ(-1, GetAttributeAsInt(OneAttribute("px"), "v", -1));
    EXPECT_EQ(-1, GetAttributeAsInt(OneAttribute(""), "v", -1));
    EXPECT_EQ(-1, GetAttributeAsInt(OneAttribute("5"), "absent", -1));
    EXPECT_DOUBLE_EQ(1000.0, GetAttributeAsDouble(OneAttribute("1e3"), "v", 0.0));
    EXPECT_DOUBLE_EQ(0.5, GetAttributeAsDouble(OneAttribute("x"), "v", 0.5));
    EXPECT_FLOAT_EQ(0.25f, GetAttributeAsFloat(OneAttribute("0.25dB"), "v", 1.0f));
    EXPECT_FLOAT_EQ(1.0f, GetAttributeAsFloat(OneAttribute("5"), "absent", 1.0f));
}

TEST(AttributeReadersTest, NumbersUseAPointWhateverTheHostsLocale)
{
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    // A reader that followed the locale would stop at the point and give 1.
    EXPECT_DOUBLE_EQ(1.5, GetAttributeAsDouble(OneAttribute("1.5"), "v", 0.0));
}

TEST(AttributeReadersTest, ColoursReadSixHexadecimalDigitsAfterTheNumberSign)
{
    struct Case
    {
        char const* value;
        CRGBColor color;
    };
    CRGBColor const fallback(1, 2, 3);
    // The digits are read as one number whose low 24 bits are red, green and blue: "#FFF" is
    // 0x000FFF, so red 0, green 15, blue 255. The fallback applies when the number sign or the
    // first digit is missing.
    Case const cases[] = {
        {"#FF8000", CRGBColor(255, 128, 0)},
        {"#ff8000", CRGBColor(255, 128, 0)},
        {"#FFF", CRGBColor(0, 15, 255)},     // no short form
        {"#80FF0000", CRGBColor(255, 0, 0)}, // bits above red are dropped
        {"red", fallback},
        {"#", fallback},
        {"#zz", fallback},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.color, GetAttributeAsColor(OneAttribute(c.value), "v", fallback));
    }
    EXPECT_EQ(fallback, GetAttributeAsColor(OneAttribute("#000000"), "absent", fallback));
}

TEST(AttributeReadersTest, EqualityComparesBytesAndIsFalseForAbsentAttributes)
{
    EXPECT_TRUE(AttributeEquals(OneAttribute("yes"), "v", "yes"));
    EXPECT_FALSE(AttributeEquals(OneAttribute("yes"), "v", "Yes"));
    EXPECT_FALSE(AttributeEquals(OneAttribute("yes"), "absent", "yes"));
    EXPECT_FALSE(AttributeEquals(OneAttribute("yes"), "v", nullptr));
}

TEST(AttributeReadersTest, PathsAreJoinedToTheBaseAndNormalised)
{
    struct Case
    {
        char const* value;
        char const* base;
        char const* path;
    };
    // Backslashes become slashes and exactly one separator joins the two parts, whether the base
    // ends in one or the value starts with one. An empty base adds no separator, and ".." inside
    // the path is kept as written.
    Case const cases[] = {
        {"img\\knob.png", "/skins/default", "/skins/default/img/knob.png"},
        {"knob.png", "/skins/default/", "/skins/default/knob.png"},
        {"/knob.png", "/skins", "/skins/knob.png"},
        {"a/../b.png", "/skins", "/skins/a/../b.png"}, // stays inside
        {"knob.png", "", "knob.png"},
        {"", "/skins", "/skins/"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::unique_ptr<char[]> const path = Path(c.value, c.base);
        ASSERT_NE(nullptr, path);
        EXPECT_STREQ(c.path, path.get());
    }
    EXPECT_EQ(nullptr, GetAttributeAsPath(OneAttribute("x"), "absent", "/skins"));
}

TEST(AttributeReadersTest, ConfinedPathsResolveDotsAndStayInTheBaseOrTheOtherAllowedFolder)
{
    struct Case
    {
        char const* value;
        char const* otherFolder;
        char const* path;
        char const* refused;
    };
    // The allowed folder is matched by whole path components: "/data" admits /data/x.png but not
    // /data2/x.png. A null or empty folder adds no second place. Four steps up from the two-level
    // base pass the root, so that refusal reports the joined path unresolved.
    Case const cases[] = {
        {"a/../b.png", nullptr, "/skins/default/b.png", ""},
        {"./img//knob.png", "", "/skins/default/img/knob.png", ""},
        {"../x.png", nullptr, nullptr, "/skins/x.png"},
        {"a/../../x.png", "", nullptr, "/skins/x.png"},
        {"../../data/x.png", "/data/", "/data/x.png", ""},
        {"../../data2/x.png", "/data", nullptr, "/data2/x.png"},
        {"../../../../x.png", "/data", nullptr, "/skins/default/../../../../x.png"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The old text proves that the output is overwritten on success and for an absent
        // attribute too, not just on refusal.
        Vela::Core::CCharString refused("stale");
        std::unique_ptr<char[]> const path(
            GetAttributeAsPath(OneAttribute(c.value), "v", "/skins/default", c.otherFolder, refused));
        // EXPECT_STREQ treats two null pointers as equal, so a refused case passes when both paths
        // are null.
        EXPECT_STREQ(c.path, path.get());
        EXPECT_STREQ(c.refused, refused.GetString());
    }
    Vela::Core::CCharString refused("stale");
    EXPECT_EQ(nullptr, GetAttributeAsPath(OneAttribute("x"), "absent", "/skins", "/data", refused));
    EXPECT_STREQ("", refused.GetString());
}

TEST(AttributeReadersTest, PathsThatClimbAboveTheBaseAreRefused)
{
    // Depth counts at every step: "a/../../secret" goes one down, back to the base, then above it.
    // A leading slash does not restart at the root.
    for (char const* value : {"../secret", "..\\secret", "a/../../secret", "./../x", "/../x", ".."})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(nullptr, Path(value, "/skins/default"));
    }
}
}
}
