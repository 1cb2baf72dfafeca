#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/Controls/CParamTextControl.h"
#include "Vela/DataModel/Objects/CParamDataToText.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

namespace Vela::DataModel::GUIWidgets
{
// A native edit box that edits a parameter as text: it shows the parameter's formatted value
// and parses what the user typed back into it when editing ends (at every keystroke with
// notify-on-change set). Text that does not parse leaves the parameter and shows its value
// again; a value outside the range is limited to it. It owns its text control, which the
// skin builder binds by identifier; the parameter is borrowed.
// Thread: GUI.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    // Notify-on-change off: the parameter is written once, when editing ends.
    explicit CGUISysParamTextEditBox(Controls::CParamObject& param);

    // The parameter's connection point.
    Controls::CParamTextControl& GetTextControl() { return GetHeld(); }
    // How the value is written and read (template, number format); the box follows it.
    Objects::CParamDataToText& GetFormatter() { return GetHeld().GetFormatter(); }
    // The parameter's edit gesture, as the text control sees it.
    Core::IConstCapture& GetCapture() { return GetHeld(); }
    // Notified when Return is released in the box.
    Core::IEventProvider& GetReturnKeyEvent() { return m_ReturnKeyEvent; }
};
}
