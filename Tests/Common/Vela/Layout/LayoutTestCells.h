#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Layout/CGroupLayoutCell.h"

namespace Vela::Layout::Testing
{
// A leaf with a content size of its own, counting the places it is given.
class CLeafCell : public CLayoutCell
{
public:
    explicit CLeafCell(Core::C2DSize const& content)
        : m_Content(content)
    {
    }

    void RemoveAllChildren() override {}
    void UpdateSize() override
    {
        if (!IsDirty())
            return;
        SetSize(m_Content);
        ClearDirty();
    }
    void ArrangeChildren(Core::C2DPoint const& absolute, Core::C2DPoint const& position) override
    {
        TakePlace(absolute, position);
        ++m_Arrangements;
    }

    Core::C2DPoint GetAbsolute() const { return GetAbsolutePosition(); }
    int m_Arrangements = 0;

private:
    Core::C2DSize m_Content;
};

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
