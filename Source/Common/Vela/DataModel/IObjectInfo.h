#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::DataModel
{
// The description every model object carries: a name, a comment and an event fired after
// either changed. The common virtual base of all typed descriptions. Some implementations
// answer null for a text never given; readers treat null as the empty text.
class IConstObjectInfo
{
public:
    virtual char const* GetName() const = 0;
    virtual char const* GetComment() const = 0;
    // Notified after any field of the description changed. Reachable from a const
    // description, since those who display one only hold it for reading.
    virtual Core::IEventProvider& GetInfoChangedEventProvider() const = 0;
    virtual ~IConstObjectInfo() = default;
};

// The writable description. Each setter notifies, also when the text is unchanged.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    virtual void SetName(char const* name) = 0;
    virtual void SetComment(char const* comment) = 0;
};
}
