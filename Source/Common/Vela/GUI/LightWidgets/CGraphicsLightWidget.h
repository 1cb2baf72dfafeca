#pragma once

#include "Vela/Core/TOwnership.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::GUI::LightWidgets
{
// A light widget that shows any drawable handed to it. It deletes the drawable at its own
// destruction only when told it owns it; otherwise the caller keeps the drawable alive for
// the widget's whole life.
// Thread: GUI.
class CGraphicsLightWidget : public CLightWidget
{
public:
    // The drawable must not be null (debug builds stop on it): the widget takes its size,
    // drawing and hit tests from it from the start.
    CGraphicsLightWidget(Vela::Graphics::I2DGraphics* drawable, bool owned);
    ~CGraphicsLightWidget() override;

    Vela::Graphics::I2DGraphics* GetDrawer() override { return m_Drawable.GetPointer(); }

private:
    Vela::Core::TOwnership<Vela::Graphics::I2DGraphics> m_Drawable;
};
}
