#pragma once

#include "Vela/Layout/CLayoutCell.h"

// What the layout cell tests share: a leaf of a fixed content size that writes down the place
// it is given.
namespace Vela::GUI::Testing
{
class CLeafCell : public Vela::Layout::CLayoutCell
{
public:
    explicit CLeafCell(Vela::Core::C2DSize const& content)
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
    void ArrangeChildren(Vela::Core::C2DPoint const& absolute, Vela::Core::C2DPoint const& position) override
    {
        TakePlace(absolute, position);
        m_Absolute = absolute;
    }

    Vela::Core::C2DPoint m_Absolute;

private:
    Vela::Core::C2DSize m_Content;
};
}
