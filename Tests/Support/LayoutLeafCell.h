#pragma once

#include "Vela/Layout/CLayoutCell.h"

// What the layout tests and the widget layout tests share.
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
}
