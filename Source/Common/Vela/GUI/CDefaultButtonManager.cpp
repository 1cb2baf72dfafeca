#include "Vela/GUI/CDefaultButtonManager.h"

#include "Vela/GUI/IButton.h"

#include <algorithm>

namespace Vela::GUI
{
CDefaultButtonManager::~CDefaultButtonManager()
{
    RemoveAllButtons();
    WatchDefault(nullptr);
}

void CDefaultButtonManager::RegisterButton(IButton& button)
{
    CRecord record;
    record.m_Button = &button;
    record.m_FocusEvent = &button.GetFocusEvent();
    record.m_DeletingEvent = &button.GetDeletingEvent();
    record.m_FocusCommand = std::make_unique<CButtonCommand>(*this, button, &CDefaultButtonManager::SetDefaultButton);
    record.m_DeletingCommand = std::make_unique<CButtonCommand>(*this, button, &CDefaultButtonManager::Unregister);
    record.m_FocusEvent->AddCommand(record.m_FocusCommand.get());
    record.m_DeletingEvent->AddCommand(record.m_DeletingCommand.get());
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
    if (m_Default != nullptr)
        m_Default->SetDefault(false);
    button->SetDefault(true);
    WatchDefault(button);
}

void CDefaultButtonManager::RemoveAllButtons()
{
    std::vector<CRecord> records;
    records.swap(m_Buttons);
    for (CRecord& record : records)
        Unsubscribe(record);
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
    CRecord record = std::move(*found);
    m_Buttons.erase(found);
    Unsubscribe(record);
}

void CDefaultButtonManager::Unsubscribe(CRecord& record)
{
    record.m_FocusEvent->RemoveCommand(record.m_FocusCommand.get());
    record.m_DeletingEvent->RemoveCommand(record.m_DeletingCommand.get());
}

void CDefaultButtonManager::WatchDefault(IButton* button)
{
    if (m_DefaultDeletingEvent != nullptr)
        m_DefaultDeletingEvent->RemoveCommand(&m_DefaultDeletingCommand);
    m_Default = button;
    m_DefaultDeletingEvent = button != nullptr ? &button->GetDeletingEvent() : nullptr;
    if (m_DefaultDeletingEvent != nullptr)
        m_DefaultDeletingEvent->AddCommand(&m_DefaultDeletingCommand);
}

void CDefaultButtonManager::OnDefaultDeleting()
{
    m_DefaultDeletingEvent->RemoveCommand(&m_DefaultDeletingCommand);
    m_DefaultDeletingEvent = nullptr;
    m_Default = nullptr;
}
}
