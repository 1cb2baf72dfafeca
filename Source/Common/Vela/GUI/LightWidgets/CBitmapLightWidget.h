#pragma once

#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/CImageGraphics.h"

namespace Vela::GUI::LightWidgets
{
// A light widget that shows one picture: the skin's IMAGE elements and dialogs' static
// pictures. The caller sets the image on the image drawer; the widget's size, transparency
// and hit test are the drawer's.
// Thread: GUI.
class CBitmapLightWidget : public CLightWidget
{
public:
    // Shows nothing until an image is set.
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    Vela::Graphics::I2DGraphics* GetDrawer() override { return &m_ImageDrawer; }
    Vela::Graphics::CImageGraphics& GetImageDrawer() { return m_ImageDrawer; }

private:
    Vela::Graphics::CImageGraphics m_ImageDrawer;
};
}
