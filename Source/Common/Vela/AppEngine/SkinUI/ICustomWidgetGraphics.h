#pragma once

namespace Platform::Graphics
{
class CNativeContext;
}

namespace Vela::AppEngine
{
// How a custom widget shows itself. Draw receives the drawing context of the platform's
// graphics layer (Platform/Graphics: Context.h, Drawing.h...) that the surface being painted
// draws through, in the light widget's own coordinates at drawing time: origin at its top
// left, y downwards, one unit per pixel, already clipped to what is redrawn. The widget draws
// through that layer's calls only, never through Cairo underneath it, and keeps no pointer to
// the context after Draw.
// Thread: GUI.
class ICustomWidgetGraphics
{
public:
    // The natural size; -1 where the widget has none, so that the layout decides that side.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // The size the layout gives it, 0 or more, told at every assignment.
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual void Draw(Platform::Graphics::CNativeContext* context) = 0;
    // Whether what lies behind the widget shows through it.
    virtual bool IsTransparent() = 0;
    // Whether the point, in the widget's coordinates, belongs to it.
    virtual bool HitTest(int x, int y) = 0;
    virtual ~ICustomWidgetGraphics() = default;
};
}
