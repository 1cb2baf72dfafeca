#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/Controls/CStringControl.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

namespace Vela::DataModel::GUIWidgets
{
// A native edit box that edits a string object: it shows the string's text and writes every
// change of the field into it, and once more when editing ends. It owns its string control,
// which the skin builder binds by identifier; the string is borrowed.
// Thread: GUI.
class CGUISysStringEditBox : public Core::TRefHolder<Controls::CStringControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
    // Notify-on-change on.
    explicit CGUISysStringEditBox(Controls::CStringObject& string);

    // The string's connection point.
    Controls::CStringControl& GetStringControl() { return GetHeld(); }
    // Notified when Return is released in the box.
    Core::IEventProvider& GetReturnKeyEvent() { return m_ReturnKeyEvent; }
};
}
