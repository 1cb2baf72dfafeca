#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/System/CLivenessToken.h"

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::GUI
{
class CIsolationWidget;
}

namespace Vela::Audio::Plugin
{
// Follows the skin window's size while the editor is open: the editor's view takes it at once,
// and the size-changed event (by which the host wrapper's editor resizes the host's window)
// follows on a later pass of the GUI thread, after the skin window's own change ended. The
// editor owns it, declared after the window and the view.
// Thread: GUI.
class CEditorSizeRelay
{
public:
    // All are borrowed and outlive this; a size change posted does nothing once the editor's
    // liveness is revoked, which its destructor does first.
    CEditorSizeRelay(AppEngine::CGUISkinWindow& window, GUI::CIsolationWidget& view,
                     System::CLivenessToken const& liveness);
    CEditorSizeRelay(CEditorSizeRelay const&) = delete;
    CEditorSizeRelay& operator=(CEditorSizeRelay const&) = delete;

    Core::IEventProvider& GetSizeChangedEvent() { return m_SizeChangedEvent; }
    // Follows the window from now on, until Stop. The caller holds the GUI lock, or none
    // while the editor goes.
    void Follow();
    void Stop();

private:
    // The created window's size into the view, then the event posted.
    void OnFrameChanged();
    void NotifySizeChanged() { m_SizeChangedEvent.Notify(); }

    AppEngine::CGUISkinWindow& m_Window;
    GUI::CIsolationWidget& m_View;
    Core::CEventProvider m_SizeChangedEvent;
    Core::TCommand<CEditorSizeRelay> m_FrameCommand{&CEditorSizeRelay::OnFrameChanged, this};
    Core::CSubscription m_FrameSubscription;
    System::CLivenessToken const& m_Liveness;
};
}
