#include "Vela/Audio/Plugin/SkinGUI/CEditorSizeRelay.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/GUI/CIsolationWidget.h"

namespace Vela::Audio::Plugin
{
CEditorSizeRelay::CEditorSizeRelay(AppEngine::CGUISkinWindow& window, GUI::CIsolationWidget& view)
    : m_Window(window)
    , m_View(view)
{
}

CEditorSizeRelay::~CEditorSizeRelay()
{
    m_Liveness.Revoke();
}

void CEditorSizeRelay::Follow()
{
    m_FrameSubscription.Subscribe(&m_Window.GetFrameChangedEvent(), &m_FrameCommand);
}

void CEditorSizeRelay::Stop()
{
    m_FrameSubscription.Reset();
}

void CEditorSizeRelay::OnFrameChanged()
{
    if (!m_Window.IsCreated())
        return;
    m_View.SetSize(m_Window.GetSize());
    m_View.GetThreadInvoker().Post(
        new System::TGuardedCommand<CEditorSizeRelay>(
            m_Liveness.Watch(), Core::TCommand<CEditorSizeRelay>(&CEditorSizeRelay::NotifySizeChanged, this)),
        true);
}
}
