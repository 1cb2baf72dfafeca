#include "VelaExt/VSTPlugin/Editor/VSTPlugEditor.h"

#include "Platform/Locks/CMutex.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/VST2/AudioEffectX.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/System/ThreadChecks.h"

#include <cstdint>
#include <optional>

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::ObjC::Object;
using Vela::GUI::OSXGUIUtils::SendNamed;
namespace Selectors = Vela::GUI::Selectors;

Platform::VST2::VstInt16 To16Bits(std::int32_t value)
{
    return static_cast<Platform::VST2::VstInt16>(value);
}
}

VSTPlugEditor::VSTPlugEditor(Platform::VST2::AudioEffectX* effect, Vela::Audio::Plugin::IPluginGUI* gui)
    : AEffEditor(effect)
    , m_GUI(gui)
    , m_Effect(effect)
    , m_Plug(dynamic_cast<CVSTPlug*>(effect))
{
    // Cocoa waits for the first getRect or open: a host that scans plug-ins makes and closes
    // effects without ever asking for their editors.
    if (m_GUI != nullptr)
    {
        m_SizeCommand = std::make_unique<Vela::Core::TCommand<VSTPlugEditor>>(&VSTPlugEditor::OnGUISizeChanged, this);
        m_SizeSubscription.Subscribe(&m_GUI->GetSizeChangedEvent(), m_SizeCommand.get());
    }
}

VSTPlugEditor::~VSTPlugEditor()
{
    // The views' run loop, their timers and the calls posted to them, the window system and the
    // pictures they share belong to the image's GUI code, which one thread at a time runs: a
    // close on another thread waits for the GUI thread to leave the call it is in (never for an
    // idle call), and closes on several threads take turns.
    Platform::Cocoa::CGUILock const guiLock(Platform::Cocoa::CGUILock::EWait::kRelease);
    // Before the GUI closes: the sizes it announces on its way out are no concern of an
    // editor that goes.
    m_SizeSubscription.Reset();
    // An editor that never reached Cocoa has nothing of it to give back.
    if (m_EmbeddingWindow == nullptr && m_PrivateView == nullptr)
        return;
    ReleaseViews();
}

void VSTPlugEditor::ReleaseViews()
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // A host that closes the effect with the editor open, or measured: the GUI leaves the host's
    // window before the foreign view over it goes, and the private view before it goes. Closed
    // here, it leaves the engine's shutdown no views to send to another thread.
    if (m_Open && m_GUI != nullptr)
        m_GUI->Close();
    ReleaseEmbedding();
    m_GUI = nullptr;
    if (m_PrivateView != nullptr)
        SendNamed<void>(m_PrivateView, Selectors::kRelease);
}

class VSTPlugEditor::CHostCallScope
{
public:
    explicit CHostCallScope(VSTPlugEditor& editor)
        : m_Editor(editor)
    {
        ++m_Editor.m_HostCalls;
    }
    ~CHostCallScope()
    {
        if (--m_Editor.m_HostCalls == 0 && m_Editor.m_ClosePending)
            m_Editor.CloseNow();
    }
    CHostCallScope(CHostCallScope const&) = delete;
    CHostCallScope& operator=(CHostCallScope const&) = delete;

private:
    VSTPlugEditor& m_Editor;
};

class VSTPlugEditor::CFirstBuild
{
public:
    explicit CFirstBuild(VSTPlugEditor& editor)
        : m_Editor(editor)
    {
    }
    ~CFirstBuild()
    {
        if (!m_Begun)
            return;
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Editor.m_SizeLock);
        m_Editor.m_FirstBuilder = std::thread::id();
    }
    // With the size lock held, once the calling thread is to build the GUI: a first build
    // when no size is known yet.
    void Begin()
    {
        if (m_Editor.m_HasSize)
            return;
        m_Editor.m_FirstBuilder = std::this_thread::get_id();
        m_Begun = true;
    }
    CFirstBuild(CFirstBuild const&) = delete;
    CFirstBuild& operator=(CFirstBuild const&) = delete;

private:
    VSTPlugEditor& m_Editor;
    bool m_Begun = false;
};

bool VSTPlugEditor::getRect(Platform::VST2::ERect** rect)
{
    *rect = nullptr;
    if (m_GUI == nullptr)
        StoreSize(Vela::Core::C2DSize());
    else if (m_GUIThread.IsHeld())
        SizeOnGUIThread();
    else
        SizeOffGUIThread();
    Vela::Core::C2DSize size;
    bool known = false;
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
        size = m_Size;
        known = m_HasSize;
    }
    if (!known)
    {
        Refuse("VSTPlugEditor: effEditGetRect refused: the editor's size is not known outside its GUI thread");
        return false;
    }
    // The host reads the rectangle after the call: another thread's answer, written while
    // the GUI thread stores a new size, would be read half-written.
    thread_local Platform::VST2::ERect t_ThreadRect{};
    Platform::VST2::ERect& answer = m_GUIThread.IsHeld() ? m_Rect : t_ThreadRect;
    answer.top = 0;
    answer.left = 0;
    answer.bottom = To16Bits(size.GetHeight());
    answer.right = To16Bits(size.GetWidth());
    *rect = &answer;
    return true;
}

