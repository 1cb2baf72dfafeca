#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/MenuTracking.h"
#include "Platform/Cocoa/PanelWindow.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/TextWrap.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Platform::Cocoa
{
namespace Graphics = Platform::Graphics;

namespace
{
// The look of a tooltip, in pixels: text wrapped at a fixed width inside a one-pixel border
// and a padding, the window below and right of the pointer.
int constexpr kWrapWidth = 300;
int constexpr kHorizontalPadding = 5;
int constexpr kVerticalPadding = 3;
int constexpr kPointerOffsetX = 8;
int constexpr kPointerOffsetY = 18;
// Pale yellow with a grey border and black text.
double constexpr kBackground[] = {1.0, 1.0, 0.86};
double constexpr kBorder = 0.45;

// Tooltips hold off while the application tracks a menu.
RunLoopModes constexpr kToolTipModes = kCFRunLoopDefaultMode | NSModalPanelRunLoopMode;

// One shown tooltip: a panel window (a tooltip to the window system) showing the wrapped lines.
class CToolTipPanel
{
public:
    // window: the window of the view whose tooltip shows, which the tooltip belongs to.
    CToolTipPanel(std::string const& text, PixelPoint const& pointer, Object* window);
    CToolTipPanel(CToolTipPanel const&) = delete;
    CToolTipPanel& operator=(CToolTipPanel const&) = delete;

    ShownToolTip const& GetShown() const { return m_Shown; }
    // Draws into the current graphics context (the content view's drawRect:).
    void Draw() const;

private:
    ShownToolTip m_Shown;
    std::vector<std::string> m_Lines;
    int m_LineHeight = 0;
    double m_Ascent = 0.0;
    std::unique_ptr<CPanelWindow> m_Window;
};

void DrawToolTip(void const* panel)
{
    static_cast<CToolTipPanel const*>(panel)->Draw();
}

CToolTipPanel::CToolTipPanel(std::string const& text, PixelPoint const& pointer, Object* window)
{
    m_Shown.m_Text = text;
    CUIFontScope const font;
    m_Lines = WrapText(text, font.Get(), kWrapWidth);
    Graphics::CTextLine* const probe = Graphics::CreateTextLine("X", {font.Get()});
    Graphics::CTypographicBounds const metrics = Graphics::GetLineTypographicBounds(probe);
    Graphics::Release(probe);
    m_Ascent = metrics.ascent;
    m_LineHeight = std::max(1, static_cast<int>(std::ceil(metrics.ascent + metrics.descent + metrics.leading)));
    double widest = 0.0;
    for (std::string const& line : m_Lines)
        widest = std::max(widest, MeasureTextWidth(line, font.Get()));
    int const width = static_cast<int>(std::ceil(widest)) + 2 * kHorizontalPadding;
    int const height = m_LineHeight * static_cast<int>(m_Lines.size()) + 2 * kVerticalPadding;
    PixelPoint const topLeft =
        KeepOnScreen({pointer.m_X + kPointerOffsetX, pointer.m_Y + kPointerOffsetY}, width, height);
    m_Shown.m_Frame = {topLeft.m_X, topLeft.m_Y, width, height};
    m_Window = std::make_unique<CPanelWindow>(GetAppKitClasses().m_ToolTipView, m_Shown.m_Frame, this, DrawToolTip,
                                              true, window);
}

void CToolTipPanel::Draw() const
{
    auto* const context = static_cast<Graphics::CNativeContext*>(
        Send<void*>(GetCurrentGraphicsContext(), RegisterSelector("graphicsPort")));
    double const width = m_Shown.m_Frame.m_Width;
    double const height = m_Shown.m_Frame.m_Height;
    Graphics::SetFillColor(context, kBorder, kBorder, kBorder);
    Graphics::FillRect(context, {0.0, 0.0, width, height});
    Graphics::SetFillColor(context, kBackground[0], kBackground[1], kBackground[2]);
    Graphics::FillRect(context, {1.0, 1.0, width - 2.0, height - 2.0});
    CUIFontScope const font;
    // The view is flipped: text upright in a top-down space.
    Graphics::SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    for (std::size_t index = 0; index < m_Lines.size(); ++index)
    {
        Graphics::CTextLine* const line = Graphics::CreateTextLine(m_Lines[index].c_str(), {font.Get()});
        double const baseline = std::round(kVerticalPadding + m_LineHeight * static_cast<double>(index) + m_Ascent);
        Graphics::SetTextPosition(context, kHorizontalPadding, baseline);
        Graphics::DrawTextLine(context, line);
        Graphics::Release(line);
    }
    Graphics::SetTextMatrix(context, {});
}

// A rectangle of a view, by its tag.
struct ToolTipKey
{
    Object* m_View = nullptr;
    std::int64_t m_Tag = 0;

    bool operator==(ToolTipKey const& other) const { return m_View == other.m_View && m_Tag == other.m_Tag; }
};

// The GUI thread's tooltip: the rectangle under the pointer in the root it moves in, the timer
// of the rest or of the showing, and the panel while one shows. Views are not retained: their
// dealloc forgets them.
struct ToolTipTracker
{
    Object* m_Root = nullptr;
    ToolTipKey m_Current;
    // The pointer in the root's coordinates and pixels.
    Point m_InRoot;
    PixelPoint m_Pointer;
    PixelPoint m_ShownAt;
    // A press, a key or a wheel notch: nothing shows again until the pointer leaves the rectangle.
    bool m_Dismissed = false;
    RunLoopTimer* m_Timer = nullptr;
    std::unique_ptr<CToolTipPanel> m_Panel;

    ToolTipTracker() = default;
    // At the unload the runtime may be gone before this: a panel left open is let go untouched.
    ~ToolTipTracker() { static_cast<void>(m_Panel.release()); }
    ToolTipTracker(ToolTipTracker const&) = delete;
    ToolTipTracker& operator=(ToolTipTracker const&) = delete;
};

ToolTipTracker& GetTracker()
{
    static ToolTipTracker s_Tracker;
    return s_Tracker;
}

ToolTipRect const* FindRect(Object* view, std::int64_t tag)
{
    CViewState const* const state = GetViewState(view);
    if (state == nullptr)
        return nullptr;
    auto const found = std::find_if(state->m_ToolTips.begin(), state->m_ToolTips.end(),
                                    [tag](ToolTipRect const& rect) { return rect.m_Tag == tag; });
    return found == state->m_ToolTips.end() ? nullptr : &*found;
}

bool Contains(Rect const& rect, Point const& point)
{
    return point.m_X >= rect.m_Origin.m_X && point.m_X < rect.m_Origin.m_X + rect.m_Size.m_Width &&
           point.m_Y >= rect.m_Origin.m_Y && point.m_Y < rect.m_Origin.m_Y + rect.m_Size.m_Height;
}

// The rectangle under the pointer among the view's subtree, the frontmost view first and, in a
// view, the rectangle added last: only the part that the view and its ancestors let show counts.
// toRoot maps the view's coordinates to the root's, visible is what the ancestors let show.
ToolTipKey FindUnder(Object* view, ViewMapping const& toRoot, Rect const& shown, Point const& inRoot)
{
    CViewState const* const state = GetViewState(view);
    Rect visible;
    if (state == nullptr || state->m_Hidden ||
        !IntersectRects(shown, toRoot.Apply(Rect{state->m_BoundsOrigin, state->m_Frame.m_Size}), visible))
        return {};
    for (auto subview = state->m_Subviews.rbegin(); subview != state->m_Subviews.rend(); ++subview)
    {
        ToolTipKey const found = FindUnder(*subview, GetViewToSuperview(*subview).Then(toRoot), visible, inRoot);
        if (found.m_View != nullptr)
            return found;
    }
    for (auto rect = state->m_ToolTips.rbegin(); rect != state->m_ToolTips.rend(); ++rect)
    {
        Rect area;
        if (IntersectRects(toRoot.Apply(rect->m_Rect), visible, area) && Contains(area, inRoot))
            return {view, rect->m_Tag};
    }
    return {};
}

// From the view's coordinates to the root's; false when the view is not in the root.
bool GetViewToRoot(Object* view, Object* root, ViewMapping& mapping)
{
    mapping = {};
    for (Object* current = view; current != nullptr;)
    {
        if (current == root)
            return true;
        CViewState const* const state = GetViewState(current);
        if (state == nullptr)
            return false;
        mapping = mapping.Then(GetViewToSuperview(current));
        current = state->m_Superview;
    }
    return false;
}

// Whether the tooltip under the pointer may still show: its view shown in the root, in a shown
// window, and its rectangle still there.
bool IsCurrentValid()
{
    ToolTipTracker const& tracker = GetTracker();
    ViewMapping mapping;
    CViewState const* const state = GetViewState(tracker.m_Current.m_View);
    CWindowState const* const window = state == nullptr ? nullptr : GetWindowState(state->m_Window);
    return window != nullptr && window->m_Visible && GetRootInputState(tracker.m_Root) != nullptr &&
           GetViewToRoot(tracker.m_Current.m_View, tracker.m_Root, mapping) &&
           Send<Bool>(tracker.m_Current.m_View, GetSelectors().m_IsHiddenOrHasHiddenAncestor) == kNo &&
           FindRect(tracker.m_Current.m_View, tracker.m_Current.m_Tag) != nullptr;
}

void CancelTimer()
{
    ToolTipTracker& tracker = GetTracker();
    if (tracker.m_Timer == nullptr)
        return;
    RemoveTimer(GetCurrentRunLoop(), tracker.m_Timer, kToolTipModes);
    ReleaseTimer(tracker.m_Timer);
    tracker.m_Timer = nullptr;
}

void OnTimer(RunLoopTimer* timer, void*);

void Arm(double seconds)
{
    CancelTimer();
    ToolTipTracker& tracker = GetTracker();
    tracker.m_Timer = CreateTimer(GetAbsoluteTime() + seconds, 0.0, OnTimer, nullptr);
    AddTimer(GetCurrentRunLoop(), tracker.m_Timer, kToolTipModes);
}

void Hide()
{
    // The window's close may come back here (its views leave it): the panel is out first.
    std::unique_ptr<CToolTipPanel> const panel = std::move(GetTracker().m_Panel);
}

// The rectangle under the pointer becomes none.
void Leave()
{
    ToolTipTracker& tracker = GetTracker();
    CancelTimer();
    tracker.m_Root = nullptr;
    tracker.m_Current = {};
    tracker.m_Dismissed = false;
    Hide();
}

// The owner's text for the rectangle under the pointer; empty for none.
std::string AskOwner()
{
    ToolTipTracker const& tracker = GetTracker();
    ToolTipRect const* const rect = FindRect(tracker.m_Current.m_View, tracker.m_Current.m_Tag);
    ViewMapping toRoot;
    Selector const selector = RegisterSelector("view:stringForToolTip:point:userData:");
    if (rect == nullptr || rect->m_Owner == nullptr ||
        !GetViewToRoot(tracker.m_Current.m_View, tracker.m_Root, toRoot) ||
        Send<Bool>(rect->m_Owner, GetSelectors().m_RespondsToSelector, selector) != kYes)
        return {};
    Object* const view = tracker.m_Current.m_View;
    CRetainScope const keepView(view);
    // The answer is autoreleased: input may come from outside any pass of the run loop.
    Object* const pool = Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")),
                                       RegisterSelector("init"));
    Object* const answer = Send<Object*>(rect->m_Owner, selector, view, rect->m_Tag,
                                         toRoot.InvertToPixel(tracker.m_InRoot), rect->m_UserData);
    char const* const utf8 = Send<char const*>(answer, RegisterSelector("UTF8String"));
    std::string text = utf8 != nullptr ? utf8 : "";
    Send<void>(pool, GetSelectors().m_Release);
    return text;
}

void Show()
{
    ToolTipTracker& tracker = GetTracker();
    if (!IsCurrentValid())
    {
        Leave();
        return;
    }
    Object* const root = tracker.m_Root;
    std::string const text = AskOwner();
    // The owner may have changed anything meanwhile.
    if (text.empty() || tracker.m_Root != root || !IsCurrentValid())
        return;
    PixelPoint const origin = GetRootScreenOrigin(root);
    CViewState const* const rootState = GetViewState(root);
    tracker.m_Panel = std::make_unique<CToolTipPanel>(
        text, PixelPoint{origin.m_X + tracker.m_Pointer.m_X, origin.m_Y + tracker.m_Pointer.m_Y},
        rootState != nullptr ? rootState->m_Window : nullptr);
    tracker.m_ShownAt = tracker.m_Pointer;
    Arm(kToolTipShowTime);
}

void OnTimer(RunLoopTimer* timer, void*)
{
    ToolTipTracker& tracker = GetTracker();
    if (tracker.m_Timer != timer)
        return;
    ReleaseTimer(timer);
    tracker.m_Timer = nullptr;
    if (tracker.m_Panel == nullptr)
    {
        Show();
        return;
    }
    // Shown long enough: it stays away until the pointer leaves the rectangle.
    tracker.m_Dismissed = true;
    Hide();
}

// A press, a key or a wheel notch.
void Dismiss()
{
    ToolTipTracker& tracker = GetTracker();
    CancelTimer();
    tracker.m_Dismissed = tracker.m_Current.m_View != nullptr;
    Hide();
}

// The pointer moved over the rectangle, or over none.
void MoveOver(ToolTipKey const& under)
{
    ToolTipTracker& tracker = GetTracker();
    if (under == tracker.m_Current)
    {
        if (under.m_View == nullptr || tracker.m_Dismissed)
            return;
        if (tracker.m_Panel != nullptr &&
            std::abs(tracker.m_Pointer.m_X - tracker.m_ShownAt.m_X) <= kToolTipMoveTolerance &&
            std::abs(tracker.m_Pointer.m_Y - tracker.m_ShownAt.m_Y) <= kToolTipMoveTolerance)
            return;
        // Moving hides it; the rest begins again.
        Hide();
        Arm(kToolTipDelay);
        return;
    }
    // While one shows, the next rectangle's shows at once.
    bool const showing = tracker.m_Panel != nullptr;
    CancelTimer();
    Hide();
    tracker.m_Current = under;
    tracker.m_Dismissed = false;
    if (under.m_View == nullptr)
        return;
    if (showing)
        Show();
    else
        Arm(kToolTipDelay);
}

std::int64_t AddToolTipRect(Object* self, Selector, Rect rect, Object* owner, void* userData)
{
    CViewState& state = *GetViewState(self);
    std::int64_t const tag = ++state.m_LastToolTipTag;
    state.m_ToolTips.push_back({tag, rect, owner, userData});
    return tag;
}

void RemoveToolTip(Object* self, Selector, std::int64_t tag)
{
    std::vector<ToolTipRect>& rects = GetViewState(self)->m_ToolTips;
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [tag](ToolTipRect const& rect) { return rect.m_Tag == tag; }),
        rects.end());
    FollowToolTips();
}

