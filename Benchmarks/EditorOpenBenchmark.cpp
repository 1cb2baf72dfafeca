// The built stereo plug-in's editor with its factory skin, in the test host's X11 window, as a
// host opens it: from effEditOpen until the window shows the complete skin (the first
// opening in a fresh process, then a reopening), effEditClose, and the CPU time of the whole
// process while the open editor, whose parameters stay put, is idled 30 times a second for
// 10 seconds, beside the host's own share: the same loop of event reads and sleeps for as
// long with the editor closed. The editor's cost is the difference. Each repetition runs in a process of its own, so that the first opening is as
// cold as in a host. Needs a display (scripts/with-xvfb); skips with a message without one.
//   --repetitions=N  (5)   --idle-seconds=S  (10; 0 leaves the idle figure out)
//   --stereo=PATH  another build of the plug-in (an older one, for a comparison)
#include "ForkedRuns.h"
#include "ScratchHome.h"

#include "Platform/HostWindow/CHostWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{
using CClock = std::chrono::steady_clock;

// How long the editor is idled before its picture counts as complete.
constexpr int kSettleMilliseconds = 1000;
constexpr int kHostIdleRate = 30;
// Frames kept while the first opening is watched; the complete skin comes long before.
constexpr std::size_t kMaxFrames = 200;

struct CEditorFigures
{
    double firstOpenCallMs;
    double firstFrameMs;
    double firstCloseMs;
    double reopenFrameMs;
    double closeMs;
    double idleCorePercent;
    double hostCorePercent;
};

double Milliseconds(CClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One opening in the host window: the pictures after effEditOpen and after each idle pass,
// each with the time it was taken at; then the settled picture. The time spent reading the
// pictures back (a round trip of the window's pixels through the X server, tens of
// milliseconds on a busy machine) is no part of the opening: it is left out of the later
// pictures' times, which keep the host's millisecond sleep between idle passes.
struct COpening
{
    double callMs = 0.0;
    double frameMs = -1.0;
};

bool OpenAndWatch(VSTTestHost::CHostedPlugin& plugin, Platform::HostWindow::CHostWindow& window, COpening& opening)
{
    std::vector<std::vector<std::uint32_t>> frames;
    std::vector<double> times;
    window.Flush();
    auto const start = CClock::now();
    if (!plugin.EditOpen(window.GetHandle()))
        return false;
    opening.callMs = Milliseconds(CClock::now() - start);
    auto const settled = start + std::chrono::milliseconds(kSettleMilliseconds);
    CClock::duration reading{};
    for (bool opened = true; CClock::now() < settled; opened = false)
    {
        if (!opened)
            plugin.EditIdle();
        window.Flush();
        auto const now = CClock::now();
        if (frames.size() < kMaxFrames)
        {
            frames.emplace_back();
            if (!window.ReadPixels(frames.back()))
                return false;
            times.push_back(Milliseconds(now - start - reading));
            reading += CClock::now() - now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::uint32_t> complete;
    if (!window.ReadPixels(complete))
        return false;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i] == complete)
        {
            opening.frameMs = times[i];
            return true;
        }
    }
    return false;
}

double CloseMs(VSTTestHost::CHostedPlugin& plugin)
{
    auto const start = CClock::now();
    plugin.EditClose();
    return Milliseconds(CClock::now() - start);
}

// The process's CPU time over the seconds of the host's idle loop, in percent of one core;
// without idleEditor, the loop only takes its window's events and sleeps, as with the editor
// closed. A host's loop waits for no answer of the X server: the loop has no round trip of its
// own, which would count in the editor's share.
double IdleCorePercent(VSTTestHost::CHostedPlugin& plugin, Platform::HostWindow::CHostWindow& window, int seconds,
                       bool idleEditor)
{
    auto const interval = std::chrono::microseconds(1000000 / kHostIdleRate);
    auto next = CClock::now();
    auto const end = next + std::chrono::seconds(seconds);
    double const cpuStart = ProcessCPUSeconds();
    auto const wallStart = CClock::now();
    while (next < end)
    {
        if (idleEditor)
            plugin.EditIdle();
        window.DropPendingEvents();
        next += interval;
        std::this_thread::sleep_until(next);
    }
    double const wall = std::chrono::duration<double>(CClock::now() - wallStart).count();
    return 100.0 * (ProcessCPUSeconds() - cpuStart) / wall;
}

