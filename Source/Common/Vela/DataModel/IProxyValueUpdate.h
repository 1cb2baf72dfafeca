#pragma once

namespace Vela::DataModel
{
// The publication side of a proxy that republishes another object's value.
class IProxyValueUpdate
{
public:
    // Publishes a pending change of the source now.
    virtual void UpdateValue() = 0;
    // While disabled, pending changes wait and the first update after enabling publishes them.
    virtual void SetUpdateEnabled(bool enabled) = 0;
    virtual ~IProxyValueUpdate() = default;
};
}
