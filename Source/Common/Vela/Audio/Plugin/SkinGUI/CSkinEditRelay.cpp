/*
 * Ties two events of the skin window, through command members subscribed in the constructor, to
 * the preset's changed mark and to a refresh event of its own.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"

namespace Vela::Audio::Plugin
{
CSkinEditRelay::CSkinEditRelay(AppEngine::CGUISkinWindow& window, CPresetStatus& status)
    : m_Window(window)
    , m_Status(status)
    , m_RefreshSubscription(&window.GetRefreshEvent(), &m_RefreshCommand)
    , m_EditSubscription(&window.GetEditEvent(), &m_EditCommand)
{
}

void CSkinEditRelay::Stop()
{
    m_RefreshSubscription.Reset();
    m_EditSubscription.Reset();
}

void CSkinEditRelay::OnSkinRefresh()
{
    // An edit under way changes the preset before any gesture ends.
    if (m_Window.GetSkinData().IsCaptured())
        m_Status.SetChanged(true);
    // Sent after the mark, so listeners that look at the status find it already changed.
    m_RefreshEvent.Notify();
}

void CSkinEditRelay::OnSkinStateChanged()
{
    m_Status.SetChanged(true);
}
}
