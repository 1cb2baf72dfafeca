#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::GUI::Widgets
{
class CTooltipBase;
}

namespace Vela::Graphics
{
class CFont;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's tooltips: TOOLTIP gives the enclosing widget (or the light host it
// stands in) a fixed text or the text of a model string, PARAM_TOOLTIP a parameter's value as
// text. Each tooltip belongs to the skin data and opens with the widgets; neither element pushes
// anything. Tooltip fonts start from a base font of their own, never from the text style. The
// elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CTooltipElements
{
public:
    // Borrows the handler.
    explicit CTooltipElements(CSkinUIElementsHandler& handler);
    // Releases the tooltip base font.
    ~CTooltipElements();

    // TOOLTIP and PARAM_TOOLTIP, each with a close handler that answers true.
    void RegisterBuildHandlers();
    // The identifiers they refer to: "string_id" and "param_id".
    void RegisterPreParseHandlers();

    // Without "string_id": a tooltip widget with "text"; with it: a string tooltip on the
    // model's placeholder string, bound to that identifier (and "text" ignored). "tip_style"
    // "balloon" is a balloon-style fixed text. Always true.
    bool OpenTooltip(Containers::IConstNamedAttributes const& attributes);
    // A parameter tooltip on the model's placeholder parameter, bound to "param_id", its text
    // written as the value-to-text attributes say: their result is the answer.
    bool OpenParamTooltip(Containers::IConstNamedAttributes const& attributes);
    // "background_color", "text_color", "delay_ms", "show_time_ms", "show_on_click" (exactly
    // "true"), then a font made from the tooltip base font (the default font, made on first use)
    // changed by the font attributes.
    void ApplyTooltipStyle(GUI::Widgets::CTooltipBase& tooltip, Containers::IConstNamedAttributes const& attributes);

    CTooltipElements(CTooltipElements const&) = delete;
    CTooltipElements& operator=(CTooltipElements const&) = delete;

private:
    bool CloseTooltip() { return true; }
    bool DeclareTooltipReferences(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamTooltipReferences(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
    std::unique_ptr<Graphics::CFont> m_BaseFont;
};
}
