#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's two- and three-axis controls, each driving one writable parameter per
// axis from the mouse: XY_PARAM_PAD (the pointer's coordinates), XY_ZOOM_SELECT_PAD (a drag
// zooms a view into its rectangle), XYZ_IMAGE_PARAM_JOYSTICK (a thumb picture) and
// XYZ_PARAM_SCRATCH_PAD (drags and the wheel). Each builds its light widget on the model's
// placeholder parameter, queues the binding of each axis whose identifier is present (the
// attribute "param_id" after the axis prefix "x_", "y_", "z_", "x_zoom_", ...), applies the
// parameter control's settings to every axis with its prefix, bound or not, and places the
// widget, mouse-sensitive by default. "width" and "height" give its size: an absent one, or
// -1, is 0 and left to the layout; any other negative one is 0 and kept. Each answers false
// when a setting, a publication or the placement failed; the widget is built and placed
// either way. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CPadElements
{
public:
    // Borrows the handler.
    explicit CPadElements(CSkinUIElementsHandler& handler);

    // The four tags, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // The pads and the zoom selector refer to their parameters through their declarations.
    void RegisterPreParseHandlers();

    // "x_param_id" and "y_param_id" on the pointer's coordinates; a warning when neither is
    // there.
    bool OpenXYParamPad(Containers::IConstNamedAttributes const& attributes);
    // The coordinates ("x_", "y_") and the view's zooms and offsets ("x_zoom_", "y_zoom_",
    // "x_offset_", "y_offset_"), "color" of the selection ("#rrggbb", white), and
    // "reset_modifier_key" ("ctrl" for Control, else Option). No warning without parameters.
    bool OpenXYZoomSelectPad(Containers::IConstNamedAttributes const& attributes);
    // "x_", "y_" and "z_": a bound axis is enabled unless its "x_enabled" (...) is exactly
    // "false", published as ".x_enabled" (...); an unbound axis is disabled, and without z the
    // double click and "e" open no panel. The reset key, a warning without any axis, the
    // thumb pictures of the five states ("thumb_image" and its "_disabled", "_hover",
    // "_focus", "_pushed"), "h_margin" and "v_margin" (the thumb's own by default), then its
    // ".pushed" state.
    bool OpenXYZImageParamJoystick(Containers::IConstNamedAttributes const& attributes);
    // "x_", "y_" and "z_" (without z the wheel, double click and "e" leave z alone), the reset
    // key, a warning without any axis, "x_pixel_range" (...; -1 keeps the pad's), and with
    // an "id" the three ranges published as ".x_pixel_range" (...), integers, bound or not.
    bool OpenXYZParamScratchPad(Containers::IConstNamedAttributes const& attributes);

    // Pre-parse: refers to "x_param_id", "y_param_id" and "z_param_id"; always true.
    bool DeclarePadReferences(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse: refers to the zoom selector's six identifiers; always true.
    bool DeclareZoomSelectReferences(Containers::IConstNamedAttributes const& attributes);

    CPadElements(CPadElements const&) = delete;
    CPadElements& operator=(CPadElements const&) = delete;

private:
    // Sizes the widget's drawer by "width" and "height" and places it, mouse-sensitive by
    // default; the placement's answer.
    bool PlacePad(std::unique_ptr<GUI::ILightWidget> widget, Containers::IConstNamedAttributes const& attributes);
    // The warning after the parser's position.
    void WarnUnconnected(char const* axes);

    CSkinUIElementsHandler* m_Handler;
};
}
