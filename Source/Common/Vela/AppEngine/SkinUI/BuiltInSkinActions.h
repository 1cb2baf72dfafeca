#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Core/IMessageLog.h"

#include <type_traits>

namespace Vela::Core
{
class ICapture;
}

namespace Vela::GUI
{
class IObject;
}

namespace Vela::AppEngine
{
class CSkinModelFactory;

// Registers the action types every skin may declare, each factory owned by the model factory,
// in this order: "DisplayFileOpenDialog", "DisplayFolderSelectDialog", "DisplayMessageBox",
// "OpenUrl". A name that code registered first keeps its factory; the built-in one is then
// deleted. The box and the dialogs open over the owner's window, asked for as each opens (the
// skin window's is its editor's), and hold that window's editor only; the owner (borrowed)
// outlives the actions. Null: over no window. An answer that a box or dialog writes into the
// skin's model is one edit gesture of edits (the skin's, borrowed; null: none), as a control's
// edit is: the owner's undo history takes it as one step.
// Thread: the one that loads the skin.
void RegisterBuiltInSkinActions(CSkinModelFactory& factory, GUI::IObject const* owner, Core::ICapture* edits);

// Logs an identifier that a built-in action could not resolve as an error, when there is a
// log: "<identifier>: Unknown identifier (object does not exist)." without a kind text (no
// object at all), "<identifier>: Unknown <kind> identifier (wrong object type)." with one.
// Thread: the one that loads the skin.
void ReportUnresolvedActionObject(Core::IMessageLog* log, char const* identifier, char const* kind);

// The object filed under the identifier, through the connection, as the interface; null after
// a report in the kind's words when there is none or it is of another kind. Interface: one of
// the writable or action interfaces of ModelObjectKinds.h.
// Thread: the one that loads the skin.
template <class Interface>
Interface* ResolveActionObject(IAppModelConnect& connection, char const* identifier, char const* kind,
                               Core::IMessageLog* log)
{
    static_assert(!std::is_const_v<Interface> && kModelObjectKind<Interface>.word != nullptr,
                  "not a writable model object interface");
    Runtime::IDynamicObject* const object = connection.GetObject(identifier);
    // Filed as exactly this interface, so the pointer converts back unchanged.
    auto* const found = object != nullptr
                            ? static_cast<Interface*>(object->GetProperty(kModelObjectKind<Interface>.identifier))
                            : nullptr;
    if (found == nullptr)
        ReportUnresolvedActionObject(log, identifier, object != nullptr ? kind : nullptr);
    return found;
}
}
