#include "Vela/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"

#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
int constexpr kSpacing = 2;
}

CGUISysFineEditDialogBase::CGUISysFineEditDialogBase()
    : CWidgetEventsTarget(m_WidgetEventsHandler)
{
}

CGUISysFineEditDialogBase::~CGUISysFineEditDialogBase()
{
    m_Liveness.Revoke();
}

bool CGUISysFineEditDialogBase::OnQuery(GUI::IEvent const& event)
{
    GetEditedCapture().BeginCapture();
    SetWindowMode(true);
    CWidgetEventsTarget::OnQuery(event);
    // A window made again must not arm the triggers twice.
    Disarm();
    SetTitle(GetEditedName());
    GUI::IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return false;
    LayOutContent(*content);
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    box.SetFocus(true);
    m_Triggers.emplace_back(&box.GetFocusEvent(), &m_CloseCommand);
    m_Triggers.emplace_back(&GetEditBoxReturnEvent(), &m_CommitCommand);
    m_Triggers.emplace_back(&GetFocusEvent(), &m_CloseWhenInactiveCommand);
    return true;
}

void CGUISysFineEditDialogBase::OnNotify(GUI::IEvent const& event)
{
    CWidgetEventsTarget::OnNotify(event);
    GetEditedCapture().EndCapture();
}

void CGUISysFineEditDialogBase::LayOutContent(GUI::IWidget& content)
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    // The box's cell first, so that the root lets go of it before it goes.
    GUI::CWidgetLayoutCell boxCell(box, 0, 0, 0, Layout::kLayoutVertical);
    GUI::CWidgetLayoutCell root(content, 0, 0, kSpacing, Layout::kLayoutHorizontal);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);
    // Escape, a click elsewhere and the editor's close must leave the object as it was.
    box.SetOwnerCommits(true);
    box.CreateInWidget(content);
    box.SelectAll();
    boxCell.UpdateSize();
    root.AddChild(&boxCell, Layout::CLayoutOptions(), 0);
    root.Layout({0, 0});
}

bool CGUISysFineEditDialogBase::AcceptsText(char const*)
{
    return true;
}

void CGUISysFineEditDialogBase::Commit()
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    if (!AcceptsText(box.GetFieldText().c_str()))
    {
        box.SelectAll();
        return;
    }
    box.WriteText();
    CloseNow();
}

void CGUISysFineEditDialogBase::Release()
{
    Disarm();
    m_Liveness.Revoke();
    CloseNow();
}

void CGUISysFineEditDialogBase::Disarm()
{
    m_Triggers.clear();
}

void CGUISysFineEditDialogBase::CloseNow()
{
    // The box losing the keys and the window its key state as it closes land here again.
    if (m_Closing || !IsCreated())
        return;
    m_Closing = true;
    Destroy();
    m_Closing = false;
}

void CGUISysFineEditDialogBase::CloseUnlessFocused()
{
    if (m_Closing || !IsCreated() || HasFocus())
        return;
    GetThreadInvoker().Post(
        new System::TGuardedCommand<CGUISysFineEditDialogBase>(
            m_Liveness.Watch(), Core::TCommand<CGUISysFineEditDialogBase>(&CGUISysFineEditDialogBase::CloseNow, this)),
        true);
}
}
