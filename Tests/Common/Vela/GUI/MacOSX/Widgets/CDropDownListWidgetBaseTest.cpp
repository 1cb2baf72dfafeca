/*
 * Checks the drop-down list widget, whose user choices are simulated by scripting the in-memory
 * window system's menus and then clicking the list. The handler logs its calls, and its first
 * entry includes the index the list reports at that time, which reveals whether the new selection
 * was already in place. Items need a view, so tests create the widget before filling it. Selection
 * in code, dismissed menus and the lifetime of fonts are covered as well.
 */
#include "Vela/GUI/MacOSX/Widgets/CDropDownListWidgetBase.h"

#include "Platform/Cocoa/Memory/MemoryMenuScript.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/Widgets/CDropDownList.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontDescription.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Log = std::vector<std::string>;
using Vela::GUI::Widgets::CDropDownList;

// A list whose handler writes "begin <selected index>", "select <index>" and "end".
class CTestDropDownList : public Vela::GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CTestDropDownList(Log& log)
        : m_Handler(*this, log)
    {
    }

    IDropDownListEventsHandler* GetEventsHandler() override { return &m_Handler; }

private:
    class CHandler : public IDropDownListEventsHandler
    {
    public:
        CHandler(CDropDownListWidgetBase& list, Log& log)
            : m_List(list)
            , m_Log(log)
        {
        }
        // Asks the list instead of being told the index, so the entry records what the list shows
        // as the selection begins.
        void OnBeginSelection() override { m_Log.push_back("begin " + std::to_string(m_List.GetSelectedIndex())); }
        void OnSelection(int index) override { m_Log.push_back("select " + std::to_string(index)); }
        void OnEndSelection() override { m_Log.push_back("end"); }

    private:
        CDropDownListWidgetBase& m_List;
        Log& m_Log;
    };

    CHandler m_Handler;
};

std::unique_ptr<Vela::Graphics::CFont> MakeFont(int height)
{
    Vela::Graphics::CFontDescription description;
    description.SetName("DejaVu Sans");
    description.SetHeight(height);
    return std::make_unique<Vela::Graphics::CFont>(description);
}

double ReadPointSize(Object* font)
{
    // Fonts are compared by size because the list holds its own copy, so pointers need not match.
    return SendTo<double>(font, "pointSize");
}

// A list of 120 by 25 at (10, 20) in the parent widget.
class CDropDownListWidgetBaseTest : public CWidgetsTest
{
protected:
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_List.SetPosition({10, 20});
        m_List.SetSize({120, 25});
        // Clears the menu script so that a test starts without a leftover choice.
        m_WindowSystem->GetMenus().Reset();
    }

    // May be called repeatedly on the same list: creating it again starts from an empty view, so
    // indices count from 0 each time. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void Fill(std::vector<char const*> const& titles)
    {
        ASSERT_TRUE(m_List.CreateInWidget(m_Parent));
        for (std::size_t index = 0; index < titles.size(); ++index)
            EXPECT_EQ(static_cast<int>(index), m_List.AddItem(titles[index]));
        EXPECT_EQ(static_cast<int>(titles.size()), m_List.GetItemsCount());
    }

    // The user opens the list with a click and picks the item.
    void Pick(int index)
    {
        // The choice must be queued before the click, since the click opens the menu and consumes
        // it.
        m_WindowSystem->GetMenus().Choose({index});
        Click(50, 32);
    }

    Log m_Log;
    CTestDropDownList m_List{m_Log};
};

