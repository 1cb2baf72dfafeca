/*
 * Measures a child for its group, and deletes or unlinks it when its record ends.
 */
#include "Vela/Layout/CChildRecord.h"

namespace Vela::Layout
{
Core::C2DSize CChildRecord::GetContribution(bool updateChildren) const
{
    // Sizes derived from fractions count in full here, because the group has already set them.
    if (!updateChildren)
        return cell->GetSize();
    cell->UpdateSize();
    Core::C2DSize size = cell->GetSize();
    if (options.GetRelativeWidth() >= 0.0f)
        size.SetWidth(0);
    if (options.GetRelativeHeight() >= 0.0f)
        size.SetHeight(0);
    return size;
}

void CChildRecord::Release(bool destroy)
{
    relayout.Reset();
    if (ownership == 1 && destroy)
        delete cell;
    else
        cell->SetParent(nullptr, nullptr);
}
}
