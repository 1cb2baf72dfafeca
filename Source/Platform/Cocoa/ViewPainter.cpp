/*
 * Lets drawing code work in top-down coordinates whatever the view's own direction. CViewPainter
 * changes the current context when it is made and puts it back when it is destroyed, so its
 * lifetime must lie within one drawRect:. The free functions make the same conversion for
 * rectangles and event points.
 */
#include "Platform/Cocoa/ViewPainter.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"

namespace Platform::Cocoa
{
namespace
{
bool IsFlipped(Object* view)
{
    return Send<Bool>(view, GetSelectors().m_IsFlipped) == kYes;
}

double GetHeight(Object* view)
{
    CViewState const* const state = GetViewState(view);
    return state == nullptr ? 0.0 : state->m_Frame.m_Size.m_Height;
}
}

// In an unflipped view of height 100, a rectangle 10 from the top and 20 high starts at y 100 - 10
// - 20 = 70; the bounds origin is added afterwards.
Rect ToViewRect(Object* view, TopDownRect const& rect)
{
    CViewState const* const state = GetViewState(view);
    Point const origin = state == nullptr ? Point() : state->m_BoundsOrigin;
    double const y = IsFlipped(view) ? rect.m_Y : GetHeight(view) - rect.m_Y - rect.m_Height;
    return {{origin.m_X + rect.m_X, origin.m_Y + y}, {rect.m_Width, rect.m_Height}};
}

Point ToTopDownPoint(Object* view, Point const& point)
{
    CViewState const* const state = GetViewState(view);
    Point const origin = state == nullptr ? Point() : state->m_BoundsOrigin;
    double const y = point.m_Y - origin.m_Y;
    // Points name pixels: row y of an unflipped view of height h is row h - 1 - y from the top.
    return {point.m_X - origin.m_X, IsFlipped(view) ? y : GetHeight(view) - 1.0 - y};
}

Point GetTopDownEventPoint(Object* view, Object* event)
{
    Point const inWindow = Send<Point>(event, RegisterSelector("locationInWindow"));
    Point const inView =
        Send<Point>(view, RegisterSelector("convertPoint:fromView:"), inWindow, static_cast<Object*>(nullptr));
    return ToTopDownPoint(view, inView);
}

CViewPainter::CViewPainter(Object* view)
{
    Object* const context = GetCurrentGraphicsContext();
    m_Context =
        static_cast<Platform::Graphics::CNativeContext*>(Send<void*>(context, RegisterSelector("graphicsPort")));
    // With no context nothing is saved, and the destructor makes the same test so that it restores
    // nothing.
    if (m_Context == nullptr)
        return;
    Platform::Graphics::SaveContextState(m_Context);
    // The text matrix is no part of the saved state.
    Platform::Graphics::CTransform const matrix = Platform::Graphics::GetTextMatrix(m_Context);
    m_TextMatrix = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    // The -1 turns the glyphs over once more, as they would stand on their heads with y downwards.
    Platform::Graphics::SetTextMatrix(m_Context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    if (!IsFlipped(view))
    {
        // Moves the origin to the top edge and reverses y, so a top-down y lands at height - y.
        Platform::Graphics::TranslateContext(m_Context, 0.0, GetHeight(view));
        Platform::Graphics::ScaleContext(m_Context, 1.0, -1.0);
    }
    CViewState const* const state = GetViewState(view);
    // The sign differs because y already runs backwards in an unflipped view, where moving by -b
    // raises the result by b.
    if (state != nullptr)
        Platform::Graphics::TranslateContext(m_Context, state->m_BoundsOrigin.m_X,
                                             IsFlipped(view) ? state->m_BoundsOrigin.m_Y : -state->m_BoundsOrigin.m_Y);
}

CViewPainter::~CViewPainter()
{
    if (m_Context == nullptr)
        return;
    Platform::Graphics::SetTextMatrix(m_Context, {m_TextMatrix[0], m_TextMatrix[1], m_TextMatrix[2], m_TextMatrix[3],
                                                  m_TextMatrix[4], m_TextMatrix[5]});
    Platform::Graphics::RestoreContextState(m_Context);
}

void CViewPainter::Fill(TopDownRect const& rect, int grey) const
{
    double const level = grey / 255.0;
    Platform::Graphics::SetFillColor(m_Context, level, level, level);
    Platform::Graphics::FillRect(m_Context, {rect.m_X, rect.m_Y, rect.m_Width, rect.m_Height});
}

void CViewPainter::Frame(TopDownRect const& rect, int grey) const
{
    // The far lines start one point inside the edge: at y 10 with height 20 the bottom line covers
    // 29 to 30.
    Fill({rect.m_X, rect.m_Y, rect.m_Width, 1.0}, grey);
    Fill({rect.m_X, rect.m_Y + rect.m_Height - 1.0, rect.m_Width, 1.0}, grey);
    Fill({rect.m_X, rect.m_Y, 1.0, rect.m_Height}, grey);
    Fill({rect.m_X + rect.m_Width - 1.0, rect.m_Y, 1.0, rect.m_Height}, grey);
}
}