void VSTPlugEditor::SizeOnGUIThread()
{
    Platform::Cocoa::CGUILock const guiLock(m_FirstBuildWait);
    if (!guiLock.IsHeld())
        return;
    // The GUI opened here stays in the private view for the open that follows.
    CHostCallScope const scope(*this);
    if (!m_Open && m_HostCalls == 1 && !HasSize())
    {
        Object* const view = GetPrivateView();
        OpenInView(view, view);
    }
    if (m_Open)
        StoreSize(m_GUI->GetSize());
}

void VSTPlugEditor::SizeOffGUIThread()
{
    // Once the GUI thread is known and no first build runs, the size it left is the answer.
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
        if (m_GUIThread.IsTaken() && m_FirstBuilder == std::thread::id())
            return;
    }
    // The one wait: every first build holds the GUI lock from its decision to its end, so the
    // lock comes once another thread's first build and any GUI code run meanwhile ended.
    Platform::Cocoa::CGUILock const guiLock(m_FirstBuildWait);
    if (!guiLock.IsHeld())
        return;
    // Asked before any thread has the image's windows; the thread that owns them already
    // (another editor of the image opened there) takes the GUI for its open.
    bool const hasWindows = Platform::Cocoa::IsWindowSystemOfCurrentThread();
    CFirstBuild build(*this);
    bool claimed = false;
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
        if (IsInOwnBuild() || m_GUIThread.IsTaken())
            return;
        claimed = hasWindows && m_GUIThread.Claim();
        if (!claimed && m_HasSize)
            return;
        build.Begin();
    }
    if (claimed)
    {
        SizeOnGUIThread();
        return;
    }
    // A loader thread, or a thread that has no windows yet: the GUI is measured in the private
    // view and kept there, without claiming the thread, for the open that follows on it (a
    // host's first getRect and open on its GUI thread build the skin once). An open on another
    // thread builds it anew there.
    CHostCallScope const scope(*this);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Object* const view = GetPrivateView();
    OpenInView(view, view);
    StoreSize(m_GUI->GetSize());
    m_MeasuredOn = std::this_thread::get_id();
}

void VSTPlugEditor::DropOtherThreadsMeasure()
{
    if (m_MeasuredOn == std::thread::id() || m_MeasuredOn == std::this_thread::get_id())
        return;
    m_MeasuredOn = std::thread::id();
    m_GUI->Close();
    m_Open = false;
    setSystemWindow(nullptr);
}

bool VSTPlugEditor::IsInOwnBuild() const
{
    // The builder itself asks inside its build (a host answering one of the GUI's calls); no
    // other thread's build runs while the caller holds the GUI lock.
    return m_FirstBuilder == std::this_thread::get_id();
}

bool VSTPlugEditor::ClaimGUIThread(CFirstBuild& build)
{
    if (m_GUIThread.IsHeld())
        return true;
    // Refused at once: waiting for the GUI thread's build would only delay the refusal.
    if (m_GUIThread.IsTaken())
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
    if (IsInOwnBuild() || !m_GUIThread.Claim())
        return false;
    build.Begin();
    return true;
}

bool VSTPlugEditor::HasSize()
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
    return m_HasSize;
}

Object* VSTPlugEditor::GetPrivateView()
{
    // A plain view outside any window: it holds no window-system resource.
    if (m_PrivateView == nullptr)
    {
        Vela::GUI::OSXGUIUtils::LoadApplication();
        m_PrivateView = SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")),
                                           Selectors::kInit);
    }
    return m_PrivateView;
}

void VSTPlugEditor::StoreSize(Vela::Core::C2DSize const& size)
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_SizeLock);
    m_Size = size;
    m_HasSize = true;
}

