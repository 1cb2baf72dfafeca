#pragma once

#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The surface colour map widget of skins: a surface seen from above, its height as colours. It
// owns the surface viewer and the drawer, which the skin builder configures; it ignores the
// mouse.
// Thread: GUI.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    // The surface must outlive the widget or be replaced through the viewer first.
    explicit CGUISurfaceColorMap(Controls::CConstSurfaceObject& surface);
    ~CGUISurfaceColorMap() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_Viewer; }
    CGUISurfaceColorMapDrawer& GetColorMapDrawer() { return m_Drawer; }

private:
    Controls::CSurfaceViewer m_Viewer;
    CGUISurfaceColorMapDrawer m_Drawer{m_Viewer};
};
}
