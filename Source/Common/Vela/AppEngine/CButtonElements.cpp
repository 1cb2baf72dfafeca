/*
 * Turns two skin elements, an image button for an action and one for a parameter, into widgets
 * during the build, while the pre-parse only notes the identifiers they refer to. Registration
 * ties each tag to a method here and, for the build, its closing tag to the shared handler's
 * CloseWidget. An opening method makes the button on a placeholder of the model, connects it by
 * the attributes, loads its images and gives the widget to the handler. The class keeps only a
 * borrowed pointer to that handler and reaches the parser, model factory and skin data through it.
 */
#include "Vela/AppEngine/CButtonElements.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/CWidgetAttributes.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinUI.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using DataModel::GUIWidgets::CGUIImageActionButton;
using DataModel::GUIWidgets::CGUIImageParamButton;

using CLoopProperty = DataModel::TCaptureValueWrapper<CGUIImageParamButton, DataModel::Objects::IConstParamInfo,
                                                      DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>;

char const* const kActionButtonTag = "IMAGE_ACTION_BUTTON";
char const* const kParamButtonTag = "IMAGE_PARAM_BUTTON";
// The modifier indexes of mouse events.
int const kOptionKey = 0;
int const kControlKey = 2;

// "loop": the button's loop flag as a switch of the skin, from the flag the element gave.
bool PublishLoop(CSkinUIElementsHandler& handler, CGUIImageParamButton& button,
                 Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    CPropertyPublisher const publisher(factory.GetModel(), factory.GetReferences(), attributes);
    CPropertyDescription description;
    description.label = "Loop";
    description.type = DataModel::Objects::kParamTypeBoolean;
    description.max = 1.0;
    description.texts = "false;true";
    // The element's flag is already set on the button by now: loop='false' gives 0.0, a missing
    // attribute 1.0.
    description.fixedDefault = button.IsLooping() ? 1.0 : 0.0;
    // The getter and setter tie the property to the button itself, so both work on one loop flag.
    return publisher.Publish<CLoopProperty>("loop", description, &button, &CGUIImageParamButton::IsLooping,
                                            &CGUIImageParamButton::SetLoop);
}
}

CButtonElements::CButtonElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CButtonElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kActionButtonTag, &CButtonElements::OpenImageActionButton, *this);
    AddCloseElementHandler(parser, kActionButtonTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    AddElementHandler(parser, kParamButtonTag, &CButtonElements::OpenImageParamButton, *this);
    AddCloseElementHandler(parser, kParamButtonTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

// Opening tags only: this pass builds nothing, so there is no widget to close.
void CButtonElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kActionButtonTag, &CButtonElements::DeclareActionReferences, *this);
    AddElementHandler(parser, kParamButtonTag, &CButtonElements::DeclareParamReference, *this);
}

bool CButtonElements::OpenImageActionButton(Containers::IConstNamedAttributes const& attributes)
{
    // No early return follows, so each opened element pushes its style even when a later step
    // fails.
    m_Handler->PushTextStyle(attributes);
    auto button = std::make_unique<CGUIImageActionButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderAction());
    CGUIImageActionButton& built = *button;
    m_Handler->ConnectAction(built.GetControl(), attributes);
    bool const images = m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool const pushed = m_Handler->GetWidgetAttributes().PublishPushedState(built.GetPushableState(), attributes);
    // Off unless the attribute says true; the loop flag of the other button is the reverse, on
    // unless it says false.
    built.GetUserControl().SetExecuteOnMouseDown(AttributeEquals(attributes, "execute_on_mouse_down", "true"));
    Core::C2DSize const size = built.GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(button), attributes, true, size, false, false, true);
    m_Handler->GetSkinData().AddCaptureSource(built.GetControl());
    // The steps ran one by one and their results are joined only here, so a failed image or pushed
    // state does not keep the button from being attached.
    return images && pushed && placed;
}

bool CButtonElements::OpenImageParamButton(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto button = std::make_unique<CGUIImageParamButton>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    CGUIImageParamButton& built = *button;
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    // Count and orientation are set before the images load and the size is read; without the
    // attribute the count is 2.
    built.GetGraphics().SetImagesCount(Containers::GetAttributeAsInt(attributes, "images_count", 2));
    // Frames one under the other unless told otherwise.
    built.GetGraphics().SetImageOrientation(AttributeEquals(attributes, "image_orientation", "horizontal") ? 0 : 1);
    built.SetLoop(!AttributeEquals(attributes, "loop", "false"));
    // The value ctrl gives index 2; a missing or different value gives index 0.
    built.GetUserControl().SetResetModifierKey(AttributeEquals(attributes, "reset_modifier_key", "ctrl") ? kControlKey
                                                                                                         : kOptionKey);
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool const settings = common.ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    m_Handler->LoadStateImages(built.GetGraphics(), attributes);
    bool published = true;
    char const* const identifier = attributes.GetValue("id");
    // The pushed state and the loop flag are published only for a button with an id; without one,
    // published stays true, so an anonymous button does not fail for it.
    if (identifier != nullptr && *identifier != '\0')
    {
        // Kept in separate values so that a failed pushed state does not skip the loop flag.
        bool const pushed = common.PublishPushedState(built.GetPushableState(), attributes);
        bool const loop = PublishLoop(*m_Handler, built, attributes);
        published = pushed && loop;
    }
    Core::C2DSize const size = built.GetGraphics().GetSize();
    bool const placed = m_Handler->AttachLightWidget(std::move(button), attributes, true, size, false, false, true);
    return settings && published && placed;
}

// Passes both attribute names to the factory and succeeds whether or not the element has them.
bool CButtonElements::DeclareActionReferences(Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    factory.AddReferencedId(attributes, "action_id");
    factory.AddReferencedId(attributes, "action");
    return true;
}

bool CButtonElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
