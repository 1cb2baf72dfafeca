/*
 * Paints view trees into one pixel buffer per root view and blits the changed parts to the root's
 * surface. InvalidateViewRect maps a view's rectangle to root pixels and adds it to the dirty
 * region; nothing is drawn until the run loop observer or DisplayViewIfNeeded reaches DisplayRoot.
 * That takes the dirty region, sends drawRect: down the tree through PaintView and PaintContent,
 * and blits the result. A drawRect: can change the tree, resize the root or destroy it, so the
 * pass works on copies and retained views and checks the root again afterwards. The roots and the
 * current contexts sit in one DisplayState used without locks.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform::Cocoa
{
namespace Graphics = Platform::Graphics;

namespace
{
// The widest back buffer a context accepts.
int constexpr kMaximumSide = 32767;
// What a dirty part of a root shows before its views draw: the window background.
double constexpr kBackgroundGrey = 0.925;

// Rounds halves up and clamps before the cast, so the conversion to int stays in range: 99.5 gives
// 100, -3 gives 0, 40000 gives 32767. NaN and infinity give 0.
int ToSide(double length)
{
    return std::isfinite(length) ? static_cast<int>(std::clamp(std::floor(length + 0.5), 0.0, double(kMaximumSide)))
                                 : 0;
}

// The rectangle rounded to whole pixels.
PixelRect ToWholePixels(Rect const& rect)
{
    // Origin and size are rounded apart, so the size does not depend on the position: a width of
    // 20.4 is 20 pixels wherever the view lies. Negative origins also round halves up, -1.5 to -1.
    return {static_cast<int>(std::floor(rect.m_Origin.m_X + 0.5)),
            static_cast<int>(std::floor(rect.m_Origin.m_Y + 0.5)), ToSide(rect.m_Size.m_Width),
            ToSide(rect.m_Size.m_Height)};
}

Graphics::CRect ToPixelRect(Rect const& rect)
{
    return {rect.m_Origin.m_X, rect.m_Origin.m_Y, rect.m_Size.m_Width, rect.m_Size.m_Height};
}

Rect FromPixelRect(Graphics::CRect const& rect)
{
    return {{rect.x, rect.y}, {rect.width, rect.height}};
}

bool IsDrawable(Rect const& rect)
{
    // The finite tests are needed because an infinite size would pass the comparison with zero.
    // PaintView also relies on the size test to reject rectangles that do not overlap, whose width
    // or height comes out negative.
    return std::isfinite(rect.m_Origin.m_X) && std::isfinite(rect.m_Origin.m_Y) && std::isfinite(rect.m_Size.m_Width) &&
           std::isfinite(rect.m_Size.m_Height) && rect.m_Size.m_Width > 0.0 && rect.m_Size.m_Height > 0.0;
}

// A region owned by one holder.
class CRegionHolder
{
public:
    // Takes over the caller's reference, which the destructor or the next Reset releases.
    explicit CRegionHolder(Graphics::CRegion* region)
        : m_Region(region)
    {
    }
    ~CRegionHolder() { Graphics::Release(m_Region); }
    CRegionHolder(CRegionHolder const&) = delete;
    CRegionHolder& operator=(CRegionHolder const&) = delete;

    Graphics::CRegion* Get() const { return m_Region; }
    void Reset(Graphics::CRegion* region)
    {
        // The old region goes first, so the argument must be a different region from the one held.
        Graphics::Release(m_Region);
        m_Region = region;
    }

private:
    Graphics::CRegion* m_Region;
};
}

namespace
{
// The GUI thread's roots, the display observer and the contexts of the drawRect: calls that run.
struct DisplayState
{
    // Not owned: a CRoot adds itself on construction and removes itself on destruction, while the
    // view's state owns it.
    std::vector<CRoot*> m_Roots;
    RunLoopObserver* m_Observer = nullptr;
    // Used as a stack, because a drawRect: can itself display another root; the last entry belongs
    // to the innermost call.
    std::vector<Object*> m_CurrentContexts;
};

DisplayState& GetDisplayState()
{
    static DisplayState s_State;
    return s_State;
}

}

// A root's window-system surface, back buffer (premultiplied 32-bit pixels, top row first),
// dirty region (to draw and blit) and exposed region (to blit again) in the buffer's pixels.
// Registered for the display pass while it lives.
class CRoot
{
public:
    CRoot(Object* view, std::unique_ptr<IRootSurface> surface)
        : m_View(view)
        , m_Surface(std::move(surface))
        , m_Dirty(Graphics::CreateRegion({}))
        , m_Exposed(Graphics::CreateRegion({}))
    {
        // The raw pointer kept here and the one captured by the listener below both depend on the
        // root staying at its address, hence the deleted copy operations.
        GetDisplayState().m_Roots.push_back(this);
        if (m_Surface != nullptr)
            m_Surface->SetExposeListener([this](PixelRect const& area) { AddExposed(area); });
    }
    ~CRoot()
    {
        if (m_Surface != nullptr)
        {
            // Done while the surface still exists, as the members are destroyed only after this
            // body.
            ForgetOpenGLRoot(m_Surface.get());
            // Members die in reverse order, m_Exposed before m_Surface, so an expose report during
            // the surface's destruction would otherwise reach a released region.
            m_Surface->SetExposeListener({});
        }
        std::vector<CRoot*>& roots = GetDisplayState().m_Roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    CRoot(CRoot const&) = delete;
    CRoot& operator=(CRoot const&) = delete;

    void AddExposed(PixelRect const& area)
    {
        // Only collected here, and not clipped: DisplayRoot or BlitExposed later cuts the region
        // to the buffer.
        CRegionHolder const added(
            Graphics::CreateRegion({double(area.m_X), double(area.m_Y), double(area.m_Width), double(area.m_Height)}));
        Graphics::UniteRegions(m_Exposed.Get(), added.Get(), m_Exposed.Get());
    }

    // Not retained, since the view's state owns this root and a retain would keep both alive in a
    // cycle.
    Object* m_View;
    std::unique_ptr<IRootSurface> m_Surface;
    int m_Width = 0;
    int m_Height = 0;
    // Holds m_Width * m_Height pixels, except during a display pass, when DisplayRoot has moved
    // them out and the vector is empty.
    std::vector<std::uint32_t> m_Pixels;
    CRegionHolder m_Dirty;
    CRegionHolder m_Exposed;
    RootInputState m_Input;
};

namespace
{
class CGraphicsContextState : public Platform::ObjC::IObjectState
{
public:
    // Borrowed from the CTargetScope that made this object and releases the context.
    Graphics::CNativeContext* m_Port = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeGraphicsContextState()
{
    return std::make_unique<CGraphicsContextState>();
}

Graphics::CNativeContext* GetPort(Object* context)
{
    return static_cast<CGraphicsContextState*>(Platform::ObjC::GetObjectState(context))->m_Port;
}

void* GetGraphicsPort(Object* self, Selector)
{
    return GetPort(self);
}

void SaveGraphicsState(Object* self, Selector)
{
    Graphics::SaveContextState(GetPort(self));
}

void RestoreGraphicsState(Object* self, Selector)
{
    Graphics::RestoreContextState(GetPort(self));
}

// Where one painting goes: the root's back buffer or a group's own buffer of the same size.
struct PaintTarget
{
    std::uint32_t* m_Pixels = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    Graphics::CNativeContext* m_Context = nullptr;
    Object* m_GraphicsContext = nullptr;
};

// A drawing context and its NSGraphicsContext over a buffer, for one pass.
class CTargetScope
{
public:
    // The pixels stay the caller's and must outlive this scope. Rows are packed, so the stride is
    // width * 4 bytes: 400 for a width of 100.
    CTargetScope(std::uint32_t* pixels, int width, int height)
    {
        m_Target.m_Pixels = pixels;
        m_Target.m_Width = width;
        m_Target.m_Height = height;
        m_Target.m_Context = Graphics::CreateContextForWindow(pixels, width, height, width * 4);
        m_Target.m_GraphicsContext = Platform::ObjC::CreateInstance(GetAppKitClasses().m_GraphicsContext);
        if (m_Target.m_GraphicsContext != nullptr)
            static_cast<CGraphicsContextState*>(Platform::ObjC::GetObjectState(m_Target.m_GraphicsContext))->m_Port =
                m_Target.m_Context;
    }
    ~CTargetScope()
    {
        // The object goes before the context that its m_Port points to.
        Send<void>(m_Target.m_GraphicsContext, GetSelectors().m_Release);
        Graphics::Release(m_Target.m_Context);
    }
    CTargetScope(CTargetScope const&) = delete;
    CTargetScope& operator=(CTargetScope const&) = delete;

    PaintTarget const& Get() const { return m_Target; }

private:
    PaintTarget m_Target;
};

// Source over with the group's opacity: each premultiplied channel of the group, scaled by
// alpha, over the target's, inside the rectangles only.
void Composite(std::vector<std::uint32_t> const& group, PaintTarget const& target, Graphics::CRegion const* part,
               double alpha)
{
    // Group and target must have the same width and height, because one index addresses the same
    // pixel in both. The limits below keep that index inside the buffers.
    int const count = Graphics::GetRegionRectCount(part);
    for (int index = 0; index < count; ++index)
    {
        Graphics::CRect const rect = Graphics::GetRegionRect(part, index);
        int const left = std::max(0, static_cast<int>(rect.x));
        int const top = std::max(0, static_cast<int>(rect.y));
        int const right = std::min(target.m_Width, static_cast<int>(rect.x + rect.width));
        int const bottom = std::min(target.m_Height, static_cast<int>(rect.y + rect.height));
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                std::size_t const at = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.m_Width) +
                                       static_cast<std::size_t>(x);
                std::uint32_t const source = group[at];
                std::uint32_t const destination = target.m_Pixels[at];
                // With alpha 0.5, opaque white 0xFFFFFFFF over opaque black 0xFF000000 has cover
                // 0.5. Each colour channel becomes 0.5 * 255 + 0.5 * 0 = 127.5, rounded to 128,
                // and the top channel 127.5 + 127.5 = 255, so the result is 0xFF808080.
                double const cover = alpha * static_cast<double>(source >> 24U) / 255.0;
                std::uint32_t result = 0;
                for (unsigned shift = 0; shift < 32; shift += 8)
                {
                    // The source channels already contain their own coverage, so they are scaled
                    // by the group's alpha alone; multiplying by cover would apply that coverage
                    // twice.
                    double const channel = alpha * static_cast<double>((source >> shift) & 0xFFU) +
                                           (1.0 - cover) * static_cast<double>((destination >> shift) & 0xFFU);
                    result |= static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L)) << shift;
                }
                target.m_Pixels[at] = result;
            }
        }
    }
}

// Declared ahead because PaintContent and PaintView call each other down the tree.
void PaintView(Object* view, ViewMapping const& toPixels, Rect const& clip, Graphics::CRegion const* dirty,
               PaintTarget const& target);

// Draws the view itself, then its subviews back to front, all inside part.
void PaintContent(Object* view, CViewState& state, ViewMapping const& toPixels, Rect const& visible,
                  Graphics::CRegion const* part, Graphics::CRegion const* dirty, PaintTarget const& target)
{
    std::vector<Rect> rects;
    std::vector<Graphics::CRect> clipRects;
    int const count = Graphics::GetRegionRectCount(part);
    for (int index = 0; index < count; ++index)
    {
        // The region is in target pixels, but the view draws in its own coordinates, so each
        // rectangle is mapped back through the inverse.
        rects.push_back(toPixels.Invert(FromPixelRect(Graphics::GetRegionRect(part, index))));
        clipRects.push_back(ToPixelRect(rects.back()));
    }
    Rect const dirtyRect = toPixels.Invert(FromPixelRect(Graphics::GetRegionBounds(part)));

    Graphics::SaveContextState(target.m_Context);
    // Device space is bottom-up over the buffer's top-down pixel rows.
    Graphics::TranslateContext(target.m_Context, toPixels.m_X, target.m_Height - toPixels.m_Y);
    // Device y is the target height minus the pixel row, which turns the sign of the scale. In a
    // target 100 high with m_Y 0 and m_YScale 1, view y 10 lands at 100 - 10 = 90, ten rows below
    // the top.
    Graphics::ScaleContext(target.m_Context, 1.0, -toPixels.m_YScale);
    // Comes after the transform, since clipRects are in view coordinates.
    Graphics::ClipToRects(target.m_Context, clipRects.data(), static_cast<int>(clipRects.size()));
    DisplayState& display = GetDisplayState();
    display.m_CurrentContexts.push_back(target.m_GraphicsContext);
    // Points at a local vector, so it is valid only during this drawRect: and is cleared right
    // after.
    state.m_RectsBeingDrawn = &rects;
    Send<void>(view, GetSelectors().m_LockFocus);
    Send<void>(view, GetSelectors().m_DrawRect, dirtyRect);
    state.m_RectsBeingDrawn = nullptr;
    display.m_CurrentContexts.pop_back();
    // Undone before the subviews draw, as each sets up its own full mapping to pixels rather than
    // adding to this one.
    Graphics::RestoreContextState(target.m_Context);

    // The list is copied, and the subviews are retained before the first one draws, because a
    // drawRect: may remove or release a sibling while the loop runs.
    std::vector<Object*> const subviews = state.m_Subviews;
    for (Object* subview : subviews)
        Send<Object*>(subview, GetSelectors().m_Retain);
    for (Object* subview : subviews)
    {
        // Passing visible as the clip keeps a subview inside its superview. The mapping goes from
        // subview to superview and then to pixels.
        PaintView(subview, GetViewToSuperview(subview).Then(toPixels), visible, dirty, target);
        Send<void>(subview, GetSelectors().m_Release);
    }
}

void PaintView(Object* view, ViewMapping const& toPixels, Rect const& clip, Graphics::CRegion const* dirty,
               PaintTarget const& target)
{
    CViewState* const state = GetViewState(view);
    // Skips the whole subtree. Written as a negated comparison so that a NaN alpha is skipped as
    // well.
    if (state == nullptr || state->m_Hidden || !(state->m_Alpha > 0.0))
        return;
    // The view's own coordinates begin at m_BoundsOrigin, not at zero, so a shifted bounds origin
    // moves the content while the view keeps its place.
    Rect const area = toPixels.Apply(Rect{state->m_BoundsOrigin, state->m_Frame.m_Size});
    double const left = std::max(area.m_Origin.m_X, clip.m_Origin.m_X);
    double const top = std::max(area.m_Origin.m_Y, clip.m_Origin.m_Y);
    double const right = std::min(area.m_Origin.m_X + area.m_Size.m_Width, clip.m_Origin.m_X + clip.m_Size.m_Width);
    double const bottom = std::min(area.m_Origin.m_Y + area.m_Size.m_Height, clip.m_Origin.m_Y + clip.m_Size.m_Height);
    Rect const visible{{left, top}, {right - left, bottom - top}};
    if (!IsDrawable(visible))
        return;
    CRegionHolder const part(Graphics::CreateRegion(ToPixelRect(visible)));
    // Stopping here also skips the subviews: they are clipped to visible, so none of them could
    // reach a dirty pixel either.
    if (!Graphics::IntersectRegions(part.Get(), dirty, part.Get()) || Graphics::IsRegionEmpty(part.Get()))
        return;
    // An opaque view draws straight into the target. A translucent one is first painted with its
    // subviews into a buffer of its own, so the opacity applies once to the finished picture and a
    // covered superview does not show through its subview. Nested opacities multiply: 0.5 inside
    // 0.5 leaves 0.25.
    if (state->m_Alpha >= 1.0)
    {
        PaintContent(view, *state, toPixels, visible, part.Get(), dirty, target);
        return;
    }
    // Starts as zeros, which are fully transparent. It has the target's full size rather than the
    // view's, so toPixels and the regions hold for it unchanged.
    std::vector<std::uint32_t> group(target.m_Pixels == nullptr ? 0U
                                                                : static_cast<std::size_t>(target.m_Width) *
                                                                      static_cast<std::size_t>(target.m_Height));
    CTargetScope const groupTarget(group.data(), target.m_Width, target.m_Height);
    PaintContent(view, *state, toPixels, visible, part.Get(), dirty, groupTarget.Get());
    Composite(group, target, part.Get(), state->m_Alpha);
}

// Climbs from the view to the nearest ancestor with a root, itself included, joining the mappings
// on the way. An embedded root therefore ends the walk before the root around it. toPixels is
// written only when a root is found.
CRoot* FindRoot(Object* view, ViewMapping& toPixels)
{
    ViewMapping toRoot;
    for (Object* current = view; current != nullptr;)
    {
        CViewState* const state = GetViewState(current);
        if (state == nullptr)
            return nullptr;
        if (state->m_Root != nullptr)
        {
            toPixels = toRoot.Then(GetRootToPixels(current));
            return state->m_Root.get();
        }
        toRoot = toRoot.Then(GetViewToSuperview(current));
        current = state->m_Superview;
    }
    return nullptr;
}

// The same walk as FindRoot without the mapping; when this is true, FindRoot's result can be
// dereferenced.
bool HasRoot(Object* view)
{
    for (Object* current = view; current != nullptr;)
    {
        CViewState const* const state = GetViewState(current);
        if (state == nullptr)
            return false;
        if (state->m_Root != nullptr)
            return true;
        current = state->m_Superview;
    }
    return false;
}

// Compares addresses and does not look inside the root, so it may be asked about one already
// destroyed.
bool IsLiveRoot(CRoot const* root)
{
    std::vector<CRoot*> const& roots = GetDisplayState().m_Roots;
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

std::vector<PixelRect> GetBlitRects(Graphics::CRegion const* region)
{
    std::vector<PixelRect> rects;
    int const count = Graphics::GetRegionRectCount(region);
    for (int index = 0; index < count; ++index)
    {
        Graphics::CRect const rect = Graphics::GetRegionRect(region, index);
        rects.push_back({static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                         static_cast<int>(rect.height)});
    }
    return rects;
}

// Blits what the window system lost and nothing was drawn over since: the buffer as it is.
void BlitExposed(CRoot& root)
{
    CRegionHolder const whole(Graphics::CreateRegion({0.0, 0.0, double(root.m_Width), double(root.m_Height)}));
    CRegionHolder const exposed(Graphics::CreateRegion({}));
    Graphics::IntersectRegions(root.m_Exposed.Get(), whole.Get(), exposed.Get());
    // Emptied before the blit, so areas reported while Blit runs are kept for the next pass.
    root.m_Exposed.Reset(Graphics::CreateRegion({}));
    std::vector<PixelRect> const rects = GetBlitRects(exposed.Get());
    if (!rects.empty() && root.m_Surface != nullptr && !root.m_Pixels.empty())
        root.m_Surface->Blit(root.m_Pixels.data(), root.m_Width, root.m_Height, root.m_Width * 4, rects.data(),
                             static_cast<int>(rects.size()));
}

void DisplayRoot(CRoot& root)
{
    if (Graphics::IsRegionEmpty(root.m_Dirty.Get()))
    {
        if (!Graphics::IsRegionEmpty(root.m_Exposed.Get()))
            BlitExposed(root);
        return;
    }
    int const width = root.m_Width;
    int const height = root.m_Height;
    CRegionHolder const whole(Graphics::CreateRegion({0.0, 0.0, double(width), double(height)}));
    CRegionHolder const dirty(Graphics::CreateRegion({}));
    Graphics::IntersectRegions(root.m_Dirty.Get(), whole.Get(), dirty.Get());
    // Emptied before views draw, so what a drawRect: invalidates stays dirty for the next pass
    // instead of being lost at the end of this one.
    root.m_Dirty.Reset(Graphics::CreateRegion({}));
    int const count = Graphics::GetRegionRectCount(dirty.Get());
    // The dirty parts lay wholly outside the buffer, so no view needs to draw, but exposed parts
    // may still wait.
    if (count == 0)
    {
        BlitExposed(root);
        return;
    }

    // The pass holds the buffer while views draw: a drawRect: may resize the root or end it.
    std::vector<std::uint32_t> pixels = std::move(root.m_Pixels);
    // A moved-from vector has no specified content; the test after drawing needs it to be truly
    // empty.
    root.m_Pixels.clear();
    std::vector<Graphics::CRect> deviceRects;
    for (int index = 0; index < count; ++index)
    {
        Graphics::CRect const rect = Graphics::GetRegionRect(dirty.Get(), index);
        // Flips the rows for the bottom-up device space: in a height of 100, y 10 with height 20
        // becomes 100 - 10 - 20 = 70.
        deviceRects.push_back({rect.x, height - rect.y - rect.height, rect.width, rect.height});
    }
    // Copied out and retained, because root may be gone once views have drawn, and a drawRect: may
    // give up the last other reference to the view.
    Object* const view = root.m_View;
    Send<Object*>(view, GetSelectors().m_Retain);
    {
        // The inner block ends the context over these pixels before the buffer is moved back or
        // dropped.
        CTargetScope const scope(pixels.data(), width, height);
        PaintTarget const& target = scope.Get();
        Graphics::SaveContextState(target.m_Context);
        Graphics::ClipToRects(target.m_Context, deviceRects.data(), count);
        Graphics::SetFillColor(target.m_Context, kBackgroundGrey, kBackgroundGrey, kBackgroundGrey);
        Graphics::FillRect(target.m_Context, {0.0, 0.0, double(width), double(height)});
        Graphics::RestoreContextState(target.m_Context);
        PaintView(view, GetRootToPixels(view), Rect{{0.0, 0.0}, {double(width), double(height)}}, dirty.Get(), target);
    }
    // A root that changed size meanwhile has a new buffer, wholly dirty.
    CViewState const* const state = GetViewState(view);
    // IsLiveRoot must come first, as the later tests read the root. Size alone would not show
    // every change: a root resized and then set back has its old size but a fresh buffer, which
    // the emptiness test detects. If a test fails, this pass's pixels are dropped.
    if (IsLiveRoot(&root) && state != nullptr && state->m_Root.get() == &root && root.m_Pixels.empty() &&
        root.m_Width == width && root.m_Height == height)
    {
        root.m_Pixels = std::move(pixels);
        // The exposed parts go in the same blit, whether views drew there or not.
        Graphics::UniteRegions(dirty.Get(), root.m_Exposed.Get(), dirty.Get());
        Graphics::IntersectRegions(dirty.Get(), whole.Get(), dirty.Get());
        root.m_Exposed.Reset(Graphics::CreateRegion({}));
        std::vector<PixelRect> const blitRects = GetBlitRects(dirty.Get());
        if (root.m_Surface != nullptr)
            root.m_Surface->Blit(root.m_Pixels.data(), width, height, width * 4, blitRects.data(),
                                 static_cast<int>(blitRects.size()));
    }
    Send<void>(view, GetSelectors().m_Release);
}

void DisplayAllRoots(void*)
{
    // Copied because drawing can add or remove roots; one destroyed by an earlier drawRect: is
    // skipped, and a new one waits for the next pass.
    std::vector<CRoot*> const roots = GetDisplayState().m_Roots;
    for (CRoot* root : roots)
    {
        if (IsLiveRoot(root))
            DisplayRoot(*root);
    }
}

void InvalidateRoot(CRoot& root)
{
    CRegionHolder const whole(Graphics::CreateRegion({0.0, 0.0, double(root.m_Width), double(root.m_Height)}));
    Graphics::UniteRegions(root.m_Dirty.Get(), whole.Get(), root.m_Dirty.Get());
}
}

// Defaulted here, where CRoot is complete, because destroying the root held in m_Root needs its
// definition.
CViewState::CViewState() = default;

CViewState::~CViewState() = default;

void MakeRoot(Object* view, std::unique_ptr<IRootSurface> surface)
{
    CViewState* const state = GetViewState(view);
    if (state == nullptr)
        return;
    // The former root is destroyed before the new one is made, so the view never has two entries
    // in m_Roots.
    DropRoot(view);
    // The surface goes with the root, and its listener with it: the view outlives both.
    if (surface != nullptr)
        surface->SetInputListener([view](InputRecord const& record) { DispatchInput(view, record); });
    state->m_Root = std::make_unique<CRoot>(view, std::move(surface));
    DisplayState& display = GetDisplayState();
    // One observer serves the roots together; it is added with the first and stays when roots are
    // dropped.
    if (display.m_Observer == nullptr)
        display.m_Observer = AddObserver(GetCurrentRunLoop(), DisplayAllRoots, nullptr, kCFRunLoopCommonModes);
    // Needs m_Root to be set already. A new root is 0 by 0, so a view of any other size gets its
    // buffer here and is marked wholly dirty.
    UpdateRootGeometry(view);
    FollowOpenGLViews();
}

void DropRoot(Object* view)
{
    ForgetLastPressIn(view);
    if (CViewState* const state = GetViewState(view))
        state->m_Root.reset();
}

// The pointer remains the root's and is valid until the root is dropped or replaced.
IRootSurface* GetRootSurface(Object* view)
{
    CViewState* const state = GetViewState(view);
    return state == nullptr || state->m_Root == nullptr ? nullptr : state->m_Root->m_Surface.get();
}

// Answers 0 when the view has no root or the root has no surface.
std::uintptr_t GetViewRootWindowSystemId(Object* view)
{
    ViewMapping toPixels;
    CRoot* const root = FindRoot(view, toPixels);
    return root == nullptr || root->m_Surface == nullptr ? 0 : root->m_Surface->GetWindowSystemId();
}

void UpdateRootGeometry(Object* view)
{
    CViewState* const state = GetViewState(view);
    if (state == nullptr || state->m_Root == nullptr)
        return;
    CRoot& root = *state->m_Root;
    int const width = ToSide(state->m_Frame.m_Size.m_Width);
    int const height = ToSide(state->m_Frame.m_Size.m_Height);
    // Sent even when the size is unchanged, since the view or window may only have moved. A root
    // with a superview is placed inside it, the others by their window's screen geometry.
    if (root.m_Surface != nullptr)
        root.m_Surface->SetGeometry(state->m_Superview != nullptr ? GetEmbeddedGeometry(view)
                                                                  : GetWindowScreenGeometry(state->m_Window));
    if (width == root.m_Width && height == root.m_Height)
        return;
    root.m_Width = width;
    root.m_Height = height;
    // Old pixels are not carried over, so the whole root must be redrawn. During a display pass,
    // this non-empty buffer tells DisplayRoot to drop the one it was painting.
    root.m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0U);
    InvalidateRoot(root);
}

RootInputState* GetRootInputState(Object* view)
{
    CViewState* const state = GetViewState(view);
    // Points into the root, so it must not be kept beyond DropRoot or another MakeRoot.
    return state == nullptr || state->m_Root == nullptr ? nullptr : &state->m_Root->m_Input;
}

Object* FindPointerRoot()
{
    // Goes in order of creation, so the earliest root wins if several are marked.
    for (CRoot const* root : GetDisplayState().m_Roots)
    {
        if (root->m_Input.m_PointerInside)
            return root->m_View;
    }
    return nullptr;
}

std::vector<Object*> GetRootViews()
{
    // A snapshot of plain pointers: the views are not retained for the caller.
    std::vector<Object*> views;
    for (CRoot const* root : GetDisplayState().m_Roots)
        views.push_back(root->m_View);
    return views;
}

PixelRect GetEmbeddedGeometry(Object* view)
{
    CViewState const* const state = GetViewState(view);
    if (state == nullptr)
        return {};
    // The superview is taken as the root here, so the place is in its pixels and not in those of a
    // root farther up.
    return ToWholePixels(GetViewToSuperview(view)
                             .Then(GetRootToPixels(state->m_Superview))
                             .Apply(Rect{state->m_BoundsOrigin, state->m_Frame.m_Size}));
}

// place receives the view's area in root pixels, and only when a surface is returned; on nullptr
// it keeps its old value.
IRootSurface* GetViewRootSurface(Object* view, PixelRect& place)
{
    ViewMapping toPixels;
    CRoot* const root = FindRoot(view, toPixels);
    CViewState const* const state = GetViewState(view);
    if (root == nullptr || root->m_Surface == nullptr || state == nullptr)
        return nullptr;
    place = ToWholePixels(toPixels.Apply(Rect{state->m_BoundsOrigin, state->m_Frame.m_Size}));
    return root->m_Surface.get();
}

void InvalidateViewRect(Object* view, Rect const& rect)
{
    // Without a root there is nothing to record, and making one later marks its full area dirty
    // anyway.
    if (!IsDrawable(rect) || !HasRoot(view))
        return;
    ViewMapping toPixels;
    CRoot* const root = FindRoot(view, toPixels);
    CRegionHolder const added(Graphics::CreateRegion(ToPixelRect(toPixels.Apply(rect))));
    Graphics::UniteRegions(root->m_Dirty.Get(), added.Get(), root->m_Dirty.Get());
}

void DisplayViewIfNeeded(Object* view, Selector)
{
    ViewMapping toPixels;
    // Draws whatever is dirty in the whole root, not only in this view, and at once instead of at
    // the next observer call.
    if (HasRoot(view))
        DisplayRoot(*FindRoot(view, toPixels));
}

Object* GetCurrentGraphicsContext()
{
    std::vector<Object*> const& contexts = GetDisplayState().m_CurrentContexts;
    // Set only while a drawRect: runs; the caller gets no reference of its own.
    return contexts.empty() ? nullptr : contexts.back();
}

void BuildDisplayClasses(AppKitClasses& classes)
{
    classes.m_GraphicsContext =
        Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSGraphicsContext");
    // Gives each instance the CGraphicsContextState that GetPort casts to without a check.
    Platform::ObjC::SetInstanceStateMaker(classes.m_GraphicsContext, MakeGraphicsContextState);
    Platform::ObjC::AddTypedMethods(classes.m_GraphicsContext, {{"graphicsPort", GetGraphicsPort},
                                                                {"saveGraphicsState", SaveGraphicsState},
                                                                {"restoreGraphicsState", RestoreGraphicsState}});
    Platform::ObjC::RegisterClass(classes.m_GraphicsContext);
}
}
