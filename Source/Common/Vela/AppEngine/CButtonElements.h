#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's image buttons: IMAGE_ACTION_BUTTON runs a model action named by
// "action" (or "action_id") when clicked, IMAGE_PARAM_BUTTON steps a writable parameter named
// by "param_id" at each click. Both draw a picture per pushable state, go where the placement
// puts them and are bound when the skin closes. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CButtonElements
{
public:
    // Borrows the handler.
    explicit CButtonElements(CSkinUIElementsHandler& handler);

    // IMAGE_ACTION_BUTTON and IMAGE_PARAM_BUTTON, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // The action buttons refer to their "action_id" and "action", the parameter buttons to
    // their "param_id".
    void RegisterPreParseHandlers();

    // Makes the button on the placeholder action and binds it; loads the pictures of "image"
    // and its state suffixes, publishes its "pushed" state, runs the action on the press for
    // "execute_on_mouse_down" exactly "true" (else on the release), places it at the size of
    // its pictures and counts its gestures as the skin's. False when the publication or the
    // placement failed; the button is built and placed either way.
    bool OpenImageActionButton(Containers::IConstNamedAttributes const& attributes);
    // Makes the button on the placeholder parameter and binds it: "images_count" (2),
    // "image_orientation" ("horizontal", else vertical), "loop" (cleared only by "false"), the
    // reset key ("ctrl" for Control, else Option), the parameter control's settings, the film
    // strips of "image" and its state suffixes; with a non-empty "id" its "pushed" state and its
    // "loop" flag are published; then its place, at the size of one frame. False when the
    // settings, a publication or the placement failed; the button is built and placed either
    // way.
    bool OpenImageParamButton(Containers::IConstNamedAttributes const& attributes);

    CButtonElements(CButtonElements const&) = delete;
    CButtonElements& operator=(CButtonElements const&) = delete;

private:
    // The pre-parse steps; always true.
    bool DeclareActionReferences(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
};
}
