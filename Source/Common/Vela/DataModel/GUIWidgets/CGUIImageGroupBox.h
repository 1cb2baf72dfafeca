#pragma once

#include "Vela/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's panel behind a group of widgets, drawn as a nine-piece box at the size its
// layout gives it. It never takes the mouse: clicks reach what lies under it.
// Thread: GUI.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    CImageGroupBoxGraphics& GetGraphics() { return m_Graphics; }

private:
    CImageGroupBoxGraphics m_Graphics;
};
}
