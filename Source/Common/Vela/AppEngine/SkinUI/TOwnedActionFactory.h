#pragma once

#include "Vela/AppEngine/CBaseCustomActionFactory.h"

#include <memory>

namespace Vela::GUI
{
class IObject;
}

namespace Vela::AppEngine
{
// Makes an Action of the owner from the attributes of every element: the built-in actions
// whose box or dialog opens over the owner's window (RegisterBuiltInSkinActions). Action is
// made from the element's attributes and the owner (borrowed, may be null).
// Thread: the one that loads the skin.
template <class Action>
class TOwnedActionFactory : public CBaseCustomActionFactory
{
public:
    explicit TOwnedActionFactory(GUI::IObject const* owner)
        : m_Owner(owner)
    {
    }

    std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const override
    {
        return std::make_unique<Action>(attributes, m_Owner);
    }

private:
    GUI::IObject const* m_Owner;
};
}
