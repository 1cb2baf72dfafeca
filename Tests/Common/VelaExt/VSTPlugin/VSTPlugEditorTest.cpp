// The VST 2 editor over a fake GUI in the in-memory window system, and the effect that the
// factory makes with a GUI.
#include "CFakeGUI.h"
#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"
#include "VST24Host.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/VSTPlugEditor.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Locks/LockOrder.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;
using namespace VelaExt::VSTPlugin::Testing;
using Platform::ObjC::Object;

template <typename Result, typename... Arguments>
Result SendTo(Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// The host's record of audioMasterSizeWindow calls, for the effect the editor belongs to.
std::vector<std::pair<VstInt32, VstIntPtr>>& GetSizeWindowCalls()
{
    static std::vector<std::pair<VstInt32, VstIntPtr>> s_Calls;
    return s_Calls;
}

// What the host does inside its audioMasterSizeWindow call; empty for nothing.
std::function<void()>& GetSizeWindowReaction()
{
    static std::function<void()> s_Reaction;
    return s_Reaction;
}

VstIntPtr RecordingHost(Platform::VST2::AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float)
{
    if (opcode == Platform::VST2::audioMasterSizeWindow)
    {
        GetSizeWindowCalls().emplace_back(index, value);
        if (GetSizeWindowReaction())
            GetSizeWindowReaction()();
        return 1;
    }
    return opcode == Platform::VST2::audioMasterVersion ? 2400 : 0;
}

// An effect that processes nothing: the editor only asks it to resize the host's window.
class CBareEffect : public Platform::VST2::AudioEffectX
{
public:
    CBareEffect()
        : AudioEffectX(&RecordingHost, 1, 0)
    {
    }
    void processReplacing(float**, float**, VstInt32) override {}
};

Object* SuperviewOf(void* view)
{
    return SendTo<Object*>(static_cast<Object*>(view), "superview");
}

// The editor of a bare effect over a 640 by 480 fake GUI, in the in-memory window system.
class VSTPlugEditorTest : public ::testing::Test
{
protected:
    VSTPlugEditorTest()
    {
        GetSizeWindowCalls().clear();
        // As an effect's creation sets it: the calls held under the GUI lock reach the host as
        // the thread lets it go.
        Platform::Locks::SetHostCallsReleaseHook(&Platform::VST2::AudioEffect::DeliverHeldHostCalls);
    }
    ~VSTPlugEditorTest() override { GetSizeWindowReaction() = nullptr; }

    // Resizes the GUI in the next pass of the run loop, as a skin does after its layout: inside
    // the editor's idle.
    void ResizeInTheNextPass(Vela::Core::C2DSize size)
    {
        m_NextSize = size;
        Platform::Cocoa::RunLoopTimer* const timer = Platform::Cocoa::CreateTimer(
            Platform::Cocoa::GetAbsoluteTime(), 0.0,
            [](Platform::Cocoa::RunLoopTimer*, void* info)
            {
                auto* const test = static_cast<VSTPlugEditorTest*>(info);
                test->m_GUI.Resize(test->m_NextSize);
            },
            this);
        Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
    }

    // The host's view that the editor made over the window: where the GUI's top view lies.
    static Object* HostViewOf(CFakeGUI& gui) { return SuperviewOf(gui.GetNativeView()); }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CBareEffect m_Effect;
    CGUIRecord m_Record;
    CFakeGUI m_GUI{m_Record, Vela::Core::C2DSize(640, 480)};
    // The window system keeps them.
    Platform::Cocoa::CMemoryHostWindow& m_HostWindow = m_WindowSystem->CreateHostWindow({100, 100, 800, 600});
    Platform::Cocoa::CMemoryHostWindow& m_OtherHostWindow = m_WindowSystem->CreateHostWindow({200, 150, 800, 600});
    Vela::Core::C2DSize m_NextSize;
};

TEST_F(VSTPlugEditorTest, RectangleBeforeOpeningComesFromTheGUIOpenedInThePrivateView)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    EXPECT_FALSE(editor.isOpen());
    Platform::VST2::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(0, rect->top);
    EXPECT_EQ(0, rect->left);
    EXPECT_EQ(480, rect->bottom);
    EXPECT_EQ(640, rect->right);
    // Shown in a view of no window, which owns nothing of the window system.
    ASSERT_EQ(1u, m_Record.openedIn.size());
    EXPECT_EQ(m_Record.openedIn[0], HostViewOf(m_GUI));
    EXPECT_EQ(nullptr, SendTo<Object*>(m_Record.openedIn[0], "window"));
    EXPECT_EQ(std::vector<bool>{true}, m_Record.shown);
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());

    // Asked again, the open GUI only reports its size.
    m_GUI.Resize(Vela::Core::C2DSize(70000, 300));
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(1u, m_Record.openedIn.size());
    EXPECT_EQ(static_cast<Platform::VST2::VstInt16>(70000), rect->right);
    EXPECT_EQ(300, rect->bottom);
}

