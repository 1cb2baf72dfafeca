#pragma once

#include "Vela/Core/Containers/IConstCount.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TIArgEventProvider.h"

namespace Vela::DataModel
{
// A model collection, read-only: a number of items that the skin builds one item model for
// each, and the events around a change of that number.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    // Notified with the new count before the items change.
    virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() = 0;
    // Notified after the items changed.
    virtual Core::IEventProvider& GetCountChangedEvent() = 0;
};

// The collection whose count its user sets, creating or removing items.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
};
}
