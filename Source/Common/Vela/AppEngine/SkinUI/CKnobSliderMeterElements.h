#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's parameter knob, slider and meter elements: IMAGE_PARAM_KNOB, an image
// knob, and IMAGE_PARAM_SLIDER, a linear fader, on a writable parameter named by "param_id",
// moved by the mouse and the keys; IMAGE_PARAM_LINEAR_METER, a bar, and IMAGE_PARAM_METER, a
// film strip, showing a parameter read-only. Each widget goes where the placement puts it;
// its binding is linked when the skin closes. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CKnobSliderMeterElements
{
public:
    // Borrows the handler.
    explicit CKnobSliderMeterElements(CSkinUIElementsHandler& handler);

    // The four elements, each closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // Each of the four refers to its "param_id".
    void RegisterPreParseHandlers();

    // Makes the knob on the placeholder parameter and binds it: "images_count" (2), the
    // parameter control's settings, "pixel_range" (-1 keeps the knob's own), the reset key
    // ("ctrl" for Control, else Option), the drag and film-strip "orientation" and
    // "image_orientation" ("horizontal", else vertical), the five state strips of "image"; then
    // its "pushed" state and its place, at the size of one frame. False when a publication
    // or the placement failed; the knob is built and placed either way.
    bool OpenImageParamKnob(Containers::IConstNamedAttributes const& attributes);
    // Makes the slider on the placeholder parameter and binds it: "positions_count" (-1,
    // continuous, when absent), the course's and drag's "orientation" ("horizontal", else
    // vertical), the reset key, the parameter control's settings, "margin_before" and
    // "margin_after" (0), the thumb's line on the course ("h_center", "v_center") and the
    // thumb's centre ("thumb_h_center", "thumb_v_center"; -1, the middle), the course, selected
    // course ("image" "_selected") and thumb ("thumb_image") pictures of the four widget
    // states; then the natural size, "width" and "height" over it (-1 keeps one), and
    // "pixel_range" (-1 keeps the course's); then its "pushed" state and its place. False
    // when a publication or the placement failed; the slider is built and placed either way.
    bool OpenImageParamSlider(Containers::IConstNamedAttributes const& attributes);
    // Makes the bar on the placeholder parameter, read-only, and binds it: "orientation", the
    // viewer's settings and its "value", the margins, the active and "_disabled" pictures of
    // the course, the selected course and the thumb, the size as the slider's; then its place,
    // deaf to the mouse unless "mouse_sensitive" is "true". False as the slider's.
    bool OpenImageParamLinearMeter(Containers::IConstNamedAttributes const& attributes);
    // Makes the film-strip meter on the placeholder parameter, read-only, and binds it:
    // "images_count" (2), "image_orientation", the viewer's settings and its "value", the
    // active and "_disabled" strips of "image"; then its place at the size of one frame, as
    // the bar's. False as the slider's.
    bool OpenImageParamMeter(Containers::IConstNamedAttributes const& attributes);
    // The pre-parse step of an element bound by "param_id": refers to it; always true.
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CKnobSliderMeterElements(CKnobSliderMeterElements const&) = delete;
    CKnobSliderMeterElements& operator=(CKnobSliderMeterElements const&) = delete;

private:
    CSkinUIElementsHandler* m_Handler;
};
}
