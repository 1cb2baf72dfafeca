/*
 * Tests the window that hosts a plug-in's editor, over a window system held in memory and a clock
 * moved by hand. SetEditor opens a fake effect's editor through its adapter, and the fake's
 * recorded calls show what reached the plug-in. Stepping the clock and the run loop together makes
 * the idle timer fire, so its calls can be counted. Destroying the window, deleting it or using
 * its close box must each close the editor and stop the timer.
 */
#include "Vela/Audio/PluginHost/CPluginEditorWindow.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using Vela::Audio::PluginHost::CPluginEditorWindow;
using Vela::Audio::VSTHost::CVSTEditorAdapter;
using Vela::Tests::CFakeVSTEffect;
using ECallKind = CFakeVSTEffect::ECallKind;

// Nothing here sets this back, so time only moves forward from one test to the next.
std::atomic<std::uint64_t> s_Nanoseconds{1000000000};

std::uint64_t ReadClock()
{
    return s_Nanoseconds.load();
}

// An ERect lists top, left, bottom and right, so the height goes before the width: Rect(320, 240)
// gives {0, 0, 240, 320}.
VST2::ERect Rect(int width, int height)
{
    return VST2::ERect{0, 0, static_cast<VST2::VstInt16>(height), static_cast<VST2::VstInt16>(width)};
}

// A hosted editor of 320 x 240 over a fake effect that records the window's title and the
// parent it is handed as it opens; the run loop on a clock that the test steps.
class CPluginEditorWindowTest : public testing::Test
{
protected:
    CPluginEditorWindowTest()
    {
        fake.GetScript().m_Flags = VST2::effFlagsHasEditor;
        fake.GetScript().m_Rect = Rect(320, 240);
        // The title is noted during the open call itself, because SetEditor has already replaced
        // it by the time it returns.
        fake.GetScript().m_OnDispatch = [this](CFakeVSTEffect&, VST2::VstInt32 opcode)
        {
            if (opcode == VST2::effEditOpen)
                titlesAtOpen.emplace_back(window.GetTitle());
        };
        fake.SetEditorAdapter(&editor);
        product.SetName("Delay");
    }

    void SetUp() override
    {
        // A fatal assertion cannot be used in a constructor, so the check on the installed window
        // system waits until here.
        ASSERT_NE(nullptr, windowSystem);
        Platform::Cocoa::SetTickSource(&ReadClock);
    }

    void TearDown() override { Platform::Cocoa::SetTickSource(nullptr); }

    // Lets that much time pass on the GUI thread's run loop, a pass every 10 ms.
    static void Pass(int milliseconds)
    {
        // Pass(200) makes 20 steps of 10,000,000 ns. The clock moves before the run loop does, so
        // a timer that falls due within a step can fire in that step's pass. A time that is no
        // multiple of 10 is rounded up: 15 takes two steps.
        for (int step = 0; step < milliseconds; step += 10)
        {
            s_Nanoseconds += 10000000;
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        }
    }

    int Count(VST2::VstInt32 opcode) const { return fake.CountCalls(ECallKind::Dispatcher, opcode); }

    // The pointer given to the first open call on record, or null if there was none since the
    // calls were last cleared.
    void* OpenedParent() const
    {
        for (CFakeVSTEffect::SCall const& call : fake.GetCalls())
            if (call.m_Kind == ECallKind::Dispatcher && call.m_Opcode == VST2::effEditOpen)
                return call.m_Ptr;
        return nullptr;
    }

    // The order of these members matters, as they are destroyed in reverse: the window goes before
    // the product, the editor and the fake it works with, and the titles outlive the fake whose
    // hook writes them.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::vector<std::string> titlesAtOpen;
    CFakeVSTEffect fake{{}};
    CVSTEditorAdapter editor{fake.GetEffect()};
    Vela::Audio::DSP::CFilterProductInfo product;
    CPluginEditorWindow window;
};

