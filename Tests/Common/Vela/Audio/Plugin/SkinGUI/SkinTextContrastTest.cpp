// Every text of the chorus products' factory and about skins, as the build writes them into
// their data folders, reads against its background: a contrast ratio of at least 4.5 to 1 (the
// WCAG's bound for normal text), computed from the colours the skins give.
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
// An element's colour attribute as "#RRGGBB", or "" when it has none.
std::string ColourAttribute(std::string const& tag, std::string const& name)
{
    std::string const key = " " + name + "=\"";
    std::size_t const start = tag.find(key);
    return start == std::string::npos ? std::string() : tag.substr(start + key.size(), 7);
}

// The relative luminance of an sRGB colour "#RRGGBB".
double Luminance(std::string const& colour)
{
    double const weights[] = {0.2126, 0.7152, 0.0722};
    double luminance = 0.0;
    for (int channel = 0; channel < 3; ++channel)
    {
        double const value = std::stoi(colour.substr(1 + 2 * channel, 2), nullptr, 16) / 255.0;
        double const linear = value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        luminance += weights[channel] * linear;
    }
    return luminance;
}

double ContrastRatio(std::string const& first, std::string const& second)
{
    double const a = Luminance(first);
    double const b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A text element of a skin with the colours it is drawn in: its own text colour or the
// nearest enclosing element's, over the nearest background colour.
struct CShownText
{
    std::string tag;
    std::string textColour;
    std::string backgroundColour;
};

// The skin's TEXT and PARAM_TEXT elements with their colours: the skins are plain XML whose
// elements carry their attributes in double quotes, so a walk over the tags is enough.
std::vector<CShownText> FindTexts(std::string const& skin)
{
    struct COpen
    {
        std::string name;
        std::string textColour;
        std::string backgroundColour;
    };
    std::vector<COpen> open;
    std::vector<CShownText> texts;
    for (std::size_t start = skin.find('<'); start != std::string::npos; start = skin.find('<', start + 1))
    {
        if (skin.compare(start, 4, "<!--") == 0)
        {
            start = skin.find("-->", start);
            continue;
        }
        std::size_t const end = skin.find('>', start);
        std::string tag = skin.substr(start, end - start + 1);
        for (char& character : tag)
            character = character == '\n' ? ' ' : character;
        if (tag[1] == '?')
            continue;
        if (tag[1] == '/')
        {
            open.pop_back();
            continue;
        }
        std::string const name = tag.substr(1, tag.find_first_of(" />", 1) - 1);
        COpen element{name, ColourAttribute(tag, "text_color"), ColourAttribute(tag, "background_color")};
        for (auto it = open.rbegin(); it != open.rend(); ++it)
        {
            if (element.textColour.empty())
                element.textColour = it->textColour;
            if (element.backgroundColour.empty())
                element.backgroundColour = it->backgroundColour;
        }
        if (name == "TEXT" || name == "PARAM_TEXT")
            texts.push_back({tag, element.textColour, element.backgroundColour});
        if (tag[tag.size() - 2] != '/')
            open.push_back(element);
    }
    return texts;
}

TEST(SkinTextContrastTest, EveryTextOfTheFactoryAndAboutSkinsHasAContrastOfAtLeastFourAndAHalfToOne)
{
    char const* const skins[] = {
        VELA_CHORUS_STEREO_DATA "/Skins/default.xml",
        VELA_CHORUS_STEREO_DATA "/About/about.xml",
        VELA_CHORUS_MONO_DATA "/Skins/default.xml",
        VELA_CHORUS_MONO_DATA "/About/about.xml",
    };
    for (char const* const path : skins)
    {
        SCOPED_TRACE(path);
        std::vector<CShownText> const texts = FindTexts(Vela::Testing::ReadFileText(path));
        // The product's name, version, comment and rights; the factory skin's name, Bypass label
        // and each knob's name and value.
        EXPECT_GE(texts.size(), 4u);
        for (CShownText const& text : texts)
        {
            SCOPED_TRACE(text.tag);
            ASSERT_EQ(7u, text.textColour.size());
            ASSERT_EQ(7u, text.backgroundColour.size());
            EXPECT_GE(ContrastRatio(text.textColour, text.backgroundColour), 4.5);
        }
    }
}

TEST(SkinTextContrastTest, TheContrastRatioMatchesTheWCAGsKnownPairs)
{
    struct Case
    {
        char const* first;
        char const* second;
        double ratio;
    };
    // Black on white is the largest ratio; #777777 on white just misses 4.5.
    Case const cases[] = {{"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#FFFFFF", 1.0}, {"#777777", "#FFFFFF", 4.48}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.first) + " on " + c.second);
        EXPECT_NEAR(c.ratio, ContrastRatio(c.first, c.second), 0.01);
    }
}
}
}
