#pragma once

#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/Core/TIReturnCommand.h"

#include <utility>

namespace Vela::AppEngine
{
// What every deferred connect command of the model factory holds: the dictionary it looks
// its identifier up in, a private copy of the identifier, the object to connect and the
// member operation that connects it. The factory's link pass runs it once, after the whole
// model file is read, so identifiers may name objects declared further down. Neither the
// dictionary nor the target is owned or touched by the destructor.
// Thread: the one that builds the model; no lock.
//
// Target: the class of the object to connect; Operation: a pointer to one of its member
//         functions (it may be virtual: the call dispatches on the target's class).
template <class Target, class Operation>
class TConnectCommandBase : public Core::TIReturnCommand<bool>
{
public:
    // A null identifier stays null: such a command never finds its object.
    TConnectCommandBase(ISkinDynamicObjectsDictionary& dictionary, Target& target, Operation operation,
                        char const* identifier)
        : m_Dictionary(&dictionary)
        , m_Target(&target)
        , m_Operation(operation)
        , m_Identifier(identifier)
    {
    }

protected:
    // The object filed under the identifier as the interface, or null with the failure
    // reported to the dictionary's log (when it has one).
    template <class Interface>
    Interface* FindObject() const
    {
        // An absent identifier fails as the empty one, even should something be filed under "".
        if (m_Identifier.Get() == nullptr)
        {
            ReportModelObjectNotFound(*m_Dictionary, "", nullptr);
            return nullptr;
        }
        return FindModelObject<Interface>(*m_Dictionary, m_Identifier.Get(), true);
    }

    // Runs the operation on the target with the arguments.
    template <class... Arguments>
    void Connect(Arguments&&... arguments) const
    {
        (m_Target->*m_Operation)(std::forward<Arguments>(arguments)...);
    }

    char const* GetIdentifier() const { return m_Identifier.Get(); }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    Target* m_Target;
    Operation m_Operation;
    Core::COwnedText m_Identifier;
};
}
