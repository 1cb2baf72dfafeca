#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"
#include "Vela/DataModel/TICaptureObject.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
class CGUIParamTextControl;
class CGUISysParamDropDownList;
}

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::GUI::Widgets
{
class CDropDownListWidgetBase;
}

namespace Vela::Audio::Plugin
{
// What the editors of a MIDI CC setting share, in the control set-up dialog and in the settings
// dialog's MIDI panes: the descriptions of the fields they publish as parameters, the
// response-curve list and the range controls.
// Thread: GUI.

// A field of an object as a parameter, read through its getter when asked and written through
// its setter; it announces a change after every write made through it.
template <class Object, class Value>
using TFieldWrapper =
    DataModel::TCaptureValueWrapper<Object, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, Value,
                                    Value, Core::IEventProvider>;

// The field with that description; it listens to nothing of the object.
template <class Object, class Value>
std::unique_ptr<TFieldWrapper<Object, Value>> MakeField(Object& object, Value (Object::*getter)() const,
                                                        void (Object::*setter)(Value),
                                                        DataModel::Objects::CParamInfo const& info)
{
    auto field = std::make_unique<TFieldWrapper<Object, Value>>(&object, getter, setter);
    field->GetWritableInfo() = info;
    return field;
}

// The response curves, 0 to 12.
int constexpr kResponseCurveCount = 13;
// The curve whose response is a straight line.
int constexpr kLinearResponseCurve = 6;

// The text of entry i of a curve list: the curve names in value order ("Fast 5" first) for an
// input setting, in the reverse order ("Slow 5" first) for an output setting, whose curve
// shapes the way back from the parameter to the controller. Entry i stands for curve value i in
// both. Null outside 0 to 12.
char const* GetResponseCurveEntry(int entry, bool output);
// Appends the 13 entries to the list.
void AddResponseCurveEntries(GUI::Widgets::CDropDownListWidgetBase& list, bool output);
// The 13 entries, the list's size and font, then a refresh; the list takes them into an
// existing view only.
void SetUpResponseCurveList(DataModel::GUIWidgets::CGUISysParamDropDownList& list, bool output,
                            Graphics::IFont const& font);
// A control of a range field: its value text (with the unit and a metric prefix) right-aligned
// in the font, 70 pixels wide and height high; a drag of 100 pixels under the up-down cursor
// sweeps the range.
std::unique_ptr<DataModel::GUIWidgets::CGUIParamTextControl> MakeRangeControl(
    DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& field, Graphics::IFont const& font,
    int height);

// An on-off switch (MIDI enable, automation enable, learning): boolean 0 to 1, off by default.
DataModel::Objects::CParamInfo MakeSwitchFieldInfo();
// The channel: 0 ("any") to 16 for an input setting, 1 to 16 for an output setting; the lowest
// by default.
DataModel::Objects::CParamInfo MakeChannelFieldInfo(bool output);
// The controller number: 0 to 127, 65 by default.
DataModel::Objects::CParamInfo MakeCCNumberFieldInfo();
// The response curve: 0 to 12, linear by default.
DataModel::Objects::CParamInfo MakeResponseCurveFieldInfo();
// The bounds of the stretch the controller sweeps: a copy of the parameter's own description
// (name, unit, value text, mapping, range), defaulting to its minimum, or its maximum for max.
DataModel::Objects::CParamInfo MakeRangeFieldInfo(DataModel::Objects::IConstParamInfo const& param, bool max);
}
