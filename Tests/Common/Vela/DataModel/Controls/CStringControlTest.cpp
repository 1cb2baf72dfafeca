/*
 * Checks how a string viewer and a string control follow the string object they are connected to.
 * Both are built on one string and can be moved to another with Connect, after which reads, writes
 * and value events belong to the new one. An event recorder collects the notifications as names,
 * and each Take empties it, so an expectation covers just the steps since the previous Take.
 */
#include "Vela/DataModel/Controls/CStringControl.h"
#include "Vela/DataModel/Controls/CStringViewer.h"

#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Controls;
using namespace Vela::Testing;
using Vela::DataModel::Objects::CCaptureString;

TEST(CStringControlTest, ReconnectingAnnouncesOnlyADifferentTextAndLeavesTheOldString)
{
    CCaptureString first;
    CCaptureString same;
    CCaptureString other;
    first.SetValue("Chorus");
    same.SetValue("Chorus");
    other.SetValue("Flanger");
    other.GetWritableInfo().SetName("effect");
    CStringViewer viewer(first);
    CEventRecorder recorder;
    recorder.Listen(viewer.GetValueChangedEventProvider(), "value");

    // A different object with an equal text: the comparison is by text, not by identity, so
    // nothing is announced.
    viewer.Connect(same);
    EXPECT_EQ(CEvents(), recorder.Take());
    viewer.Connect(other);
    EXPECT_EQ(CEvents{"value"}, recorder.Take());
    EXPECT_STREQ("Flanger", viewer.GetValue());
    EXPECT_STREQ("effect", viewer.GetInfo().GetName());
    EXPECT_STREQ("effect", viewer.GetObjectInfo().GetName());

    first.SetValue("Delay");
    EXPECT_EQ(CEvents(), recorder.Take());
    other.SetValue("Phaser");
    EXPECT_EQ(CEvents{"value"}, recorder.Take());
}

TEST(CStringControlTest, AViewerKeepsItsOwnCaptureFalseWhileTheStringIsCaptured)
{
    CCaptureString string;
    CStringViewer viewer(string);
    string.BeginCapture();
    EXPECT_FALSE(viewer.IsCaptured());
}

TEST(CStringControlTest, AControlWritesThroughAndRunsItsGestureOnce)
{
    CCaptureString string;
    CCaptureString other;
    string.SetValue("Chorus");
    CStringControl control(string);
    CEventRecorder recorder;
    recorder.Listen(control.GetValueChangedEventProvider(), "value");
    recorder.ListenToGesture(control, "control:");
    recorder.ListenToGesture(string, "string:");

    // The text is already "Chorus" and no gesture is open, so neither call may notify.
    control.SetValue("Chorus");
    control.EndCapture();
    EXPECT_EQ(CEvents(), recorder.Take());
    control.SetValue("Ensemble");
    control.BeginCapture();
    control.BeginCapture();
    control.EndCapture();
    EXPECT_STREQ("Ensemble", string.GetValue());
    // Two begins and one end give a single begin and end pair, and the control reports each before
    // the string does.
    EXPECT_EQ((CEvents{"value", "control:begin", "string:begin", "control:end", "string:end"}), recorder.Take());

    control.Connect(other);
    control.SetValue("Vibrato");
    EXPECT_STREQ("Vibrato", other.GetValue());
    EXPECT_STREQ("Ensemble", string.GetValue());
}
}
}
