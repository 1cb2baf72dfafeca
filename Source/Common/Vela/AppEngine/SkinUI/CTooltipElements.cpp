/*
 * Builds the skin's tooltip widgets from their elements and attaches each one to the widget being
 * built. A build handler makes the widget, binds it to a string or parameter where it needs one,
 * gives it to the skin data, which keeps it, then styles it and opens it as a child through the
 * elements handler. The pre-parse handlers only collect the identifiers that the build handlers
 * bind. The tooltips share one base font, created by the first that is styled and copied for each.
 */
#include "Vela/AppEngine/SkinUI/CTooltipElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/FontAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringTooltip.h"
#include "Vela/GUI/Widgets/CTooltip.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CSharedFont.h"
#include "Vela/Graphics/DefaultFont.h"

namespace Vela::AppEngine
{
namespace
{
bool IsBalloon(Containers::IConstNamedAttributes const& attributes)
{
    return Containers::AttributeEquals(attributes, "tip_style", "balloon");
}
}

CTooltipElements::CTooltipElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

// Defined here because the header only forward-declares CFont, and destroying the unique_ptr that
// holds it needs the complete type.
CTooltipElements::~CTooltipElements() = default;

void CTooltipElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, "PARAM_TOOLTIP", &CTooltipElements::OpenParamTooltip, *this);
    AddCloseElementHandler(parser, "PARAM_TOOLTIP", &CTooltipElements::CloseTooltip, *this);
    AddElementHandler(parser, "TOOLTIP", &CTooltipElements::OpenTooltip, *this);
    AddCloseElementHandler(parser, "TOOLTIP", &CTooltipElements::CloseTooltip, *this);
}

void CTooltipElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, "PARAM_TOOLTIP", &CTooltipElements::DeclareParamTooltipReferences, *this);
    AddElementHandler(parser, "TOOLTIP", &CTooltipElements::DeclareTooltipReferences, *this);
}

bool CTooltipElements::OpenTooltip(Containers::IConstNamedAttributes const& attributes)
{
    // The two branches make different classes, so the owner has the base type. The plain pointer
    // stays usable after the owner is moved away, since a move hands over the pointer and leaves
    // the widget where it is.
    std::unique_ptr<GUI::Widgets::CTooltipBase> owned;
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    // Tests for a missing attribute, not for an empty one.
    if (attributes.GetValue("string_id") == nullptr)
    {
        auto widget = std::make_unique<GUI::Widgets::CTooltip>(IsBalloon(attributes) ? 1 : 0);
        widget->SetText(attributes.GetValue("text"));
        tooltip = widget.get();
        owned = std::move(widget);
    }
    else
    {
        auto stringTooltip = std::make_unique<DataModel::GUIWidgets::CGUISysStringTooltip>(
            m_Handler->GetSkinData().GetModel().GetPlaceholderString(), false);
        // The binding replaces the placeholder string the tooltip was constructed on, so nothing
        // is looked up before the widget exists.
        m_Handler->ConnectConstString(stringTooltip->GetHeld(), attributes, nullptr);
        tooltip = stringTooltip.get();
        owned = std::move(stringTooltip);
    }
    // The skin data takes ownership before the tooltip is opened as a child, so OpenChild is
    // handed a widget that already has its owner.
    m_Handler->GetSkinData().AddWidget(std::move(owned));
    ApplyTooltipStyle(*tooltip, attributes);
    m_Handler->OpenChild(*tooltip);
    return true;
}

bool CTooltipElements::OpenParamTooltip(Containers::IConstNamedAttributes const& attributes)
{
    auto owned = std::make_unique<DataModel::GUIWidgets::CGUISysParamTooltip>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam(), IsBalloon(attributes));
    DataModel::GUIWidgets::CGUISysParamTooltip& tooltip = *owned;
    m_Handler->ConnectConstParam(tooltip.GetHeld(), attributes);
    m_Handler->GetSkinData().AddWidget(std::move(owned));
    ApplyTooltipStyle(tooltip, attributes);
    // The result is kept, not returned at once: with a bad value format the tooltip is still
    // opened, and the failure is reported afterwards.
    bool const formatted = m_Handler->GetModelFactory().ParseValueToText(tooltip.GetHeld().GetFormatter(), attributes);
    m_Handler->OpenChild(tooltip);
    return formatted;
}

void CTooltipElements::ApplyTooltipStyle(GUI::Widgets::CTooltipBase& tooltip,
                                         Containers::IConstNamedAttributes const& attributes)
{
    // The fallback is the tooltip's present colour, so without the attribute the widget keeps the
    // colour it was made with. The text colour works the same way.
    tooltip.SetBackgroundColor(
        Containers::GetAttributeAsColor(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(Containers::GetAttributeAsColor(attributes, "text_color", tooltip.GetTextColor()));
    // Both times are passed on as -1 when the attribute is absent.
    tooltip.SetDelay(Containers::GetAttributeAsInt(attributes, "delay_ms", -1));
    tooltip.SetShowTime(Containers::GetAttributeAsInt(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(Containers::AttributeEquals(attributes, "show_on_click", "true"));
    if (m_BaseFont == nullptr)
        m_BaseFont = std::make_unique<Graphics::CFont>(Graphics::GetDefaultFontDescription());
    // A temporary font: the base font itself never changes.
    Graphics::CSharedFont font(Graphics::CFontManager::GetInstance(), *m_BaseFont);
    // Only the copy is changed, so a size or face given to one tooltip does not carry over to the
    // next.
    ApplyFontAttributes(font, attributes);
    tooltip.SetFont(font);
}

bool CTooltipElements::DeclareTooltipReferences(Containers::IConstNamedAttributes const& attributes)
{
    // Collects the identifier only; the pre-parse step has no way to refuse the element.
    m_Handler->GetModelFactory().AddReferencedId(attributes, "string_id");
    return true;
}

bool CTooltipElements::DeclareParamTooltipReferences(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}
