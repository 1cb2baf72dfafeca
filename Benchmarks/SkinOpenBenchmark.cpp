// The built stereo plug-in's editor over skins that are heavy within the bounds the editor
// accepts, beside the factory skin, each in a fresh process as a host meets it (needs a
// display: scripts/with-xvfb): the host's first effEditGetRect, which opens the editor to
// measure it, then effEditOpen; then, the editor open, an effSetChunk naming the skin over a
// state of the factory skin, and the longest of the idle passes that follow. The skin's file
// is watched while the host calls: each build reads it twice (a pre-parse that finds what the
// skin refers to, then the build proper), so its reads tell the builds. Each skin's line ends
// with the load averages read after its runs: a busy machine's figures are read beside them.
// Then, for each heavy skin, another instance's effClose on a worker thread 100 ms into the idle
// pass that builds the skin: how long the close took, the longest idle pass meanwhile and after,
// and the builds. On one core shared with busy loops, e.g.:
//   for i in 1 2 3; do taskset -c 5 sh -c 'while :; do :; done' & done
//   taskset -c 5 scripts/with-xvfb build/release/Benchmarks/VelaExtVSTPluginSkinOpenBenchmark
//   --repetitions=N  (3)   --skins=a,b,...  only those skins, by the names printed
//   --stereo=PATH  another build of the plug-in (an older one, for a comparison)
#include "CTemporaryFolder.h"
#include "ForkedRuns.h"
#include "ScratchHome.h"

#include "Platform/HostWindow/CHostWindow.h"
#include "Support/PNG/PNGFiles.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using CClock = std::chrono::steady_clock;

// The reads of the skin's file per build.
constexpr int kReadsPerBuild = 2;
// The idle passes watched after the effSetChunk: a skin may lay itself out in the first ones.
constexpr int kIdlePasses = 10;

struct CSkin
{
    char const* name;
    // The file in the skins' folder; null for the factory skin.
    char const* file;
};

CSkin const kSkins[] = {
    {"factory", nullptr},
    // Each picture 8192 x 8192, 256 MB once decoded: the budget of 512 MB refuses the third, and
    // the build's time limit, read between the rows of a decode, stops a slow one.
    {"pictures-20-of-8192", "pictures.xml"},
    {"formulas-25000-nested-60", "formulas-25000.xml"},
    {"formulas-50000-nested-60", "formulas-50000.xml"},
    {"pictures-3000-small", "many-pictures.xml"},
};

// The skins in a temporary folder for the program's run; the child processes share it.
class CSkinFiles : public CTemporaryFolder
{
public:
    CSkinFiles()
        : CTemporaryFolder("vela-skin-open")
    {
        if (!IsMade())
            return;
        m_Written = WritePictures() && WriteFormulas(25000) && WriteFormulas(50000) && WriteManyPictures();
    }

    bool IsWritten() const { return m_Written; }

private:
    // A two-colour picture, half of it transparent: it decodes to 32 bits with alpha.
    bool WritePicture(std::string const& name, int side)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = side;
        picture.height = side;
        picture.bitDepth = 1;
        picture.colorType = PNG_COLOR_TYPE_PALETTE;
        picture.palette = {{0x20, 0x40, 0x60}, {0xC0, 0x80, 0x40}};
        picture.transparency = {0x00};
        picture.samples.assign(std::size_t(side + 7) / 8 * std::size_t(side), 0x5A);
        return Vela::Testing::WritePNG(Path(name), picture);
    }

    bool WritePictures()
    {
        std::string skin = "<SKIN width='400' height='300'>";
        if (!WritePicture("big0.png", 8192))
            return false;
        for (int i = 0; i < 20; ++i)
        {
            std::string const name = "big" + std::to_string(i) + ".png";
            std::error_code error;
            if (i > 0 && !std::filesystem::copy_file(Path("big0.png"), Path(name), error))
                return false;
            skin += "<IMAGE image='" + name + "' width='20' height='15'/>";
        }
        Write("pictures.xml", skin + "</SKIN>");
        return true;
    }

    bool WriteFormulas(int count)
    {
        std::string skin = "<SKIN width='400' height='300'>";
        for (int i = 0; i < count; ++i)
            skin += "<VARIABLE id='v" + std::to_string(i) + "' formula='" + std::string(60, '(') + std::to_string(i) +
                    " + 1" + std::string(60, ')') + "'/>";
        Write("formulas-" + std::to_string(count) + ".xml", skin + "</SKIN>");
        return true;
    }

    bool WriteManyPictures()
    {
        if (!WritePicture("small.png", 16))
            return false;
        std::string skin = "<SKIN width='400' height='300'>";
        for (int i = 0; i < 3000; ++i)
            skin += "<IMAGE image='small.png'/>";
        Write("many-pictures.xml", skin + "</SKIN>");
        return true;
    }

    bool m_Written = false;
};

