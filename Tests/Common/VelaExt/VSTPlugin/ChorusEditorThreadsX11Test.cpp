// The built chorus plug-in's editor in an X11 window of the test host while other threads of
// the host restore states and close effects, and the plug-in unloaded or the process ended with
// calls still queued for the editor's thread.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/RequireX11Display.h"
#include "Support/ThreadInvokerProbes.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VSTTestHost::CEditorWindow;
using VSTTestHost::CHostedPlugin;

// Two skins of one size: the data folder's default (the global skin) and another one that a
// state names as its preset's skin; each fills the editor with its own colour.
std::uint32_t constexpr kGlobalColour = 0x103050U;
std::uint32_t constexpr kPresetColour = 0x602010U;
char const* const kGlobalSkin = "<SKIN language_version='1.9.2' width='200' height='100' background_color='#103050'/>";
char const* const kPresetSkin = "<SKIN language_version='1.9.2' width='200' height='100' background_color='#602010'/>";
// The global skin with a grid of controls over its upper part (rows of ten), each in a view of
// its own, which the control invalidates as it goes.
std::string MakeControlsSkin(int rows = 5)
{
    constexpr int kColumns = 10;
    std::string skin = "<SKIN language_version='1.9.2' width='200' height='100' background_color='#103050'>";
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
            skin += "<PARAM_TEXT_CONTROL param_id='dsp.input" + std::to_string(1 + (row + column) % 8) +
                    "' content='{value}' system_widget='true' width='18' height='10' h_position='" +
                    std::to_string(2 + 20 * column) + "' v_position='" + std::to_string(2 + 12 * row) + "'/>";
    }
    return skin + "</SKIN>";
}
// A knob of Wet over the global skin's colour, its picture a strip of one grey, which the wheel
// turns.
char const* const kKnobSkin =
    "<SKIN language_version='1.9.2' width='200' height='100' background_color='#103050'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='strip.png' images_count='20' h_position='20' v_position='20'/>"
    "</SKIN>";
int constexpr kKnobX = 30;
int constexpr kKnobY = 30;
std::uint32_t constexpr kKnobColour = 0xC0C0C0U;
int constexpr kWaitMilliseconds = 3000;
// States that a loader thread restores while the editor's thread opens, idles and closes it.
int constexpr kChunks = 24;

class ChorusEditorThreadsX11Test : public CHostedChorus
{
protected:
    void SetUp() override
    {
        // Unloads, exits and closes on other threads go through a child process that starts
        // afresh, with no thread of the parent's copied into it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        VELA_REQUIRE_X11_DISPLAY();
        m_Library = CopyLibrary(VELA_CHORUS_STEREO, m_Libraries.GetPath(), m_Data);
    }

    // A copy of the product's library in the folder, beside a data folder of its own (data) with
    // both skins.
    static std::string CopyLibrary(char const* product, std::string const& folder, std::string& data)
    {
        std::filesystem::path const source(product);
        std::string const library = (std::filesystem::path(folder) / source.filename()).string();
        std::filesystem::copy_file(source, library);
        data = (std::filesystem::path(folder) / (source.stem().string() + " data")).string();
        for (char const* each : {"Presets", "Model", "About", "Legal", "Skins"})
            std::filesystem::create_directories(data + "/" + each);
        Vela::Testing::WriteFileText(data + "/Skins/default.xml", kGlobalSkin);
        Vela::Testing::WriteFileText(data + "/Skins/preset.xml", kPresetSkin);
        return library;
    }

    // The effect's state with the global skin, and the same state naming the preset skin.
    static void MakeChunks(CHostedPlugin& plugin, std::vector<char>& global, std::vector<char>& preset)
    {
        global = plugin.GetChunk(false);
        std::string text(global.data());
        std::string const flag = "useDefault=\"1\"";
        std::size_t const at = text.find(flag);
        ASSERT_NE(std::string::npos, at) << text;
        text.replace(at, flag.size(), "useDefault=\"0\" skinFile=\"Skins/preset.xml\"");
        preset.assign(text.begin(), text.end());
        preset.push_back('\0');
    }

    static bool WaitForColour(CEditorWindow& editor, std::uint32_t colour)
    {
        return editor.Idle(kWaitMilliseconds, [&] { return editor.GetWindow()->ReadPixel(100, 90) == colour; });
    }

    // Restores the states one after the other on a thread of its own, as a host's loader does.
    static std::thread Restore(CHostedPlugin& plugin, std::vector<std::vector<char>> chunks)
    {
        return std::thread(
            [&plugin, chunks = std::move(chunks)]
            {
                for (std::vector<char> const& chunk : chunks)
                    plugin.SetChunk(chunk, false);
            });
    }

