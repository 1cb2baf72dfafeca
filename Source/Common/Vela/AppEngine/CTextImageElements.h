#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::Graphics
{
class CTextDrawer;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's texts and pictures: TEXT, a fixed label showing "value"; PARAM_TEXT,
// a parameter's value written out, bound by "param_id"; IMAGE, one picture drawn as it is,
// tiled or stretched; IMAGE_GROUP_BOX, a panel of nine pictures at any size. None of them
// takes clicks unless "mouse_sensitive" says so. A text
// without "width" is sized to its text and never wraps. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CTextImageElements
{
public:
    // Borrows the handler.
    explicit CTextImageElements(CSkinUIElementsHandler& handler);

    // TEXT, PARAM_TEXT, IMAGE and IMAGE_GROUP_BOX, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // TEXT refers to its "string_id", PARAM_TEXT to its "param_id".
    void RegisterPreParseHandlers();

    // A label of "value" in the text style and layout, at the size of its text or the given
    // one. A non-empty "string_id" (a model string's text) is refused with an error, and no
    // widget is made. False when the label was refused or its placement failed.
    bool OpenText(Containers::IConstNamedAttributes const& attributes);
    // The parameter's text on the placeholder parameter, bound read-only, in the text style
    // and layout and the value-text attributes ("{text_value} {unit}" with "%.1f" when there
    // are none), at the size of its text or the given one. False when the placement failed.
    bool OpenParamText(Containers::IConstNamedAttributes const& attributes);
    // The picture of "image", tiled for "repeat" and then stretched for "stretch" (exactly
    // "true" each), at its own size or the given one; a tiled picture without "width" or
    // "height" takes what its layout gives it that way. False when the placement failed.
    bool OpenImage(Containers::IConstNamedAttributes const& attributes);
    // The nine pieces of "image" with their suffixes ("_top_left" to "_bottom_right"; a
    // missing one stays empty), stretched for "stretch" exactly "true", else tiled. The size
    // of "width" and "height", a negative one counting as 0; an absent one is left to the
    // layout. False when the placement failed.
    bool OpenImageGroupBox(Containers::IConstNamedAttributes const& attributes);

    CTextImageElements(CTextImageElements const&) = delete;
    CTextImageElements& operator=(CTextImageElements const&) = delete;

private:
    // Sizes the drawer and places the text: "width" and "height" (-1 when absent) replace
    // the measured size; an absent one is automatic in the drawer, and without "width" the
    // text never wraps. The cell gets the size when applySize is true or "width" is given.
    bool AttachText(std::unique_ptr<GUI::ILightWidget> widget, Graphics::CTextDrawer& drawer,
                    Containers::IConstNamedAttributes const& attributes, bool applySize);
    // Keeps the handler's stacks as a placed widget leaves them, for the close of an element
    // that placed nothing.
    void PushStandInEntries();
    // The pre-parse steps; always true.
    bool DeclareStringReference(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
};
}
