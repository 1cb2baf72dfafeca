#include "Vela/AppEngine/CKnobSliderMeterElements.h"

#include "Vela/AppEngine/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"

namespace Vela::AppEngine
{
namespace
{
char const* const kKnobTag = "IMAGE_PARAM_KNOB";
}

CKnobSliderMeterElements::CKnobSliderMeterElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CKnobSliderMeterElements::RegisterPreParseHandlers()
{
    AddElementHandler(m_Handler->GetParser(), kKnobTag, &CKnobSliderMeterElements::DeclareParamReference, *this);
}

bool CKnobSliderMeterElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