    static std::vector<std::vector<char>> Alternate(std::vector<char> const& first, std::vector<char> const& second)
    {
        std::vector<std::vector<char>> chunks;
        for (int i = 0; i < kChunks; ++i)
            chunks.push_back(i % 2 == 0 ? first : second);
        return chunks;
    }

    // The editor open and showing the global skin, with states from another thread queued for
    // its thread.
    static void OpenAndQueue(CHostedPlugin& plugin, CEditorWindow& editor)
    {
        std::vector<char> global;
        std::vector<char> preset;
        MakeChunks(plugin, global, preset);
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        ASSERT_TRUE(WaitForColour(editor, kGlobalColour));
        Restore(plugin, Alternate(preset, global)).join();
    }

    // Closes the effect on a thread of its own while this thread makes the turns (or only waits
    // without them) until the close returns, which it must within the wait limit; the editor
    // has then left the host's window.
    static void CloseOnAnotherThread(CHostedPlugin& plugin, CEditorWindow& editor,
                                     std::function<void()> const& turn = {})
    {
        std::atomic<bool> closed{false};
        std::thread closer(
            [&plugin, &closed]
            {
                plugin.Unload();
                closed = true;
            });
        auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (!closed.load() && std::chrono::steady_clock::now() < limit)
        {
            if (turn)
                turn();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bool const returned = closed.load();
        EXPECT_TRUE(returned);
        if (!returned)
            std::abort();
        closer.join();
        editor.GetWindow()->Flush();
        EXPECT_EQ(0, editor.GetWindow()->CountChildren());
    }

    Vela::Testing::CTemporaryFolder m_Libraries;
    std::string m_Library;
    // The library's data folder.
    std::string m_Data;
};

// The loader restores states while the editor's thread builds the skin at the opening, idles
// and closes: each state reaches the editor, which ends on the last one's skin.
TEST_F(ChorusEditorThreadsX11Test, StatesFromALoaderThreadReachTheEditorAsItOpensIdlesAndCloses)
{
    CHostedPlugin* const plugin = Load(m_Library.c_str());
    ASSERT_NE(nullptr, plugin);
    std::vector<char> global;
    std::vector<char> preset;
    MakeChunks(*plugin, global, preset);
    CEditorWindow editor(*plugin);
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    std::uintptr_t const window = editor.GetWindow()->GetHandle();

    constexpr int kOpenings = 3;
    for (int opening = 0; opening < kOpenings; ++opening)
    {
        SCOPED_TRACE(opening);
        std::thread loader = Restore(*plugin, Alternate(global, preset));
        if (opening > 0)
        {
            ASSERT_TRUE(plugin->EditOpen(window));
        }
        editor.Idle(100);
        loader.join();
        plugin->SetChunk(preset, false);
        EXPECT_TRUE(WaitForColour(editor, kPresetColour));
        plugin->SetChunk(global, false);
        EXPECT_TRUE(WaitForColour(editor, kGlobalColour));
        plugin->EditClose();
    }
    // The last state restored while the editor was closed shows at the next opening.
    Restore(*plugin, {preset}).join();
    ASSERT_TRUE(plugin->EditOpen(window));
    EXPECT_TRUE(WaitForColour(editor, kPresetColour));
    editor.GetWindow()->Flush();
    EXPECT_EQ(1, editor.GetWindow()->CountChildren());
}

// The editor's thread asks the rectangle, opens the editor, idles it twice and closes it, again
// and again, while two loader threads of the host restore states, without a pause and with one:
// no round waits for the loaders for good, no load touches the skin model that the editor's
// thread builds and destroys (the plug-in's debug build reports such a touch on the standard
// error stream), and the editor shows the state restored last.
TEST_F(ChorusEditorThreadsX11Test, AnEditorOpenedAndClosedWhileTwoThreadsRestoreStatesKeepsWorking)
{
    // A load that reaches the skin model while the editor is open is reported at once; a crash
    // of a load that reached the skin's objects as the views went took hundreds of rounds, the
    // report a few.
    constexpr int kRounds = 20;
    // Far beyond what the rounds take under a sanitizer; a thread stuck for good ends the run.
    constexpr auto kRoundsLimit = std::chrono::minutes(4);
    int copy = 0;
    for (CChorusProduct const& product : kChorusProducts)
    {
        for (bool const paced : {false, true})
        {
            SCOPED_TRACE(std::string(product.name) + (paced ? ", paced loads" : ", loads without a pause"));
            std::string const folder = m_Libraries / std::to_string(++copy);
            std::filesystem::create_directories(folder);
            std::string data;
            std::string const library = CopyLibrary(product.path, folder, data);
            // A row of controls: a proxy of the skin model for each.
            Vela::Testing::WriteFileText(data + "/Skins/default.xml", MakeControlsSkin(1));
            CHostedPlugin* const plugin = Load(library.c_str());
            ASSERT_NE(nullptr, plugin);
            std::vector<char> global;
            std::vector<char> preset;
            MakeChunks(*plugin, global, preset);
            ASSERT_FALSE(HasFatalFailure());
            CEditorWindow editor(*plugin);
            std::string error;
            ASSERT_TRUE(editor.Open(error)) << error;
            std::uintptr_t const window = editor.GetWindow()->GetHandle();
            plugin->EditClose();

            std::atomic<bool> stop{false};
            std::vector<std::thread> loaders;
            for (int loader = 0; loader < 2; ++loader)
            {
                loaders.emplace_back(
                    [&, loader]
                    {
                        for (int load = loader; !stop.load(); ++load)
                        {
                            plugin->SetChunk(load % 2 == 0 ? global : preset, false);
                            if (paced)
                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        }
                    });
            }
            std::mutex doneLock;
            std::condition_variable doneChanged;
            bool done = false;
            std::thread watchdog(
                [&]
                {
                    std::unique_lock<std::mutex> lock(doneLock);
                    if (!doneChanged.wait_for(lock, kRoundsLimit, [&] { return done; }))
                    {
                        std::fputs("The editor's rounds did not end while two threads restored states\n", stderr);
                        std::abort();
                    }
                });
            testing::internal::CaptureStderr();
            for (int round = 0; round < kRounds; ++round)
            {
                int width = 0;
                int height = 0;
                EXPECT_TRUE(plugin->EditGetRect(width, height));
                EXPECT_TRUE(plugin->EditOpen(window));
                plugin->EditIdle();
                plugin->EditIdle();
                plugin->EditClose();
            }
            {
                std::lock_guard<std::mutex> const lock(doneLock);
                done = true;
            }
            doneChanged.notify_one();
            watchdog.join();
            stop = true;
            for (std::thread& loader : loaders)
                loader.join();
            std::string const reports = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::string::npos, reports.find("Thread rule broken")) << reports;

            plugin->SetChunk(preset, false);
            ASSERT_TRUE(plugin->EditOpen(window));
            EXPECT_TRUE(WaitForColour(editor, kPresetColour));
            plugin->EditClose();
        }
    }
}

