#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vela::DataModel::GUIWidgets
{
CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::CSurfaceViewer& viewer)
    : m_Viewer(viewer)
{
    GetSizeChangedEvent().AddCommand(&m_ExtraPixelsCommand);
    m_Viewer.GetZoomChangedEventProvider().AddCommand(&m_ExtraPixelsCommand);
    m_Viewer.GetViewChangedEventProvider().AddCommand(&m_RedrawCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    m_Viewer.GetViewChangedEventProvider().RemoveCommand(&m_RedrawCommand);
    m_Viewer.GetZoomChangedEventProvider().RemoveCommand(&m_ExtraPixelsCommand);
    GetSizeChangedEvent().RemoveCommand(&m_ExtraPixelsCommand);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    Core::C2DSize const size = GetSize();
    int columns = GetAxisSampleCount(m_Viewer.GetXAxisConfig(), size.GetWidth(), m_SampleRate);
    int rows = GetAxisSampleCount(m_Viewer.GetYAxisConfig(), size.GetHeight(), m_SampleRate);
    if (m_Orientation == 1)
        std::swap(columns, rows);
    Core::C2DSize const needed(std::max(columns, size.GetWidth()), std::max(rows, size.GetHeight()));
    Core::C2DSize const bitmapSize = m_Bitmap.GetSize();
    if (bitmapSize.GetWidth() < needed.GetWidth() || bitmapSize.GetHeight() < needed.GetHeight())
        m_Bitmap.Resize(needed);
    // Refused beyond the bitmap caps or without memory: the bitmap is then empty.
    if (m_Bitmap.GetSize().GetWidth() < columns || m_Bitmap.GetSize().GetHeight() < rows)
        return;
    if (columns > 1 && rows > 1)
        Sample(columns, rows);
    if (columns < 1 || rows < 1)
        return;
    surface.DrawBitmap(m_Bitmap, Core::C2DRectangle(0, 0, columns, rows), Core::C2DRectangle(Core::C2DPoint(), size));
}

bool CGUISurfaceColorMapDrawer::HitTest(Core::C2DPoint)
{
    return true;
}

bool CGUISurfaceColorMapDrawer::IsTransparent()
{
    return false;
}

void CGUISurfaceColorMapDrawer::SetLowColor(unsigned char red, unsigned char green, unsigned char blue)
{
    Graphics::CRGBColor const color(red, green, blue);
    if (color == m_LowColor)
        return;
    m_LowColor = color;
    m_ColorRange.SetStartColor(red, green, blue);
}

void CGUISurfaceColorMapDrawer::SetHighColor(unsigned char red, unsigned char green, unsigned char blue)
{
    Graphics::CRGBColor const color(red, green, blue);
    if (color == m_HighColor)
        return;
    m_HighColor = color;
    m_ColorRange.SetEndColor(red, green, blue);
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float sampleRate)
{
    if (!std::isnan(sampleRate))
        m_SampleRate = sampleRate;
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
    m_AntiAlias = antiAlias;
}

void CGUISurfaceColorMapDrawer::SetOrientation(int orientation)
{
    SetAndInvalidate(m_Orientation, orientation);
}

double CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    return (m_Viewer.GetXAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_Viewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

void CGUISurfaceColorMapDrawer::NotifyExtraPixelsChanged()
{
    m_ExtraPixelsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::Redraw()
{
    Invalidate();
}

void CGUISurfaceColorMapDrawer::Sample(int columns, int rows)
{
    double const lastColumn = columns - 1;
    double const lastRow = rows - 1;
    for (int row = 0; row < rows; ++row)
    {
        // The bottom row is at position 0.
        double const v = (rows - 1 - row) / lastRow;
        std::uint32_t* pixel = GetPixelAddress(m_Bitmap, 0, row);
        for (int column = 0; column < columns; ++column, ++pixel)
        {
            double const u = column / lastColumn;
            double const z =
                m_Orientation == 1 ? m_Viewer.GetSurfacePosition(v, u, true) : m_Viewer.GetSurfacePosition(u, v, true);
            WriteRangeColor(pixel, m_ColorRange, z);
        }
    }
}
}