void RemoveAllToolTips(Object* self, Selector)
{
    GetViewState(self)->m_ToolTips.clear();
    FollowToolTips();
}
}

bool GetShownToolTip(ShownToolTip& toolTip)
{
    CToolTipPanel const* const panel = GetTracker().m_Panel.get();
    if (panel == nullptr)
        return false;
    toolTip = panel->GetShown();
    return true;
}

void TrackToolTips(Object* rootView, InputRecord const& record, Point const& inRoot, bool ignored)
{
    ToolTipTracker& tracker = GetTracker();
    switch (record.m_Kind)
    {
    case InputKind::PointerPress:
    case InputKind::Wheel:
    case InputKind::KeyPress:
        Dismiss();
        return;
    case InputKind::PointerLeave:
        if (tracker.m_Root == rootView)
            Leave();
        return;
    case InputKind::PointerEnter:
    case InputKind::PointerMotion:
        break;
    default:
        return;
    }
    CViewState const* const state = GetViewState(rootView);
    Object* const window = state == nullptr ? nullptr : state->m_Window;
    if (ignored || IsPointerButtonHeld() || Send<Bool>(window, GetSelectors().m_IsKeyWindow) != kYes)
    {
        Leave();
        return;
    }
    if (tracker.m_Root != rootView)
        Leave();
    tracker.m_Root = rootView;
    tracker.m_InRoot = inRoot;
    tracker.m_Pointer = record.m_Position;
    MoveOver(FindUnder(rootView, {}, Rect{state->m_BoundsOrigin, state->m_Frame.m_Size}, inRoot));
}

void FollowToolTips()
{
    if (GetTracker().m_Current.m_View != nullptr && !IsCurrentValid())
        Leave();
}

void ForgetToolTipView(Object* view)
{
    ToolTipTracker const& tracker = GetTracker();
    if (tracker.m_Root == view || tracker.m_Current.m_View == view)
        Leave();
}

void AddViewToolTipMethods(Class* view)
{
    Platform::ObjC::AddTypedMethods(view, {{"addToolTipRect:owner:userData:", AddToolTipRect},
                                           {"removeToolTip:", RemoveToolTip},
                                           {"removeAllToolTips", RemoveAllToolTips}});
}

void BuildToolTipClasses(AppKitClasses& classes)
{
    classes.m_ToolTipView = BuildPanelViewClass(classes.m_View, "VelaToolTipView");
}
}
