#include "Vela/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"

#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
int constexpr kSpacing = 2;
// Room around the refusal's words, so that they do not touch the panel's edges.
Core::C2DSize const kRefusalPadding{8, 4};
}

CGUISysFineEditDialogBase::CRefusalLine::CRefusalLine()
    : CCustomWidget(0)
{
    m_Drawer.SetTransparent(true);
    m_Drawer.SetTextColor(Graphics::CRGBColor(0x8A, 0x1C, 0x1C));
    m_Drawer.SetAutoSize(false);
}

void CGUISysFineEditDialogBase::CRefusalLine::SetLine(char const* text)
{
    m_Text.SetValue(text);
    Core::C2DSize const measured = m_Drawer.MeasureText(0, nullptr);
    Core::C2DSize const size(measured.GetWidth() + kRefusalPadding.GetWidth(),
                             measured.GetHeight() + kRefusalPadding.GetHeight());
    m_Drawer.SetSize(size);
    SetSize(size);
    Invalidate();
}

CGUISysFineEditDialogBase::CGUISysFineEditDialogBase()
    : CWidgetEventsTarget(m_WidgetEventsHandler)
{
}

CGUISysFineEditDialogBase::~CGUISysFineEditDialogBase()
{
    Disarm();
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
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    // Escape, a click elsewhere and the editor's close must leave the object as it was.
    box.SetOwnerCommits(true);
    box.CreateInWidget(*content);
    box.SelectAll();
    LayOutContent(*content);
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

bool CGUISysFineEditDialogBase::SetPosition(Core::C2DPoint const& position)
{
    return CWindow::SetPosition(KeepOnScreen(position, GetSize()));
}

void CGUISysFineEditDialogBase::LayOutContent(GUI::IWidget& content)
{
    // The cells of the children first, so that the root lets go of them before they go.
    GUI::CWidgetLayoutCell boxCell(GetEditBox(), 0, 0, 0, Layout::kLayoutVertical);
    GUI::CWidgetLayoutCell refusalCell(m_RefusalLine, 0, 0, 0, Layout::kLayoutVertical);
    GUI::CWidgetLayoutCell root(content, 0, 0, kSpacing, Layout::kLayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);
    boxCell.UpdateSize();
    root.AddChild(&boxCell, Layout::CLayoutOptions(), 0);
    if (m_RefusalLine.IsCreated())
    {
        refusalCell.UpdateSize();
        root.AddChild(&refusalCell, Layout::CLayoutOptions(), 0);
    }
    root.Layout({0, 0});
}

char const* CGUISysFineEditDialogBase::GetRefusal(char const*)
{
    return nullptr;
}

void CGUISysFineEditDialogBase::Commit()
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    if (char const* const refusal = GetRefusal(box.GetFieldText().c_str()))
    {
        if (GUI::IWidget* const content = GetContentWidget())
        {
            m_RefusalLine.SetLine(refusal);
            if (!m_RefusalLine.IsCreated())
                m_RefusalLine.CreateInWidget(*content);
            LayOutContent(*content);
            // The panel grew by the line: near the screen's bottom it moves up to stay on it.
            SetPosition(GetPosition());
        }
        box.SelectAll();
        return;
    }
    box.WriteText();
    CloseNow();
}

void CGUISysFineEditDialogBase::Release()
{
    Disarm();
    CloseNow();
}

void CGUISysFineEditDialogBase::Disarm()
{
    m_Triggers.clear();
    GetTimerProvider().RemoveTimer(&m_DeferredCloseCommand, false);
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
    // A period of 0 fires once.
    GetTimerProvider().AddTimer(0, &m_DeferredCloseCommand);
}
}
