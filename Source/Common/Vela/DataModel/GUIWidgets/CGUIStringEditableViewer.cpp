/*
 * Draws a string and edits it by mouse, with one string control serving the drawer, the reset and
 * the dialog. The nested mouse target stands in front of the widget's own: it passes a left click
 * on after opening the dialog, but keeps a right press to itself.
 */
#include "Vela/DataModel/GUIWidgets/CGUIStringEditableViewer.h"

#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/LightWidgetGeometry.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::CStringObject& string, bool transparent)
    : m_StringControl(string)
{
    m_TextDrawer.SetTransparent(transparent);
    SetBehaviorFlag(true);
    ConnectDrawer();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectDrawer();
}

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(GUI::IMouseTarget* next, CGUIStringEditableViewer& owner)
    : CMouseTarget(next)
    , m_Owner(owner)
{
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(GUI::IMouseEvent const& event)
{
    OpenEditor(event.GetPosition());
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(GUI::IMouseEvent const&)
{
    Controls::CStringControl& control = m_Owner.m_StringControl;
    control.BeginCapture();
    control.SetValue(control.GetInfo().GetDefault());
    control.EndCapture();
}

void CGUIStringEditableViewer::CMouseEvents::OpenEditor(Core::C2DPoint point)
{
    // The old dialog is destroyed before the new one is made, so two never share the control.
    m_Editor.reset();
    Platform::ObjC::Object* const window = m_Owner.GetOwningWindow();
    m_Editor = std::make_unique<CGUISysStringFineEditDialog>(m_Owner.m_StringControl);
    m_Editor->Show(false);
    m_Editor->CreateInNativeParent(window);
    // Converts the point in place from widget to screen coordinates, so it must come before
    // SetPosition.
    GUI::LightWidgetToScreen(m_Owner, point);
    m_Editor->SetPosition(point);
    m_Editor->BringToFront();
    m_Editor->Show(true);
}
}
