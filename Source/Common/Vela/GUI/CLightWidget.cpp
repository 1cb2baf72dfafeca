/*
 * Implements a widget without a native view of its own, living in a tree under one host widget.
 * Invalidation runs up: each level cuts the rectangle to its parent and takes out what upper
 * siblings hide, until the root hands it to the host. Drawing runs down: the recursive graphics
 * draws the drawer and then the shown children, directly or through a layer bitmap. Mouse and
 * keyboard calls refresh the widget state and go on to the forwarders. Host and input manager are
 * kept at the root and found through the parent links.
 */
#include "Vela/GUI/CLightWidget.h"

#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/IInputManager.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CSimple2DRegion.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <iterator>

namespace Vela::GUI
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DRectangle;
using Vela::Core::C2DSize;
using Vela::Core::C2DVector;

namespace
{
C2DVector ToVector(C2DPoint const& point)
{
    return {point.GetX(), point.GetY()};
}

C2DVector Negated(C2DPoint const& point)
{
    C2DVector vector = ToVector(point);
    vector.Negate();
    return vector;
}

// The widget's area in its parent.
C2DRectangle GetArea(ILightWidget const& widget)
{
    return {widget.GetPosition(), widget.GetSize()};
}

bool IsEmpty(C2DRectangle const& rectangle)
{
    return rectangle.GetWidth() <= 0 || rectangle.GetHeight() <= 0;
}

// Whether top is the widget or one of its ancestors.
bool IsAtOrAbove(ILightWidget const* top, ILightWidget const* widget)
{
    // The walk starts at the widget itself, so AddChild also refuses a widget as its own child. A
    // null widget gives false, which lets SetParent accept a null parent.
    for (; widget != nullptr; widget = widget->GetParent())
        if (widget == top)
            return true;
    return false;
}

// Cuts from the rectangle (in the sibling's parent's coordinates) what the sibling hides: an
// opaque sibling its band, a transparent one what its own children hide.
void Occlude(C2DRectangle& rectangle, ILightWidget& sibling)
{
    if (!sibling.IsShown())
        return;
    C2DRectangle const area = GetArea(sibling);
    if (!sibling.IsTransparent())
    {
        rectangle.Subtract(area);
        return;
    }
    if (IsEmpty(rectangle.Intersect(area)))
        return;
    // The children's positions are relative to the sibling, so the rectangle moves into its
    // coordinates for the recursion and back afterwards; the caller's coordinates stay unchanged.
    rectangle.Offset(Negated(area.GetPosition()));
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> const children = sibling.CreateChildIterator();
    for (children->First(); !children->IsEnd() && !IsEmpty(rectangle); children->Next())
        Occlude(rectangle, children->Get());
    rectangle.Offset(ToVector(area.GetPosition()));
}

// The opacity as a byte: alpha × 255 in float, widened, rounded half up; an alpha outside 0 to
// 1 gives the nearest end.
int GetOpacityByte(float alpha)
{
    // For example 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which the clamp brings down to
    // 255 before the cast.
    double const scaled = static_cast<double>(alpha * 255.0f) + 0.5;
    return static_cast<int>(std::clamp(scaled, 0.0, 255.0));
}
}

// The children in list order, read live from the list.
class CLightWidget::CChildIterator : public Vela::Containers::I2WaysIterator<ILightWidget>
{
public:
    // Starts at the end, so a caller must call First or Last before it reads a child.
    explicit CChildIterator(CChildren& children)
        : m_Children(children)
        , m_Current(children.end())
    {
    }

    bool IsEnd() const override { return m_Current == m_Children.end(); }
    void Reset() override { m_Current = m_Children.end(); }
    void First() override { m_Current = m_Children.begin(); }
    void Next() override
    {
        if (!IsEnd())
            ++m_Current;
    }
    void Last() override { m_Current = m_Children.empty() ? m_Children.end() : std::prev(m_Children.end()); }
    // Stepping back from the first child lands on the end, so a backward walk is ended by IsEnd
    // just as a forward one: with two children, Last and two calls of Previous visit the second,
    // the first, then the end.
    void Previous() override
    {
        if (!IsEnd())
            m_Current = m_Current == m_Children.begin() ? m_Children.end() : std::prev(m_Current);
    }
    ILightWidget const& GetCurrent() const override { return *m_Current->GetPointer(); }
    ILightWidget& Get() override { return *m_Current->GetPointer(); }

private:
    CChildren& m_Children;
    CChildren::iterator m_Current;
};

