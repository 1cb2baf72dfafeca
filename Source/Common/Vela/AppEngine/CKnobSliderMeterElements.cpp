/*
 * Turns an IMAGE_PARAM_KNOB element into an image knob and passes it to the elements handler,
 * which binds and places it. The pre-parse handler notes the parameter named by "param_id" as
 * referenced; the build handler makes the knob on a placeholder parameter and applies the
 * attributes. Opening is handled here, while closing goes straight to the elements handler, which
 * also holds the text style pushed on opening. The knob is owned locally until placement, which
 * ends this code's access to it.
 */
#include "Vela/AppEngine/CKnobSliderMeterElements.h"

#include "Vela/AppEngine/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/CWidgetAttributes.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinUI.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"

#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using DataModel::GUIWidgets::CGUIImageParamKnob;

char const* const kKnobTag = "IMAGE_PARAM_KNOB";
// The modifier indexes of mouse events.
int const kOptionKey = 0;
int const kControlKey = 2;

// How the knob is turned: "pixel_range", "reset_modifier_key" and "orientation".
void ApplyKnobInput(CGUIImageParamKnob& knob, Containers::IConstNamedAttributes const& attributes)
{
    int const pixelRange = Containers::GetAttributeAsInt(attributes, "pixel_range", -1);
    // -1 stands for an absent attribute, so an explicit "-1" also leaves the range alone, while
    // "200" is passed on as 200 and "0" as 0.
    if (pixelRange != -1)
        knob.SetPixelRange(pixelRange);
    knob.GetMouseControl().SetResetModifierKey(AttributeEquals(attributes, "reset_modifier_key", "ctrl") ? kControlKey
                                                                                                         : kOptionKey);
    knob.SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
}
}

CKnobSliderMeterElements::CKnobSliderMeterElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CKnobSliderMeterElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kKnobTag, &CKnobSliderMeterElements::OpenImageParamKnob, *this);
    AddCloseElementHandler(parser, kKnobTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

void CKnobSliderMeterElements::RegisterPreParseHandlers()
{
    AddElementHandler(m_Handler->GetParser(), kKnobTag, &CKnobSliderMeterElements::DeclareParamReference, *this);
}

bool CKnobSliderMeterElements::OpenImageParamKnob(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto knob = std::make_unique<CGUIImageParamKnob>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    m_Handler->ConnectParam(knob->GetControl(), attributes, nullptr);
    knob->GetGraphics().SetImagesCount(Containers::GetAttributeAsInt(attributes, "images_count", 2));
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(knob->GetControl(), attributes, nullptr);
    ApplyKnobInput(*knob, attributes);
    // Frames one under the other unless told otherwise.
    knob->GetGraphics().SetImageOrientation(AttributeEquals(attributes, "image_orientation", "horizontal") ? 0 : 1);
    m_Handler->LoadStateImages(knob->GetGraphics(), attributes);
    bool const pushed = common.PublishPushedState(knob->GetPushableState(), attributes);
    // The size has to be read before the call below: the evaluation order of arguments is not
    // fixed, and std::move gives the knob away there.
    Core::C2DSize const size = knob->GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(knob), attributes, true, size, false, false, true);
    // The results are joined only here, so a failure in the settings does not skip the pushed
    // state or the placement.
    return settings && pushed && placed;
}

bool CKnobSliderMeterElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
