// The built chorus plug-ins' editors driven from several host threads in X11 windows of the
// test host: a rectangle asked on a loader thread, editors opened from two threads, and the
// first editor calls of a fresh effect made from several threads at once.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Support/CStartLine.h"
#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include "Platform/HostWindow/CHostWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VSTTestHost::CEditorWindow;
using VSTTestHost::CHostedPlugin;

// How long a test idles an editor for it to show.
int constexpr kShowMilliseconds = 3000;

class ChorusEditorOpcodeThreadsX11Test : public CHostedChorus
{
protected:
    void SetUp() override { VELA_REQUIRE_X11_DISPLAY(); }

    // A copy of the library of its own, in a folder of its own beside its data folder: a new
    // image, whose windows belong to no thread yet.
    std::string CopyOf(char const* product)
    {
        std::filesystem::path const source(product);
        std::filesystem::path const folder = std::filesystem::path(m_Libraries.GetPath()) / std::to_string(++m_Copies);
        std::filesystem::create_directory(folder);
        std::filesystem::path const copy = folder / source.filename();
        std::filesystem::copy_file(source, copy);
        std::string const data = source.stem().string() + " data";
        std::filesystem::create_directory_symlink(source.parent_path() / data, folder / data);
        return copy.string();
    }

    // Opens the editor in a window of the calling thread and idles it until its window shows
    // inside; false when it does not open or show.
    static bool OpenAndShow(CEditorWindow& editor)
    {
        std::string error;
        if (!editor.Open(error))
        {
            ADD_FAILURE() << error;
            return false;
        }
        return editor.Idle(kShowMilliseconds, [&] { return editor.GetWindow()->CountChildren() == 1; });
    }

    Vela::Testing::CTemporaryFolder m_Libraries;
    int m_Copies = 0;
};

TEST_F(ChorusEditorOpcodeThreadsX11Test, TheRectangleAskedOnALoaderThreadIsTheSizeTheEditorOpensWithOnTheGUIThread)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        CHostedPlugin* const plugin = Load(CopyOf(product.path).c_str());
        ASSERT_NE(nullptr, plugin);
        int width = 0;
        int height = 0;
        bool answered = false;
        std::thread loader([&] { answered = plugin->EditGetRect(width, height); });
        loader.join();
        EXPECT_TRUE(answered);
        EXPECT_LT(0, width);
        EXPECT_LT(0, height);

        CEditorWindow editor(*plugin);
        EXPECT_TRUE(OpenAndShow(editor));
        EXPECT_EQ(width, editor.GetWindow()->GetWidth());
        EXPECT_EQ(height, editor.GetWindow()->GetHeight());
        // Asked again on the loader thread while the editor is open: the size it shows.
        int openWidth = 0;
        int openHeight = 0;
        std::thread again([&] { answered = plugin->EditGetRect(openWidth, openHeight); });
        again.join();
        EXPECT_TRUE(answered);
        EXPECT_EQ(width, openWidth);
        EXPECT_EQ(height, openHeight);
        editor.Close();
        plugin->Unload();
    }
}

// One library's windows belong to one thread: an instance whose editor another thread opens
// is refused there, and opens on the library's thread afterwards.
TEST_F(ChorusEditorOpcodeThreadsX11Test, AnEditorOpenedOnASecondThreadOfTheSameLibraryIsRefusedAndOpensOnItsThread)
{
    for (CChorusProduct const& product : kChorusProducts)
    {
        SCOPED_TRACE(product.name);
        std::string const copy = CopyOf(product.path);
        CHostedPlugin* const first = Load(copy.c_str());
        CHostedPlugin* const second = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        CEditorWindow firstEditor(*first);
        ASSERT_TRUE(OpenAndShow(firstEditor));

        std::thread other(
            [&]
            {
                int width = 0;
                int height = 0;
                EXPECT_TRUE(second->EditGetRect(width, height));
                CEditorWindow secondEditor(*second);
                std::string error;
                EXPECT_FALSE(secondEditor.Open(error));
                second->EditIdle();
                second->EditClose();
            });
        other.join();
        firstEditor.Idle(100);
        EXPECT_EQ(1, firstEditor.GetWindow()->CountChildren());

        CEditorWindow secondEditor(*second);
        EXPECT_TRUE(OpenAndShow(secondEditor));
        secondEditor.Close();
        firstEditor.Close();
        first->Unload();
        second->Unload();
    }
}

TEST_F(ChorusEditorOpcodeThreadsX11Test, EditorsOfTwoLibrariesOpenOnTwoThreadsAtOnce)
{
    CHostedPlugin* const stereo = Load(CopyOf(VELA_CHORUS_STEREO).c_str());
    CHostedPlugin* const mono = Load(CopyOf(VELA_CHORUS_MONO).c_str());
    ASSERT_NE(nullptr, stereo);
    ASSERT_NE(nullptr, mono);
    CEditorWindow stereoEditor(*stereo);
    ASSERT_TRUE(OpenAndShow(stereoEditor));
    std::thread other(
        [&]
        {
            CEditorWindow monoEditor(*mono);
            EXPECT_TRUE(OpenAndShow(monoEditor));
            monoEditor.Close();
        });
    other.join();
    stereoEditor.Idle(50);
    EXPECT_EQ(1, stereoEditor.GetWindow()->CountChildren());
    stereoEditor.Close();
    stereo->Unload();
    mono->Unload();
}