// A person turns a knob by the wheel, a notch before every idle call, while two loader threads
// of the host restore states whose loads capture the same parameter: every begin-edit that the
// host hears is followed by its end-edit, never preceded, and no edit stays open.
TEST_F(ChorusEditorThreadsX11Test, WheelNotchesWhileTwoThreadsRestoreStatesReachTheHostAsClosedEdits)
{
    constexpr int kNotches = 300;
    int copy = 0;
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        std::string const folder = m_Libraries / ("knob" + std::to_string(++copy));
        std::filesystem::create_directories(folder);
        std::string data;
        std::string const library = CopyLibrary(product.path, folder, data);
        Vela::Testing::WriteFileText(data + "/Skins/default.xml", kKnobSkin);
        Vela::Testing::CPNGPicture strip;
        strip.width = 20;
        strip.height = 20 * 20;
        strip.samples.assign(static_cast<std::size_t>(strip.width * strip.height * 3), 0xC0);
        ASSERT_TRUE(Vela::Testing::WritePNG(data + "/Skins/strip.png", strip));
        CHostedPlugin* const plugin = Load(library.c_str());
        ASSERT_NE(nullptr, plugin);
        // Two states of the global skin, Wet apart.
        plugin->SetParameter(kWet, 0.2f);
        std::vector<char> const low = plugin->GetChunk(false);
        plugin->SetParameter(kWet, 0.8f);
        std::vector<char> const high = plugin->GetChunk(false);
        CEditorWindow editor(*plugin);
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        ASSERT_TRUE(editor.Idle(kWaitMilliseconds,
                                [&] { return editor.GetWindow()->ReadPixel(kKnobX, kKnobY) == kKnobColour; }));
        editor.GetWindow()->MovePointer(kKnobX, kKnobY);
        editor.Idle(30);
        plugin->Host().ClearRecords();

        std::atomic<bool> stop{false};
        std::vector<std::thread> loaders;
        for (int loader = 0; loader < 2; ++loader)
        {
            loaders.emplace_back(
                [&, loader]
                {
                    // A pause after each load: a gesture that begins while no load runs reaches
                    // the host, one that begins during a load does not.
                    for (int load = loader; !stop.load(); ++load)
                    {
                        plugin->SetChunk(load % 2 == 0 ? low : high, false);
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                });
        }
        for (int notch = 0; notch < kNotches; ++notch)
        {
            int const button = notch % 2 == 0 ? 4 : 5;
            editor.GetWindow()->SetButton(button, true);
            editor.GetWindow()->SetButton(button, false);
            editor.IdleOnce();
        }
        stop = true;
        for (std::thread& loader : loaders)
            loader.join();
        editor.Idle(100);

        bool open = false;
        int begins = 0;
        for (VSTTestHost::CHostCall const& call : plugin->Host().GetCalls())
        {
            if (call.index != kWet || (call.opcode != Platform::VST2::audioMasterBeginEdit &&
                                       call.opcode != Platform::VST2::audioMasterEndEdit))
                continue;
            bool const begin = call.opcode == Platform::VST2::audioMasterBeginEdit;
            ASSERT_NE(begin, open) << (begin ? "a begin inside an edit" : "an end without a begin") << " after "
                                   << begins << " begins";
            open = begin;
            begins += begin ? 1 : 0;
        }
        EXPECT_FALSE(open) << "an edit left open";
        EXPECT_LT(0, begins);
    }
}

