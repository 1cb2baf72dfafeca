/*
 * Arranges child cells as a row, a column or a stack. ComputeContentSize measures the displayed
 * children into the content size; ArrangeChildren then settles the children's sizes from fractions
 * and flex weights and places them from the group's size and that content size, so measuring has
 * to come first. Both passes must treat margins, spacing, explicit positions and line breaks
 * alike, or the measured size no longer fits the placement. Rows and columns share one code path
 * through an object that exchanges the axes. Sums run in 64 bits and are narrowed when a size or
 * point is made.
 */
#include "Vela/Layout/CGroupLayoutCell.h"

#include "Vela/Layout/LayoutArithmetic.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Vela::Layout
{
using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

namespace
{
// Where an alignment puts a child of the given extent along one axis of its group. Vertical
// alignments number top, center and bottom as horizontal ones number left, center and right.
std::int64_t Align(int align, std::int64_t base, std::int64_t extent, std::int64_t childExtent, std::int64_t margin)
{
    // With base 10, extent 100, child 30 and margin 5, left gives 15, center 45 and right 75.
    // Center leaves the margin out because equal margins on both sides cancel.
    switch (static_cast<Core::Align::EHAlign>(align))
    {
    case Core::Align::EHAlign::Left:
        return base + margin;
    case Core::Align::EHAlign::Center:
        return base + (extent - childExtent) / 2;
    case Core::Align::EHAlign::Right:
        return base + extent - childExtent - margin;
    default:
        // An unknown alignment gives coordinate 0 of the absolute space.
        return 0;
    }
}

void Place(ILayoutCell& cell, C2DPoint const& absolute, C2DVector const& toParentRelative)
{
    // The absolute point minus the group's base and margin is the child's position relative to the
    // inner corner: absolute 115 with base 100 and margin 5 gives 10.
    C2DPoint position = absolute;
    position += toParentRelative;
    cell.ArrangeChildren(absolute, position);
}
}

// A row and a column are one arrangement with the axes exchanged: "main" runs along the
// children, "cross" across them.
class CGroupLayoutCell::CAxes
{
public:
    CAxes(CGroupLayoutCell const& group, bool horizontal)
        : m_Horizontal(horizontal)
        , m_MainMargin(horizontal ? group.GetHMargin() : group.GetVMargin())
        , m_CrossMargin(horizontal ? group.GetVMargin() : group.GetHMargin())
        , m_MainAlign(horizontal ? group.GetHAlign() : group.GetVAlign())
    {
    }

    bool IsHorizontal() const { return m_Horizontal; }
    std::int64_t MainMargin() const { return m_MainMargin; }
    std::int64_t CrossMargin() const { return m_CrossMargin; }
    // The group's internal alignment along the run.
    Core::Align::EHAlign MainAlign() const { return static_cast<Core::Align::EHAlign>(m_MainAlign); }

    std::int64_t Main(C2DSize const& size) const { return m_Horizontal ? size.GetWidth() : size.GetHeight(); }
    std::int64_t Cross(C2DSize const& size) const { return m_Horizontal ? size.GetHeight() : size.GetWidth(); }
    std::int64_t Main(C2DPoint const& point) const { return m_Horizontal ? point.GetX() : point.GetY(); }
    std::int64_t Cross(C2DPoint const& point) const { return m_Horizontal ? point.GetY() : point.GetX(); }
    C2DSize MakeSize(std::int64_t main, std::int64_t cross) const
    {
        return m_Horizontal ? C2DSize(Saturate(main), Saturate(cross)) : C2DSize(Saturate(cross), Saturate(main));
    }
    C2DPoint MakePoint(std::int64_t main, std::int64_t cross) const
    {
        return m_Horizontal ? C2DPoint(Saturate(main), Saturate(cross)) : C2DPoint(Saturate(cross), Saturate(main));
    }

    bool IsMainPositionSet(CLayoutOptions const& options) const
    {
        return m_Horizontal ? options.m_HPositionSet : options.m_VPositionSet;
    }
    bool IsCrossPositionSet(CLayoutOptions const& options) const
    {
        return m_Horizontal ? options.m_VPositionSet : options.m_HPositionSet;
    }
    std::int64_t MainPosition(CLayoutOptions const& options) const
    {
        return m_Horizontal ? options.GetHPosition() : options.GetVPosition();
    }
    std::int64_t CrossPosition(CLayoutOptions const& options) const
    {
        return m_Horizontal ? options.GetVPosition() : options.GetHPosition();
    }
    // A child's own alignment across the run; along it only the group's alignment counts.
    int CrossAlign(CLayoutOptions const& options) const
    {
        return m_Horizontal ? options.GetVAlign() : options.GetHAlign();
    }

private:
    bool m_Horizontal;
    std::int64_t m_MainMargin;
    std::int64_t m_CrossMargin;
    int m_MainAlign;
};

CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CGroupLayoutCell(C2DSize(fixedWidth, fixedHeight), hMargin, vMargin, spacing, layoutType)
{
}

// The insertion point starts at the end of the empty list, so AddChild appends until
// SetInsertionPoint moves it.
CGroupLayoutCell::CGroupLayoutCell(C2DSize const& fixedSize, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin)
    , m_Spacing(spacing)
    , m_LayoutType(layoutType)
{
    // Fixing the group size of a new group cannot lay anything out: layout is inactive.
    SetFixedGroupSize(fixedSize);
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    for (CChildRecord& child : m_Children)
        child.Release(true);
}

// Returns the record's own copy of the options; changes must go to that copy to relay the group
// out, not to the object passed in. A null child gives null and changes nothing.
ILayoutOptions* CGroupLayoutCell::AddChild(ILayoutCell* child, CLayoutOptions const& options, int ownership)
{
    if (child == nullptr)
        return nullptr;
    // The insertion point keeps standing before the same record, so it is now behind the new
    // one and consecutive calls keep their order.
    CChildRecord& record = *m_Children.emplace(m_InsertionPoint, child, options, ownership);
    // The cell keeps a pointer into the record. A std::list does not move its elements, so the
    // pointer stays valid while other children come and go, until this record is erased.
    child->SetParent(this, &record.options);
    InvalidateLayout();
    record.relayout.Subscribe(&record.options.GetChangedEvent(), &GetRelayoutCommand());
    return &record.options;
}

void CGroupLayoutCell::RemoveChild(ILayoutCell* child, bool destroy)
{
    auto const found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [child](CChildRecord const& record) { return record.cell == child; });
    if (found != m_Children.end())
    {
        // With destroy set and ownership 1 the cell is gone after this call, so child must not be
        // dereferenced below.
        found->Release(destroy);
        m_Children.erase(found);
        InvalidateLayout();
    }
    // An insertion point at the erased record would be invalid, so it is reset to the end; this
    // happens even when the child was not found.
    m_InsertionPoint = m_Children.end();
}

