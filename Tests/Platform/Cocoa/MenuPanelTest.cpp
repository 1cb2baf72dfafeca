#include "Platform/Cocoa/MenuPanel.h"
#include "MenuTestObjects.h"
#include "Platform/Cocoa/TextWrap.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

// A long title keeps its start and its end around "…" in a menu given a maximum width, within
// the room its row leaves between the check column and the right margin; the short titles, the
// separator and the items' own titles stay whole.
TEST(CMenuLayoutTest, ALongTitleShowsItsStartAndEndAroundAnEllipsisWithinTheMaximumWidth)
{
    GetTestWindowSystem();
    std::string const start = "Start of a preset ";
    std::string const end = " and its end";
    std::string const longTitle = start + std::string(120 - start.size() - end.size(), 'w') + end;
    ASSERT_EQ(120U, longTitle.size());
    Object* const menu = CreateMenu();
    AddItem(menu, "Short", nullptr);
    AddSeparator(menu);
    Object* const longItem = AddItem(menu, longTitle.c_str(), nullptr);

    CMenuLayout const whole(menu);
    EXPECT_EQ(longTitle, whole.GetTitle(2));
    int constexpr kMaximum = 300;
    ASSERT_GT(whole.GetWidth(), kMaximum);

    CMenuLayout const shortened(menu, kMaximum);
    EXPECT_LE(shortened.GetWidth(), kMaximum);
    EXPECT_GT(shortened.GetWidth(), kMaximum - 20);
    EXPECT_EQ("Short", shortened.GetTitle(0));
    EXPECT_EQ("", shortened.GetTitle(1));
    std::string const shown = shortened.GetTitle(2);
    std::size_t const ellipsis = shown.find("\xE2\x80\xA6");
    ASSERT_NE(std::string::npos, ellipsis) << shown;
    EXPECT_EQ(0U, longTitle.find(shown.substr(0, ellipsis))) << shown;
    std::string const tail = shown.substr(ellipsis + 3);
    EXPECT_EQ(longTitle.size() - tail.size(), longTitle.rfind(tail)) << shown;
    // Both sides keep about as much: the end is not cut off the title.
    EXPECT_EQ(end, tail.substr(tail.size() - end.size())) << shown;
    EXPECT_EQ(0U, shown.find(start.substr(0, 5))) << shown;
    CUIFontScope const font;
    // The check column (24) and the right margin (16) around the text.
    EXPECT_LE(MeasureTextWidth(shown, font.Get()), kMaximum - 24 - 16);
    EXPECT_STREQ(longTitle.c_str(), Send<char const*>(Send<Object*>(longItem, Sel("title")), Sel("UTF8String")));
    // Rows keep their places.
    EXPECT_EQ(whole.GetHeight(), shortened.GetHeight());
    EXPECT_EQ(whole.GetRowTop(2), shortened.GetRowTop(2));
    ReleaseObject(menu);
}
}
}
}
