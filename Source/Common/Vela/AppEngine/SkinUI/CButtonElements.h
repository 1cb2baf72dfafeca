#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
class CDropDownListButtonAction;
}

namespace Vela::GUI
{
class ILightWidget;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's buttons, switches and menu buttons: the action buttons run a model
// action named by "action" (or "action_id") when clicked; the parameter buttons step a
// writable parameter named by "param_id" at each click, the toggle switches hold it at its
// maximum while pressed and the menu buttons pop up a menu of its steps. Each comes drawn, a
// picture per pushable state at the pictures' size, or invisible, a hit area sized by "width"
// and "height" over a picture drawn by something else. All go where the placement puts them
// and are bound when the skin closes. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CButtonElements
{
public:
    // Borrows the handler.
    explicit CButtonElements(CSkinUIElementsHandler& handler);

    // The eight tags, closed by the handler's CloseWidget.
    void RegisterBuildHandlers();
    // The action buttons refer to their "action_id" and "action", the others to their
    // "param_id".
    void RegisterPreParseHandlers();

    // The invisible variants take the size of "width" and "height", a negative one counting
    // as 0, and a dimension is left to the layout exactly when its attribute is absent or -1.
    // Makes the button on the placeholder action and binds it; publishes its "pushed" state,
    // runs the action on the press for "execute_on_mouse_down" exactly "true" (else on the
    // release), places it and counts its gestures as the skin's. False when the publication or
    // the placement failed; the button is built and placed either way.
    bool OpenInvisibleActionButton(Containers::IConstNamedAttributes const& attributes);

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
    // The same without pictures: "loop", the parameter control's settings, and with a
    // non-empty "id" its "pushed" state and its "loop" flag.
    bool OpenInvisibleParamButton(Containers::IConstNamedAttributes const& attributes);
    // The switches: on the placeholder parameter, the parameter control's settings, then the
    // binding, the pictures for the drawn one, the "pushed" state and the place. False when the
    // settings, the publication or the placement failed.
    bool OpenInvisibleParamToggleSwitch(Containers::IConstNamedAttributes const& attributes);
    bool OpenImageParamToggleSwitch(Containers::IConstNamedAttributes const& attributes);
    // The menu buttons: as the switches, with the value-text attributes for the items' texts;
    // a "positions_count" past the menu's item limit is warned about, as its menu stays shut.
    bool OpenInvisibleParamMenuButton(Containers::IConstNamedAttributes const& attributes);
    bool OpenImageParamMenuButton(Containers::IConstNamedAttributes const& attributes);

    CButtonElements(CButtonElements const&) = delete;
    CButtonElements& operator=(CButtonElements const&) = delete;

private:
    // Places an invisible widget at the size of "width" and "height".
    bool AttachInvisible(std::unique_ptr<GUI::ILightWidget> widget,
                         Containers::IConstNamedAttributes const& attributes);
    // The value-text attributes of a menu button's items, and the warning about its steps.
    bool ParseMenuSettings(DataModel::GUIWidgets::CDropDownListButtonAction& action,
                           Containers::IConstNamedAttributes const& attributes);
    // The pre-parse steps; always true.
    bool DeclareActionReferences(Containers::IConstNamedAttributes const& attributes);
    bool DeclareParamReference(Containers::IConstNamedAttributes const& attributes);

    CSkinUIElementsHandler* m_Handler;
};
}