void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (GetInsertionPoint() == after)
        return;
    if (after == nullptr)
    {
        m_InsertionPoint = m_Children.begin();
        return;
    }
    // With children A, B and C, after B means before C, so the next AddChild gives A, B, new, C. A
    // cell that is not a child puts the insertion point at the end.
    auto const found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [after](CChildRecord const& record) { return record.cell == after; });
    m_InsertionPoint = found == m_Children.end() ? found : std::next(found);
}

ILayoutCell* CGroupLayoutCell::GetInsertionPoint() const
{
    if (m_InsertionPoint == m_Children.begin())
        return nullptr;
    return std::prev(CChildren::const_iterator(m_InsertionPoint))->cell;
}

void CGroupLayoutCell::RemoveAllChildren()
{
    for (CChildRecord& child : m_Children)
    {
        child.cell->RemoveAllChildren();
        child.Release(true);
    }
    m_Children.clear();
    m_InsertionPoint = m_Children.end();
    InvalidateLayout();
}

void CGroupLayoutCell::SetLayoutActive(bool active)
{
    // Children go first: while this group is still inactive, a dirty child that reports to it
    // merely marks it dirty, and the base call then lays out the group for all of them.
    for (CChildRecord& child : m_Children)
        child.cell->SetLayoutActive(active);
    CLayoutCell::SetLayoutActive(active);
}