TEST_F(CPluginEditorWindowTest, TheEditorOpensInTheContentViewsRootTitledLoadingThenPrefixAndName)
{
    window.SetTitlePrefix("FX 1 - ");
    ASSERT_TRUE(window.SetEditor(&editor, &product, nullptr));

    EXPECT_EQ(std::vector<std::string>{"Loading..."}, titlesAtOpen);
    EXPECT_STREQ("FX 1 - Delay", window.GetTitle());
    // The editor got the made-up id of the frame window's content view's surface.
    Vela::GUI::IWidget* const content = window.GetContentWidget();
    ASSERT_NE(nullptr, content);
    std::uintptr_t const id = Platform::Cocoa::GetViewRootWindowSystemId(content->GetNativeView());
    EXPECT_NE(0u, id);
    EXPECT_EQ(reinterpret_cast<void*>(id), OpenedParent());
    // The id must belong to exactly one top-level surface, which ties the parent the editor got to
    // a real window of the window system.
    int surfaces = 0;
    for (Platform::Cocoa::CMemorySurface* const surface : windowSystem->GetTopLevelSurfaces())
        surfaces += surface->GetWindowSystemId() == id ? 1 : 0;
    EXPECT_EQ(1, surfaces);
    // The content view takes the editor's size.
    EXPECT_EQ(Vela::Core::C2DSize(320, 240), content->GetSize());

    // A new prefix titles the window again; without a description the plug-in is "Plug-In".
    window.SetTitlePrefix("FX 2 - ");
    EXPECT_STREQ("FX 2 - Delay", window.GetTitle());
    // The same editor is set again while it is shown, and this must succeed; an editor opened
    // outside the window is refused in a later test.
    ASSERT_TRUE(window.SetEditor(&editor, nullptr, nullptr));
    EXPECT_STREQ("FX 2 - Plug-In", window.GetTitle());
}

TEST_F(CPluginEditorWindowTest, TheContentViewFollowsTheEditorsSizeRequests)
{
    ASSERT_TRUE(window.SetEditor(&editor, &product, nullptr));
    // The rectangle changes before the request is sent, so the size the editor reports and the
    // size it asks for agree.
    fake.GetScript().m_Rect = Rect(500, 350);
    fake.CallHost(VST2::audioMasterSizeWindow, 500, 350, nullptr, 0.0f);

    EXPECT_EQ(Vela::Core::C2DSize(500, 350), window.GetContentWidget()->GetSize());
    EXPECT_EQ(Vela::Core::C2DSize(500, 350), window.GetNativeSize());
}

TEST_F(CPluginEditorWindowTest, OneIdleTimerRunsWhileTheNativeWindowExistsAndHidingClosesTheEditor)
{
    ASSERT_TRUE(window.SetEditor(&editor, &product, nullptr));
    EXPECT_TRUE(window.IsIdleTimerRunning());
    Pass(200);
    int const idles = Count(VST2::effEditIdle);
    // Three or four calls fit one timer in 200 ms; two timers side by side would make about twice
    // as many.
    EXPECT_GE(idles, 3);
    EXPECT_LE(idles, 4);

    window.Destroy();
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(window.IsIdleTimerRunning());
    EXPECT_EQ(1, Count(VST2::effEditClose));
    Pass(200);
    EXPECT_EQ(idles, Count(VST2::effEditIdle));

    // Shown again: the editor opens again under one timer, never two.
    fake.ClearCalls();
    ASSERT_TRUE(window.SetEditor(&editor, &product, nullptr));
    EXPECT_EQ(1, Count(VST2::effEditOpen));
    Pass(200);
    EXPECT_GE(Count(VST2::effEditIdle), 3);
    EXPECT_LE(Count(VST2::effEditIdle), 4);

    // The user's close box closes the editor and stops the timer as well.
    Platform::Cocoa::CMemorySurface* const surface = windowSystem->GetTopLevelSurfaces().back();
    surface->RequestClose();
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(window.IsIdleTimerRunning());
    // The calls were cleared before the window was shown again, so this one close is the close
    // box's own and not that of Destroy.
    EXPECT_EQ(1, Count(VST2::effEditClose));
}

TEST_F(CPluginEditorWindowTest, AnEditorThatDoesNotOpenOrNoEditorLeavesNoNativeWindow)
{
    EXPECT_FALSE(window.SetEditor(nullptr, &product, nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(0, Count(VST2::effEditOpen));

    // An editor that is open already refuses a second parent.
    int parent = 0;
    ASSERT_TRUE(editor.Open(&parent));
    // Counted before the refused call, so a native window that was made and left behind would show
    // up as a difference.
    std::size_t const windows = windowSystem->GetTopLevelSurfaces().size();
    EXPECT_FALSE(window.SetEditor(&editor, &product, nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(window.IsIdleTimerRunning());
    EXPECT_EQ(windows, windowSystem->GetTopLevelSurfaces().size());
}

TEST_F(CPluginEditorWindowTest, DeletingTheWindowClosesTheEditorAndStopsTheTimer)
{
    // This window is on the heap so that it can be deleted in mid-test, while the editor and the
    // fake live on to record what happens afterwards.
    auto shown = std::make_unique<CPluginEditorWindow>();
    ASSERT_TRUE(shown->SetEditor(&editor, &product, nullptr));
    shown.reset();
    EXPECT_EQ(1, Count(VST2::effEditClose));
    Pass(200);
    EXPECT_EQ(0, Count(VST2::effEditIdle));
}
}
}
