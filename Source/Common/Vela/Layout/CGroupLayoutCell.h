#pragma once

#include "Vela/Layout/CBaseGroupLayoutCell.h"
#include "Vela/Layout/CChildRecord.h"
#include "Vela/Layout/ELayoutType.h"

#include <list>

namespace Vela::Layout
{
// A row, a column or a stack of child cells: measures itself from its children, shares free
// space by flex weight, sizes children from fractions of itself, aligns the run and, with
// reflow, wraps a row or column into further lines.
// Thread: GUI.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
    CGroupLayoutCell(Core::C2DSize const& fixedSize, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
    // Deletes the owned children without emptying them first: their own destructors do that.
    ~CGroupLayoutCell() override;

    void RemoveAllChildren() override;
    void ArrangeChildren(Core::C2DPoint const& absolute, Core::C2DPoint const& position) override;
    void SetLayoutActive(bool active) override;
    bool EnableNotifications(bool enable) override;
    void ComputeContentSize(bool updateChildren) override;

    ILayoutOptions* AddChild(ILayoutCell* child, CLayoutOptions const& options, int ownership) override;
    // Clears the child's links to this group, so a later option write of the child cannot
    // reach the freed record.
    void RemoveChild(ILayoutCell* child, bool destroy) override;
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;

    void SetSpacing(int spacing);
    int GetSpacing() const { return m_Spacing; }
    void SetLayoutType(ELayoutType layoutType);
    ELayoutType GetLayoutType() const { return m_LayoutType; }
    void SetReflow(bool reflow);
    bool IsReflow() const { return m_Reflow; }

private:
    using CChildren = std::list<CChildRecord>;
    class CAxes;

    Core::C2DSize MeasureStack(bool updateChildren);
    Core::C2DSize MeasureRun(CAxes const& axes, bool updateChildren);
    Core::C2DSize MeasureReflow(CAxes const& axes, bool updateChildren);
    // The children's sizes from fractions of the group and from the flex weights.
    void ResizeChildren();
    bool DistributeRunFlex(CAxes const& axes, float flexTotal);
    bool DistributeStackFlex(float flexTotal);
    void PlaceStack(Core::C2DPoint const& base, Core::C2DVector const& toParentRelative);
    void PlaceRun(CAxes const& axes, Core::C2DPoint const& base, Core::C2DVector const& toParentRelative);
    void PlaceReflow(CAxes const& axes, Core::C2DPoint const& base, Core::C2DVector const& toParentRelative);

    CChildren m_Children;
    CChildren::iterator m_InsertionPoint = m_Children.end();
    int m_Spacing;
    ELayoutType m_LayoutType;
    bool m_Reflow = false;
};
}
