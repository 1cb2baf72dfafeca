#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::Audio::Plugin
{
class CPresetStatus;

// Follows the skin window's edits and refreshes: an edit, or a refresh while a gesture is under
// way, marks the preset changed; each refresh goes on to the editor's refresh event. The editor
// owns it, declared after the window and the status.
// Thread: GUI.
class CSkinEditRelay
{
public:
    // Both are borrowed and outlive this.
    CSkinEditRelay(AppEngine::CGUISkinWindow& window, CPresetStatus& status);
    CSkinEditRelay(CSkinEditRelay const&) = delete;
    CSkinEditRelay& operator=(CSkinEditRelay const&) = delete;

    Core::CEventProvider& GetRefreshEvent() { return m_RefreshEvent; }
    // Stops following the window, whose views are about to go.
    void Stop();

private:
    void OnSkinRefresh();
    void OnSkinStateChanged();

    AppEngine::CGUISkinWindow& m_Window;
    CPresetStatus& m_Status;
    Core::CEventProvider m_RefreshEvent;
    Core::TCommand<CSkinEditRelay> m_RefreshCommand{&CSkinEditRelay::OnSkinRefresh, this};
    Core::TCommand<CSkinEditRelay> m_EditCommand{&CSkinEditRelay::OnSkinStateChanged, this};
    Core::CSubscription m_RefreshSubscription;
    Core::CSubscription m_EditSubscription;
};
}
