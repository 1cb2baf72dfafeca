/*
 * Checks how the X11 backend gets, shares and loses its connection to the display. Most tests
 * create a backend of their own whose messages are collected in a list, so that both its answers
 * and the number of messages can be checked; the run loop test uses the installed one. The last
 * test starts a separate X server and stops it while an editor is open, so the display that the
 * other tests use is not touched. Environment changes are scoped and must be made before the
 * backend connects.
 */
#include "AppKitTestViews.h"
#include "Support/CScopedEnvironment.h"
#include "Support/X11TestHost.h"

#include "Platform/Cocoa/Foundation.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this; it passes the current environment on to the
// spawned server.
extern char** environ;

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::CreateX11WindowSystem;
using Platform::Cocoa::X11WindowSystemSettings;

// A backend of the test's own (not the installed one) whose messages the test reads.
struct LoggedSystem
{
    LoggedSystem()
    {
        X11WindowSystemSettings settings;
        // The callback keeps this object's address, so a LoggedSystem has to stay where it was
        // built. The list is declared before the backend and therefore destroyed after it, so a
        // message logged while the backend closes still has a place to go.
        settings.m_Log = [this](std::string const& message) { m_Log.push_back(message); };
        m_System = CreateX11WindowSystem(settings);
    }

    std::vector<std::string> m_Log;
    std::unique_ptr<Platform::Cocoa::IWindowSystem> m_System;
};

TEST(X11ConnectionTest, WithoutDisplayTheBackendAnswersNoAndOpensNothing)
{
    Vela::Testing::CScopedEnvironment environment;
    environment.Unset("DISPLAY");
    // Counted before the backend exists, so a descriptor left open by creating it or by either
    // question would show.
    int const descriptors = CountOpenDescriptors();
    LoggedSystem system;
    EXPECT_FALSE(system.m_System->IsUsableFromCurrentThread());
    EXPECT_FALSE(system.m_System->IsUsableFromCurrentThread());
    EXPECT_EQ(descriptors, CountOpenDescriptors());
    EXPECT_TRUE(system.m_Log.empty());
}

TEST(X11ConnectionTest, RefusedConnectionAnswersNoAndIsLoggedOnce)
{
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("DISPLAY", ":4093");
    LoggedSystem system;
    // Asked twice on purpose: both answers must be no, but the failure may add only one message.
    EXPECT_FALSE(system.m_System->IsUsableFromCurrentThread());
    EXPECT_FALSE(system.m_System->IsUsableFromCurrentThread());
    EXPECT_EQ(1U, system.m_Log.size());
}

TEST(X11ConnectionTest, OnlyTheFirstThreadThatAsksMayUseTheBackend)
{
    VELA_REQUIRE_X11_DISPLAY();
    LoggedSystem system;
    ASSERT_TRUE(system.m_System->IsUsableFromCurrentThread());
    // Starts as true, so the check below passes only if the other thread ran and was refused. The
    // join makes the value readable here without a lock.
    bool usableElsewhere = true;
    std::thread other([&] { usableElsewhere = system.m_System->IsUsableFromCurrentThread(); });
    other.join();
    EXPECT_FALSE(usableElsewhere);
    EXPECT_TRUE(system.m_System->IsUsableFromCurrentThread());
}

struct PassProbe
{
    int m_TimerFires = 0;
    int m_Performs = 0;
};

PassProbe s_Probe;

void CountFire(Platform::Cocoa::RunLoopTimer*, void*)
{
    ++s_Probe.m_TimerFires;
}

void CountPerform(Object*, Selector)
{
    ++s_Probe.m_Performs;
}

// The editor's idle call is one pass: with the display's sources in the run loop, a due timer
// and a call posted from another thread run in it, without waiting for the display.
TEST(X11ConnectionTest, OnePassRunsADueTimerAndACallPostedFromAnotherThread)
{
    VELA_REQUIRE_X11_DISPLAY();
    ASSERT_NE(nullptr, GetX11TestSystem());
    ASSERT_TRUE(GetX11TestSystem()->IsUsableFromCurrentThread());
    // Built once per process, because the runtime registers a class name only once and the test
    // may be run repeatedly. The counters are cleared on each run for the same reason.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.PassCounter");
        Platform::ObjC::AddTypedMethods(built, {{"count", CountPerform}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    s_Probe = {};
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.0, CountFire, nullptr);
    Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer, Platform::Cocoa::kCFRunLoopDefaultMode);
    Object* const counter = Platform::ObjC::CreateInstance(s_Class);
    Object* const guiThread = Platform::Cocoa::GetCurrentThread();
    // The last argument says not to wait for the call to be done. Waiting would hang the test:
    // this thread joins the poster before it makes the pass that runs the call.
    std::thread poster([&]
                       { Platform::Cocoa::PerformSelectorOnThread(counter, Sel("count"), guiThread, nullptr, false); });
    poster.join();

    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(1, s_Probe.m_TimerFires);
    EXPECT_EQ(1, s_Probe.m_Performs);
    Platform::Cocoa::ReleaseTimer(timer);
    ReleaseObject(counter);
}

