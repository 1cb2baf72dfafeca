/*
 * Moves the role of default button to whichever registered button last had a focus change. Each
 * registered button has a record whose two commands call SetDefaultButton and Unregister with that
 * button. The default's own deletion is followed by a separate subscription, so it is forgotten
 * even without a record, as after RemoveAllButtons.
 */
#include "Vela/GUI/CDefaultButtonManager.h"

#include "Vela/GUI/IButton.h"

#include <algorithm>

namespace Vela::GUI
{
void CDefaultButtonManager::RegisterButton(IButton& button)
{
    CRecord record;
    record.m_Button = &button;
    record.m_FocusCommand = std::make_unique<CButtonCommand>(*this, button, &CDefaultButtonManager::SetDefaultButton);
    record.m_DeletingCommand = std::make_unique<CButtonCommand>(*this, button, &CDefaultButtonManager::Unregister);
    record.m_FocusSubscription.Subscribe(&button.GetFocusEvent(), record.m_FocusCommand.get());
    record.m_DeletingSubscription.Subscribe(&button.GetDeletingEvent(), record.m_DeletingCommand.get());
    // The commands live on the heap, so the pointers given to the subscriptions stay valid when
    // the record moves here or the vector grows.
    m_Buttons.push_back(std::move(record));
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button == nullptr)
    {
        WatchDefault(nullptr);
        return;
    }
    if (!IsRegistered(button))
        RegisterButton(*button);
    // The old default gives up the role before the new one takes it. When both are the same button
    // it is told false and then true, so it ends up as the default.
    if (m_Default != nullptr)
        m_Default->SetDefault(false);
    button->SetDefault(true);
    WatchDefault(button);
}

void CDefaultButtonManager::RemoveAllButtons()
{
    // The records end their subscriptions as they go, outside the list.
    std::vector<CRecord> records;
    records.swap(m_Buttons);
}

bool CDefaultButtonManager::IsRegistered(IButton const* button) const
{
    return std::any_of(m_Buttons.begin(), m_Buttons.end(),
                       [button](CRecord const& record) { return record.m_Button == button; });
}

void CDefaultButtonManager::Unregister(IButton* button)
{
    auto const found = std::find_if(m_Buttons.begin(), m_Buttons.end(),
                                    [button](CRecord const& record) { return record.m_Button == button; });
    if (found == m_Buttons.end())
        return;
    // The running deleting command goes with its record; it touches nothing once this returns.
    CRecord const record = std::move(*found);
    m_Buttons.erase(found);
}

void CDefaultButtonManager::WatchDefault(IButton* button)
{
    m_Default = button;
    m_DefaultDeletingSubscription.Subscribe(button != nullptr ? &button->GetDeletingEvent() : nullptr,
                                            &m_DefaultDeletingCommand);
}

void CDefaultButtonManager::OnDefaultDeleting()
{
    m_DefaultDeletingSubscription.Reset();
    m_Default = nullptr;
}
}
