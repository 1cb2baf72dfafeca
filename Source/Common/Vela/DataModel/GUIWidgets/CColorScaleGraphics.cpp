/*
 * Paints a parameter axis as a colour bar by filling a single line of pixels and stretching it
 * over the drawer. Draw gets the sample count from the configuration, has Render fill that many
 * pixels from the colour range, then copies them to the surface. Changes of colour, orientation or
 * configuration just invalidate, and the pixels are worked out again in the next Draw. The bitmap
 * is kept between passes, so its length and content can stem from an earlier one.
 */
#include "Vela/DataModel/GUIWidgets/CColorScaleGraphics.h"

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Math/FunctionsLibrary.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
CColorScaleGraphics::CColorScaleGraphics(Controls::CParamViewerConfig& config)
    : m_Config(config)
{
    m_RedrawSubscription.Subscribe(&m_Config.GetConfigChangedEventProvider(), &m_RedrawCommand);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    Core::C2DRectangle const whole(Core::C2DPoint(), GetSize());
    surface.ClipToRect(whole);
    int const length = IsVertical() ? whole.GetHeight() : whole.GetWidth();
    int const count = GetAxisSampleCount(m_Config, length, 1.0f);
    if (count > 1)
        Render(count);
    // With fewer than two colours the last pass's scale is stretched again. A bitmap that never
    // held one, or that could not be made as long as the scale, is shorter than the source:
    // nothing is drawn.
    Core::C2DSize const bitmapSize = m_Bitmap.GetSize();
    if (count < 1 || (IsVertical() ? bitmapSize.GetHeight() : bitmapSize.GetWidth()) < count)
        return;
    // The bitmap is not shrunk when the count falls, so the source is its first count pixels, not
    // its whole length.
    Core::C2DSize const source = IsVertical() ? Core::C2DSize(1, count) : Core::C2DSize(count, 1);
    surface.DrawBitmap(m_Bitmap, Core::C2DRectangle(Core::C2DPoint(), source), whole);
}

bool CColorScaleGraphics::HitTest(Core::C2DPoint)
{
    return true;
}

bool CColorScaleGraphics::IsTransparent()
{
    return false;
}

void CColorScaleGraphics::SetStartColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_ColorRange.SetStartColor(red, green, blue);
    Invalidate();
}

void CColorScaleGraphics::SetEndColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_ColorRange.SetEndColor(red, green, blue);
    Invalidate();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
    SetAndInvalidate(m_Orientation, orientation);
}

void CColorScaleGraphics::Redraw()
{
    Invalidate();
}

void CColorScaleGraphics::Render(int count)
{
    Core::C2DSize const size = GetSize();
    Core::C2DSize const bitmapSize = m_Bitmap.GetSize();
    if (IsVertical() && bitmapSize.GetHeight() < std::max(count, size.GetHeight()))
        m_Bitmap.Resize(Core::C2DSize(1, std::max(count, size.GetHeight())));
    else if (!IsVertical() && bitmapSize.GetWidth() < std::max(count, size.GetWidth()))
        m_Bitmap.Resize(Core::C2DSize(std::max(count, size.GetWidth()), 1));
    if ((IsVertical() ? m_Bitmap.GetSize().GetHeight() : m_Bitmap.GetSize().GetWidth()) < count)
        return;
    Objects::IConstParamInfo const& info = m_Config.GetParamInfo();
    double const min = info.GetMin();
    double const max = info.GetMax();
    // Draw calls this with at least two samples, so the divisor is not zero.
    double const last = count - 1;
    for (int i = 0; i < count; ++i)
    {
        // Row 0 is the top, so vertical positions run backwards: of 5 rows, row 1 gets 1 - 1/4 =
        // 0.75 and row 4 gets 0.
        double const position = IsVertical() ? 1.0 - i / last : i / last;
        // The colour follows the value at this position, placed between the parameter's minimum
        // and maximum, rather than the position itself.
        double const t = Math::FunctionsLibrary::Normalize(m_Config.PositionToValue(position), min, max);
        WriteRangeColor(IsVertical() ? GetPixelAddress(m_Bitmap, 0, i) : GetPixelAddress(m_Bitmap, i, 0), m_ColorRange,
                        t);
    }
}
}
