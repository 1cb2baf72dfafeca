#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"

namespace Vela::Graphics
{
// A drawer that paints in one colour, which its owner may change: a skin's colour attribute
// arrives as three bytes.
// Thread: GUI.
class C2DColorGraphicsBase : public C2DGraphicsBase
{
public:
    // Redraws only when the colour changes.
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);

protected:
    explicit C2DColorGraphicsBase(CRGBColor const& color);

    CRGBColor const& GetColor() const { return m_Color; }

private:
    CRGBColor m_Color;
};
}