bool MeasureEditor(char const* path, int idleSeconds, CEditorFigures& figures)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(path, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    plugin.Start(48000.0f, 512);
    int width = 0;
    int height = 0;
    if (!plugin.EditGetRect(width, height))
    {
        std::fprintf(stderr, "the plug-in gives no editor rectangle\n");
        return false;
    }
    Platform::HostWindow::CHostWindow window(width, height, "editor benchmark");
    if (!window.IsOpen())
        return false;

    COpening first;
    if (!OpenAndWatch(plugin, window, first))
    {
        std::fprintf(stderr, "the editor did not show its skin\n");
        return false;
    }
    figures.firstOpenCallMs = first.callMs;
    figures.firstFrameMs = first.frameMs;
    figures.firstCloseMs = CloseMs(plugin);
    figures.hostCorePercent = idleSeconds > 0 ? IdleCorePercent(plugin, window, idleSeconds, false) : -1.0;

    COpening again;
    if (!OpenAndWatch(plugin, window, again))
    {
        std::fprintf(stderr, "the reopened editor did not show its skin\n");
        return false;
    }
    figures.reopenFrameMs = again.frameMs;
    figures.idleCorePercent = idleSeconds > 0 ? IdleCorePercent(plugin, window, idleSeconds, true) : -1.0;
    figures.closeMs = CloseMs(plugin);
    plugin.Unload();
    return true;
}

void ReadOptions(int argc, char** argv, int& repetitions, int& idleSeconds, char const*& path)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strncmp(argv[i], "--idle-seconds=", 15) == 0)
            idleSeconds = std::max(0, std::atoi(argv[i] + 15));
        else if (std::strncmp(argv[i], "--stereo=", 9) == 0)
            path = argv[i] + 9;
    }
}
}

int main(int argc, char** argv)
{
    char const* const display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
    {
        std::printf("skipped: no X display (DISPLAY is not set; run it under scripts/with-xvfb)\n");
        return 0;
    }
    int repetitions = 5;
    int idleSeconds = 10;
    char const* path = VELA_CHORUS_STEREO;
    ReadOptions(argc, argv, repetitions, idleSeconds, path);
    CScratchHome const home;

    // The first run makes the plug-in's user folders in the scratch home; a host's user has
    // them already.
    CEditorFigures unused{};
    if (!RunInChild([&](CEditorFigures& figures) { return MeasureEditor(path, 0, figures); }, unused))
    {
        std::printf("skipped: the editor could not be opened on display %s\n", display);
        return 0;
    }

    std::vector<double> openCall, firstFrame, firstClose, reopenFrame, close, idle, host;
    int failures = 0;
    for (int r = 0; r < repetitions; ++r)
    {
        // The idle figure takes its seconds once, in the last run.
        int const seconds = r == repetitions - 1 ? idleSeconds : 0;
        CEditorFigures figures{};
        if (!RunInChild([&](CEditorFigures& f) { return MeasureEditor(path, seconds, f); }, figures))
        {
            ++failures;
            continue;
        }
        openCall.push_back(figures.firstOpenCallMs);
        firstFrame.push_back(figures.firstFrameMs);
        firstClose.push_back(figures.firstCloseMs);
        reopenFrame.push_back(figures.reopenFrameMs);
        close.push_back(figures.closeMs);
        if (figures.idleCorePercent >= 0.0)
        {
            idle.push_back(figures.idleCorePercent);
            host.push_back(figures.hostCorePercent);
        }
    }
    if (openCall.empty())
    {
        std::printf("failed: no run measured the editor\n");
        return 1;
    }
    std::printf("chorus-stereo editor, factory skin; median of %zu process runs\n", openCall.size());
    std::printf("  first effEditOpen call          %8.2f ms\n", Median(openCall));
    std::printf("  first effEditOpen to full frame %8.2f ms\n", Median(firstFrame));
    std::printf("  first effEditClose              %8.2f ms\n", Median(firstClose));
    std::printf("  reopening to full frame         %8.2f ms\n", Median(reopenFrame));
    std::printf("  later effEditClose              %8.2f ms\n", Median(close));
    if (!idle.empty())
    {
        std::printf("  idle at %d Hz over %d s          %8.2f %% of one core\n", kHostIdleRate, idleSeconds,
                    Median(idle));
        std::printf("  host's loop alone, editor closed %7.2f %% of one core\n", Median(host));
        std::printf("  the open editor's share          %7.2f %% of one core\n", Median(idle) - Median(host));
    }
    return failures == 0 ? 0 : 1;
}
