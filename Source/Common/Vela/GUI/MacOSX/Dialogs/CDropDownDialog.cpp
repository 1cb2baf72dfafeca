/*
 * Gathers a message and entries, turns them into widgets when the window is created, and reports
 * the user's choice. Creation arrives as OnQuery, which goes to OnCreate: it fills the list from
 * the stored entries, then lays out and centres the window. A button's handler stores the result
 * and goes through Close, which reads the selection and destroys the window; that ends the modal
 * run. Run and Begin share the result and index members, reset them first and read them only after
 * the run.
 */
#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"

#include "Vela/Core/Align/EHAlign.h"
#include "Vela/Core/Align/EVAlign.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"

#include <cstring>

namespace Vela::GUI::Dialogs
{
namespace
{
using Vela::Layout::CGroupLayoutCell;
using Vela::Layout::CLayoutOptions;
using Vela::Layout::kLayoutHorizontal;
using Vela::Layout::kLayoutVertical;

constexpr int kMarginH = 20;
constexpr int kMarginV = 10;
constexpr int kSpacing = 5;
constexpr int kButtonSpacing = 10;
}

CDropDownDialog::CDropDownDialog()
    : CWidgetEventsTarget(m_WidgetEventsHandler)
{
    GetDefaultButtonManager().RegisterButton(m_OkButton);
    GetDefaultButtonManager().RegisterButton(m_CancelButton);
    SetWindowMode(true);
}

CDropDownDialog::~CDropDownDialog()
{
    // The buttons are members and are destroyed right after this body, so the manager must drop
    // them here.
    GetDefaultButtonManager().RemoveAllButtons();
}

void CDropDownDialog::SetMessage(char const* message)
{
    m_MessageLabel.GetText().SetValue(message != nullptr ? message : "");
}

void CDropDownDialog::AddItem(char const* entry)
{
    m_Entries.emplace_back(entry != nullptr ? entry : "");
    // Keeps the maximum over all entries: after "Piano", "Strings" and "Pad" it is 7. A null entry
    // counts as a row but leaves the maximum alone.
    if (entry != nullptr && static_cast<int>(std::strlen(entry)) > m_LongestEntry)
        m_LongestEntry = static_cast<int>(std::strlen(entry));
    ++m_EntryCount;
}

bool CDropDownDialog::Run(int& selectedIndex)
{
    // A run that ends by the close box or Escape must not answer an earlier run's "Ok".
    m_Result = false;
    m_SelectedIndex = -1;
    RunModal();
    selectedIndex = m_SelectedIndex;
    return m_Result;
}

bool CDropDownDialog::Begin(std::function<void(bool ok, int selectedIndex)> onEnded)
{
    m_Result = false;
    m_SelectedIndex = -1;
    // The lambda reads the members when the session ends, not now, so it passes on what OnOk,
    // OnCancel and Close stored meanwhile.
    return BeginModal([this, onEnded = std::move(onEnded)] { onEnded(m_Result, m_SelectedIndex); });
}

bool CDropDownDialog::OnQuery(IEvent const&)
{
    return OnCreate();
}

bool CDropDownDialog::OnCreate()
{
    IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return false;
    m_List.CreateInWidget(*content);
    m_List.SetListHeight(m_EntryCount, m_LongestEntry);
    for (Vela::Core::CCharString const& entry : m_Entries)
        m_List.AddItem(entry.GetString());
    m_List.SelectItem(0);
    m_OkButton.CreateInWidget(*content);
    m_CancelButton.CreateInWidget(*content);
    m_LabelHost.CreateInWidget(*content);
    GetDefaultButtonManager().SetDefaultButton(&m_OkButton);
    m_OkButton.SetText("Ok");
    m_CancelButton.SetText("Cancel");
    LayOutContent(*content);
    // Follows the layout, because the layout sets the window's size and with it the centred
    // position.
    Center(*this);
    m_List.SetFocus(true);
    return true;
}

void CDropDownDialog::LayOutContent(IWidget& content)
{
    // Children first, so that their groups let go of them before they go.
    CWidgetLayoutCell labelCell(m_LabelHost, 0, 0, 0, kLayoutVertical);
    CWidgetLayoutCell listCell(m_List, 0, 0, 0, kLayoutVertical);
    // Empty: one more spacing between the list and the buttons.
    CGroupLayoutCell spacer(0, 0, 0, 0, 0, kLayoutVertical);
    CWidgetLayoutCell okCell(m_OkButton, 0, 0, 0, kLayoutVertical);
    CWidgetLayoutCell cancelCell(m_CancelButton, 0, 0, 0, kLayoutVertical);
    CGroupLayoutCell buttonRow(0, 0, 0, 0, kButtonSpacing, kLayoutHorizontal);
    CWidgetLayoutCell root(content, kMarginH, kMarginV, kSpacing, kLayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);

    buttonRow.AddChild(&okCell, CLayoutOptions(), 0);
    buttonRow.AddChild(&cancelCell, CLayoutOptions(), 0);
    CLayoutOptions fullWidth;
    fullWidth.SetRelativeWidth(1.0f);
    CLayoutOptions atRight;
    atRight.SetHAlign(static_cast<int>(Vela::Core::Align::EHAlign::Right));
    atRight.SetVAlign(static_cast<int>(Vela::Core::Align::EVAlign::Center));
    root.AddChild(&labelCell, CLayoutOptions(), 0);
    root.AddChild(&listCell, fullWidth, 0);
    // With kSpacing 5 and a spacer of no size, the list and the buttons end up 5 + 0 + 5 = 10
    // apart.
    root.AddChild(&spacer, CLayoutOptions(), 0);
    root.AddChild(&buttonRow, atRight, 0);
    root.Layout({0, 0});
}

void CDropDownDialog::OnOk()
{
    // Set before Close, since destroying the window ends the run that reports this value.
    m_Result = true;
    Close();
}

void CDropDownDialog::OnCancel()
{
    m_Result = false;
    Close();
}

void CDropDownDialog::Close()
{
    // Read while the list still has its window. "Cancel" passes here too, so its index is the
    // current selection although the result is false.
    m_SelectedIndex = m_List.GetSelectedIndex();
    Destroy();
}
}
