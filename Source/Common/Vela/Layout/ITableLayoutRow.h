#pragma once

namespace Vela::Layout
{
// A row of a table, as callers hold it.
// Thread: GUI.
class ITableLayoutRow
{
public:
    // Has the owning table remove and delete the row.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() = default;
};
}
