#pragma once

#include <vector>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::GUI
{
class IKeyEvent;
}

// What the mouse and keyboard controls of knobs and buttons share.
namespace Vela::DataModel::GUIWidgets
{
// 1 / the fine-mode factor while the control is in fine mode with a factor above 0, else 1.
// Thread: GUI.
double GetFineModeScale(Controls::IParamControl const& control);

// How far units wheel notches or key steps move the position. With n positions in the zoom
// window: units / (n - 1), and 0 when the window holds a single position (nothing to step
// to); without positions: units / pixel range × the fine-mode scale, 0 for a range of 0. Never
// a NaN or an infinity for finite units.
// Thread: GUI.
double GetParamKnobIncrement(Controls::IParamControl const& control, double units, double pixelRange);

// Begins every control's capture, resets each to its default, then ends every capture: one
// edit, which the undo history records like any other and a listener of any one capture sees
// whole. The reset keys and the reset-modifier clicks go through here; a right press opens
// its captures itself and its release closes them.
// Thread: GUI.
void ResetInOneCapture(std::vector<Controls::IParamControl*> const& controls);

// Whether the key is one that the knobs' and the pads' keyboard controls handle: the arrows,
// the page keys and "+", "-", "d", "D", "e", "E".
// Thread: GUI.
bool IsParamKnobKey(GUI::IKeyEvent const& event);

// Whether the key is "e" or "E", which opens the value panel: the keyboard controls of the knobs
// and the pads ask here, and nowhere else spells it. The panel holds the edit gesture from its
// opening to its close, so the key's release must not end the capture: the typed value would
// then be written outside any gesture, and the undo history would miss it.
// Thread: GUI.
bool IsFineEditKey(GUI::IKeyEvent const& event);
}
