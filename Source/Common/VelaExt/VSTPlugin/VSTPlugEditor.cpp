/*
 * Shows the GUI in one of two views: the private view made at construction, or the content view of
 * an embedding window over the host's X11 window. getRect and open both go through OpenInView,
 * which opens the GUI in the view it is given and sets m_Open; idle then turns the run loop. Size
 * changes travel the other way, from the GUI's event through a command to the effect's sizeWindow.
 * On the way out the GUI closes before the embedding window that holds it.
 */
#include "VelaExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/VST2/AudioEffectX.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/System/ThreadChecks.h"

#include <cstdint>

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::ObjC::Object;
using Platform::ObjC::RegisterSelector;
using Platform::ObjC::Send;

// The framework's views keep their place while their window resizes when told so.
char const* const kSetShouldNotMoveWhileResize = "hwaExtSetShouldNotMoveWhileResize:";

Platform::VST2::VstInt16 To16Bits(std::int32_t value)
{
    // Keeps the low 16 bits: 800 stays 800, while 40000 becomes -25536.
    return static_cast<Platform::VST2::VstInt16>(value);
}
}

VSTPlugEditor::VSTPlugEditor(Platform::VST2::AudioEffectX* effect, Vela::Audio::Plugin::IPluginGUI* gui)
    : AEffEditor(effect)
    , m_GUI(gui)
    , m_Effect(effect)
{
    Vela::GUI::OSXGUIUtils::LoadApplication();
    if (m_GUI != nullptr)
    {
        m_SizeCommand = std::make_unique<Vela::Core::TCommand<VSTPlugEditor>>(&VSTPlugEditor::OnGUISizeChanged, this);
        // The event gets a raw pointer to a command that the editor owns, so the destructor must
        // remove it before freeing it.
        m_GUI->GetSizeChangedEvent().AddCommand(m_SizeCommand.get());
    }
    // A plain view outside any window: it holds no window-system resource.
    m_PrivateView = Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")),
                                  RegisterSelector("init"));
}

VSTPlugEditor::~VSTPlugEditor()
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // Unsubscribing comes first, so that a size change during the GUI's close below cannot reach
    // the effect through this editor.
    if (m_SizeCommand != nullptr && m_GUI != nullptr)
        m_GUI->GetSizeChangedEvent().RemoveCommand(m_SizeCommand.get());
    m_SizeCommand.reset();
    // A host that closes the effect with the editor open: the GUI leaves the host's window
    // before the foreign view over it goes.
    if (m_EmbeddingWindow != nullptr)
    {
        if (m_GUI != nullptr)
            m_GUI->Close();
        ReleaseEmbedding();
    }
    m_GUI = nullptr;
    if (m_PrivateView != nullptr)
        Send<void>(m_PrivateView, RegisterSelector("release"));
}

bool VSTPlugEditor::getRect(Platform::VST2::ERect** rect)
{
    Vela::System::ExpectThread(m_GUIThread, "VSTPlugEditor::getRect");
    // m_Open is never set back to false, so this runs at most once, and only before the host's
    // first successful open. A getRect after close reads the GUI's size as it stands.
    if (!m_Open && m_PrivateView != nullptr)
        OpenInView(m_PrivateView, m_PrivateView);
    Vela::Core::C2DSize const size = m_GUI != nullptr ? m_GUI->GetSize() : Vela::Core::C2DSize();
    m_Rect.top = 0;
    m_Rect.left = 0;
    m_Rect.bottom = To16Bits(size.GetHeight());
    m_Rect.right = To16Bits(size.GetWidth());
    *rect = &m_Rect;
    return true;
}

bool VSTPlugEditor::open(void* parent)
{
    Vela::System::ExpectThread(m_GUIThread, "VSTPlugEditor::open");
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // The pointer's value is itself the window id and is never dereferenced. This comes before any
    // member changes, so a failure leaves an earlier embedding in place.
    Object* const window = Platform::Cocoa::CreateEmbeddingWindow(reinterpret_cast<std::uintptr_t>(parent));
    if (window == nullptr)
        return false;
    Object* const hostView = Send<Object*>(window, RegisterSelector("contentView"));
    // An editor that the host opens again without closing it moves into the new window; the
    // old foreign view goes once the GUI left it.
    Object* const previous = m_EmbeddingWindow;
    m_EmbeddingWindow = window;
    bool const opened = OpenInView(parent, hostView);
    if (previous != nullptr)
        Send<void>(previous, RegisterSelector("close"));
    return opened;
}

bool VSTPlugEditor::OpenInView(void* systemWindow, Object* view)
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    setSystemWindow(systemWindow);
    if (m_GUI != nullptr)
    {
        m_GUI->Open(view);
        m_GUI->Show(true);
        auto* const topView = static_cast<Object*>(m_GUI->GetNativeView());
        // The view may be missing or of a class without this method, and Objective-C raises an
        // error for a selector that the receiver does not implement, hence the question first.
        if (topView != nullptr &&
            Send<Platform::ObjC::Bool>(topView, RegisterSelector("respondsToSelector:"),
                                       RegisterSelector(kSetShouldNotMoveWhileResize)) != Platform::ObjC::kNo)
        {
            Send<void>(topView, RegisterSelector(kSetShouldNotMoveWhileResize), Platform::ObjC::kYes);
        }
    }
    // Set without a GUI too, so that getRect does not try the private view again.
    m_Open = true;
    return true;
}

void VSTPlugEditor::close()
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    if (m_GUI != nullptr)
        m_GUI->Close();
    ReleaseEmbedding();
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

void VSTPlugEditor::ReleaseEmbedding()
{
    if (m_EmbeddingWindow == nullptr)
        return;
    Send<void>(m_EmbeddingWindow, RegisterSelector("close"));
    // Cleared so that the destructor, coming after a close, does not message the released window
    // again.
    m_EmbeddingWindow = nullptr;
}

void VSTPlugEditor::idle()
{
    if (!m_GUIThread.Claim())
    {
        if (!m_IdleBreachReported)
            Vela::System::ReportThreadBreach("Thread rule broken: VSTPlugEditor::idle called outside the GUI thread");
        m_IdleBreachReported = true;
        return;
    }
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

void VSTPlugEditor::OnGUISizeChanged()
{
    // OpenInView sets m_Open only after Open and Show, so sizes announced during the first opening
    // are not sent to the host; those of a later opening are.
    if (!m_Open || m_GUI == nullptr)
        return;
    Vela::Core::C2DSize const size = m_GUI->GetSize();
    m_Effect->sizeWindow(size.GetWidth(), size.GetHeight());
}
}
