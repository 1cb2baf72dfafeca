/*
 * Finds the drop-down dialog's widgets by walking the children of its content widget and sorting
 * them by dynamic type; the native title tells the two buttons apart. Small helpers read that
 * title and a widget's rectangle. The result holds borrowed pointers, so read it again after the
 * dialog was destroyed or created anew.
 */
#pragma once

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/Containers/I2WaysIterator.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"
#include "Vela/GUI/MacOSX/Widgets/CButton.h"
#include "Vela/GUI/MacOSX/Widgets/CDropDownList.h"

#include <memory>
#include <string>

// What the drop-down dialog tests share: the dialog's widgets found in its content widget, as
// a user finds them on the screen.
namespace Vela::GUI::Testing
{
// A null member means that the widget was not found, so check before use.
struct CDropDownDialogContent
{
    IWidget* m_Widget = nullptr;
    Widgets::CDropDownList* m_List = nullptr;
    Widgets::CButton* m_Ok = nullptr;
    Widgets::CButton* m_Cancel = nullptr;
    CLightWidgetAdapter* m_Label = nullptr;
};

inline std::string ReadButtonTitle(IWidget const& button)
{
    Platform::ObjC::Object* const title = Platform::ObjC::Send<Platform::ObjC::Object*>(
        button.GetNativeView(), Platform::ObjC::RegisterSelector("title"));
    // Copied into the string at once, as the characters belong to the title object.
    return Platform::ObjC::Send<char const*>(title, Platform::ObjC::RegisterSelector("UTF8String"));
}

inline Vela::Core::C2DRectangle GetWidgetRect(IWidget const& widget)
{
    return {widget.GetPosition(), widget.GetSize()};
}

// Empty without a window.
inline CDropDownDialogContent ReadDropDownDialogContent(Dialogs::CDropDownDialog& dialog)
{
    CDropDownDialogContent content;
    content.m_Widget = dialog.GetContentWidget();
    if (content.m_Widget == nullptr)
        return content;
    std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> const children = content.m_Widget->CreateChildIterator();
    // A button whose title is not exactly "Ok" counts as Cancel, and a later widget of a kind
    // replaces an earlier one.
    for (children->First(); !children->IsEnd(); children->Next())
    {
        IWidget& child = children->Get();
        if (auto* const list = dynamic_cast<Widgets::CDropDownList*>(&child))
            content.m_List = list;
        else if (auto* const label = dynamic_cast<CLightWidgetAdapter*>(&child))
            content.m_Label = label;
        else if (auto* const button = dynamic_cast<Widgets::CButton*>(&child))
            (ReadButtonTitle(*button) == "Ok" ? content.m_Ok : content.m_Cancel) = button;
    }
    return content;
}
}
