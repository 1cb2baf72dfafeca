// The built chorus plug-ins' editors driven from several host threads, one call at a time, in
// X11 windows of the test host: a rectangle asked on a loader thread, and editors opened from
// two threads.
#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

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

    // A copy of the library of its own, beside its data folder: a new image, whose windows
    // belong to no thread yet.
    std::string CopyOf(char const* product)
    {
        std::filesystem::path const source(product);
        std::filesystem::path const copy = std::filesystem::path(m_Libraries.GetPath()) / source.filename();
        std::filesystem::copy_file(source, copy);
        std::string const data = source.stem().string() + " data";
        std::filesystem::create_directory_symlink(source.parent_path() / data,
                                                  std::filesystem::path(m_Libraries.GetPath()) / data);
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
}
}