// The chunk with its GUI state naming the skin as the preset's own; unchanged for an empty name.
std::vector<char> ChunkNaming(std::vector<char> const& chunk, std::string const& skin)
{
    std::string text(chunk.begin(), chunk.end());
    std::string const global = "useDefault=\"1\"";
    std::size_t const at = text.find(global);
    if (!skin.empty() && at != std::string::npos)
        text.replace(at, global.size(), "useDefault=\"0\" skinFile=\"" + skin + "\"");
    return {text.begin(), text.end()};
}

// Counts the opens of one file. Its closes are watched too: the system merges an event into
// the one before it when both are the same and the first is not read yet.
class COpenCounter
{
public:
    explicit COpenCounter(std::string const& path)
        : m_Descriptor(inotify_init1(IN_NONBLOCK))
    {
        if (m_Descriptor >= 0 && !path.empty())
            inotify_add_watch(m_Descriptor, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~COpenCounter()
    {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
    }
    COpenCounter(COpenCounter const&) = delete;
    COpenCounter& operator=(COpenCounter const&) = delete;

    // The opens since the last call.
    int Take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; m_Descriptor >= 0 && (length = read(m_Descriptor, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;)
            {
                auto const* const event = reinterpret_cast<inotify_event const*>(at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        return opens;
    }

private:
    int m_Descriptor;
};

struct CFigures
{
    double getRectMs;
    double openMs;
    double setChunkMs;
    double longestIdleMs;
    double openBuilds;
    double setChunkBuilds;
};

double Milliseconds(CClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The skin named in the chunk (none: the factory skin), and the file read for it.
bool MeasureSkin(char const* plugInPath, std::string const& skin, std::string const& read, CFigures& figures)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(plugInPath, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    plugin.Start(48000.0f, 512);
    std::vector<char> const factoryChunk = plugin.GetChunk(false);
    std::vector<char> const chunk = ChunkNaming(factoryChunk, skin);
    plugin.SetChunk(chunk, false);
    COpenCounter reads(read);

    auto start = CClock::now();
    int width = 0;
    int height = 0;
    if (!plugin.EditGetRect(width, height))
    {
        std::fprintf(stderr, "the plug-in gives no editor rectangle\n");
        return false;
    }
    figures.getRectMs = Milliseconds(CClock::now() - start);
    Platform::HostWindow::CHostWindow window(width, height, "skin open benchmark");
    if (!window.IsOpen())
        return false;
    window.PaintDesktop();
    start = CClock::now();
    if (!plugin.EditOpen(window.GetHandle()))
    {
        std::fprintf(stderr, "the editor did not open\n");
        return false;
    }
    figures.openMs = Milliseconds(CClock::now() - start);
    figures.openBuilds = reads.Take() / double(kReadsPerBuild);

    // Another project loaded while the editor shows, with the factory skin, then one that names
    // the skin (the factory skin by its file).
    plugin.SetChunk(factoryChunk, false);
    for (int i = 0; i < kIdlePasses; ++i)
        plugin.EditIdle();
    reads.Take();
    std::vector<char> const named = ChunkNaming(factoryChunk, read);
    start = CClock::now();
    plugin.SetChunk(named, false);
    figures.setChunkMs = Milliseconds(CClock::now() - start);
    figures.longestIdleMs = 0.0;
    for (int i = 0; i < kIdlePasses; ++i)
    {
        start = CClock::now();
        plugin.EditIdle();
        figures.longestIdleMs = std::max(figures.longestIdleMs, Milliseconds(CClock::now() - start));
        window.DropPendingEvents();
    }
    figures.setChunkBuilds = reads.Take() / double(kReadsPerBuild);
    plugin.EditClose();
    plugin.Unload();
    return true;
}

struct CCloseFigures
{
    double closeMs;
    double longestIdleMs;
    double builds;
};

// When the worker closes the other instance after the first idle pass began: a build of a heavy
// skin is well under way by then.
constexpr std::chrono::milliseconds kCloseDelay{100};
// The idle passes after the close, and the bound of the whole run.
constexpr int kPassesAfterClose = 10;
constexpr std::chrono::seconds kCloseRunBound{60};

// An editor open over the factory skin, then an effSetChunk naming the skin; the idle passes
// that follow build it, while a worker closes another instance of the plug-in (its editor never
// opened: its close takes the GUI lock all the same) 100 ms into the first of them.
bool MeasureCloseDuringBuild(char const* plugInPath, std::string const& read, CCloseFigures& figures)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CHostedPlugin other;
    std::string error;
    if (!plugin.Load(plugInPath, error) || !other.Load(plugInPath, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    plugin.Start(48000.0f, 512);
    other.Start(48000.0f, 512);
    std::vector<char> const factoryChunk = plugin.GetChunk(false);
    int width = 0;
    int height = 0;
    if (!plugin.EditGetRect(width, height))
        return false;
    Platform::HostWindow::CHostWindow window(width, height, "skin open benchmark");
    if (!window.IsOpen() || !plugin.EditOpen(window.GetHandle()))
        return false;
    for (int i = 0; i < kIdlePasses; ++i)
        plugin.EditIdle();
    COpenCounter reads(read);
    plugin.SetChunk(ChunkNaming(factoryChunk, read), false);

    std::atomic<bool> begun{false};
    std::atomic<bool> closed{false};
    std::thread closer(
        [&]
        {
            while (!begun.load())
                std::this_thread::yield();
            std::this_thread::sleep_for(kCloseDelay);
            auto const start = CClock::now();
            other.Unload();
            figures.closeMs = Milliseconds(CClock::now() - start);
            closed.store(true);
        });
    figures.longestIdleMs = 0.0;
    auto const bound = CClock::now() + kCloseRunBound;
    for (int after = 0; after < kPassesAfterClose && CClock::now() < bound;)
    {
        auto const start = CClock::now();
        begun.store(true);
        plugin.EditIdle();
        figures.longestIdleMs = std::max(figures.longestIdleMs, Milliseconds(CClock::now() - start));
        window.DropPendingEvents();
        if (closed.load())
            ++after;
        else
            std::this_thread::yield();
    }
    closer.join();
    figures.builds = reads.Take() / double(kReadsPerBuild);
    plugin.EditClose();
    plugin.Unload();
    return closed.load();
}

// The factory skin in the plug-in's data folder, beside it.
std::string FactorySkinFile(char const* plugInPath)
{
    std::filesystem::path const plugIn(plugInPath);
    return (plugIn.parent_path() / (plugIn.stem().string() + " data") / "Skins" / "default.xml").string();
}

// The system's load averages over 1, 5 and 15 minutes, as uptime prints them: the figures of a
// busy machine are read beside them.
std::string LoadAverages()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + ", " + five + ", " + fifteen;
}

bool IsChosen(char const* chosen, char const* name)
{
    if (chosen == nullptr)
        return true;
    std::string const list = std::string(",") + chosen + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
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
    int repetitions = 3;
    char const* chosen = nullptr;
    char const* path = VELA_CHORUS_STEREO;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strncmp(argv[i], "--skins=", 8) == 0)
            chosen = argv[i] + 8;
        else if (std::strncmp(argv[i], "--stereo=", 9) == 0)
            path = argv[i] + 9;
    }
    CScratchHome const home;
    CSkinFiles const files;
    if (!files.IsWritten())
    {
        std::printf("failed: the skins could not be written\n");
        return 1;
    }
    std::printf("chorus-stereo editor; median of %d process runs (ms), and the slowest run of the host calls that "
                "must return within 5 s; builds: those of getRect + open, and of setChunk + idles; load average %s\n",
                repetitions, LoadAverages().c_str());
    std::printf("%-26s %10s %10s %10s %10s %10s %10s %10s %8s %8s  %s\n", "skin", "getRect", "slowest", "open", "both",
                "setChunk", "slowest", "idle max", "builds", "builds", "load 1, 5, 15 min");
    int failures = 0;
    for (CSkin const& skin : kSkins)
    {
        if (!IsChosen(chosen, skin.name))
            continue;
        std::string const file = skin.file != nullptr ? files.Path(skin.file) : std::string();
        std::string const read = skin.file != nullptr ? file : FactorySkinFile(path);
        std::vector<double> getRect, open, both, setChunk, idle, openBuilds, setChunkBuilds;
        for (int r = 0; r < repetitions; ++r)
        {
            CFigures figures{};
            if (!RunInChild([&](CFigures& f) { return MeasureSkin(path, file, read, f); }, figures))
            {
                ++failures;
                continue;
            }
            getRect.push_back(figures.getRectMs);
            open.push_back(figures.openMs);
            both.push_back(figures.getRectMs + figures.openMs);
            setChunk.push_back(figures.setChunkMs);
            idle.push_back(figures.longestIdleMs);
            openBuilds.push_back(figures.openBuilds);
            setChunkBuilds.push_back(figures.setChunkBuilds);
        }
        if (getRect.empty())
        {
            std::printf("%-26s failed\n", skin.name);
            continue;
        }
        std::printf("%-26s %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %8.1f %8.1f  %s\n", skin.name,
                    Median(getRect), *std::max_element(getRect.begin(), getRect.end()), Median(open), Median(both),
                    Median(setChunk), *std::max_element(setChunk.begin(), setChunk.end()), Median(idle),
                    Median(openBuilds), Median(setChunkBuilds), LoadAverages().c_str());
    }
    std::printf("\nanother instance's effClose on a worker %d ms into the idle pass that builds the skin; median "
                "of %d process runs (ms), and the slowest\n",
                static_cast<int>(kCloseDelay.count()), repetitions);
    std::printf("%-26s %10s %10s %10s %10s %8s  %s\n", "skin", "close", "slowest", "idle max", "slowest", "builds",
                "load 1, 5, 15 min");
    for (CSkin const& skin : kSkins)
    {
        if (skin.file == nullptr || !IsChosen(chosen, skin.name))
            continue;
        std::string const file = files.Path(skin.file);
        std::vector<double> close, idle, builds;
        for (int r = 0; r < repetitions; ++r)
        {
            CCloseFigures figures{};
            if (!RunInChild([&](CCloseFigures& f) { return MeasureCloseDuringBuild(path, file, f); }, figures))
            {
                ++failures;
                continue;
            }
            close.push_back(figures.closeMs);
            idle.push_back(figures.longestIdleMs);
            builds.push_back(figures.builds);
        }
        if (close.empty())
        {
            std::printf("%-26s failed\n", skin.name);
            continue;
        }
        std::printf("%-26s %10.1f %10.1f %10.1f %10.1f %8.1f  %s\n", skin.name, Median(close),
                    *std::max_element(close.begin(), close.end()), Median(idle),
                    *std::max_element(idle.begin(), idle.end()), Median(builds), LoadAverages().c_str());
    }
    std::printf("load average %s\n", LoadAverages().c_str());
    return failures == 0 ? 0 : 1;
}
