// A state that the host loads while a person drags a knob of the built plug-ins' editors, on the
// editor's thread or on a loader thread: the load ends the drag's edit, the rest of the drag is
// an edit of its own, and the host hears each value the editor sets inside an edit, so that the
// host's last value and the plug-in's agree.
#include "CChorusEditorX11Fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// A knob of Wet whose 200 pixels span its range.
char const* const kDragSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61' pixel_range='200' h_position='40' "
    "v_position='60'/>"
    "</SKIN>";
// Where the knob's two drags begin: apart, so that the second press is no double click.
struct CPoint
{
    int x;
    int y;
};
CPoint constexpr kFirstPress{50, 70};
CPoint constexpr kSecondPress{56, 76};

class ChorusEditorDragLoadThreadsX11Test : public CChorusEditorX11Fixture
{
protected:
    // A press of the first button at the point, where the drag's moves start.
    void Press(CEditorWindow& editor, CPoint point)
    {
        m_Press = point;
        m_Steps = 0;
        editor.GetWindow()->MovePointer(point.x, point.y);
        editor.Idle(30);
        editor.GetWindow()->SetButton(1, true);
        editor.Idle(30);
    }

    // Pointer moves of five pixels up, the editor idled after each, then until the moves reached
    // Wet: the X server hands the editor its events in order, so later events find them done.
    void MoveUp(CEditorWindow& editor, CHostedPlugin& plugin, int steps)
    {
        float const before = plugin.GetParameter(kWet);
        for (int step = 0; step < steps; ++step)
        {
            ++m_Steps;
            editor.GetWindow()->MovePointer(m_Press.x, m_Press.y - 5 * m_Steps);
            editor.IdleOnce();
        }
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return plugin.GetParameter(kWet) != before; }))
            << "the drag's moves never changed Wet";
    }

    // Whether every edit of Wet that the host heard begin it heard end, each after its begin.
    static bool AreEditsClosed(CHostedPlugin& plugin)
    {
        bool open = false;
        for (VstInt32 const opcode : EditCalls(plugin, kWet))
        {
            if (opcode == Platform::VST2::audioMasterBeginEdit)
            {
                if (open)
                    return false;
                open = true;
            }
            else if (opcode == Platform::VST2::audioMasterEndEdit)
            {
                if (!open)
                    return false;
                open = false;
            }
        }
        return !open;
    }

    // The last value of Wet that the host heard as automation from the call at first on, or
    // heard, when there is none, as the given value.
    static float LastHeard(CHostedPlugin& plugin, std::size_t first, float heard)
    {
        std::vector<VSTTestHost::CHostCall> const calls = plugin.Host().GetCalls();
        for (std::size_t index = first; index < calls.size(); ++index)
            if (calls[index].opcode == Platform::VST2::audioMasterAutomate && calls[index].index == kWet)
                heard = calls[index].opt;
        return heard;
    }

    CPoint m_Press{};
    int m_Steps = 0;
};

TEST_F(ChorusEditorDragLoadThreadsX11Test, AStateLoadedDuringADragLeavesTheHostAndThePluginAgreeingInBothProducts)
{
    struct Case
    {
        char const* name;
        bool onLoaderThread;
    };
    Case const cases[] = {{"loaded on the editor's thread", false}, {"loaded on a loader thread", true}};
    std::vector<std::string> const copies = CopyWithTestSkin(kDragSkin);
    for (Case const& c : cases)
    {
        for (std::string const& copy : copies)
        {
            SCOPED_TRACE(copy + ": " + c.name);
            CHostedPlugin* const plugin = Load(copy.c_str());
            ASSERT_NE(nullptr, plugin);
            plugin->SetParameter(kWet, 0.85f);
            std::vector<char> const state = plugin->GetChunk(false);
            plugin->SetParameter(kWet, 0.5f);
            CEditorWindow editor(*plugin);
            ASSERT_TRUE(OpenShowingTheSkin(editor));
            plugin->Host().ClearRecords();

            Press(editor, kFirstPress);
            MoveUp(editor, *plugin, 3);
            ASSERT_NE(0.5f, plugin->GetParameter(kWet)) << "the drag moved nothing before the load";
            if (c.onLoaderThread)
            {
                std::atomic<bool> loaded{false};
                std::thread loader(
                    [&]
                    {
                        EXPECT_EQ(1, plugin->SetChunk(state, false));
                        loaded = true;
                    });
                // The editor's passes go on meanwhile, as a host's GUI thread's do.
                editor.Idle(kWaitMilliseconds * 5, [&] { return loaded.load(); });
                loader.join();
            }
            else
            {
                EXPECT_EQ(1, plugin->SetChunk(state, false));
            }
            // No pointer moved since the load: this is the state's value.
            float const loadedValue = plugin->GetParameter(kWet);
            std::size_t const afterLoad = plugin->Host().GetCalls().size();
            MoveUp(editor, *plugin, 3);
            editor.GetWindow()->SetButton(1, false);
            EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return AreEditsClosed(*plugin); }));
            EXPECT_EQ(plugin->GetParameter(kWet), LastHeard(*plugin, afterLoad, loadedValue));

            // The next press edits again, as one edit the host hears whole.
            std::size_t const beforePress = plugin->Host().GetCalls().size();
            Press(editor, kSecondPress);
            MoveUp(editor, *plugin, 2);
            editor.GetWindow()->SetButton(1, false);
            EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return AreEditsClosed(*plugin); }));
            EXPECT_NE(loadedValue, plugin->GetParameter(kWet));
            EXPECT_EQ(plugin->GetParameter(kWet), LastHeard(*plugin, beforePress, -1.0f));
            editor.Close();
            plugin->Unload();
        }
    }
}
}
}