bool CGroupLayoutCell::EnableNotifications(bool enable)
{
    // The result is the group's own earlier state. The children's earlier states are not reported,
    // which is why ArrangeChildren asks each child itself and keeps the answers in the records.
    for (CChildRecord& child : m_Children)
        child.cell->EnableNotifications(enable);
    return CLayoutCell::EnableNotifications(enable);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    if (spacing == m_Spacing)
        return;
    m_Spacing = spacing;
    InvalidateLayout();
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType)
{
    if (layoutType == m_LayoutType)
        return;
    m_LayoutType = layoutType;
    InvalidateLayout();
}

void CGroupLayoutCell::SetReflow(bool reflow)
{
    if (reflow == m_Reflow)
        return;
    m_Reflow = reflow;
    InvalidateLayout();
}

void CGroupLayoutCell::ComputeContentSize(bool updateChildren)
{
    if (m_LayoutType == kLayoutStack)
        SetContentSize(MeasureStack(updateChildren));
    else if (m_Reflow)
        SetContentSize(MeasureReflow(CAxes(*this, m_LayoutType == kLayoutHorizontal), updateChildren));
    else
        SetContentSize(MeasureRun(CAxes(*this, m_LayoutType == kLayoutHorizontal), updateChildren));
}

// Each dimension is the largest need among the displayed children; without one the result is 0,
// with no margins added.
C2DSize CGroupLayoutCell::MeasureStack(bool updateChildren)
{
    std::int64_t const hMargin = GetHMargin();
    std::int64_t const vMargin = GetVMargin();
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
            continue;
        C2DSize const size = child.GetContribution(updateChildren);
        // An explicit position counts from the group's edge and replaces the near margin, so only
        // the far one is added: with margin 5, a child 40 wide needs 50, or 65 at position 20.
        width = std::max(width, child.options.m_HPositionSet ? size.GetWidth() + child.options.GetHPosition() + hMargin
                                                             : size.GetWidth() + 2 * hMargin);
        height =
            std::max(height, child.options.m_VPositionSet ? size.GetHeight() + child.options.GetVPosition() + vMargin
                                                          : size.GetHeight() + 2 * vMargin);
    }
    return C2DSize(Saturate(width), Saturate(height));
}

// Adds up the children along the run and takes the largest need across it. Margin 5, spacing 3 and
// children of 20 and 30 give 5 + 20 + 3 + 30 + 5 = 63. With no displayed child the run is just its
// two margins and the cross size is 0.
C2DSize CGroupLayoutCell::MeasureRun(CAxes const& axes, bool updateChildren)
{
    std::int64_t run = axes.MainMargin();
    std::int64_t cross = 0;
    int count = 0;
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
            continue;
        ++count;
        C2DSize const size = child.GetContribution(updateChildren);
        // An explicit position restarts the run there.
        run = axes.IsMainPositionSet(child.options) ? axes.MainPosition(child.options) + axes.Main(size)
                                                    : run + axes.Main(size);
        run += m_Spacing;
        cross = std::max(cross, axes.IsCrossPositionSet(child.options)
                                    ? axes.Cross(size) + axes.CrossPosition(child.options) + axes.CrossMargin()
                                    : axes.Cross(size) + 2 * axes.CrossMargin());
    }
    if (count > 0)
        run -= m_Spacing;
    run += axes.MainMargin();
    return axes.MakeSize(run, cross);
}

