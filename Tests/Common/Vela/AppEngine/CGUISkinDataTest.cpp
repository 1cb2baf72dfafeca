/*
 * Checks how a skin's data merges the capture gestures of several sources into one, and in which
 * order it lets go of what a built skin registered. Gestures are counted: the first begin and the
 * last end are announced, and the count is shared by the hooked sources and by direct calls on the
 * data. The second fixture registers recording objects that write to a journal, so that clearing
 * and releasing can be compared step by step. Clearing takes the skin apart, while releasing
 * clears and then deletes.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "SkinModelFakes.h"
#include "SkinUIFakes.h"
#include "Support/NotificationCounter.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Core/CCapture.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine::Testing;
using Vela::AppEngine::CGUISkinData;
using Vela::Testing::CNotificationCounter;

class CGUISkinDataTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // Sources outlive the skin data, as a skin's controls outlive its Release.
    Vela::Core::CCapture knob;
    // Members are destroyed in reverse order: the two counters first, then the data they listen
    // to, then the sources. Moving the sources below the data would turn that order round.
    Vela::Core::CCapture slider;
    CGUISkinData data{nullptr, nullptr, nullptr};
    CNotificationCounter begins{data.GetBeginCaptureEventProvider()};
    CNotificationCounter ends{data.GetEndCaptureEventProvider()};
};

TEST_F(CGUISkinDataTest, OverlappingGesturesOfTwoSourcesAreOneGestureOfTheSkin)
{
    data.AddCaptureSource(knob);
    data.AddCaptureSource(slider);

    // The count runs 1, 2, 1, 0 through the four calls, so the begin is announced at the first
    // step and the end at the last.
    knob.BeginCapture();
    slider.BeginCapture();
    EXPECT_EQ(1, begins.GetCount());
    knob.EndCapture();
    EXPECT_TRUE(data.IsCaptured());
    EXPECT_EQ(0, ends.GetCount());
    slider.EndCapture();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(1, ends.GetCount());
    EXPECT_EQ(1, begins.GetCount());
}

TEST_F(CGUISkinDataTest, EndCaptureWithoutAGestureChangesNothing)
{
    data.EndCapture();
    EXPECT_EQ(0, ends.GetCount());
    EXPECT_FALSE(data.IsCaptured());

    // The count did not go below zero: one begin is a whole gesture again.
    data.BeginCapture();
    EXPECT_EQ(1, begins.GetCount());
    data.EndCapture();
    EXPECT_EQ(1, ends.GetCount());
}

TEST_F(CGUISkinDataTest, ASourceRemovedDuringItsGestureKeepsTheSkinCapturedUntilRelease)
{
    data.AddCaptureSource(knob);
    knob.BeginCapture();
    // Removal unhooks the source but does not take back the begin already counted. The count stays
    // at 1, and the end that follows is no longer heard.
    data.RemoveCaptureSource(knob);
    knob.EndCapture();
    EXPECT_TRUE(data.IsCaptured());
    EXPECT_EQ(0, ends.GetCount());

    // Release drops the gesture silently; the next one is announced again.
    data.Release();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(0, ends.GetCount());
    // The source was removed above, so its begin is not heard and the total stays at one. The
    // direct begin on the data then goes from 0 to 1 and is announced.
    knob.BeginCapture();
    EXPECT_EQ(1, begins.GetCount());
    data.BeginCapture();
    EXPECT_EQ(2, begins.GetCount());
}

TEST_F(CGUISkinDataTest, ReleaseUnhooksTheSourcesWithoutEndingTheirGesture)
{
    data.AddCaptureSource(knob);
    knob.BeginCapture();
    data.Release();
    // Neither this end nor the new begin may get through, as the release dropped the hook together
    // with the count.
    knob.EndCapture();
    knob.BeginCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(0, ends.GetCount());
    EXPECT_FALSE(data.IsCaptured());
}

TEST_F(CGUISkinDataTest, ARemovedOrVanishedSourceLeavesTheOtherSourcesCounting)
{
    auto transient = std::make_unique<Vela::Core::CCapture>();
    data.AddCaptureSource(*transient);
    data.AddCaptureSource(knob);
    data.AddCaptureSource(slider);
    // A source may go before the skin lets it go: nothing touches it afterwards.
    transient.reset();
    data.RemoveCaptureSource(knob);

    knob.BeginCapture();
    EXPECT_FALSE(data.IsCaptured());
    slider.BeginCapture();
    EXPECT_TRUE(data.IsCaptured());
    slider.EndCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
    // The vanished source was never removed, so this call must also cope with a registration whose
    // source no longer exists.
    data.Release();
}

TEST_F(CGUISkinDataTest, ClearRunsEveryResetCommandOnceInOrder)
{
    CSkinJournal journal;
    data.AddResetCommand(std::make_unique<CRecordingCommand>(journal, "r1"));
    data.AddResetCommand(std::make_unique<CRecordingCommand>(journal, "r2"));

    // Three teardown calls in a row: the first runs and deletes the commands in the order they
    // were added, and the other two find none left.
    data.Clear();
    data.Disconnect();
    data.Release();
    EXPECT_EQ((CSkinJournal{"r1 ran", "r1 deleted", "r2 ran", "r2 deleted"}), journal);
}

// What a built skin registers, as the builders do: cells in a root cell, light widgets owned by
// a parent light widget too, native widgets, disconnectables, reset commands and a model
// object.
class CGUISkinDataReleaseTest : public CGUISkinDataTest
{
protected:
    CGUISkinDataReleaseTest()
    {
        for (char const* name : {"c1", "c2"})
        {
            auto cell = std::make_unique<CRecordingCell>(journal, name);
            // The raw pointer is handed to the parent and kept for the tests before ownership
            // moves into the data; after the move the local pointer is null.
            root.AddChild(cell.get(), Vela::Layout::CLayoutOptions(), 0);
            cells.push_back(cell.get());
            data.AddLayoutCell(std::move(cell));
        }
        for (char const* name : {"l1", "l2"})
        {
            auto widget = std::make_unique<CRecordingLightWidget>(journal, name);
            parent.AddChild(widget.get(), true);
            lightWidgets.push_back(widget.get());
            data.AddLightWidget(std::move(widget));
        }
        data.AddWidget(std::make_unique<CRecordingWidget>(journal, "w1"));
        data.AddWidget(std::make_unique<CRecordingWidget>(journal, "w2"));
        data.AddDisconnectable(d1);
        data.AddDisconnectable(d2);
        data.AddResetCommand(std::make_unique<CRecordingCommand>(journal, "r1"));
        data.AddResetCommand(std::make_unique<CRecordingCommand>(journal, "r2"));
        data.GetModel().AddDisconnect(new Vela::AppEngine::Testing::CJournalingLink(modelJournal, "m"), true);
    }
    // The skin data dies after the fixture's objects: it must be empty by then.
    ~CGUISkinDataReleaseTest() override { data.Release(); }

    // Declared first among this fixture's own members, so it is drained after the others are gone.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CSkinJournal journal;
    Vela::AppEngine::Testing::CJournal modelJournal;
    CRecordingCell root{journal, "root"};
    CRecordingLightWidget parent{journal, "parent"};
    // These two are registered by reference and stay the fixture's, which is why the expected
    // steps show them disconnected but not deleted.
    CRecordingCommand d1{journal, "d1"};
    CRecordingCommand d2{journal, "d2"};
    // Borrowed pointers into objects the data owns: valid after Clear(), dangling after Release().
    std::vector<CRecordingCell*> cells;
    std::vector<CRecordingLightWidget*> lightWidgets;
};

// Layout is switched off in both cells before either is detached. Cells and light widgets go last
// to first, but reset commands run first to last, each deleted before the next one runs.
CSkinJournal const kClearSteps = {"c2 layout off", "c1 layout off", "c2 detached", "c1 detached", "l2 unparented",
                                  "l1 unparented", "r1 ran",        "r1 deleted",  "r2 ran",      "r2 deleted"};
// Native widgets are deleted before light widgets, and disconnectables are let go between the
// cells and the widgets.
CSkinJournal const kReleaseDeletions = {"c2 deleted", "c1 deleted", "d2 disconnected", "d1 disconnected",
                                        "w2 deleted", "w1 deleted", "l2 deleted",      "l1 deleted"};

TEST_F(CGUISkinDataReleaseTest, ReleaseClearsThenDeletesEachKindLastToFirst)
{
    data.SetRefreshPriority(2);
    data.Release();

    CSkinJournal expected = kClearSteps;
    expected.insert(expected.end(), kReleaseDeletions.begin(), kReleaseDeletions.end());
    EXPECT_EQ(expected, journal);
    EXPECT_EQ((Vela::AppEngine::Testing::CJournal{"m disconnect", "m destroyed"}), modelJournal);
    // The priority is a setting rather than part of the built skin, so it outlives the release.
    EXPECT_EQ(2, data.GetRefreshPriority());
}

TEST_F(CGUISkinDataReleaseTest, ReleaseAfterClearOnlyDeletes)
{
    data.Clear();
    EXPECT_EQ(kClearSteps, journal);
    for (CRecordingCell const* cell : cells)
        EXPECT_FALSE(cell->HasParent());
    for (CRecordingLightWidget const* widget : lightWidgets)
        EXPECT_EQ(nullptr, widget->GetParent());
    // Clearing disconnects the model's link but keeps the object; it is destroyed by the release
    // below, without a second disconnect.
    EXPECT_EQ((Vela::AppEngine::Testing::CJournal{"m disconnect"}), modelJournal);

    // Emptied so that the next comparison sees the release alone. The model's journal is kept and
    // goes on growing.
    journal.clear();
    data.Release();
    // The cells are already out of their parent and the light widgets out of theirs; only
    // the switch of the layout runs again.
    CSkinJournal expected = {"c2 layout off", "c1 layout off", "c2 detached", "c1 detached"};
    expected.insert(expected.end(), kReleaseDeletions.begin(), kReleaseDeletions.end());
    EXPECT_EQ(expected, journal);
    EXPECT_EQ((Vela::AppEngine::Testing::CJournal{"m disconnect", "m destroyed"}), modelJournal);
}
}
}
