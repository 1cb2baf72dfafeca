#pragma once

#include "Vela/AppEngine/CBaseCustomActionFactory.h"

#include <memory>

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
// Makes an Action of the owner from the attributes of every element: the built-in actions
// whose box or dialog opens over the owner's window and whose answer is one of the skin's edits
// (RegisterBuiltInSkinActions). Action is made from the element's attributes, the owner and the
// skin's edit gesture (both borrowed, may be null).
// Thread: the one that loads the skin.
template <class Action>
class TOwnedActionFactory : public CBaseCustomActionFactory
{
public:
    TOwnedActionFactory(GUI::IObject const* owner, Core::ICapture* edits)
        : m_Owner(owner)
        , m_Edits(edits)
    {
    }

    std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const override
    {
        return std::make_unique<Action>(attributes, m_Owner, m_Edits);
    }

private:
    GUI::IObject const* m_Owner;
    Core::ICapture* m_Edits;
};
}