CLightWidget::CLightWidget()
    : m_Cursor(CreateSystemCursor(0))
{
}

CLightWidget::~CLightWidget()
{
    // Comes first, while the parent link still leads to the input manager and the subtree is still
    // whole.
    if (IInputManager* const inputManager = GetInputManager())
        inputManager->ForgetSubtree(*this);
    RemoveAllChildren();
    // The parent asks the size, which the disconnected drawer's last size answers.
    if (m_Parent != nullptr)
        m_Parent->RemoveChild(this);
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Set before UpdateState, which reads it, and before the event, so that listeners find the
    // flag and the state already changed.
    m_Enabled = enabled;
    UpdateState();
    m_EnableChangedEvent.Notify();
}

Platform::ObjC::Object* CLightWidget::GetOwningWindow() const
{
    IWidget* const host = GetHostWidget();
    return host != nullptr ? host->GetOwningWindow() : nullptr;
}

void CLightWidget::Show(bool show)
{
    if (show == m_Shown)
        return;
    // InvalidateRect does nothing for a hidden widget. When hiding, the area must therefore be
    // invalidated before the flag changes, and when showing, after it.
    if (m_Shown)
        Invalidate();
    m_Shown = show;
    if (m_Shown)
        Invalidate();
    m_ShowChangedEvent.Notify();
}

bool CLightWidget::IsVisible() const
{
    IWidget* const host = GetHostWidget();
    // Only the own flag and the host count here, not the shown flags of the parents in between.
    return m_Shown && host != nullptr && host->IsVisible();
}

bool CLightWidget::SetPosition(C2DPoint const& position)
{
    if (position == m_Position)
        return false;
    bool const visible = IsVisible();
    // Both the area left and the area reached need repainting, hence one call on each side of the
    // assignment.
    if (visible)
        Invalidate();
    m_Position = position;
    if (visible)
        Invalidate();
    m_PositionChangedEvent.Notify();
    m_MovedEvent.Notify();
    return true;
}

void CLightWidget::Move(C2DVector const& offset)
{
    if (offset == C2DVector())
        return;
    C2DPoint position = m_Position;
    position += offset;
    SetPosition(position);
}

void CLightWidget::BringToFront()
{
    // Kept in a local, because RemoveChild clears m_Parent through SetParent.
    ILightWidget* const parent = m_Parent;
    if (parent == nullptr)
        return;
    // Children are drawn in list order, so taking this one out and appending it draws it last,
    // above its siblings. The flag keeps SetParent from making the input manager forget the
    // subtree during the moment without a parent. AddChild gets back the ownership that
    // RemoveChild reported.
    m_MovingToFront = true;
    bool const owned = parent->RemoveChild(this);
    parent->AddChild(this, owned);
    m_MovingToFront = false;
    Invalidate();
}

