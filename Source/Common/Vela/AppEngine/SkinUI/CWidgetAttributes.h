#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::DataModel::Controls
{
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
}

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;
}

namespace Vela::GUI
{
class ILightWidget;
class IWidget;
class IWidgetBase;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// What every widget element of a skin shares: the widget attributes (cursor, visibility,
// focus on hover, enabled state, opacity, buffering), the settings of the parameter viewers
// and controls it embeds, and the publication of the widget's live state under the element's
// "id" ("mouse_over", "focus", "opacity", "pushed", the viewers' zoom, offset, positions and
// orientation, a control's or meter's position) when the skin refers to it. The element
// builders call it last but for placement; the elements handler owns it. Prefixes may be null.
// Each answers false only when the model refused a publication (or the enabled or reverse
// step of the model factory did), and never undoes what it applied.
// Thread: the one that builds the skin; no lock.
class CWidgetAttributes
{
public:
    // Borrows the handler.
    explicit CWidgetAttributes(CSkinUIElementsHandler& handler);

    // P + "positions_count" (only when not -1), "response_curve", "reverse", "zoom",
    // "offset", "enable_positions_zoom", "positions_zoom_base_factor", "max_positions_zoom",
    // "scale" ("log"), "use_parameter_curve" (off only for "false"); then publishes "." P
    // "positions_count", "zoom" (from 1 to P "max_zoom", 10 by default) and "offset", all
    // three tried.
    bool ParseParamViewerSettings(DataModel::Controls::IParamViewerConfig& settings,
                                  Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // The x, y and z axes with P + "x_", P + "y_" and P + "z_".
    bool ParseXYZParamViewerSettings(DataModel::Controls::ISurfaceViewer& viewer,
                                     Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // The x and y axes with P + "x_" and P + "y_"; "orientation" (without the prefix) exactly
    // "vertical" makes the viewer vertical; publishes "." P "orientation".
    bool ParseCurveViewerSettings(DataModel::Controls::ICurveViewer& viewer,
                                  Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // The viewer settings without prefix, then ".value": the position, read-only.
    bool ParseMeterSettings(DataModel::Controls::IParamViewer& viewer,
                            Containers::IConstNamedAttributes const& attributes);
    // The viewer settings with P, P + "fine_ratio" (10 by default) as the fine-mode factor,
    // "." P "value", and the control's gestures counted as the skin's edit gestures.
    bool ParseParamControlSettings(DataModel::Controls::CParamControl& control,
                                   Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // "." P "value": the control's position, written as the control writes it, with its
    // gesture.
    bool PublishControlValue(DataModel::Controls::CParamControl& control,
                             Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // ".pushed": the pushed flag, read-only.
    bool PublishPushedState(DataModel::GUIWidgets::CPushableWidgetState& state,
                            Containers::IConstNamedAttributes const& attributes);
    // The attributes of a native widget, in order: "cursor", "visible", "auto_focus", the
    // offscreen mode ("offscreen_type" "card" 1, "none" 0, else 2; "anti_flicker" or
    // "buffered" other than "true" then 0), deferred redraw for a skin of priority above 1,
    // "enabled", "opacity"; then publishes ".mouse_over", ".focus" and ".opacity", ending at
    // the first refusal.
    bool ParseWidgetAttributes(GUI::IWidget& widget, Containers::IConstNamedAttributes const& attributes);
    // The same for a light widget, without offscreen mode and deferred redraw: it draws
    // through its own buffer when "buffered", else "anti_flicker", is exactly "true".
    bool ParseLightWidgetAttributes(GUI::ILightWidget& widget, Containers::IConstNamedAttributes const& attributes);

    // An opacity attribute: a number with a percent sign is a percentage (100 when
    // unreadable), any other a fraction (1 when unreadable), clamped to 0..1. False, and the
    // opacity untouched, when the attribute is absent or empty.
    static bool ReadOpacity(Containers::IConstNamedAttributes const& attributes, char const* name, double& opacity);
    // The modifier index that "reset_modifier_key" names for a widget's reset click: Control for
    // "ctrl", else Option.
    static int ReadResetModifierKey(Containers::IConstNamedAttributes const& attributes);

    CWidgetAttributes(CWidgetAttributes const&) = delete;
    CWidgetAttributes& operator=(CWidgetAttributes const&) = delete;

private:
    // "cursor", "visible" and "auto_focus".
    void ApplyLook(GUI::IWidgetBase& widget, Containers::IConstNamedAttributes const& attributes);
    // "enabled" (its result is not used) and "opacity".
    void ApplyState(GUI::IWidgetBase& widget, Containers::IConstNamedAttributes const& attributes);
    bool PublishWidgetState(GUI::IWidgetBase& widget, Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
};
}