TEST_F(VSTPlugEditorTest, OpenMovesTheGUIIntoTheHostsWindowWhereItKeepsItsPlaceWhileResizing)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    Platform::VST2::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    Object* const privateView = HostViewOf(m_GUI);

    auto* const parent = reinterpret_cast<void*>(m_HostWindow.GetHandle());
    ASSERT_TRUE(editor.open(parent));
    EXPECT_TRUE(editor.isOpen());
    ASSERT_EQ(2u, m_Record.openedIn.size());
    EXPECT_NE(privateView, m_Record.openedIn[1]);
    EXPECT_EQ(m_Record.openedIn[1], HostViewOf(m_GUI));
    EXPECT_NE(nullptr, SendTo<Object*>(m_Record.openedIn[1], "window"));
    EXPECT_EQ(1u, m_HostWindow.GetChildren().size());
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(static_cast<Object*>(m_GUI.GetNativeView()),
                                                                 "hwaExtShouldNotMoveWhileResize"));
}

TEST_F(VSTPlugEditorTest, ASizeChangeReachesTheHostOnlyOnceTheEditorIsOpen)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    m_GUI.Resize(Vela::Core::C2DSize(320, 200));
    EXPECT_TRUE(GetSizeWindowCalls().empty());

    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_HostWindow.GetHandle())));
    m_GUI.Resize(Vela::Core::C2DSize(500, 250));
    ASSERT_EQ(1u, GetSizeWindowCalls().size());
    EXPECT_EQ(500, GetSizeWindowCalls()[0].first);
    EXPECT_EQ(250, GetSizeWindowCalls()[0].second);
    editor.close();
}

TEST_F(VSTPlugEditorTest, CloseLeavesTheHostsWindowEmptyAndAReopeningUsesTheNewWindowOnly)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    auto* const parent = reinterpret_cast<void*>(m_HostWindow.GetHandle());
    ASSERT_TRUE(editor.open(parent));
    ASSERT_EQ(1u, m_HostWindow.GetChildren().size());

    editor.close();
    EXPECT_EQ(1, m_Record.closeCount);
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());
    EXPECT_EQ(nullptr, m_GUI.GetNativeView());
    // The host's window id stays stored, never used again.
    EXPECT_TRUE(editor.isOpen());

    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_OtherHostWindow.GetHandle())));
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());
    EXPECT_EQ(1u, m_OtherHostWindow.GetChildren().size());
    editor.close();
    EXPECT_TRUE(m_OtherHostWindow.GetChildren().empty());
}

TEST_F(VSTPlugEditorTest, AnOpenEditorThatTheHostOpensAgainMovesAndLeavesTheOldWindow)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_HostWindow.GetHandle())));
    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_OtherHostWindow.GetHandle())));
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());
    EXPECT_EQ(1u, m_OtherHostWindow.GetChildren().size());
    editor.close();
}

TEST_F(VSTPlugEditorTest, AWindowIdThatNamesNoWindowOpensNothing)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    EXPECT_FALSE(editor.open(nullptr));
    EXPECT_TRUE(m_Record.openedIn.empty());
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(VSTPlugEditorTest, AnEditorDestroyedWhileOpenTakesTheGUIOutOfTheHostsWindow)
{
    {
        VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
        Platform::VST2::ERect* rect = nullptr;
        ASSERT_TRUE(editor.getRect(&rect));
        ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_HostWindow.GetHandle())));
    }
    EXPECT_EQ(1, m_Record.closeCount);
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());
    // The size command went with the editor.
    m_GUI.Resize(Vela::Core::C2DSize(10, 10));
    EXPECT_TRUE(GetSizeWindowCalls().empty());
}

