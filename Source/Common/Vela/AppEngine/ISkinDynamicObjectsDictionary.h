#pragma once

#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TIArgEventProvider.h"
#include "Vela/Runtime/IDynamicObjectsDictionary.h"

namespace Vela::AppEngine
{
// The dictionary a skin model finds its objects in: it reports duplicate identifiers to a
// message log and announces the entries that come and go.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    // The argument of the entry events, valid only during the notification.
    struct Entry
    {
        char const* identifier = nullptr;
        Runtime::IDynamicObject* object = nullptr;
    };

    // Returns the previous log; null stops the reports.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;
    // Notified after an entry was added, with its stored identifier.
    virtual Core::TIArgEventProvider<Entry&>& GetEntryAddedEvent() = 0;
    // Notified by Remove and Detach while the object is alive and still in the dictionary,
    // with the caller's identifier. Clear notifies nothing.
    virtual Core::TIArgEventProvider<Entry&>& GetEntryRemovedEvent() = 0;
};
}
