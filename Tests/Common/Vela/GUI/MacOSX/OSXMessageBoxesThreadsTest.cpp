/*
 * Checks message boxes against a second thread: a command posted from one must run while the GUI
 * thread's box still waits, and a box called on one must write its texts to standard error and
 * answer -1.
 */
#include "Vela/GUI/MacOSX/OSXMessageBoxes.h"

#include "MessageBoxFixture.h"
#include "Platform/Cocoa/Foundation.h"
#include "TestCommands.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include <atomic>
#include <string>
#include <thread>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

class OSXMessageBoxesThreadsTest : public CMessageBoxTest
{
};

TEST_F(OSXMessageBoxesThreadsTest, CommandPostedFromAnotherThreadRunsWhileABoxWaits)
{
    COSXThreadInvoker invoker(Platform::Cocoa::GetCurrentThread());
    CRecordingCommand command;
    bool boxWasUp = false;
    command.m_Hook = [&] { boxWasUp = !GetAlerts().empty() && !GetAlerts()[0].m_Ended; };
    std::atomic<bool> posted{false};
    // The join makes Post return before the script goes on, and the wait that follows gives the
    // box's loop time to run the command before the button press ends the alert.
    Script({ActInAlert([&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
                       { std::thread([&] { posted = invoker.Post(&command, false); }).join(); }),
            WaitInAlert(0.05), PressAlertButton(1)});
    EXPECT_EQ(1, OSXGUIUtils::RunMessageBox(MakeBox(2)));
    EXPECT_TRUE(posted.load());
    EXPECT_EQ(1, command.m_Runs.load());
    EXPECT_TRUE(boxWasUp);
}

// No window system may be used off the GUI thread: the box writes its texts and answers as
// its time-out would, showing nothing.
TEST_F(OSXMessageBoxesThreadsTest, BoxCalledFromAWorkerThreadWritesItsTextsAndAnswersMinusOne)
{
    // The scripted press stays unused: no alert comes up to take it.
    Script({PressAlertButton(0)});
    std::int32_t result = 0;
    testing::internal::CaptureStderr();
    std::thread([&] { result = OSXGUIUtils::RunMessageBox(MakeBox(2, 5)); }).join();
    std::string const written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(-1, result);
    EXPECT_NE(std::string::npos, written.find("The headline\nThe body\n"));
    EXPECT_TRUE(GetAlerts().empty());
}
}
}
}
