#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/TIArgEventProvider.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/I2DDrawer.h"
#include "Vela/Graphics/I2DSize.h"

namespace Vela::Graphics
{
// What a widget shows: a sized drawer that announces the areas it must have redrawn. The
// size is a virtual base so that a class that is also a sized widget or layout cell has one.
// Thread: GUI.
class I2DGraphics : public I2DDrawer, public virtual I2DSize
{
public:
    // The argument is the rectangle to redraw, in drawer coordinates.
    virtual Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() = 0;
    virtual bool IsTransparent() = 0;
};

// Keeps a command subscribed to a drawer's redraw event.
using CRedrawSubscription = Core::TArgSubscription<Core::C2DRectangle const&>;
}
