#pragma once

#include "Vela/Core/IDisconnect.h"

namespace Vela::Layout
{
// A row of a table, as callers hold it. Whoever registered it for a skin lets it go through
// Disconnect, which removes it as Remove does.
// Thread: GUI.
class ITableLayoutRow : public virtual Core::IDisconnect
{
public:
    // Has the owning table remove and delete the row.
    virtual void Remove() = 0;
    ~ITableLayoutRow() override = default;
};
}