C2DSize CGroupLayoutCell::MeasureReflow(CAxes const& axes, bool updateChildren)
{
    // The wrap limit is the cell's current size when the main dimension is automatic or fixed on
    // the cell, and the fixed group size otherwise. In the first case the lines break at the size
    // from before this measurement.
    bool const followsContent =
        axes.IsHorizontal() ? IsAutoWidth() || IsWidthFixed() : IsAutoHeight() || IsHeightFixed();
    std::int64_t const extent = followsContent ? axes.Main(GetSize()) : axes.Main(GetFixedGroupSize());
    std::int64_t const available = extent - 2 * axes.MainMargin();
    std::int64_t contentMain = 0;
    std::int64_t contentCross = 0;
    // The current line's extent, counting one spacing after each child.
    std::int64_t line = 0;
    std::int64_t lineCross = 0;
    int count = 0;
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
            continue;
        C2DSize const size = child.GetContribution(updateChildren);
        bool const positioned = axes.IsMainPositionSet(child.options);
        std::int64_t const start = positioned ? axes.MainPosition(child.options) + axes.Main(size) : axes.Main(size);
        if (count == 0)
        {
            line = start;
            count = 1;
        }
        else if (line + axes.Main(size) > available)
        {
            // With 100 available, spacing 5 and children of 40, 40 and 30, the line stands at 90
            // after two children; 90 + 30 exceeds 100, so it closes with an extent of 85 and the
            // third child starts the next.
            contentMain = std::max(contentMain, line - m_Spacing);
            // The cross margin doubles as the gap between lines.
            contentCross += lineCross + axes.CrossMargin();
            lineCross = 0;
            line = start;
            count = 1;
        }
        else
        {
            line = positioned ? start : line + axes.Main(size);
            ++count;
        }
        line += m_Spacing;
        lineCross = std::max(lineCross, axes.IsCrossPositionSet(child.options)
                                            ? axes.Cross(size) + axes.CrossPosition(child.options) + axes.CrossMargin()
                                            : axes.Cross(size));
    }
    // The last line is still open after the loop and is closed here, without a gap behind it.
    if (count > 0)
    {
        line -= m_Spacing;
        contentMain = std::max(contentMain, line);
        contentCross += lineCross;
    }
    return axes.MakeSize(contentMain + 2 * axes.MainMargin(), contentCross + 2 * axes.CrossMargin());
}

// The order matters: the group takes its own place, silences the children, settles their sizes and
// only then places them, since alignment needs the final sizes and content size. Placing a child
// calls its own ArrangeChildren, which carries the pass further down.
void CGroupLayoutCell::ArrangeChildren(C2DPoint const& absolute, C2DPoint const& position)
{
    TakePlace(absolute, position);
    C2DPoint base = absolute;
    base += GetOffset();
    C2DVector const toParentRelative(Saturate(-static_cast<std::int64_t>(base.GetX()) - GetHMargin()),
                                     Saturate(-static_cast<std::int64_t>(base.GetY()) - GetVMargin()));
    // Children can be resized more than once and then moved; held back, their events report only
    // the net change at the end. Restoring each saved state keeps a child silent that was silent
    // before.
    for (CChildRecord& child : m_Children)
        child.heldNotifications = child.cell->EnableNotifications(false);
    ResizeChildren();
    if (m_LayoutType == kLayoutStack)
        PlaceStack(base, toParentRelative);
    else if (m_Reflow)
        PlaceReflow(CAxes(*this, m_LayoutType == kLayoutHorizontal), base, toParentRelative);
    else
        PlaceRun(CAxes(*this, m_LayoutType == kLayoutHorizontal), base, toParentRelative);
    for (CChildRecord& child : m_Children)
        child.cell->EnableNotifications(child.heldNotifications);
}

