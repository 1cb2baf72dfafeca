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

    // IMAGE_PARAM_KNOB refers to its "param_id".
    void RegisterPreParseHandlers();

    // The pre-parse step of an element bound by "param_id": refers to it; always true.
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CKnobSliderMeterElements(CKnobSliderMeterElements const&) = delete;
    CKnobSliderMeterElements& operator=(CKnobSliderMeterElements const&) = delete;

private:
    CSkinUIElementsHandler* m_Handler;
};
}
