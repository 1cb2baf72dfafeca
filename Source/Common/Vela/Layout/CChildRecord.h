#pragma once

#include "Vela/Core/TSubscription.h"
#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/Layout/ILayoutCell.h"

namespace Vela::Layout
{
// What a group or a table row keeps for each child: the cell, the group's own copy of its
// options (whose changes relay the group out) and whether the group deletes the cell.
// Thread: GUI.
struct CChildRecord
{
    CChildRecord(ILayoutCell* cell, CLayoutOptions const& options, int ownership)
        : cell(cell)
        , options(options)
        , ownership(ownership)
    {
    }

    // The child's size as its group measures it. With updateChildren the child is measured
    // first, and a dimension the group derives from a fraction of itself counts 0.
    Core::C2DSize GetContribution(bool updateChildren) const;
    // Ends the relayout subscription and either deletes the cell (owned, and asked to) or
    // clears its links, so that the cell never reaches the freed record.
    void Release(bool destroy);

    ILayoutCell* cell;
    CLayoutOptions options;
    // The group's relayout command on the options' changes.
    Core::CSubscription relayout;
    // 1: the group deletes the cell.
    int ownership;
    // The child's notification state from before its group's arrangement.
    bool heldNotifications = true;
};
}