// A host with a pool of workers, more than any fixed count of texts, asks for the chunk on every
// one of them with the editor open, and each copies the text only once all have asked, the thread
// that asked first last: every text is the whole state. (A text freed for another thread's,
// AddressSanitizer reports; overwritten, it differs.)
TEST_F(ChorusEditorThreadsX11Test, EveryWorkerOfALargePoolCopiesItsWholeChunkInBothProducts)
{
    int copy = 0;
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        std::string const folder = m_Libraries / ("pool" + std::to_string(++copy));
        std::filesystem::create_directories(folder);
        std::string data;
        CHostedPlugin* const plugin = Load(CopyLibrary(product.path, folder, data).c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        plugin->SetParameter(kWet, 0.3f);
        std::vector<char> const state = plugin->GetChunk(false);
        ASSERT_GT(state.size(), 1u);
        auto const copyChunk = [plugin](std::atomic<int>& asked, int workers)
        {
            void* data = nullptr;
            auto const size = static_cast<std::size_t>(plugin->Dispatch(Platform::VST2::effGetChunk, 0, 0, &data));
            asked.fetch_add(1);
            while (asked.load() < workers + 1)
                std::this_thread::yield();
            char const* const bytes = static_cast<char const*>(data);
            return data != nullptr ? std::vector<char>(bytes, bytes + size) : std::vector<char>();
        };
        for (int const workers : {17, 32, 64})
        {
            SCOPED_TRACE(workers);
            std::atomic<int> asked{0};
            std::atomic<int> wrong{0};
            std::vector<char> first;
            std::thread firstAsker([&] { first = copyChunk(asked, workers); });
            while (asked.load() < 1)
                std::this_thread::yield();
            std::vector<std::thread> pool;
            for (int worker = 0; worker < workers; ++worker)
            {
                pool.emplace_back(
                    [&]
                    {
                        if (copyChunk(asked, workers) != state)
                            wrong.fetch_add(1);
                    });
            }
            for (std::thread& worker : pool)
                worker.join();
            firstAsker.join();
            EXPECT_EQ(0, wrong.load());
            EXPECT_EQ(state, first);
            editor.IdleOnce();
        }
        editor.Close();
    }
}

