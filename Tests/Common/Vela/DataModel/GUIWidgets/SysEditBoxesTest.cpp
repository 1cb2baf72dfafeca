#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringEditBox.h"

#include "CNativeWidgetTest.h"
#include "Vela/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::SpecialKey;

// A parameter edit box at (10, 10) on a real parameter from 0 to 10 at 5, and a string edit
// box at (10, 50) on a string; the test gives one of them the keys.
class SysEditBoxesTest : public CNativeWidgetTest
{
protected:
    void SetUp() override
    {
        CNativeWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 10.0, 0.0, 5.0);
        m_String.SetValue("chorus");
        for (auto [box, top] : {std::pair<GUI::Widgets::CTextEditBoxBase*, int>{&m_ParamBox, 10}, {&m_StringBox, 50}})
        {
            box->SetPosition({10, top});
            box->SetSize({120, 23});
            ASSERT_TRUE(box->CreateInWidget(m_Host));
        }
        m_Writes.Take();
        m_Captures.Take();
    }

    // The box takes the keys anew, its whole text selected.
    void Focus(GUI::Widgets::CTextEditBoxBase& box) const
    {
        SendTo<Platform::ObjC::Bool>(m_Window.Get(), "makeFirstResponder:", m_Host.GetNativeView());
        SendTo<Platform::ObjC::Bool>(m_Window.Get(), "makeFirstResponder:", box.GetNativeView());
    }

    // What the parameter's formatter writes for the value.
    std::string Formatted(double value)
    {
        char* written = nullptr;
        m_ParamBox.GetFormatter().ValueToText(value, written);
        Core::CCharString text;
        text.Attach(written);
        return text.GetString();
    }

    Objects::CCaptureParam m_Param;
    // Every write, changed or not.
    CEventCounter m_Writes{m_Param.GetValueSetEventProvider()};
    CCaptureCounter m_Captures{m_Param};
    Objects::CCaptureString m_String;
    CGUISysParamTextEditBox m_ParamBox{m_Param};
    CGUISysStringEditBox m_StringBox{m_String};
};

TEST_F(SysEditBoxesTest, TypedTextIsParsedWhenEditingEndsLimitedToTheRangeOrReplacedByTheValue)
{
    EXPECT_EQ(C2DSize(75, 23), CGUISysParamTextEditBox(m_Param).GetSize());
    EXPECT_EQ(Formatted(5.0), FieldText(m_ParamBox));
    struct Case
    {
        char const* typed;
        double value;
        int writes;
    };
    Case const cases[] = {
        {"abc", 5.0, 0}, // not a number: the value stays and shows again
        {"12", 10.0, 1}, // above the range
        {"-3", 0.0, 1},  // below it
        {"2.5", 2.5, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Focus(m_ParamBox);
        Type(Main(), c.typed);
        // Nothing is written while the user types.
        EXPECT_EQ(0, m_Writes.Take());
        EXPECT_EQ(c.typed, FieldText(m_ParamBox));
        Press(Main(), SpecialKey::Return);
        EXPECT_DOUBLE_EQ(c.value, m_Param.GetValue());
        EXPECT_EQ(c.writes, m_Writes.Take());
        EXPECT_EQ(Formatted(c.value), FieldText(m_ParamBox));
        EXPECT_EQ("1/1", m_Captures.Take());
        EXPECT_FALSE(m_ParamBox.GetCapture().IsCaptured());
    }
}

TEST_F(SysEditBoxesTest, WithNotifyOnChangeEachKeystrokeWritesAndTheFieldIsRewrittenToTheFormattedValue)
{
    m_ParamBox.SetNotifyOnChange(true);
    Focus(m_ParamBox);
    // "1" reads back as the formatted text, which the field takes, its caret at the end; the
    // point and the digit then follow that text, which no longer reads whole: nothing is
    // written and the field shows the formatted value again.
    struct Case
    {
        char const* key;
        int writes;
    };
    for (Case const& c : {Case{"1", 1}, Case{".", 0}, Case{"5", 0}})
    {
        SCOPED_TRACE(c.key);
        Type(Main(), c.key);
        EXPECT_EQ(c.writes, m_Writes.Take());
        EXPECT_DOUBLE_EQ(1.0, m_Param.GetValue());
        EXPECT_EQ(Formatted(1.0), FieldText(m_ParamBox));
    }
    Press(Main(), SpecialKey::Return);
    EXPECT_EQ(1, m_Writes.Take());
    EXPECT_EQ("1/1", m_Captures.Take());
}

TEST_F(SysEditBoxesTest, TheStringBoxWritesEveryKeystrokeInOneGesture)
{
    CCaptureCounter captures(m_String);
    EXPECT_EQ("chorus", FieldText(m_StringBox));
    Focus(m_StringBox);
    std::vector<std::string> texts;
    for (char const* const key : {"a", "b"})
    {
        Type(Main(), key);
        texts.emplace_back(m_String.GetValue());
    }
    EXPECT_EQ((std::vector<std::string>{"a", "ab"}), texts);
    Press(Main(), SpecialKey::Return);
    EXPECT_EQ("ab", std::string(m_String.GetValue()));
    EXPECT_EQ("1/1", captures.Take());
    // The field follows the string, whoever writes it.
    m_String.SetValue("flanger");
    EXPECT_EQ("flanger", FieldText(m_StringBox));
}
}
}
}
