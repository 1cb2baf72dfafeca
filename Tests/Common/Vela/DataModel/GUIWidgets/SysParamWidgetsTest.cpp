/*
 * Tests a native check box and a native pop-up list, each bound to its own parameter, in both
 * directions: a value set on the parameter must show in the control, and a click or choice must
 * write the parameter within one capture. Both work on the position, the value scaled to 0..1 over
 * the parameter's range. The box compares it with one half, while the list spreads its items
 * evenly from 0 to 1. Captures are read after each gesture, which also clears them for the next.
 */
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

#include "CNativeWidgetTest.h"
#include "Platform/Cocoa/Memory/MemoryMenuScript.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The native check box at (10, 10) and the pop-up list at (10, 40) on the host, each on a
// real parameter of its own.
class SysParamWidgetsTest : public CNativeWidgetTest
{
protected:
    void SetUp() override
    {
        CNativeWidgetTest::SetUp();
        m_WindowSystem->GetMenus().Reset();
        SetUpParam(m_BoxParam, Objects::kParamTypeReal, -10.0, 10.0, 0.0, 0.0);
        SetUpParam(m_ListParam, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.5);
        m_Box.SetPosition({10, 10});
        ASSERT_TRUE(m_Box.CreateInWidget(m_Host));
        m_List.SetPosition({10, 40});
        ASSERT_TRUE(m_List.CreateInWidget(m_Host));
        m_BoxCaptures.Take();
        m_ListCaptures.Take();
    }

    void ClickBox() { ClickOn(Main(), {15, 15}); }

    // The user picks the item from the open list.
    void Choose(int index)
    {
        // The choice is set before the click, because the click is what opens the list.
        m_WindowSystem->GetMenus().Choose({index});
        ClickOn(Main(), {40, 50});
    }

    void AddItems(int count)
    {
        for (int item = 0; item < count; ++item)
            m_List.AddItem(std::to_string(item).c_str());
    }

    Objects::CCaptureParam m_BoxParam;
    Objects::CCaptureParam m_ListParam;
    CCaptureCounter m_BoxCaptures{m_BoxParam};
    CCaptureCounter m_ListCaptures{m_ListParam};
    CGUISysParamCheckBox m_Box{m_BoxParam};
    CGUISysParamDropDownList m_List{m_ListParam};
};

TEST_F(SysParamWidgetsTest, TheBoxIsCheckedExactlyWhileThePositionIsAboveOneHalf)
{
    EXPECT_EQ(C2DSize(18, 18), m_Box.GetSize());
    struct Case
    {
        double value;
        bool checked;
    };
    // Position 0.5 is the value 0 of -10..10.
    Case const cases[] = {{10.0, true}, {0.0, false}, {0.001, true}, {-0.001, false}, {-10.0, false}};
    // The limit itself counts as unchecked: 0.001 is position 10.001 / 20 = 0.50005 and checks the
    // box, while 0 is exactly 0.5 and does not.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        m_BoxParam.SetValue(c.value);
        EXPECT_EQ(c.checked, m_Box.IsChecked());
        // A box made now shows the same.
        CGUISysParamCheckBox box(m_BoxParam);
        ASSERT_TRUE(box.CreateInWidget(m_Host));
        EXPECT_EQ(c.checked, box.IsChecked());
    }
}

TEST_F(SysParamWidgetsTest, AClickWritesTheValueAtPositionOneOrZeroInOneGesture)
{
    ASSERT_FALSE(m_Box.IsChecked());
    ClickBox();
    EXPECT_TRUE(m_Box.IsChecked());
    EXPECT_DOUBLE_EQ(10.0, m_BoxParam.GetValue());
    EXPECT_EQ("1/1", m_BoxCaptures.Take());
    EXPECT_FALSE(m_Box.GetCapture().IsCaptured());
    ClickBox();
    EXPECT_FALSE(m_Box.IsChecked());
    EXPECT_DOUBLE_EQ(-10.0, m_BoxParam.GetValue());
    EXPECT_EQ("1/1", m_BoxCaptures.Take());

    // A disabled control writes nothing; the box shows the parameter again when invalidated.
    m_Box.GetControl().SetEnabled(false);
    ClickBox();
    EXPECT_DOUBLE_EQ(-10.0, m_BoxParam.GetValue());
    // The click still opens and closes a capture and toggles the native box; just the write is
    // left out. So the box stays checked at the value -10 until Invalidate() reads the parameter
    // back.
    EXPECT_EQ("1/1", m_BoxCaptures.Take());
    EXPECT_TRUE(m_Box.IsChecked());
    m_Box.Invalidate();
    EXPECT_FALSE(m_Box.IsChecked());
}

TEST_F(SysParamWidgetsTest, TheListShowsTheNearestItemOnceInvalidatedAndAChoiceWritesItsPosition)
{
    EXPECT_EQ(C2DSize(80, 25), m_List.GetSize());
    AddItems(13);
    // Adding items leaves the selection alone until the list is invalidated.
    EXPECT_EQ(0, m_List.GetSelectedIndex());
    m_List.Invalidate();
    // Item i of n stands for position i / (n - 1), so with 13 items 0.5 * 12 gives item 6, and
    // choosing item 3 below writes 3 / 12 = 0.25.
    EXPECT_EQ(6, m_List.GetSelectedIndex());
    struct Case
    {
        int item;
        double position;
    };
    for (Case const& c : {Case{12, 1.0}, Case{0, 0.0}, Case{3, 0.25}})
    {
        SCOPED_TRACE(c.item);
        Choose(c.item);
        EXPECT_DOUBLE_EQ(c.position, m_ListParam.GetValue());
        EXPECT_EQ(c.item, m_List.GetSelectedIndex());
        EXPECT_EQ("1/1", m_ListCaptures.Take());
        EXPECT_FALSE(m_List.GetCapture().IsCaptured());
    }
    // Halves go to the higher item.
    m_ListParam.SetValue(0.5 / 12.0);
    // No Invalidate() is needed here: unlike added items, a new value moves the selection at once.
    EXPECT_EQ(1, m_List.GetSelectedIndex());
}

TEST_F(SysParamWidgetsTest, TheOnlyItemOfAListStandsForPositionZeroAndAnEmptyListWritesNothing)
{
    // With one item n - 1 is 0, so the usual division cannot give a position; the item has to
    // yield 0. Starting from 0.5, the 0 below also proves that the choice was written.
    AddItems(1);
    m_List.Invalidate();
    EXPECT_EQ(0, m_List.GetSelectedIndex());
    Choose(0);
    EXPECT_DOUBLE_EQ(0.0, m_ListParam.GetValue());
    EXPECT_EQ("1/1", m_ListCaptures.Take());

    m_ListParam.SetValue(0.5);
    CGUISysParamDropDownList empty(m_ListParam);
    ASSERT_TRUE(empty.CreateInWidget(m_Host));
    empty.Invalidate();
    EXPECT_EQ(-1, empty.GetSelectedIndex());
    m_ListCaptures.Take();
    // Called directly, since an empty list offers no item to pick. The capture still begins and
    // ends, but the value keeps its 0.5.
    empty.OnItemSelected(0);
    EXPECT_DOUBLE_EQ(0.5, m_ListParam.GetValue());
    EXPECT_EQ("1/1", m_ListCaptures.Take());
}
}
}
}