// A host's threads meet a fresh effect's editor with their first calls at the same moment (a
// loader thread asks the size while the GUI thread opens; a stray idle): one thread at a time
// builds the GUI, every rectangle asked is the size the editor opens with, one thread opens it
// and the others are refused.
TEST_F(ChorusEditorOpcodeThreadsX11Test, FirstEditorCallsFromSeveralThreadsAtOnceBuildTheGUIOneThreadAtATime)
{
    enum class ECall
    {
        kGetRect,
        kOpen,
        kIdle
    };
    struct Case
    {
        char const* m_Name;
        std::vector<ECall> m_Calls;
    };
    std::vector<Case> const cases = {
        {"getRect x getRect", {ECall::kGetRect, ECall::kGetRect}},
        {"getRect x open", {ECall::kGetRect, ECall::kOpen}},
        {"open x idle", {ECall::kOpen, ECall::kIdle}},
        {"4 x getRect", {ECall::kGetRect, ECall::kGetRect, ECall::kGetRect, ECall::kGetRect}},
        {"2 x (getRect x open)", {ECall::kGetRect, ECall::kOpen, ECall::kGetRect, ECall::kOpen}},
        {"2 x (open x idle)", {ECall::kOpen, ECall::kIdle, ECall::kOpen, ECall::kIdle}},
    };
    struct Answer
    {
        bool m_Answered = false;
        bool m_Opened = false;
        int m_Width = 0;
        int m_Height = 0;
    };
    for (CChorusProduct const& product : kChorusProducts)
    {
        for (Case const& current : cases)
        {
            SCOPED_TRACE(std::string(product.name) + ", " + current.m_Name);
            CHostedPlugin* const plugin = Load(CopyOf(product.path).c_str());
            ASSERT_NE(nullptr, plugin);
            int const threadCount = static_cast<int>(current.m_Calls.size());
            Vela::Testing::CStartLine start(threadCount);
            std::vector<Answer> answers(current.m_Calls.size());
            std::vector<std::thread> threads;
            for (int t = 0; t < threadCount; ++t)
            {
                threads.emplace_back(
                    [&, t]
                    {
                        Answer& answer = answers[t];
                        if (current.m_Calls[t] != ECall::kOpen)
                        {
                            start.ArriveAndWait();
                            if (current.m_Calls[t] == ECall::kGetRect)
                                answer.m_Answered = plugin->EditGetRect(answer.m_Width, answer.m_Height);
                            else
                                plugin->EditIdle();
                            return;
                        }
                        // The host's window is there before the race, as a host makes it.
                        Platform::HostWindow::CHostWindow window(100, 100, "first calls");
                        start.ArriveAndWait();
                        answer.m_Opened = plugin->EditOpen(window.GetHandle());
                        if (!answer.m_Opened)
                            return;
                        auto const end =
                            std::chrono::steady_clock::now() + std::chrono::milliseconds(kShowMilliseconds);
                        while (window.CountChildren() != 1 && std::chrono::steady_clock::now() < end)
                        {
                            plugin->EditIdle();
                            window.Flush();
                        }
                        EXPECT_EQ(1, window.CountChildren());
                        // The size the editor opened with, asked on its own thread.
                        answer.m_Answered = plugin->EditGetRect(answer.m_Width, answer.m_Height);
                        plugin->EditClose();
                    });
            }
            for (std::thread& thread : threads)
                thread.join();

            // Every thread that asked the size, and the one that opened, saw the same size.
            int opened = 0;
            Answer const* sized = nullptr;
            for (int t = 0; t < threadCount; ++t)
            {
                SCOPED_TRACE(t);
                Answer const& answer = answers[t];
                opened += answer.m_Opened ? 1 : 0;
                if (current.m_Calls[t] == ECall::kIdle || (current.m_Calls[t] == ECall::kOpen && !answer.m_Opened))
                    continue;
                EXPECT_TRUE(answer.m_Answered);
                EXPECT_LT(0, answer.m_Width);
                EXPECT_LT(0, answer.m_Height);
                if (sized == nullptr)
                    sized = &answer;
                EXPECT_EQ(sized->m_Width, answer.m_Width);
                EXPECT_EQ(sized->m_Height, answer.m_Height);
            }
            bool const opens =
                std::find(current.m_Calls.begin(), current.m_Calls.end(), ECall::kOpen) != current.m_Calls.end();
            EXPECT_EQ(opens ? 1 : 0, opened);
            plugin->Unload();
        }
    }
}
}
}