void CGroupLayoutCell::ResizeChildren()
{
    C2DSize const size = GetSize();
    float const innerWidth = static_cast<float>(static_cast<std::int64_t>(size.GetWidth()) - 2 * GetHMargin());
    float const innerHeight = static_cast<float>(static_cast<std::int64_t>(size.GetHeight()) - 2 * GetVMargin());
    float flexTotal = 0.0f;
    bool resized = false;
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
            continue;
        float const flex = child.options.GetFlex();
        // A stack shares by the largest weight, rows and columns by the sum.
        flexTotal = m_LayoutType == kLayoutStack ? std::max(flexTotal, flex) : flexTotal + flex;
        C2DSize requested = child.cell->GetSize();
        // A negative fraction means none is set, while 0 is a real fraction giving width 0. With
        // width 210, margin 5 and fraction 0.5 the child gets (210 - 10) * 0.5 = 100.
        if (child.options.GetRelativeWidth() >= 0.0f)
            requested.SetWidth(Core::TruncateToInt(innerWidth * child.options.GetRelativeWidth()));
        if (child.options.GetRelativeHeight() >= 0.0f)
            requested.SetHeight(Core::TruncateToInt(innerHeight * child.options.GetRelativeHeight()));
        if (requested != child.cell->GetSize())
        {
            child.cell->SetSize(requested);
            resized = true;
        }
    }
    // Free space for flex and alignment is the group's extent minus the content, so the content
    // must include the sizes just set. Passing false matters: a full measurement would count
    // fractional dimensions as 0 again.
    if (resized)
        ComputeContentSize(false);
    // A total of 0 must not reach the divisions by flexTotal below. In a reflowing row or column
    // the temporary lines of PlaceReflow share out the flex instead.
    if (flexTotal == 0.0f || m_Reflow)
        return;
    bool const flexed = m_LayoutType == kLayoutStack
                            ? DistributeStackFlex(flexTotal)
                            : DistributeRunFlex(CAxes(*this, m_LayoutType == kLayoutHorizontal), flexTotal);
    if (flexed)
        ComputeContentSize(false);
}

// Shares the difference between extent and content by weight, along the run only; when the content
// is larger, the difference is negative and the weighted children shrink. A free space of 10 over
// three weights of 1 gives about 3.33 each, rounded with the carry to 3, 4 and 3.
bool CGroupLayoutCell::DistributeRunFlex(CAxes const& axes, float flexTotal)
{
    std::int64_t const extent = axes.Main(GetSize());
    std::int64_t const content = axes.Main(GetContentSize());
    if (content == extent)
        return false;
    float const perUnit = static_cast<float>(extent - content) / flexTotal;
    // The rounding error is carried on, so the shares add up to the free space.
    float carry = 0.0f;
    bool changed = false;
    for (CChildRecord& child : m_Children)
    {
        float const flex = child.options.GetFlex();
        // Same selection as in the sum of ResizeChildren, or the shares would not match flexTotal.
        if (!child.cell->IsDisplayed() || flex == 0.0f)
            continue;
        float const share = perUnit * flex + carry;
        int const pixels = Nearest(share);
        carry = share - static_cast<float>(pixels);
        if (pixels == 0)
            continue;
        C2DSize const size = child.cell->GetSize();
        child.cell->SetSize(axes.MakeSize(axes.Main(size) + pixels, axes.Cross(size)));
        changed = true;
    }
    return changed;
}

