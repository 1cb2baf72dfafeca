#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <array>

namespace Platform::Graphics
{
class CNativeContext;
}

// What the stand-in's own views (scroll views, tab views) draw with inside their drawRect:.
// Internal to this module.
namespace Platform::Cocoa
{
// A rectangle from the view's top left, y downwards, whatever the view's isFlipped says.
struct TopDownRect
{
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Width = 0.0;
    double m_Height = 0.0;

    bool Contains(double x, double y) const { return x >= m_X && x < m_X + m_Width && y >= m_Y && y < m_Y + m_Height; }
};

// Paints into the current graphics context of the view's drawRect: in top-down rectangles;
// paints nothing outside a drawRect:. It keeps the context's state and text matrix as it
// found them.
// Thread: GUI.
class CViewPainter
{
public:
    explicit CViewPainter(Object* view);
    ~CViewPainter();
    CViewPainter(CViewPainter const&) = delete;
    CViewPainter& operator=(CViewPainter const&) = delete;

    // Null outside a drawRect:. The text matrix is set for upright text in top-down space.
    Platform::Graphics::CNativeContext* GetContext() const { return m_Context; }
    // The grey level from 0 to 255.
    void Fill(TopDownRect const& rect, int grey) const;
    // A one-point frame along the rectangle's inside edges.
    void Frame(TopDownRect const& rect, int grey) const;

private:
    Platform::Graphics::CNativeContext* m_Context = nullptr;
    // a, b, c, d, tx, ty.
    std::array<double, 6> m_TextMatrix{};
};

// The view's top-down rectangle in its own coordinates, and a point of the view (a pixel) in
// top-down terms.
// Thread: GUI.
Rect ToViewRect(Object* view, TopDownRect const& rect);
// Thread: GUI.
Point ToTopDownPoint(Object* view, Point const& point);
// The point of the NSEvent in the view's top-down terms.
// Thread: GUI.
Point GetTopDownEventPoint(Object* view, Object* event);
}
