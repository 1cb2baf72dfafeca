#pragma once

#include "Support/LayoutLeafCell.h"
#include "Vela/Core/ICommand.h"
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

class CCountingCommand : public Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};
}