// A host closes the effect on another thread while states from its loader are still queued
// for the editor's thread, right after the editor's thread closed the editor: the close
// returns, and the editor has left the host's window.
TEST_F(ChorusEditorThreadsX11Test, AnEffectClosedOffTheEditorsThreadWithCallsQueuedCloses)
{
    // A host that closes the effect without closing its editor first leaves the editor's
    // views to go on the closing thread, while the editor's thread does not run.
    for (bool const editorClosedFirst : {true, false})
    {
        SCOPED_TRACE(editorClosedFirst ? "editor closed first" : "editor left open");
        CHostedPlugin* const plugin = Load(m_Library.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        OpenAndQueue(*plugin, editor);
        ASSERT_FALSE(HasFatalFailure());
        if (editorClosedFirst)
            editor.Close();

        CloseOnAnotherThread(*plugin, editor);
    }
}

// A host closes effects on another thread, their editors open, while the editor's thread idles
// another editor of the library: each close returns, and the closed editor's views go with the
// calls queued for them (the invalidations that the skin's controls leave as they go) and their
// timers, never under a pass of the editor's thread that runs them.
TEST_F(ChorusEditorThreadsX11Test, EffectsClosedOffTheEditorsThreadWhileItIdlesAnotherEditorClose)
{
    // Each round is one chance for a sanitizer to catch a view or timer freed under a pass of the
    // editor's thread: a close that frees them on its own thread fails about one run in four
    // under AddressSanitizer.
    constexpr int kCloses = 24;
    // The idled editor shows the plain skin: its passes are short.
    CHostedPlugin* const idled = Load(m_Library.c_str());
    ASSERT_NE(nullptr, idled);
    CEditorWindow idledEditor(*idled);
    std::string error;
    ASSERT_TRUE(idledEditor.Open(error)) << error;
    Vela::Testing::WriteFileText(m_Data + "/Skins/default.xml", MakeControlsSkin());
    for (int close = 0; close < kCloses; ++close)
    {
        SCOPED_TRACE(close);
        CHostedPlugin* const plugin = Load(m_Library.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(editor.Open(error)) << error;
        ASSERT_TRUE(WaitForColour(editor, kGlobalColour));
        // Idle calls one after the other, as a host that idles many editors makes them.
        CloseOnAnotherThread(*plugin, editor, [&idledEditor] { idledEditor.IdleOnce(); });
    }
}

// Effects of one library closed at the same moment on several threads, whether or not their
// editors were ever opened, all close; another effect keeps the library loaded.
TEST_F(ChorusEditorThreadsX11Test, EffectsClosedAtOnceOnSeveralThreadsAllClose)
{
    constexpr int kEffects = 4;
    ASSERT_NE(nullptr, Load(m_Library.c_str()));
    for (bool const opened : {false, true})
    {
        SCOPED_TRACE(opened ? "editors opened and closed" : "editors never opened");
        std::vector<CHostedPlugin*> plugins;
        for (int i = 0; i < kEffects; ++i)
        {
            plugins.push_back(Load(m_Library.c_str()));
            ASSERT_NE(nullptr, plugins.back());
        }
        if (opened)
        {
            for (CHostedPlugin* const plugin : plugins)
            {
                CEditorWindow editor(*plugin);
                std::string error;
                ASSERT_TRUE(editor.Open(error)) << error;
                ASSERT_TRUE(WaitForColour(editor, kGlobalColour));
            }
        }
        std::atomic<int> ready{0};
        std::vector<std::future<void>> closed;
        std::vector<std::thread> closers;
        for (CHostedPlugin* const plugin : plugins)
        {
            std::packaged_task<void()> close(
                [plugin, &ready]
                {
                    ++ready;
                    while (ready.load() < kEffects)
                        std::this_thread::yield();
                    plugin->Unload();
                });
            closed.push_back(close.get_future());
            closers.emplace_back(std::move(close));
        }
        for (std::future<void>& each : closed)
            EXPECT_EQ(std::future_status::ready, each.wait_for(Vela::Testing::kThreadWaitLimit));
        for (std::thread& closer : closers)
            closer.join();
    }
}

// The host unloads the library (effClose, then dlclose) without another idle, with the editor
// open and states queued for its thread; then it loads the library again and shows the editor.
TEST_F(ChorusEditorThreadsX11Test, TheLibraryUnloadsWithTheEditorOpenAndCallsQueued)
{
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        CHostedPlugin* const plugin = Load(m_Library.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        OpenAndQueue(*plugin, editor);
        ASSERT_FALSE(HasFatalFailure());
        plugin->Unload();
        editor.GetWindow()->Flush();
        EXPECT_EQ(0, editor.GetWindow()->CountChildren());
    }
}

// The host's process ends with the editor open, states queued for its thread and the effect
// never closed: the process exits cleanly (a sanitizer's report would change its status).
TEST_F(ChorusEditorThreadsX11Test, TheProcessExitsWithTheEditorOpenAndCallsQueued)
{
    EXPECT_EXIT(
        {
            auto* const plugin = new CHostedPlugin();
            std::string error;
            if (!plugin->Load(m_Library, error))
                std::_Exit(2);
            plugin->Start(kSampleRate, kBlockSize);
            auto* const editor = new CEditorWindow(*plugin);
            OpenAndQueue(*plugin, *editor);
            if (HasFailure())
                std::_Exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
}
}
