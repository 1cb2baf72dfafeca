/*
 * Checks how a relay carries the skin window's events on to its own refresh event and to the
 * preset status. The tests fire the window's events directly and read counters on both ends. A
 * refresh is passed on at any time but marks the preset changed only while the skin data is
 * captured, whereas an edit marks it without a refresh. After a stop neither has an effect.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"

#include "Support/NotificationCounter.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CSkinEditRelay;
using Vela::Testing::CNotificationCounter;

// Notifies an event of the skin window as the window itself would.
void Fire(Vela::Core::IEventProvider& event)
{
    // The cast to a reference throws if the event is of another kind, so a wrong event cannot pass
    // unnoticed.
    dynamic_cast<Vela::Core::CEventProvider&>(event).Notify();
}

// A relay between a skin window without a skin and a preset status.
class CSkinEditRelayTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::AppEngine::CGUISkinWindow window;
    Vela::Audio::Plugin::CPresetStatus status;
    // Built after the window and the status it connects, and destroyed before them.
    CSkinEditRelay relay{window, status};
    CNotificationCounter refreshes{relay.GetRefreshEvent()};
    CNotificationCounter changes{status.GetChangedEvent()};
};

TEST_F(CSkinEditRelayTest, ARefreshPassesOnAndMarksThePresetChangedOnlyDuringAGesture)
{
    Fire(window.GetRefreshEvent());
    EXPECT_EQ(1, refreshes.Take());
    EXPECT_FALSE(status.IsChanged());

    window.GetSkinData().BeginCapture();
    Fire(window.GetRefreshEvent());
    window.GetSkinData().EndCapture();
    EXPECT_EQ(1, refreshes.Take());
    EXPECT_TRUE(status.IsChanged());
    EXPECT_EQ(1, changes.Take());
}

TEST_F(CSkinEditRelayTest, AnEditMarksThePresetChangedUntilTheRelayStops)
{
    Fire(window.GetEditEvent());
    EXPECT_TRUE(status.IsChanged());
    EXPECT_EQ(1, changes.Take());
    EXPECT_EQ(0, refreshes.Take());

    // With the flag cleared, a true at the end could only come from the relay.
    status.SetChanged(false);
    changes.Take();
    relay.Stop();
    Fire(window.GetEditEvent());
    Fire(window.GetRefreshEvent());
    EXPECT_FALSE(status.IsChanged());
    EXPECT_EQ(0, refreshes.Take());
}
}
}
