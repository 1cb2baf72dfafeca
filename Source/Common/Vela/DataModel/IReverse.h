#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::DataModel
{
// The mirror option of links, connections and viewer configurations: a reversed object
// maps the low end of its source onto the high end of its target.
class IReverse
{
public:
    virtual void SetReverse(bool reversed) = 0;
    virtual bool IsReversed() const = 0;
    // Notified after the flag changed.
    virtual Core::IEventProvider& GetReverseChangedEventProvider() = 0;
    virtual ~IReverse() = default;
};
}