// An Xvfb for one test, started with its display number written to a pipe.
class CDedicatedServer
{
public:
    CDedicatedServer()
    {
        int descriptors[2] = {-1, -1};
        if (pipe(descriptors) != 0)
            return;
        std::string const displayFd = std::to_string(descriptors[1]);
        char const* const arguments[] = {"Xvfb", "-displayfd", displayFd.c_str(), "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, descriptors[0]);
        // Keeps the server's own messages out of the test's output.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
        if (posix_spawnp(&m_Process, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ) != 0)
            m_Process = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Our copy of the write end must be closed before reading. Otherwise a server that exits
        // without writing would never give an end of file, and the read below would block for
        // good.
        close(descriptors[1]);
        char text[16] = {};
        std::size_t length = 0;
        while (m_Process > 0 && length + 1 < sizeof text)
        {
            // Reads byte by byte up to the line end, an end of file or 15 characters. The bytes 9,
            // 7 and a newline give length 2 and the name ":97"; with nothing read the name stays
            // empty.
            ssize_t const got = read(descriptors[0], text + length, 1);
            if (got <= 0 || text[length] == '\n')
                break;
            ++length;
        }
        close(descriptors[0]);
        if (length > 0)
            m_Name = std::string(":") + std::string(text, length);
    }
    ~CDedicatedServer() { Stop(); }
    CDedicatedServer(CDedicatedServer const&) = delete;
    CDedicatedServer& operator=(CDedicatedServer const&) = delete;

    // Empty when the server did not start.
    std::string const& GetName() const { return m_Name; }

    void Stop()
    {
        if (m_Process <= 0)
            return;
        // Waiting for the process to end makes sure that the server is gone when this returns and
        // leaves no zombie. Setting the id to -1 turns a second call, such as the destructor's,
        // into a no-op.
        kill(m_Process, SIGTERM);
        int status = 0;
        waitpid(m_Process, &status, 0);
        m_Process = -1;
    }

private:
    pid_t m_Process = -1;
    std::string m_Name;
};

int s_IOErrors = 0;

// Xlib ends the process after a handler that returns, unless the display was given an exit handler
// of its own. Reaching the end of the test therefore already says something about the backend's
// connection.
int CountIOError(Display*)
{
    ++s_IOErrors;
    return 0;
}

// The server going away ends neither the host nor the editor's calls: our connection is dead,
// passes and the close return, and the process-wide I/O handler stays the test's.
TEST(X11ConnectionTest, ServerStoppedWhileAnEditorIsOpenEndsNothing)
{
    VELA_REQUIRE_X11_DISPLAY();
    CDedicatedServer server;
    ASSERT_FALSE(server.GetName().empty());
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("DISPLAY", server.GetName());
    s_IOErrors = 0;
    XIOErrorHandler const previous = XSetIOErrorHandler(&CountIOError);
    {
        CX11TestHost host;
        ASSERT_NE(nullptr, host.GetDisplay());
        LoggedSystem system;
        ASSERT_TRUE(system.m_System->IsUsableFromCurrentThread());
        std::unique_ptr<Platform::Cocoa::IHostSurface> hostSurface = system.m_System->OpenHostSurface(host.GetParent());
        ASSERT_NE(nullptr, hostSurface);
        std::unique_ptr<Platform::Cocoa::IRootSurface> surface = hostSurface->CreateChildSurface({0, 0, 20, 10});
        surface->SetVisible(true);
        RunPasses(2);
        // The host is closed while the server still runs, so the single I/O error counted at the
        // end comes from the backend's connection.
        host.Close();

        server.Stop();
        std::vector<std::uint32_t> const pixels(200, 0xFFFF0000U);
        Platform::Cocoa::PixelRect const all{0, 0, 20, 10};
        // The first round meets the broken connection and the later ones a connection known to be
        // dead; drawing, resizing and passes must return in both cases. The 200 pixels are 20 by
        // 10, with rows of 20 * 4 = 80 bytes.
        for (int pass = 0; pass < 3; ++pass)
        {
            surface->Blit(pixels.data(), 20, 10, 80, &all, 1);
            surface->SetGeometry({0, 0, 30, 10});
            RunPasses(1);
        }
        EXPECT_FALSE(system.m_System->IsUsableFromCurrentThread());
        EXPECT_EQ(1U, system.m_Log.size());
        // The child surface is closed before the surface that created it, and both while the
        // backend still exists, as in an ordinary close of the editor.
        surface.reset();
        hostSurface.reset();
    }
    RunPasses(1);
    EXPECT_EQ(1, s_IOErrors);
    // Setting a handler returns the one in place until then, so this line both restores the former
    // handler and shows that the backend did not replace the test's.
    EXPECT_EQ(&CountIOError, XSetIOErrorHandler(previous));
}
}
}
}
