/*
 * Checks the text side of a parameter: a viewer that formats the value, and a control that also
 * accepts typed text. A typed text is parsed, limited to the range and written to the parameter,
 * and the shown text is then replaced by the formatted value. Events follow changes of the text
 * and not of the number, so a new value that looks the same stays silent. The last test adds an
 * enumeration builder, which replaces numbers by item names in both directions.
 */
#include "Vela/DataModel/Controls/CParamTextControl.h"
#include "Vela/DataModel/Controls/CParamTextViewer.h"

#include "../Objects/ParamRange.h"
#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Controls;
using namespace Vela::DataModel::Objects;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CEventRecorder;
using Vela::Testing::CEvents;

// A real parameter 0..100 in ms at 20.
class CParamTextControlTest : public testing::Test
{
protected:
    // The control or viewer under test is built later, in the test itself, so it starts from this
    // finished description and value.
    CParamTextControlTest()
    {
        Vela::Testing::SetRange(param, 0.0, 100.0);
        param.GetWritableInfo().SetUnit("ms");
        param.SetValue(20.0);
    }

    CCaptureParam param;
};

TEST_F(CParamTextControlTest, AViewerShowsTheValueWithItsUnitAndAnnouncesOnlyNewTexts)
{
    CParamTextViewer viewer(param);
    EXPECT_STREQ("20.00 ms", viewer.GetValue());
    CEventRecorder recorder;
    recorder.Listen(viewer.GetValueChangedEventProvider(), "text");
    param.SetValue(12.5);
    EXPECT_STREQ("12.50 ms", viewer.GetValue());
    // Formats to the same text.
    param.SetValue(12.501);
    // Two values were written but only one text is new: 12.501 also gives "12.50 ms".
    EXPECT_EQ(CEvents{"text"}, recorder.Take());

    param.GetWritableInfo().SetUnit("s");
    EXPECT_STREQ("12.50 s", viewer.GetValue());
    viewer.GetFormatter().SetTemplate("{value}");
    // Without the unit in the template the number is written as short as possible. The parameter
    // still holds 12.501 here, so the text is rounded.
    EXPECT_STREQ("12.5", viewer.GetValue());
    EXPECT_EQ((CEvents{"text", "text"}), recorder.Take());
}

TEST_F(CParamTextControlTest, TheNumberFormatIsChosenOnceFromTheFirstParameter)
{
    CCaptureParam integer;
    integer.GetWritableInfo().SetType(kParamTypeInteger);
    Vela::Testing::SetRange(integer, 0.0, 10.0);
    integer.SetValue(3.0);
    CParamTextViewer viewer(integer);
    viewer.GetFormatter().SetTemplate("{value}");
    EXPECT_STREQ("3", viewer.GetValue());
    // The template belongs to the viewer's formatter and survives the move, which is why no "ms"
    // appears although the new parameter has that unit.
    viewer.Connect(param);
    EXPECT_STREQ("20", viewer.GetValue());
    // Keeps the first parameter's format while it outlives the other.
    viewer.Connect(integer);
}

TEST_F(CParamTextControlTest, ATypedTextIsParsedLimitedWrittenAndReplacedByTheFormattedValue)
{
    struct Case
    {
        char const* typed;
        double value;
        char const* shown;
        int notifications;
    };
    // Two notifications are the typed entry and then the formatted text that replaces it. "abc"
    // and "nan" write nothing, so the text returns to "20.00 ms", while "500" and "-4" are numbers
    // and are limited to 100 and 0.
    Case const cases[] = {
        {"30", 30.0, "30.00 ms", 2},
        {"abc", 20.0, "20.00 ms", 2},
        {"500", 100.0, "100.00 ms", 2},
        {"-4", 0.0, "0.00 ms", 2},
        {"nan", 20.0, "20.00 ms", 2},
        // The value and text stay as they are: only the entry itself is announced.
        {"20.00 ms", 20.0, "20.00 ms", 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The value goes back to 20 before the control is built, so the rejected texts have a
        // known value to return to and no row depends on the one before.
        param.SetValue(20.0);
        CParamTextControl control(param);
        CEventRecorder recorder;
        recorder.Listen(control.GetValueChangedEventProvider(), "text");
        control.SetValue(c.typed);
        EXPECT_DOUBLE_EQ(c.value, param.GetValue());
        EXPECT_STREQ(c.shown, control.GetValue());
        EXPECT_EQ(c.notifications, static_cast<int>(recorder.Take().size()));
    }
}

TEST_F(CParamTextControlTest, TheControlsGestureAndCaptureAreTheParameters)
{
    CParamTextControl control(param);
    CEventRecorder recorder;
    recorder.ListenToGesture(control, "");
    control.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(control.IsCaptured());
    // The gesture is begun on the control and ended on the parameter. The control must follow,
    // because it reports the parameter's capture and keeps no state of its own.
    param.EndCapture();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ((CEvents{"begin", "end"}), recorder.Take());
    EXPECT_EQ(&param, &control.GetParam());
}

TEST_F(CParamTextControlTest, AnEnumerationBuilderGivesTheTextsItemNamesThatTheControlAccepts)
{
    CCaptureParam waveform;
    waveform.GetWritableInfo().SetType(kParamTypeInteger);
    Vela::Testing::SetRange(waveform, 0.0, 1.0);
    // The builder is given the writable description, so the names it makes reach the control
    // through the parameter and not by a direct link.
    CParamTextEnumValueBuilderString builder(waveform.GetWritableInfo());
    CParamTextControl control(waveform);
    CEventRecorder recorder;
    recorder.Listen(control.GetValueChangedEventProvider(), "text");

    builder.SetValue("Sine;Triangle");
    // A result of 0 from find means that the text begins with the name. What the template puts
    // after it is left open.
    EXPECT_EQ(0u, std::string(control.GetValue()).find("Sine"));
    EXPECT_EQ(CEvents{"text"}, recorder.Take());
    // The names count from the start of the range, so the second name is the value 1.
    control.SetValue("Triangle");
    EXPECT_DOUBLE_EQ(1.0, waveform.GetValue());
    EXPECT_EQ(0u, std::string(control.GetValue()).find("Triangle"));
    recorder.Take();
    // The same list gives the same text, so the control has nothing to announce.
    builder.SetValue("Sine;Triangle");
    EXPECT_EQ(CEvents(), recorder.Take());
}
}
}
