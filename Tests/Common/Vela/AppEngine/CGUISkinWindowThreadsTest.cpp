#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "SkinWindowTest.h"
#include "Support/NotificationCounter.h"
#include "Vela/Core/CEventProvider.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
int constexpr kChanges = 200;

// A loaded skin with one persistent parameter, and a model of the owner's (an event standing
// for its state-changed event) on which the owner registered the window's model-changed
// command.
class CGUISkinWindowThreadsTest : public Vela::AppEngine::Testing::CSkinWindowTest
{
protected:
    void SetUp() override
    {
        CSkinWindowTest::SetUp();
        ASSERT_TRUE(Create(WriteSkin("<SKIN><MODEL><PARAM id='gain' persistent='true' max='1'/></MODEL></SKIN>")));
        m_OwnersModel.AddCommand(&m_Window->GetModelChangedCommand());
    }
    void TearDown() override
    {
        m_OwnersModel.RemoveCommand(&m_Window->GetModelChangedCommand());
        CSkinWindowTest::TearDown();
    }

    // Announces that many changes of the owner's model from another thread.
    void ChangeOwnersModelElsewhere()
    {
        std::thread worker(
            [this]
            {
                for (int i = 0; i < kChanges; ++i)
                    m_OwnersModel.Notify();
            });
        worker.join();
    }

    Vela::Core::CEventProvider m_OwnersModel;
};

TEST_F(CGUISkinWindowThreadsTest, EveryChangeFromAnotherThreadIsOneRefreshOnTheGUIThread)
{
    Vela::Testing::CNotificationCounter const refreshes(m_Window->GetRefreshEvent());
    auto* const gain = FindParam("gain");
    ASSERT_NE(nullptr, gain);
    std::thread worker(
        [gain]
        {
            for (int i = 1; i <= kChanges; ++i)
                gain->SetValue(static_cast<double>(i) / kChanges);
        });
    worker.join();
    // Nothing reaches the owner before the GUI thread runs what was posted.
    EXPECT_EQ(0, refreshes.GetCount());
    RunGUIPass();
    EXPECT_EQ(kChanges, refreshes.GetCount());

    ChangeOwnersModelElsewhere();
    RunGUIPass();
    EXPECT_EQ(2 * kChanges, refreshes.GetCount());
}

TEST_F(CGUISkinWindowThreadsTest, NothingIsPostedWhileTheViewIsGone)
{
    Vela::Testing::CNotificationCounter const refreshes(m_Window->GetRefreshEvent());
    m_Window->Destroy();
    ChangeOwnersModelElsewhere();
    RunGUIPass();
    EXPECT_EQ(0, refreshes.GetCount());
}

TEST_F(CGUISkinWindowThreadsTest, RefreshesPostedBeforeTheWindowWasDeletedNeverReachIt)
{
    ChangeOwnersModelElsewhere();
    m_OwnersModel.RemoveCommand(&m_Window->GetModelChangedCommand());
    m_Window.reset();
    // AddressSanitizer stops here should one of them still run.
    RunGUIPass();
    m_Window = std::make_unique<Vela::AppEngine::CGUISkinWindow>();
}
}
}
