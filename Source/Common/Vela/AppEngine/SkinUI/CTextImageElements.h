#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::GUI::Widgets
{
class CTextEditBoxBase;
}

namespace Vela::Graphics
{
class CTextDrawer;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's texts, text fields, edit boxes and pictures: TEXT, a fixed label
// showing "value" or a model string's text ("string_id"); TEXT_FIELD, a string's text that a
// click edits in a panel; PARAM_TEXT, a parameter's value written out; PARAM_TEXT_CONTROL, a
// parameter's value text dragged like a knob; PARAM_TEXT_EDIT_BOX and TEXT_EDIT_BOX, native
// fields where the user types a parameter's value or a string; IMAGE, one picture drawn as
// it is, tiled or stretched; IMAGE_GROUP_BOX, a panel of nine pictures at any size.
// Read-only texts and pictures take no clicks unless
// "mouse_sensitive" says so. A drawn text without "width" is sized to its text and never
// wraps. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CTextImageElements
{
public:
    // Borrows the handler.
    explicit CTextImageElements(CSkinUIElementsHandler& handler);

    // The builders, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // TEXT, TEXT_FIELD and TEXT_EDIT_BOX refer to their "string_id", the parameter texts and
    // PARAM_TEXT_EDIT_BOX to their "param_id".
    void RegisterPreParseHandlers();

    // With a non-empty "string_id", the string's text on the placeholder string, bound
    // read-only; otherwise a label of "value". In the text style and layout, at the size of
    // its text or the given one; a string's text without "width" follows the string's text,
    // which the binding brings after the build. False when the placement failed.
    bool OpenText(Containers::IConstNamedAttributes const& attributes);
    // The string's text on the placeholder string, bound writable by "string_id", sized as a
    // TEXT of a string; a click opens the string's edit panel, whose gestures are the skin's.
    // False when the placement failed.
    bool OpenTextField(Containers::IConstNamedAttributes const& attributes);
    // The parameter's text on the placeholder parameter, bound read-only, in the text style
    // and layout and the value-text attributes ("{text_value} {unit}" with "%.1f" when there
    // are none), at the size of its text or the given one. False when the placement failed.
    bool OpenParamText(Containers::IConstNamedAttributes const& attributes);
    // The parameter's value text on the placeholder parameter, its control and its viewer
    // bound by "param_id", in the text style and layout and the value-text attributes; its
    // colour follows its state ("text_color_disabled", "text_color_hover", then
    // "text_color_focus" and "text_color_pushed", each defaulting to the one before, the first
    // two to the style's colour); dragged over "pixel_range" pixels, along x for "orientation"
    // "horizontal"; with the parameter control's settings, whose gestures are the skin's.
    // False when the value format, the settings or the placement failed.
    bool OpenParamTextControl(Containers::IConstNamedAttributes const& attributes);
    // A native field on the placeholder parameter, bound by "param_id", reading and writing
    // the value as the value-text attributes say; set up as SetUpTextEditBox says; its
    // gestures are the skin's. False when the value format or the set-up failed.
    bool OpenParamTextEditBox(Containers::IConstNamedAttributes const& attributes);
    // A native field on the placeholder string, bound by "string_id"; set up as
    // SetUpTextEditBox says; its gestures are the skin's. False when the set-up failed.
    bool OpenTextEditBox(Containers::IConstNamedAttributes const& attributes);
    // What both edit boxes share: the style's text colour and font; "background_color" (at
    // rest and while editing) and "background_edit_color" (while editing); a border unless
    // "show_edges" is "false"; the text written at each keystroke only for "change_on_type"
    // "true", else when editing ends; the native widget attributes; placed at "width" by
    // "height" (100 by 20 when absent, 0 for a negative one). False when the widget attributes
    // or the placement failed.
    bool SetUpTextEditBox(std::unique_ptr<GUI::Widgets::CTextEditBoxBase> box,
                          Containers::IConstNamedAttributes const& attributes);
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
    // Sizes the drawer: "width" and "height" (-1 when absent) replace the measured size; an
    // absent one is automatic in the drawer, and without "width" the text never wraps. The
    // text's initial size.
    static Core::C2DSize SizeText(Graphics::CTextDrawer& drawer, Containers::IConstNamedAttributes const& attributes);
    // Sizes the drawer and places the text; the cell gets the size when applySize is true or
    // "width" is given.
    bool AttachText(std::unique_ptr<GUI::ILightWidget> widget, Graphics::CTextDrawer& drawer,
                    Containers::IConstNamedAttributes const& attributes, bool mouseSensitive, bool applySize);
    // The pre-parse steps; always true.
    bool DeclareStringReference(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
};
}