bool CLightWidget::IsTransparent() const
{
    // Even an opaque drawer lets the widgets below show through once alpha is under 1, so Occlude
    // must not count the widget as covering them.
    return GetWritableDrawer().IsTransparent() || m_Alpha < 1.0f;
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* const inputManager = GetInputManager();
    if (inputManager == nullptr)
        return;
    // Giving up the focus clears it only when this widget holds it; otherwise the call would take
    // it from another widget.
    if (focus)
        inputManager->SetFocus(this);
    else if (inputManager->GetFocus() == this)
        inputManager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const
{
    IInputManager* const inputManager = GetInputManager();
    return inputManager != nullptr && inputManager->GetFocus() == this;
}

void CLightWidget::SetAlpha(float alpha)
{
    // Not a number compares unequal to everything: it counts as the stored value.
    if (!(alpha < m_Alpha || alpha > m_Alpha))
        return;
    m_Alpha = alpha;
    Invalidate();
    m_AlphaChangedEvent.Notify();
}

void CLightWidget::SetFocusOnHover(bool focusOnHover)
{
    if (focusOnHover == m_LightMouseTarget.m_FocusOnHover)
        return;
    m_LightMouseTarget.m_FocusOnHover = focusOnHover;
    // The mouse may have entered before the setting was turned on, and then OnMouseEnter has
    // already passed without taking the focus.
    if (focusOnHover && IsMouseOver())
        SetFocus(true);
}

bool CLightWidget::HitTest(C2DPoint const& point) const
{
    return GetWritableDrawer().HitTest(point);
}

void CLightWidget::InvalidateRect(C2DRectangle const& rect)
{
    if (IsEmpty(rect) || !IsVisible())
        return;
    if (m_Parent != nullptr)
    {
        // Moves the rectangle into the parent's coordinates and cuts it to the parent. In a 100 ×
        // 100 parent, 50 × 20 at (0, 0) of a widget at (80, 10) becomes 20 × 20 at (80, 10). If
        // the siblings above hide all of it, the empty rest ends the walk up in the parent's own
        // check.
        C2DRectangle area = rect;
        area.Offset(ToVector(m_Position));
        area = area.Intersect({C2DPoint(), m_Parent->GetSize()});
        OccludeBySiblingsAbove(area);
        m_Parent->InvalidateRect(area);
    }
    else if (m_Host != nullptr)
    {
        m_Host->InvalidateRect(rect);
    }
    // The widget's own listeners get the uncut rectangle, even where siblings hide it: the
    // recursive graphics marks its layer stale from this event, and the layer also holds the
    // hidden parts.
    m_InvalidatedRectEvent.Notify(rect);
    m_InvalidatedEvent.Notify();
}

void CLightWidget::OccludeBySiblingsAbove(C2DRectangle& area) const
{
    // Only the siblings drawn after this widget lie above it. They are walked from the top
    // down, as far as this widget or the bound: a layout of thousands of siblings spent
    // seconds walking them for each one it moved. A widget not found within the bound is
    // left as it is: the occlusion only spares drawing.
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> const siblings = m_Parent->CreateChildIterator();
    int walked = 0;
    siblings->Last();
    // The count rises only for siblings passed over, so this widget is still found with exactly
    // kMostSiblingsOccluding siblings above it; with one more, the loop stops on a sibling and the
    // area stays uncut.
    while (!siblings->IsEnd() && &siblings->Get() != this && ++walked <= kMostSiblingsOccluding)
        siblings->Previous();
    if (siblings->IsEnd() || &siblings->Get() != this)
        return;
    for (siblings->Next(); !siblings->IsEnd() && !IsEmpty(area); siblings->Next())
        Occlude(area, siblings->Get());
}

void CLightWidget::Invalidate()
{
    InvalidateRect({C2DPoint(), GetSize()});
}

void CLightWidget::SetCursor(ICursor* cursor)
{
    // Cloned before the current one goes: the cursor given may be the one held.
    std::unique_ptr<ICursor> clone = cursor != nullptr ? cursor->Clone() : nullptr;
    m_Cursor = std::move(clone);
}

C2DPoint CLightWidget::GetPositionInWindow() const
{
    if (m_Parent == nullptr)
        return m_Position;
    // The sum starts with the root's own position: a root at (5, 5), a parent at (10, 0) and this
    // widget at (3, 4) give (18, 9).
    C2DPoint position = m_Parent->GetPositionInWindow();
    position += ToVector(m_Position);
    return position;
}

void CLightWidget::OnMoved()
{
    // The place in the window changes when an ancestor moves although m_Position stays the same,
    // so the notice runs down the whole subtree.
    m_MovedEvent.Notify();
    for (CChildRecord& record : m_Children)
        record.GetPointer()->OnMoved();
}

IWidget* CLightWidget::GetHostWidget() const
{
    return m_Parent != nullptr ? m_Parent->GetHostWidget() : m_Host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_Parent != nullptr ? m_Parent->GetInputManager() : m_InputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
    // Looked up before the parent link is cut, since a child reaches its input manager only
    // through that link.
    IInputManager* const leaving = GetInputManager();
    if (leaving != nullptr && leaving != inputManager)
        leaving->ForgetSubtree(*this);
    if (m_Parent != nullptr)
        m_Parent->RemoveChild(this);
    m_Parent = nullptr;
    // Host and manager are stored after RemoveChild, because its call back into SetParent clears
    // both fields.
    m_Host = host;
    m_InputManager = inputManager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    // A parent inside the own subtree would close a loop.
    if (IsAtOrAbove(this, parent))
        return;
    IInputManager* const leaving = GetInputManager();
    IInputManager* const joining = parent != nullptr ? parent->GetInputManager() : nullptr;
    // A move between parents under the same input manager forgets nothing. A null parent has no
    // manager to join, so detaching counts as leaving, except while BringToFront takes the widget
    // out and puts it back.
    if (leaving != nullptr && leaving != joining && !m_MovingToFront)
        leaving->ForgetSubtree(*this);
    // SetParent and AddChild call each other, whichever is called first. The nested SetParent
    // finds the parent already stored and skips this block, which ends the exchange.
    if (parent != m_Parent)
    {
        ILightWidget* const previous = m_Parent;
        // Cleared first: the previous parent's RemoveChild calls back here with null.
        m_Parent = nullptr;
        if (previous != nullptr)
            previous->RemoveChild(this);
        m_Parent = parent;
        if (parent != nullptr)
            parent->AddChild(this, owned);
    }
    // A widget with a parent finds both through it, and a detached one has neither until SetHost
    // is called.
    m_Host = nullptr;
    m_InputManager = nullptr;
}

void CLightWidget::AddChild(ILightWidget* child, bool owned)
{
    if (child == nullptr || IsAtOrAbove(child, this))
        return;
    child->SetParent(this, owned);
    // For a new child, the AddChild nested inside SetParent has already appended the record, so
    // the outer call finds it here and only sets the ownership. The search runs from the back,
    // where that record was just put. For a child already in the list, this updates the ownership
    // without changing its place.
    for (auto record = m_Children.rbegin(); record != m_Children.rend(); ++record)
    {
        if (record->GetPointer() == child)
        {
            record->Set(child, owned);
            return;
        }
    }
    m_Children.emplace_back(child, owned);
    InvalidateRect(GetArea(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child)
{
    auto const found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [child](CChildRecord const& record) { return record.GetPointer() == child; });
    if (found == m_Children.end())
        return false;
    bool const owned = found->IsOwned();
    // An owned child goes with its record, and the record ends with this call. Ownership is
    // therefore taken out first and reported to the caller through the return value.
    found->Set(child, false);
    CChildren removed;
    // The record must be out of the list before SetParent runs: that calls RemoveChild again,
    // which then finds nothing and returns at once.
    removed.splice(removed.end(), m_Children, found);
    C2DRectangle const area = GetArea(*child);
    child->SetParent(nullptr, true);
    InvalidateRect(area);
    return owned;
}

void CLightWidget::RemoveAllChildren()
{
    // Out of the list first, so that nothing a child does while it goes meets its own record.
    CChildren children;
    children.splice(children.end(), m_Children);
    while (!children.empty())
    {
        CChildRecord& record = children.front();
        ILightWidget* const child = record.GetPointer();
        InvalidateRect(GetArea(*child));
        // SetParent calls back into RemoveChild here as well, which finds no record in the emptied
        // m_Children and changes nothing.
        if (!record.IsOwned())
            child->SetParent(nullptr, true);
        // An owned child goes with its record while its parent link still leads it to the
        // input manager.
        children.pop_front();
    }
}

std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> CLightWidget::CreateChildIterator()
{
    return std::make_unique<CChildIterator>(m_Children);
}

Vela::Graphics::I2DGraphics const* CLightWidget::GetDrawer() const
{
    return const_cast<CLightWidget*>(this)->GetDrawer();
}

C2DPoint CLightWidget::GetScreenPosition() const
{
    C2DPoint position = GetPositionInWindow();
    // Without a host there is nothing to convert by, and the position in the window is returned as
    // it is.
    if (IWidget* const host = GetHostWidget())
        ConvertWidgetPointToScreen(*host, position);
    return position;
}

void CLightWidget::SetSize(C2DSize size)
{
    GetWritableDrawer().SetSize(size);
}

C2DSize CLightWidget::GetSize() const
{
    // After DisconnectDrawer the drawer is not asked for its size any more. The size it had then
    // still answers the invalidations and area queries made while the widget is taken apart.
    return m_DrawerDisconnected ? m_LastDrawerSize : GetDrawer()->GetSize();
}

void CLightWidget::ConnectDrawer()
{
    Vela::Graphics::I2DGraphics& drawer = *GetDrawer();
    m_DrawerRedrawSubscription.Subscribe(&drawer.GetRedrawEvent(), &m_RedrawCommand);
    m_DrawerResizeSubscription.Subscribe(&drawer.GetSizeChangedEvent(), &m_DrawerResizeCommand);
    // The first resize then repaints the area the drawer had.
    m_LastDrawerSize = drawer.GetSize();
    m_DrawerDisconnected = false;
}

void CLightWidget::DisconnectDrawer()
{
    Vela::Graphics::I2DGraphics& drawer = *GetDrawer();
    m_DrawerRedrawSubscription.Reset();
    m_DrawerResizeSubscription.Reset();
    // Read before the flag is set, for from then on GetSize answers with this value.
    m_LastDrawerSize = drawer.GetSize();
    m_DrawerDisconnected = true;
}

void CLightWidget::OnDrawerSizeChanged()
{
    // The drawer already has its new size here, so the old area is known only from
    // m_LastDrawerSize. Going from 100 × 50 to 60 × 80 invalidates both areas, which covers the
    // strip given up and the strip gained.
    InvalidateRect({C2DPoint(), m_LastDrawerSize});
    Invalidate();
    m_LastDrawerSize = GetSize();
}

Vela::Graphics::I2DGraphics& CLightWidget::GetWritableDrawer() const
{
    // Drawers answer their queries only through the writable interface.
    return *const_cast<CLightWidget*>(this)->GetDrawer();
}

void CLightWidget::UpdateState()
{
    // The order of the tests is the ranking: disabled beats mouse over, and mouse over beats
    // focus, so a focused widget under the mouse is in kMouseOver. Nothing here watches the
    // inputs, so whoever changes one of them must call this afterwards.
    EWidgetState state = kNormal;
    if (!m_Enabled)
        state = kDisabled;
    else if (IsMouseOver())
        state = kMouseOver;
    else if (HasFocus())
        state = kFocused;
    m_State.SetValue(state);
}

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_Owner(owner)
    , m_OwnerInvalidatedCommand(&CRecursiveGraphics::OnOwnerInvalidated, this)
{
    m_OwnerInvalidatedSubscription.Subscribe(&m_Owner.m_InvalidatedRectEvent, &m_OwnerInvalidatedCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics() = default;

void CLightWidget::CRecursiveGraphics::Draw(Vela::Graphics::IDrawSurface& surface,
                                            Vela::Graphics::ISimple2DRegion const* region)
{
    if (!m_Owner.IsShown())
        return;
    // A cached layer holds the whole widget, whatever part is repainted.
    std::unique_ptr<Vela::Graphics::ISimple2DRegion> whole;
    Vela::Graphics::ISimple2DRegion const* drawRegion = region;
    if (region == nullptr || m_LayerCaching)
    {
        whole = std::make_unique<Vela::Graphics::CSimple2DRegion>(C2DRectangle(C2DPoint(), m_Owner.GetSize()));
        drawRegion = whole.get();
    }
    surface.SaveState();
    // Caching widens what is drawn into the layer, not what reaches the surface: the clip stays at
    // the bounds of the region asked for.
    surface.ClipToRect(region != nullptr ? region->GetBounds() : drawRegion->GetBounds());
    int const opacity = GetOpacityByte(m_Owner.m_Alpha);
    // The choice goes by the rounded byte, not by alpha itself. An alpha of 0.999 gives 255 and is
    // drawn directly, while 0.001 gives 0 and draws nothing, which also leaves a stale layer
    // stale.
    if (!m_LayerCaching && opacity == 255)
        DrawContent(surface, *drawRegion);
    else if (opacity != 0)
        DrawThroughLayer(surface, region, *drawRegion, opacity);
    surface.RestoreState();
}

bool CLightWidget::CRecursiveGraphics::HitTest(C2DPoint point)
{
    if (m_Owner.GetDrawer()->HitTest(point))
        return true;
    for (CChildRecord& record : m_Owner.m_Children)
    {
        ILightWidget& child = *record.GetPointer();
        // Each child is asked in its own coordinates: the point (30, 20) becomes (5, 15) for a
        // child at (25, 5). The first hit anywhere in the subtree settles the answer.
        C2DPoint childPoint = point;
        childPoint += Negated(child.GetPosition());
        if (child.GetRecursiveGraphics().HitTest(childPoint))
            return true;
    }
    return false;
}

Vela::Core::TIArgEventProvider<C2DRectangle const&>& CLightWidget::CRecursiveGraphics::GetRedrawEvent()
{
    return m_RedrawEvent;
}

bool CLightWidget::CRecursiveGraphics::IsTransparent()
{
    return m_Owner.GetDrawer()->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSize(C2DSize size)
{
    m_Owner.SetSize(size);
}

C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_Owner.GetSize();
}

Vela::Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent()
{
    return m_Owner.GetDrawer()->GetSizeChangedEvent();
}

void CLightWidget::CRecursiveGraphics::SetLayerCaching(bool layerCaching)
{
    if (layerCaching == m_LayerCaching)
        return;
    m_LayerCaching = layerCaching;
    // A layer drawn while not caching may hold only the parts repainted then.
    m_LayerDirty = true;
    // If an opacity below 255 still needs a layer, DrawThroughLayer makes a new one.
    if (!layerCaching)
        m_Layer.reset();
}

void CLightWidget::CRecursiveGraphics::OnOwnerInvalidated(C2DRectangle const& rectangle)
{
    // Marked before the event goes out, so a listener that draws at once gets a fresh layer.
    m_LayerDirty = true;
    m_RedrawEvent.Notify(rectangle);
}

void CLightWidget::CRecursiveGraphics::DrawThroughLayer(Vela::Graphics::IDrawSurface& surface,
                                                        Vela::Graphics::ISimple2DRegion const* region,
                                                        Vela::Graphics::ISimple2DRegion const& drawRegion, int opacity)
{
    C2DSize const size = m_Owner.GetSize();
    // The bitmap has a fixed size, so after a resize it is replaced; the new one holds no picture
    // yet and is therefore marked stale below.
    if (m_Layer != nullptr && m_Layer->GetSize() != size)
        m_Layer.reset();
    if (m_Layer == nullptr)
    {
        m_LayerDirty = true;
        m_Layer = std::make_unique<Vela::Graphics::CDIBBitmap>(size, 32);
    }
    bool const transparent = m_Owner.IsTransparent();
    // Without caching the layer only serves to apply the opacity and is drawn anew on each call;
    // with caching it is drawn again only after an invalidation.
    if (m_LayerDirty || !m_LayerCaching)
    {
        // Transparent content does not cover the whole bitmap, so the previous picture would show
        // through without this.
        if (transparent)
            m_Layer->Clear();
        // Without a surface the layer keeps its old picture and stays stale.
        std::unique_ptr<Vela::Graphics::IDrawSurface> const layerSurface(m_Layer->GetDrawSurface());
        if (layerSurface != nullptr)
        {
            DrawContent(*layerSurface, drawRegion);
            m_LayerDirty = false;
        }
    }
    C2DRectangle part(C2DPoint(), size);
    // The layer and the surface both use the widget's coordinates here, so the same position
    // serves as source and target.
    if (region != nullptr)
        part = region->GetIntersectionBounds(part);
    // An opacity below 255 needs an alpha below 1, which already makes the widget transparent, so
    // the call without an opacity never drops one.
    if (transparent)
        surface.DrawBitmap(*m_Layer, part.GetPosition(), part.GetPosition(), part.GetSize(),
                           static_cast<unsigned char>(opacity));
    else
        surface.DrawBitmap(*m_Layer, part.GetPosition(), part.GetPosition(), part.GetSize());
}

void CLightWidget::CRecursiveGraphics::DrawContent(Vela::Graphics::IDrawSurface& surface,
                                                   Vela::Graphics::ISimple2DRegion const& region)
{
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> const children = m_Owner.CreateChildIterator();
    // A drawer may leave the surface translated or clipped; the children must not inherit it.
    surface.SaveState();
    m_Owner.GetDrawer()->Draw(surface, &region);
    surface.RestoreState();
    for (children->First(); !children->IsEnd(); children->Next())
    {
        ILightWidget& child = children->Get();
        if (!child.IsShown())
            continue;
        C2DPoint const position = child.GetPosition();
        // Each child gets its own copy of the region, moved into its coordinates and cut to its
        // size. A region of 40 × 40 at (0, 0) becomes 10 × 20 at (0, 0) for a 20 × 20 child at
        // (30, 10). A child that the region misses is skipped with its whole subtree.
        std::unique_ptr<Vela::Graphics::ISimple2DRegion> const part(region.Clone());
        part->Offset(Negated(position));
        part->IntersectWith({C2DPoint(), child.GetSize()});
        if (part->IsEmpty())
            continue;
        surface.Translate(ToVector(position));
        child.GetRecursiveGraphics().Draw(surface, part.get());
        // Undoes the child's translation, so the next sibling's position counts from this widget's
        // origin again.
        surface.Translate(Negated(position));
    }
}

CLightWidget::CLightMouseTarget::CLightMouseTarget(CLightWidget& owner)
    : TForwardingTarget(owner, owner.m_MouseForwarder)
{
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    // The state is refreshed before the press is passed on, so the forwarder's handler meets the
    // widget in its new state. The focus follows only after the handler has run.
    SetMouseOver(true);
    Forward(&IMouseTarget::OnLeftButtonDown, event);
    m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnRightButtonDown, event);
    m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMouseEnter, event);
    m_Owner.m_HoverEvent.Notify();
    if (!m_FocusOnHover)
        return;
    // Hovering takes the focus only while the host is in the key window, so passing over a widget
    // in another window leaves the focus where it is.
    IWidget* const host = m_Owner.GetHostWidget();
    if (host != nullptr && IsWidgetInKeyWindow(*host))
        m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMousePosition(IMouseEvent const& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMousePosition, event);
    m_Owner.m_MousePositionEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(IEvent const& event)
{
    // The state changes first here too, so both the handler and the hover listeners see the widget
    // as left.
    SetMouseOver(false);
    Forward(&IMouseTarget::OnMouseLeave, event);
    m_Owner.m_HoverEvent.Notify();
}

void CLightWidget::CLightMouseTarget::SetMouseOver(bool mouseOver)
{
    m_MouseOver = mouseOver;
    m_Owner.UpdateState();
}

CLightWidget::CLightKeyboardTarget::CLightKeyboardTarget(CLightWidget& owner)
    : TForwardingTarget(owner, owner.m_KeyboardForwarder)
{
}

bool CLightWidget::CLightKeyboardTarget::WantsKey(IKeyEvent const& event)
{
    // The forwarder's answer is the one returned. The listeners hear of the event afterwards,
    // whether the key was wanted or not.
    bool const wanted = m_Owner.m_KeyboardForwarder.WantsKey(event);
    m_Owner.m_EventReceivedEvent.Notify(event);
    return wanted;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(IEvent const& event)
{
    // UpdateState asks the input manager who has the focus, so the manager must have switched its
    // focus before it makes this call; the same holds for OnFocusLost.
    m_Owner.UpdateState();
    Forward(&IKeyboardTarget::OnFocusGained, event);
    m_Owner.m_FocusEvent.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(IEvent const& event)
{
    m_Owner.UpdateState();
    Forward(&IKeyboardTarget::OnFocusLost, event);
    m_Owner.m_FocusEvent.Notify();
}
}
