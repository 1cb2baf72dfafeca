/*
 * Wraps a group cell so that a test can read how often its children were arranged, while the base
 * class still does the arranging.
 */
#pragma once

#include "Support/LayoutLeafCell.h"
#include "Vela/Layout/CGroupLayoutCell.h"

namespace Vela::Layout::Testing
{
// A group counting its arrangements.
class CCountingGroup : public CGroupLayoutCell
{
public:
    using CGroupLayoutCell::CGroupLayoutCell;

    void ArrangeChildren(Core::C2DPoint const& absolute, Core::C2DPoint const& position) override
    {
        ++m_Arrangements;
        CGroupLayoutCell::ArrangeChildren(absolute, position);
    }

    int m_Arrangements = 0;
};
}