// Moves each weighted child's width and height towards the inner area by its weight relative to
// the largest. With an inner width of 100 and weights 2 and 1, children 40 wide become 100 and 40
// + 60 * 0.5 = 70. A child larger than the inner area shrinks by the same rule.
bool CGroupLayoutCell::DistributeStackFlex(float flexTotal)
{
    C2DSize const size = GetSize();
    std::int64_t const innerWidth = static_cast<std::int64_t>(size.GetWidth()) - 2 * GetHMargin();
    std::int64_t const innerHeight = static_cast<std::int64_t>(size.GetHeight()) - 2 * GetVMargin();
    bool changed = false;
    for (CChildRecord& child : m_Children)
    {
        float const flex = child.options.GetFlex();
        if (!child.cell->IsDisplayed() || flex == 0.0f)
            continue;
        // A child grown by an earlier arrangement is dirty: measuring it again first keeps a
        // share below the largest from growing a little further at every arrangement.
        child.cell->UpdateSize();
        // The child with the largest weight fills the inner area.
        float const fraction = flex / flexTotal;
        C2DSize const current = child.cell->GetSize();
        C2DSize const grown(
            Saturate(current.GetWidth() + static_cast<std::int64_t>(
                                              Nearest(static_cast<float>(innerWidth - current.GetWidth()) * fraction))),
            Saturate(current.GetHeight() + static_cast<std::int64_t>(Nearest(
                                               static_cast<float>(innerHeight - current.GetHeight()) * fraction))));
        if (grown != current)
        {
            child.cell->SetSize(grown);
            changed = true;
        }
    }
    return changed;
}

// Children are placed independently, each by its own alignment on both axes; the group's internal
// alignment plays no part.
void CGroupLayoutCell::PlaceStack(C2DPoint const& base, C2DVector const& toParentRelative)
{
    C2DSize const size = GetSize();
    for (CChildRecord& child : m_Children)
    {
        // Hidden children of a stack are placed too: they take no room, but keep their place.
        C2DSize const childSize = child.cell->GetSize();
        std::int64_t const x =
            child.options.m_HPositionSet
                ? base.GetX() + static_cast<std::int64_t>(child.options.GetHPosition())
                : Align(child.options.GetHAlign(), base.GetX(), size.GetWidth(), childSize.GetWidth(), GetHMargin());
        std::int64_t const y =
            child.options.m_VPositionSet
                ? base.GetY() + static_cast<std::int64_t>(child.options.GetVPosition())
                : Align(child.options.GetVAlign(), base.GetY(), size.GetHeight(), childSize.GetHeight(), GetVMargin());
        Place(*child.cell, C2DPoint(Saturate(x), Saturate(y)), toParentRelative);
    }
}

void CGroupLayoutCell::PlaceRun(CAxes const& axes, C2DPoint const& base, C2DVector const& toParentRelative)
{
    C2DSize const size = GetSize();
    std::int64_t const extent = axes.Main(size);
    std::int64_t const content = axes.Main(GetContentSize());
    std::int64_t cursor = axes.Main(base) + axes.MainMargin();
    // Content includes both margins, so the difference is pure free space: extent 100 and content
    // 60 shift the run by 20 for center and 40 for right. Larger content gives a negative shift,
    // and the run then starts before the margin.
    if (content != extent)
    {
        if (axes.MainAlign() == Core::Align::EHAlign::Center)
            cursor += (extent - content) / 2;
        else if (axes.MainAlign() == Core::Align::EHAlign::Right)
            cursor += extent - content;
    }
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
        {
            child.cell->ArrangeChildren(C2DPoint(0, 0), C2DPoint(0, 0));
            continue;
        }
        C2DSize const childSize = child.cell->GetSize();
        std::int64_t const main =
            axes.IsMainPositionSet(child.options) ? axes.Main(base) + axes.MainPosition(child.options) : cursor;
        std::int64_t const cross = axes.IsCrossPositionSet(child.options)
                                       ? axes.Cross(base) + axes.CrossPosition(child.options)
                                       : Align(axes.CrossAlign(child.options), axes.Cross(base), axes.Cross(size),
                                               axes.Cross(childSize), axes.CrossMargin());
        Place(*child.cell, axes.MakePoint(main, cross), toParentRelative);
        // Going on from main rather than from the old cursor makes the followers of an explicitly
        // positioned child start behind it, as MeasureRun assumes.
        cursor = main + axes.Main(childSize) + m_Spacing;
    }
}

