#pragma once

#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Testing
{
// A grey light widget that fills its size: the ground under the widgets that tests and
// benchmarks put on it.
class CGreyPanel : public GUI::CLightWidget
{
public:
    class CDrawer : public Graphics::C2DGraphicsBase
    {
    public:
        void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*) override
        {
            surface.SetFillColor(Graphics::CRGBColor(0x30, 0x30, 0x30));
            surface.FillRectangle({Core::C2DPoint(), GetSize()});
        }
        bool HitTest(Core::C2DPoint) override { return true; }
        bool IsTransparent() override { return false; }
    };

    explicit CGreyPanel(Core::C2DSize size)
    {
        m_Drawer.SetSize(size);
        ConnectDrawer();
    }
    ~CGreyPanel() override { DisconnectDrawer(); }
    Graphics::I2DGraphics* GetDrawer() override { return &m_Drawer; }

private:
    CDrawer m_Drawer;
};

// A host of light widgets whose view goes straight into a native view.
class CLightWidgetHost : public GUI::CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};
}
