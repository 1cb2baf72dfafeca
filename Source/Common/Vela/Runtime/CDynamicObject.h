#pragma once

#include "Vela/Core/IVoid.h"
#include "Vela/Runtime/IDynamicObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vela::Runtime
{
// Members held by name, each through a holder that the object owns (normally a
// Core::TOwnership, which decides whether the member itself is owned).
// Not synchronised: used by one thread at a time.
class CDynamicObject : public virtual IDynamicObject
{
public:
    CDynamicObject();
    // Room for about that many members before the table grows.
    explicit CDynamicObject(std::size_t sizeHint);
    CDynamicObject(CDynamicObject const&) = delete;
    CDynamicObject& operator=(CDynamicObject const&) = delete;

    // Takes the holder in every case: when the name is already present (or null) the
    // holder is deleted at once, with the object it owns, and the result is false.
    bool AddProperty(Core::IVoid* holder, char const* name);

    void* GetProperty(char const* name) override;
    void const* GetConstProperty(char const* name) const override;

private:
    // The holder of the name; constness is the caller's, as GetConstProperty shows.
    Core::IVoid* Find(char const* name) const;

    std::unordered_map<std::string, std::unique_ptr<Core::IVoid>> m_Members;
};
}