// Hosts close the editor inside the calls it makes to them. The size request that a pass makes
// under the GUI lock reaches the host once the pass let the lock go, still inside the host's idle
// but with the GUI's code off the stack: a close there closes at once, and a reopening there
// works as after any close.
TEST_F(VSTPlugEditorTest, AHostThatClosesTheEditorInsideItsSizeRequestClosesItAtOnceAfterThePass)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, &m_GUI);
    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_HostWindow.GetHandle())));
    int closesInside = -1;
    bool reopenedInside = true;
    GetSizeWindowReaction() = [&]
    {
        editor.close();
        closesInside = m_Record.closeCount;
        reopenedInside = editor.open(reinterpret_cast<void*>(m_OtherHostWindow.GetHandle()));
        editor.idle();
        editor.close();
    };
    ResizeInTheNextPass(Vela::Core::C2DSize(500, 250));
    editor.idle();
    GetSizeWindowReaction() = nullptr;
    ASSERT_EQ(1u, GetSizeWindowCalls().size());
    EXPECT_EQ(1, closesInside);
    EXPECT_TRUE(reopenedInside);
    EXPECT_EQ(2, m_Record.closeCount);
    EXPECT_TRUE(m_HostWindow.GetChildren().empty());
    EXPECT_TRUE(m_OtherHostWindow.GetChildren().empty());

    // A later size change reaches no host window; idling, asking and reopening work as after
    // any close.
    m_GUI.Resize(Vela::Core::C2DSize(320, 200));
    editor.idle();
    EXPECT_EQ(1u, GetSizeWindowCalls().size());
    Platform::VST2::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(m_OtherHostWindow.GetHandle())));
    EXPECT_EQ(1u, m_OtherHostWindow.GetChildren().size());
    editor.close();
    EXPECT_EQ(3, m_Record.closeCount);
}

TEST_F(VSTPlugEditorTest, AnEditorWithoutGUIAnswersAnEmptyRectangle)
{
    VelaExt::VSTPlugin::VSTPlugEditor editor(&m_Effect, nullptr);
    Platform::VST2::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(0, rect->bottom);
    EXPECT_EQ(0, rect->right);
    EXPECT_TRUE(editor.open(reinterpret_cast<void*>(m_HostWindow.GetHandle())));
    editor.close();
}

TEST(VSTPlugEditorEffectTest, AnEffectWithAGUIGetsAnEditorAndHandsTheGUITheEnginesConnections)
{
    CGUIRecord guiRecord;
    VelaExt::VSTPlugin::CVSTPlug* const effect =
        VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(guiRecord, Vela::Core::C2DSize(640, 480));
    ASSERT_NE(nullptr, effect);
    EXPECT_NE(nullptr, dynamic_cast<VelaExt::VSTPlugin::VSTPlugEditor*>(effect->getEditor()));
    Platform::VST2::AEffect* const record = effect->getAeffect();
    EXPECT_NE(0, record->flags & Platform::VST2::effFlagsHasEditor);
    char canDo[] = "hasCockosViewAsConfig";
    // The answer as the effect's 32-bit canDo gives it.
    EXPECT_EQ(static_cast<VstInt32>(0xbeef0000U),
              record->dispatcher(record, Platform::VST2::effCanDo, 0, 0, canDo, 0.0f));
    // The engine's connect, then the factory's, with the same snapshot.
    ASSERT_EQ(2u, guiRecord.connections.size());
    EXPECT_EQ(&effect->GetEngine().GetConnections(), guiRecord.connections[1]);
    EXPECT_EQ(guiRecord.connections[0], guiRecord.connections[1]);

    record->dispatcher(record, Platform::VST2::effClose, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(guiRecord.destroyed);
}

TEST(VSTPlugEditorEffectTest, AnEffectWithoutGUIHasNoEditor)
{
    Vela::Audio::Plugin::CAudioPluginDescription description;
    description.filter = new VelaExt::VSTPlugin::Testing::CFakeExtrasFilter();
    VelaExt::VSTPlugin::CVSTPlug* const effect =
        VelaExt::VSTPlugin::CreateVSTPlug(&VST24Host, VelaExt::VSTPlugin::Testing::kFakeUniqueID, description);
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(nullptr, effect->getEditor());
    Platform::VST2::AEffect* const record = effect->getAeffect();
    EXPECT_EQ(0, record->flags & Platform::VST2::effFlagsHasEditor);
    char canDo[] = "hasCockosViewAsConfig";
    EXPECT_EQ(0, record->dispatcher(record, Platform::VST2::effCanDo, 0, 0, canDo, 0.0f));
    Platform::VST2::ERect* rect = nullptr;
    EXPECT_EQ(0, record->dispatcher(record, Platform::VST2::effEditGetRect, 0, 0, &rect, 0.0f));
    record->dispatcher(record, Platform::VST2::effClose, 0, 0, nullptr, 0.0f);
}
}
}