bool VSTPlugEditor::open(void* parent)
{
    // Refused at once where the windows belong to another thread, without the GUI lock: the
    // GUI thread's idle calls go on undisturbed.
    bool const elsewhere = m_GUIThread.IsTaken() && !m_GUIThread.IsHeld();
    std::optional<Platform::Cocoa::CGUILock> guiLock;
    if (!elsewhere)
        guiLock.emplace(m_FirstBuildWait);
    CFirstBuild build(*this);
    if (elsewhere || !guiLock->IsHeld() || !ClaimGUIThread(build))
    {
        Refuse("VSTPlugEditor: effEditOpen refused: the editor's windows belong to another thread, or another "
               "thread is still building its GUI");
        return false;
    }
    if (m_HostCalls > 0)
    {
        Refuse("VSTPlugEditor: effEditOpen refused inside one of the editor's own calls to the host");
        return false;
    }
    CHostCallScope const scope(*this);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    DropOtherThreadsMeasure();
    Object* const window = Platform::Cocoa::CreateEmbeddingWindow(reinterpret_cast<std::uintptr_t>(parent));
    if (window == nullptr)
    {
        // No view or timer of this editor lives here, or only the GUI this thread measured:
        // another thread may open it.
        if (!m_Open || m_MeasuredOn == std::this_thread::get_id())
            m_GUIThread.Release();
        Refuse("VSTPlugEditor: effEditOpen refused: no window to open in (no display, no such window, or this "
               "plug-in's windows belong to another thread)");
        return false;
    }
    Object* const hostView = SendNamed<Object*>(window, Selectors::kContentView);
    // An editor that the host opens again without closing it moves into the new window; the
    // old foreign view goes once the GUI left it.
    Object* const previous = m_EmbeddingWindow;
    m_EmbeddingWindow = window;
    m_MeasuredOn = std::thread::id();
    bool const opened = OpenInView(parent, hostView);
    if (previous != nullptr)
        SendNamed<void>(previous, Selectors::kClose);
    // The size that other threads are answered with from now on.
    if (m_GUI != nullptr)
        StoreSize(m_GUI->GetSize());
    return opened;
}

bool VSTPlugEditor::OpenInView(void* systemWindow, Object* view)
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    setSystemWindow(systemWindow);
    m_Open = true;
    if (m_GUI != nullptr)
    {
        m_GUI->Open(view);
        // The host may have closed the editor inside a call that the GUI made while opening.
        if (m_ClosePending)
            return true;
        m_GUI->Show(true);
        auto* const topView = static_cast<Object*>(m_GUI->GetNativeView());
        // The framework's views keep their place while their window resizes when told so.
        if (Vela::GUI::OSXGUIUtils::RespondsTo(topView, Selectors::kHwaExtSetShouldNotMoveWhileResize))
            SendNamed<void>(topView, Selectors::kHwaExtSetShouldNotMoveWhileResize, Platform::ObjC::kYes);
    }
    return true;
}

void VSTPlugEditor::close()
{
    if (!m_GUIThread.IsHeld())
    {
        if (m_GUIThread.IsTaken())
            Refuse("VSTPlugEditor: effEditClose refused: the editor's windows belong to another thread");
        return;
    }
    // The last pass's chance to end the drags that a host's state call ended.
    if (m_Plug != nullptr)
        m_Plug->SendOwedEdits();
    // Waits for the GUI code that another thread runs: a release of views, a measure.
    Platform::Cocoa::CGUILock const guiLock;
    // Inside one of the editor's calls to the host, the code on the stack still uses the GUI.
    if (m_HostCalls > 0)
    {
        m_ClosePending = true;
        return;
    }
    CloseNow();
}

void VSTPlugEditor::CloseNow()
{
    CHostCallScope const scope(*this);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    if (m_GUI != nullptr)
        m_GUI->Close();
    m_Open = false;
    ReleaseEmbedding();
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    // A close asked for meanwhile is done.
    m_ClosePending = false;
}

void VSTPlugEditor::ReleaseEmbedding()
{
    if (m_EmbeddingWindow == nullptr)
        return;
    SendNamed<void>(m_EmbeddingWindow, Selectors::kClose);
    m_EmbeddingWindow = nullptr;
}

void VSTPlugEditor::idle()
{
    if (!m_GUIThread.IsHeld())
    {
        if (m_GUIThread.IsTaken())
            Refuse("Thread rule broken: VSTPlugEditor::idle called outside the GUI thread");
        return;
    }
    // The host hears them before the pass's own calls, which a new drag may begin.
    if (m_Plug != nullptr)
        m_Plug->SendOwedEdits();
    // Never waits: while another thread runs the image's GUI code (a release of views, a
    // measure) or waits to, the host's next idle call makes the pass.
    Platform::Cocoa::CGUILock const guiLock(std::chrono::milliseconds(0));
    if (!guiLock.IsHeld())
        return;
    // A host that idles inside one of the editor's calls to it: the pass under way goes on.
    if (m_HostCalls > 0 || m_ClosePending)
        return;
    CHostCallScope const scope(*this);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

void VSTPlugEditor::Refuse(char const* text)
{
    if (!m_RefusalReported.exchange(true))
        Vela::System::ReportThreadBreach(text);
}

void VSTPlugEditor::OnGUISizeChanged()
{
    if (m_EmbeddingWindow == nullptr || m_ClosePending || m_GUI == nullptr)
        return;
    Vela::Core::C2DSize const size = m_GUI->GetSize();
    StoreSize(size);
    m_Effect->sizeWindow(size.GetWidth(), size.GetHeight());
}
}
