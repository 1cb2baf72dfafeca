/*
 * Checks how the skin elements handler turns font and colour attributes into a text style on its
 * stack. The fixture gives the handler a base font bound to a recording font manager; a test
 * pushes an element's attributes, then reads the top style back through the font and text colour
 * getters. Reading also resolves the font, so the manager's record shows which description reached
 * it. One test goes through the attribute forms singly and pops after each, the other stacks
 * elements to follow inheritance.
 */
#include "ElementAttributes.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/CFontManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine::Testing;
using namespace Vela::Graphics;
using Vela::AppEngine::CSkinUIElementsHandler;

// A font manager that makes no native font and records the description of every font
// resolved through it.
class CRecordingFontManager : public Vela::Graphics::CFontManager
{
public:
    Platform::ObjC::Object* AcquireFont(IFontDescription const& description) override
    {
        // Builds a description of its own from the one passed in, so a test can still read it
        // after the pushed font has been popped.
        acquired.emplace_back(description);
        return nullptr;
    }

    std::vector<CFontDescription> acquired;
};

// What a pushed style holds; the base style is a 12 × 6 "Base" font in black.
struct CStyle
{
    // The order of the fields matters: the case table fills them by position, so {12, 6, 700} sets
    // height, width and weight and leaves the rest at these defaults.
    int height = 12;
    int width = 6;
    // SetUp gives the base font just a name, a height and a width. This value and the ones below
    // are what an untouched description and handler state are expected to report.
    int weight = 400;
    int quality = 1;
    bool underline = false;
    bool italic = false;
    float angle = 0.0f;
    std::string face = "Base";
    std::uint32_t color = 0x000000;
};

class TextStyleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
        CFontDescription description;
        description.SetName("Base");
        description.SetHeight(12);
        description.SetWidth(6);
        CSkinUIElementsHandler::CHandlerState state;
        // Binds the base font to the recording manager; fonts derived from it by the handler are
        // expected to resolve there too.
        state.font = Vela::Graphics::CSharedFont(fonts, description);
        handler.SetState(state);
    }

    // The top style, resolved as a widget would resolve its font.
    CStyle Top() const
    {
        Vela::Graphics::CSharedFont const& font = handler.GetFont();
        // The result is dropped: the call is made so that the manager's AcquireFont runs and
        // records the description.
        font.GetNativeFont();
        CStyle style;
        style.height = font.GetHeight();
        style.width = font.GetWidth();
        style.weight = font.GetWeight();
        style.quality = font.GetQuality();
        style.underline = font.IsUnderline();
        style.italic = font.IsItalic();
        style.angle = font.GetAngle();
        style.face = font.GetName();
        style.color = handler.GetTextColor();
        return style;
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // Declared before the handler, whose state holds a font bound to this manager, so the manager
    // is destroyed after it. The log, parser and data likewise precede the handler built from
    // them.
    CRecordingFontManager fonts;
    Vela::CoreUtilities::CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser{&log};
    Vela::AppEngine::CGUISkinData data{nullptr, nullptr, &log};
    CSkinUIElementsHandler handler{&log, parser, data, Vela::GUI::CResourcesManager::GetInstance(), nullptr};
};

void ExpectStyle(CStyle const& expected, CStyle const& actual)
{
    // Non-fatal checks, so one run reports each field that differs.
    EXPECT_EQ(expected.height, actual.height);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.weight, actual.weight);
    EXPECT_EQ(expected.quality, actual.quality);
    EXPECT_EQ(expected.underline, actual.underline);
    EXPECT_EQ(expected.italic, actual.italic);
    // Exact comparison works here because the angles used, 0 and 45.5, have exact float values.
    EXPECT_EQ(expected.angle, actual.angle);
    EXPECT_EQ(expected.face, actual.face);
    EXPECT_EQ(expected.color, actual.color);
}

