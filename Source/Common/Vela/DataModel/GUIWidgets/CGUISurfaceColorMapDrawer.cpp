/*
 * Turns the surface into a bitmap of range colours and stretches it over the drawer. A view change
 * just invalidates; the next Draw works out the sample counts, makes the bitmap larger if needed,
 * fills its top-left corner and draws that part alone. The bitmap is kept between passes, so older
 * samples may remain outside that corner.
 */
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <utility>

namespace Vela::DataModel::GUIWidgets
{
CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::CSurfaceViewer& viewer)
    : CColorMapDrawerBase(viewer, viewer.GetXAxisConfig(), viewer.GetYAxisConfig())
    , m_Viewer(viewer)
{
    m_RedrawSubscription.Subscribe(&m_Viewer.GetViewChangedEventProvider(), &m_RedrawCommand);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    Core::C2DSize const size = GetSize();
    int columns = GetAxisSampleCount(m_Viewer.GetXAxisConfig(), size.GetWidth(), GetSampleRate());
    int rows = GetAxisSampleCount(m_Viewer.GetYAxisConfig(), size.GetHeight(), GetSampleRate());
    if (m_Orientation == 1)
        std::swap(columns, rows);
    Core::C2DSize const needed(std::max(columns, size.GetWidth()), std::max(rows, size.GetHeight()));
    Core::C2DSize const bitmapSize = m_Bitmap.GetSize();
    // A bitmap big enough both ways is kept. If either side is short both are set anew, so the
    // other may shrink: 400 × 100 becomes 200 × 300 when that is needed.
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

void CGUISurfaceColorMapDrawer::SetOrientation(int orientation)
{
    SetAndInvalidate(m_Orientation, orientation);
}

void CGUISurfaceColorMapDrawer::Redraw()
{
    Invalidate();
}

void CGUISurfaceColorMapDrawer::Sample(int columns, int rows)
{
    // At least 1, since Draw samples only with two or more each way; a single column would give 0
    // / 0 below.
    double const lastColumn = columns - 1;
    double const lastRow = rows - 1;
    for (int row = 0; row < rows; ++row)
    {
        // The bottom row is at position 0.
        double const v = (rows - 1 - row) / lastRow;
        std::uint32_t* pixel = GetPixelAddress(m_Bitmap, 0, row);
        for (int column = 0; column < columns; ++column, ++pixel)
        {
            // Both ends are sampled: 5 columns give 0, 0.25, 0.5, 0.75 and 1.
            double const u = column / lastColumn;
            double const z =
                m_Orientation == 1 ? m_Viewer.GetSurfacePosition(v, u, true) : m_Viewer.GetSurfacePosition(u, v, true);
            WriteRangeColor(pixel, GetColorRange(), z);
        }
    }
}
}
