#include "Vela/Audio/Plugin/SkinGUI/CEditorSizeRelay.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/GUI/CIsolationWidget.h"

namespace Vela::Audio::Plugin
{
CEditorSizeRelay::CEditorSizeRelay(AppEngine::CGUISkinWindow& window, GUI::CIsolationWidget& view,
                                   System::CLivenessToken const& liveness)
    : m_Window(window)
    , m_View(view)
    , m_Liveness(liveness)
{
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
    System::PostGuarded(m_View.GetThreadInvoker(), m_Liveness, *this, &CEditorSizeRelay::NotifySizeChanged);
}
}