TEST_F(TextStyleTest, AnElementsFontAndColourAttributesChangeACopyOfTheInheritedStyle)
{
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        CStyle style;
    };
    // A percentage font_size scales both dimensions (12 by 6 at 150% gives 18 by 9); a plain or
    // signed one sets the width to 0. font_height leaves the width alone, and +50% adds half of 12
    // to give 18. Unreadable values keep the inherited style. In the huge scaled size, 12 ×
    // 2000000000 passes 32 bits before the division by 100 brings it to 240000000. Colours are
    // stored with red in the low byte, so #102030 reads as 0x302010.
    Case const cases[] = {
        {"no attributes", {}, {}},
        {"plain size: the width follows", {{"font_size", "12"}}, {12, 0}},
        {"scaled size", {{"font_size", "150%"}}, {18, 9}},
        {"larger size", {{"font_size", "+2"}}, {14, 0}},
        {"smaller size, not below 0", {{"font_size", "-20"}}, {0, 0}},
        {"unreadable size", {{"font_size", "large"}}, {}},
        {"scaled height", {{"font_height", "50%"}}, {6, 6}},
        {"scaled then added height", {{"font_height", "+50%"}}, {18, 6}},
        {"height below 0 is kept", {{"font_height", "-20"}}, {-8, 6}},
        {"width after size", {{"font_size", "20"}, {"font_width", "8"}}, {20, 8}},
        // Computed in 64 bits, then saturated.
        {"huge added height", {{"font_height", "+2147483647"}}, {INT_MAX, 6}},
        {"huge scaled size", {{"font_size", "2000000000%"}}, {240000000, 120000000}},
        {"bold", {{"font_weight", "bold"}}, {12, 6, 700}},
        {"weight word with a capital", {{"font_weight", "Bold"}}, {}},
        {"quality", {{"font_quality", "no_anti_alias"}}, {12, 6, 400, 3}},
        {"unknown quality", {{"font_quality", "smooth"}}, {}},
        {"decoration and style",
         {{"text_decoration", "underline"}, {"font_style", "italic"}},
         {12, 6, 400, 1, true, true}},
        {"escapement", {{"font_escapement", "45.5"}}, {12, 6, 400, 1, false, false, 45.5f}},
        {"unreadable escapement", {{"font_escapement", "up"}}, {}},
        {"face", {{"font_face", "Serif"}}, {12, 6, 400, 1, false, false, 0.0f, "Serif"}},
        {"colour", {{"text_color", "#102030"}}, {12, 6, 400, 1, false, false, 0.0f, "Base", 0x302010}},
        {"colour without its sign", {{"text_color", "102030"}}, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops what the previous round recorded, including the base font resolved after its pop;
        // the count of one below relies on it.
        fonts.acquired.clear();
        handler.PushTextStyle(Element(c.attributes));
        ExpectStyle(c.style, Top());
        // The pushed font is resolved through the inherited font's manager.
        ASSERT_EQ(1u, fonts.acquired.size());
        EXPECT_EQ(c.style.height, fonts.acquired[0].GetHeight());
        // With the element popped the base style must be back unchanged, which shows that the push
        // altered a copy.
        handler.PopElement();
        ExpectStyle(CStyle(), Top());
    }
}

TEST_F(TextStyleTest, NestedElementsInheritTheEnclosingStyle)
{
    handler.PushTextStyle(Element({{"font_weight", "bold"}, {"font_size", "20"}, {"text_color", "#0000ff"}}));
    handler.PushTextStyle(Element({{"font_height", "+2"}}));
    CStyle inner;
    inner.height = 22;
    // The outer font_size reset the width to 0, and the inner font_height of +2 raises 20 to 22
    // without touching it.
    inner.width = 0;
    inner.weight = 700;
    inner.color = 0xff0000;
    ExpectStyle(inner, Top());

    // Pushed on top of the two others, so the height of 22 and the colour still come from the
    // enclosing elements.
    handler.PushTextStyle(Element({{"font_weight", "normal"}}));
    inner.weight = 400;
    ExpectStyle(inner, Top());
}
}
}
