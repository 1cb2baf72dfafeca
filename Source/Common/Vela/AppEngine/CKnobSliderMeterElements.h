#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's parameter knob element, IMAGE_PARAM_KNOB: an image knob on a writable
// parameter named by "param_id", turned by the mouse and the keys, drawn from film strips of
// its pushable states. The knob goes where the placement puts it; its binding is linked when
// the skin closes. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CKnobSliderMeterElements
{
public:
    // Borrows the handler.
    explicit CKnobSliderMeterElements(CSkinUIElementsHandler& handler);

    // IMAGE_PARAM_KNOB, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // IMAGE_PARAM_KNOB refers to its "param_id".
    void RegisterPreParseHandlers();

    // Makes the knob on the placeholder parameter and binds it: "images_count" (2), the
    // parameter control's settings, "pixel_range" (-1 keeps the knob's own), the reset key
    // ("ctrl" for Control, else Option), the drag and film-strip "orientation" and
    // "image_orientation" ("horizontal", else vertical), the five state strips of "image"; then
    // its "pushed" state and its place, at the size of one frame. False when a publication
    // or the placement failed; the knob is built and placed either way.
    bool OpenImageParamKnob(Containers::IConstNamedAttributes const& attributes);
    // The pre-parse step of an element bound by "param_id": refers to it; always true.
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CKnobSliderMeterElements(CKnobSliderMeterElements const&) = delete;
    CKnobSliderMeterElements& operator=(CKnobSliderMeterElements const&) = delete;

private:
    CSkinUIElementsHandler* m_Handler;
};
}
