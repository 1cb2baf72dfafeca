/*
 * Keeps the editor's view as large as the skin window plus the notice band shown under it. The
 * window's frame event and the notice's shown event both run FitEditorToSkin, which places the
 * band, sizes the view at once and posts the size-changed event for a later pass.
 */
#include "Vela/Audio/Plugin/SkinGUI/CEditorSizeRelay.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <algorithm>

namespace Vela::Audio::Plugin
{
CEditorSizeRelay::CEditorSizeRelay(AppEngine::CGUISkinWindow& window, CSkinNotice& notice, GUI::CIsolationWidget& view,
                                   System::CLivenessToken const& liveness)
    : m_Window(window)
    , m_Notice(notice)
    , m_View(view)
    , m_Liveness(liveness)
{
}

void CEditorSizeRelay::Follow()
{
    m_FrameSubscription.Subscribe(&m_Window.GetFrameChangedEvent(), &m_FrameCommand);
    m_NoticeSubscription.Subscribe(&m_Notice.GetShownChangedEvent(), &m_FrameCommand);
}

Core::C2DSize CEditorSizeRelay::GetEditorSize() const
{
    Core::C2DSize const skin = m_Window.GetSize();
    return {skin.GetWidth(), skin.GetHeight() + m_Notice.GetShownHeight()};
}

Core::C2DSize CEditorSizeRelay::GetSkinSize(Core::C2DSize const& editorSize) const
{
    // The reverse of GetEditorSize: a skin 400 high with a band of 30 makes an editor of 430,
    // which gives 400 back. An editor lower than the band yields 0, not a negative height.
    return {editorSize.GetWidth(), std::max(0, editorSize.GetHeight() - m_Notice.GetShownHeight())};
}

void CEditorSizeRelay::Stop()
{
    m_FrameSubscription.Reset();
    m_NoticeSubscription.Reset();
}

void CEditorSizeRelay::FitEditorToSkin()
{
    // Without a skin the band alone may tell why (the factory skin failed too), and must show.
    bool const banded = m_Notice.GetShownHeight() > 0;
    if (!m_Window.IsCreated() && !banded)
        return;
    if (banded)
        m_Notice.SetPosition({0, m_Window.GetSize().GetHeight()});
    m_View.SetSize(GetEditorSize());
    System::PostGuarded(m_View.GetThreadInvoker(), m_Liveness, *this, &CEditorSizeRelay::NotifySizeChanged);
}
}
