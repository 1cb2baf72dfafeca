#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"

namespace Vela::AppEngine
{
class ICustomWidget;
class ICustomWidgetGraphics;

// The drawer of a custom widget's light widget: it draws, hit-tests and sizes through the
// widget's graphics. Without graphics it draws nothing, is never hit and counts as
// transparent. It does not follow the custom graphics: the widget asks for its redraws
// through its notifier.
// Thread: GUI.
class CCustomWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Borrows the widget, which may be null.
    explicit CCustomWidgetGraphics(ICustomWidget* widget);

    // The graphics draw into the surface's drawing context; the region is not passed on (the
    // surface is clipped to it already).
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    ~CCustomWidgetGraphics() override;
    bool IsTransparent() override;
    // Negative sides count as 0. The graphics are told both sides at every call, so that they
    // follow every layout pass; the size is stored and announced only when it changed.
    void SetSize(Core::C2DSize size) override;

private:
    // The widget's graphics; null without a widget or graphics.
    ICustomWidgetGraphics* GetCustomGraphics() const;

    ICustomWidget* m_Widget;
};
}