TEST_F(CDropDownListWidgetBaseTest, ANewListIsAnEightyByTwentyFivePopUpOfItsPrefixedClassThatTakesItemsOnlyWithAView)
{
    CDropDownList list;
    EXPECT_EQ(Vela::Core::C2DSize(80, 25), list.GetSize());
    // The returned 0 does not mean that the item was stored: the count stays 0, and the item is
    // still absent once the view exists.
    EXPECT_EQ(0, list.AddItem("Sine"));
    EXPECT_EQ(0, list.GetItemsCount());
    EXPECT_EQ(-1, list.GetSelectedIndex());
    EXPECT_EQ(13, list.SetListHeight(13, 40));
    ASSERT_TRUE(list.CreateInWidget(m_Parent));
    EXPECT_TRUE(list.AcceptsFocus());
    Object* const view = list.GetNativeView();
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("CDropDownListWidgetBase_NSPopUpButton"));
    EXPECT_EQ(std::string(expected.GetString()),
              OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(view)));
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(view, "pullsDown"));
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(view, "autoenablesItems"));
    EXPECT_EQ(0, list.GetItemsCount());
    EXPECT_EQ(-1, list.GetSelectedIndex());
}

TEST_F(CDropDownListWidgetBaseTest, APickedItemIsShownBeforeTheHandlerHearsBeginSelectionAndEnd)
{
    struct Case
    {
        char const* name;
        std::vector<char const*> titles;
        int pick;
    };
    // NSPopUpButton's own addItemWithTitle: removes an existing item of the same title, which
    // would leave "Sine" and "Square" only. Here "Square" must stay at index 2 and the second
    // "Sine" must be selectable at index 1, so both repeats have to survive and be told apart by
    // position.
    Case const cases[] = {
        {"three titles, the second", {"Sine", "Triangle", "Square"}, 1},
        {"a repeated title, the item after it", {"Sine", "Sine", "Square"}, 2},
        {"a repeated title, the repeat", {"Sine", "Sine", "Square"}, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.clear();
        Fill(c.titles);
        // The first item added becomes the selection without any pick.
        EXPECT_EQ(0, m_List.GetSelectedIndex());
        Pick(c.pick);
        std::string const index = std::to_string(c.pick);
        EXPECT_EQ((Log{"begin " + index, "select " + index, "end"}), m_Log);
        EXPECT_EQ(c.pick, m_List.GetSelectedIndex());
    }
}

TEST_F(CDropDownListWidgetBaseTest, SelectItemShowsTheItemWithoutAHandlerCall)
{
    Fill({"Sine", "Triangle", "Square"});
    m_List.SelectItem(2);
    EXPECT_EQ(2, m_List.GetSelectedIndex());
    // With three items the last index is 2, so 3 is out of range and leaves the selection alone.
    m_List.SelectItem(3);
    EXPECT_EQ(2, m_List.GetSelectedIndex());
    EXPECT_TRUE(m_Log.empty());
    // A dismissed list changes nothing either.
    m_WindowSystem->GetMenus().Dismiss();
    // The menu opens and closes without a choice, and the handler hears nothing, not even a begin
    // or an end.
    Click(50, 32);
    EXPECT_EQ(2, m_List.GetSelectedIndex());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CDropDownListWidgetBaseTest, TheListKeepsItsOwnCopyOfTheFontForItsViewNowAndLater)
{
    double early = 0.0;
    {
        // The font dies at the end of this block, before the view is made. The view can show its
        // size later only if the list kept a copy.
        std::unique_ptr<Vela::Graphics::CFont> const font = MakeFont(20);
        early = ReadPointSize(font->GetNativeFont());
        m_List.SetFont(font.get());
    }
    ASSERT_TRUE(m_List.CreateInWidget(m_Parent));
    Object* const view = m_List.GetNativeView();
    EXPECT_EQ(early, ReadPointSize(SendTo<Object*>(view, "font")));
    std::unique_ptr<Vela::Graphics::CFont> const later = MakeFont(9);
    // With a view in place the new font reaches it at once, without creating the widget again.
    m_List.SetFont(later.get());
    EXPECT_NE(early, ReadPointSize(SendTo<Object*>(view, "font")));
    EXPECT_EQ(ReadPointSize(later->GetNativeFont()), ReadPointSize(SendTo<Object*>(view, "font")));
    // Null takes the font off the view; it does not bring back an earlier one.
    m_List.SetFont(nullptr);
    EXPECT_EQ(nullptr, SendTo<Object*>(view, "font"));
}
}
}
}