void CGroupLayoutCell::PlaceReflow(CAxes const& axes, C2DPoint const& base, C2DVector const& toParentRelative)
{
    // The lines are ordinary groups: each applies its children's alignment, positions, relative
    // sizes and flex to placeholders of the children's size, and the children take the result.
    C2DSize const size = GetSize();
    ELayoutType const linesType = axes.IsHorizontal() ? kLayoutVertical : kLayoutHorizontal;
    // The lines are stacked across the children's axis, spaced by the cross margin as in
    // MeasureReflow. This object owns the lines and they own the placeholders, so the whole
    // temporary tree goes when the method returns.
    auto const lines =
        std::make_unique<CGroupLayoutCell>(size, GetHMargin(), GetVMargin(), Saturate(axes.CrossMargin()), linesType);
    lines->SetSize(size);
    lines->SetAutoSize(false);
    lines->SetInternalAlignment(GetHAlign(), GetVAlign());
    std::int64_t const available = axes.Main(size) - 2 * axes.MainMargin();
    C2DSize const lineSize = axes.MakeSize(available, 0);

    struct CPlacement
    {
        ILayoutCell* cell;
        CGroupLayoutCell* line;
        CGroupLayoutCell* placeholder;
    };
    std::vector<CPlacement> placements;
    CGroupLayoutCell* line = nullptr;
    std::int64_t lineExtent = 0;
    for (CChildRecord& child : m_Children)
    {
        if (!child.cell->IsDisplayed())
        {
            child.cell->ArrangeChildren(C2DPoint(0, 0), C2DPoint(0, 0));
            continue;
        }
        C2DSize const childSize = child.cell->GetSize();
        // An empty group would measure 0, so its size is fixed to the child's and automatic sizing
        // is turned off.
        auto* const placeholder = new CGroupLayoutCell(childSize, 0, 0, 0, kLayoutVertical);
        placeholder->SetAutoSize(false);
        // Same break rule as in MeasureReflow: the extent carries the spacing behind each child,
        // and the first child of a line is accepted at any size. Change both together, or measured
        // and placed lines differ.
        if (line == nullptr || lineExtent + axes.Main(childSize) > available)
        {
            // The line has no margins because lines already applies them. Its main extent is held
            // at the available one, which leaves alignment and flex free space to work with.
            line = new CGroupLayoutCell(lineSize, 0, 0, m_Spacing, m_LayoutType);
            line->SetInternalAlignment(GetHAlign(), GetVAlign());
            if (axes.IsHorizontal())
                line->SetAutoWidth(false);
            else
                line->SetAutoHeight(false);
            lines->AddChild(line, CLayoutOptions(), 1);
            lineExtent = 0;
        }
        line->AddChild(placeholder, child.options, 1);
        placements.push_back({child.cell, line, placeholder});
        lineExtent = axes.IsMainPositionSet(child.options) ? axes.MainPosition(child.options) + axes.Main(childSize)
                                                           : lineExtent + axes.Main(childSize);
        lineExtent += m_Spacing;
    }
    // Nothing was laid out while the temporary groups were filled, since new groups are inactive;
    // this one pass measures and arranges the whole tree.
    lines->Relayout();
    for (CPlacement const& placement : placements)
    {
        C2DPoint point = base;
        // Positions leave out the margin, so it is added back once: base 100, margin 10, line at 0
        // and placeholder at 30 give x = 140.
        point += C2DVector(GetHMargin(), GetVMargin());
        C2DPoint const linePosition = placement.line->GetPosition();
        point += C2DVector(linePosition.GetX(), linePosition.GetY());
        C2DPoint const placeholderPosition = placement.placeholder->GetPosition();
        point += C2DVector(placeholderPosition.GetX(), placeholderPosition.GetY());
        // The size goes in before Place, because the child arranges its own children within it.
        placement.cell->SetSize(placement.placeholder->GetSize());
        Place(*placement.cell, point, toParentRelative);
    }
}
}
