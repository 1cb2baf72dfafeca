#pragma once

#include "Vela/Core/C2DSize.h"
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
class CSkinNotice;

// Follows the editor's size while the editor is open: the skin window's, with the notice band
// under it while the band shows. The editor's view takes it at once, and the size-changed
// event (by which the host wrapper's editor resizes the host's window) follows on a later pass
// of the GUI thread, after the skin window's own change ended. The editor owns it.
// Thread: GUI.
class CEditorSizeRelay
{
public:
    // All are borrowed and outlive this; a size change posted does nothing once the editor's
    // liveness is revoked, which its destructor does first.
    CEditorSizeRelay(AppEngine::CGUISkinWindow& window, CSkinNotice& notice, GUI::CIsolationWidget& view,
                     System::CLivenessToken const& liveness);
    CEditorSizeRelay(CEditorSizeRelay const&) = delete;
    CEditorSizeRelay& operator=(CEditorSizeRelay const&) = delete;

    Core::IEventProvider& GetSizeChangedEvent() { return m_SizeChangedEvent; }
    Core::C2DSize GetEditorSize() const;
    // The skin window's share of an editor of the size.
    Core::C2DSize GetSkinSize(Core::C2DSize const& editorSize) const;
    // Follows the window from now on, until Stop. The caller holds the editor lock, or none
    // while the editor goes.
    void Follow();
    void Stop();

private:
    // The editor's size into the view, with the band kept under the skin, then the event posted.
    void FitEditorToSkin();
    void NotifySizeChanged() { m_SizeChangedEvent.Notify(); }

    AppEngine::CGUISkinWindow& m_Window;
    CSkinNotice& m_Notice;
    GUI::CIsolationWidget& m_View;
    Core::CEventProvider m_SizeChangedEvent;
    Core::TCommand<CEditorSizeRelay> m_FrameCommand{&CEditorSizeRelay::FitEditorToSkin, this};
    Core::CSubscription m_FrameSubscription;
    Core::CSubscription m_NoticeSubscription;
    System::CLivenessToken const& m_Liveness;
};
}
