/*
 * Checks that an action control reports the enabled state of the one action it is connected to and
 * passes on a widget's gesture without repeats. The tests attach a CEventRecorder to the control's
 * providers, act on the control or its actions, and compare the names in the order heard. Take
 * also empties the recorder, so a comparison covers only what happened since the previous Take.
 */
#include "Vela/DataModel/Controls/CActionControl.h"

#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;
using Vela::DataModel::Controls::CActionControl;
using Vela::DataModel::Objects::CAction;

TEST(CActionControlTest, ConnectAnnouncesTheActionThenAChangedEnabledState)
{
    struct Case
    {
        char const* what;
        bool fromEnabled;
        bool toEnabled;
        CEvents events;
    };
    Case const cases[] = {
        {"enabled to disabled", true, false, {"action", "enable"}},
        {"enabled to enabled", true, true, {"action"}},
        {"disabled to enabled", false, true, {"action", "enable"}},
        {"disabled to disabled", false, false, {"action"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAction from(nullptr, false);
        CAction to(nullptr, false);
        from.SetEnabled(c.fromEnabled);
        to.SetEnabled(c.toEnabled);
        // The enabled states are set before the control and recorder exist, so only what Connect
        // announces is recorded. Going from enabled to enabled gives "action" alone, because the
        // control's own state did not change.
        CActionControl control(from);
        CEventRecorder recorder;
        recorder.Listen(control.GetActionChangedEventProvider(), "action");
        recorder.Listen(control.GetEnableChangedEventProvider(), "enable");
        control.Connect(to);
        EXPECT_EQ(c.events, recorder.Take());
        EXPECT_EQ(&to, &control.GetAction());
        EXPECT_EQ(c.toEnabled, control.IsEnabled());
    }
}

TEST(CActionControlTest, FollowsTheEnabledStateOfTheConnectedActionOnly)
{
    CAction first(nullptr, false);
    CAction second(nullptr, false);
    CActionControl control(first);
    CEventRecorder recorder;
    recorder.Listen(control.GetEnableChangedEventProvider(), "enable");
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ((CEvents{"enable", "enable"}), recorder.Take());

    control.Connect(second);
    // Drops what Connect announced, so that the next comparison shows only whether the first
    // action is still heard.
    recorder.Take();
    first.SetEnabled(false);
    EXPECT_EQ(CEvents(), recorder.Take());
    second.SetEnabled(false);
    EXPECT_EQ(CEvents{"enable"}, recorder.Take());
    EXPECT_FALSE(control.IsEnabled());
}

TEST(CActionControlTest, CarriesTheWidgetsGestureOnce)
{
    CAction action(nullptr, false);
    CActionControl control(action);
    CEventRecorder recorder;
    recorder.ListenToGesture(control, "");
    control.BeginCapture();
    // Gestures do not nest: the second begin is ignored, the first end closes the gesture, and the
    // second end finds nothing open.
    control.BeginCapture();
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ((CEvents{"begin", "end"}), recorder.Take());
}
}
}
