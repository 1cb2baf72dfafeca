/*
 * Turns elapsed time into columns of a ring bitmap and draws that ring as a scrolling image.
 * OnTimer fits the buffers to the drawer's size; AddSamples then works out how many columns are
 * due, samples the curve once and has WriteColumn colour them. m_LastIndex marks the newest
 * column, or -1 for an empty history, and Draw cuts the ring there to show it in time order. A
 * change of duration, orientation or history size, resuming and a long stall go through
 * ResetHistory, which restarts clock and ring together.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
CGUICurveOverTimeColorMapDrawer::CGUICurveOverTimeColorMapDrawer(Controls::CCurveViewer& viewer,
                                                                 System::CPreciseCPUWatch const& clock)
    : CColorMapDrawerBase(viewer, viewer.GetXAxisConfig(), viewer.GetYAxisConfig())
    , m_Viewer(viewer)
    , m_Clock(clock)
{
    ResetHistory();
}

void CGUICurveOverTimeColorMapDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    // IsVertical is false for any value but 1, so another orientation would otherwise be drawn as
    // a horizontal one.
    if (m_Orientation != 0 && m_Orientation != 1)
        return;
    CheckHistorySize();
    if (m_LastIndex == -1 || m_History.GetSize() != m_HistorySize)
        return;
    int const width = GetSize().GetWidth();
    int const height = GetSize().GetHeight();
    int const historyWidth = m_HistorySize.GetWidth();
    int const historyHeight = m_HistorySize.GetHeight();
    // The columns (rows) up to the newest one go to the right (bottom) edge, the older rest of
    // the ring before them.
    int const written = m_LastIndex + 1;
    if (IsVertical())
    {
        // Both pieces are placed from this one rounded span, so they meet without a gap or an
        // overlap.
        int const span = static_cast<int>(double(written) * height / historyHeight + 0.5);
        surface.DrawBitmap(m_History, Core::C2DRectangle(0, 0, historyWidth, written),
                           Core::C2DRectangle(0, height - span, width, span));
        if (written < historyHeight)
            surface.DrawBitmap(m_History, Core::C2DRectangle(0, written, historyWidth, historyHeight - written),
                               Core::C2DRectangle(0, 0, width, height - span));
        return;
    }
    // With 100 columns, a width of 200 and m_LastIndex 24, written is 25 and span 50: columns 0 to
    // 24 fill x 150 to 199, columns 25 to 99 fill x 0 to 149.
    int const span = static_cast<int>(double(written) * width / historyWidth + 0.5);
    surface.DrawBitmap(m_History, Core::C2DRectangle(0, 0, written, historyHeight),
                       Core::C2DRectangle(width - span, 0, span, height));
    if (written < historyWidth)
        surface.DrawBitmap(m_History, Core::C2DRectangle(written, 0, historyWidth - written, historyHeight),
                           Core::C2DRectangle(0, 0, width - span, height));
}

void CGUICurveOverTimeColorMapDrawer::SetDuration(int milliseconds)
{
    if (milliseconds == m_Duration)
        return;
    m_Duration = milliseconds;
    ResetHistory();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::SetOrientation(int orientation)
{
    if (orientation == m_Orientation)
        return;
    m_Orientation = orientation;
    // The history size can stay the same on a square drawer, so CheckHistorySize alone might not
    // drop pixels laid out along the other axis.
    ResetHistory();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::SetPaused(bool paused)
{
    if (paused == IsPaused())
        return;
    // The clock runs on during a pause, so resuming without a reset would count the pause as time
    // still to be filled.
    m_Running = !paused;
    if (m_Running)
        ResetHistory();
}

void CGUICurveOverTimeColorMapDrawer::OnTimer()
{
    if (!m_Running)
        return;
    CheckHistorySize();
    // AddSamples divides by the duration, the history length and the sample count less one; these
    // conditions keep all three above zero.
    bool const advancing = (m_Orientation == 0 || m_Orientation == 1) && m_HistorySize.GetWidth() > 1 &&
                           m_HistorySize.GetHeight() > 1 && m_Duration > 0 && m_History.GetSize() == m_HistorySize;
    if (!advancing)
        return;
    AddSamples();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::ResetHistory()
{
    m_Clock.Reset();
    m_History.Clear();
    std::fill(m_Samples.begin(), m_Samples.end(), CSampleRecord());
    m_Parity = 0;
    m_ConsumedTime = 0.0;
    m_LastIndex = -1;
    m_Clock.Start();
}

void CGUICurveOverTimeColorMapDrawer::CheckHistorySize()
{
    Core::C2DSize const size = GetSize();
    int width = GetSampleCount(size.GetWidth(), GetSampleRate());
    int height = GetSampleCount(size.GetHeight(), GetSampleRate());
    // The dimension across the curve's x range: one sample per step on a stepped axis.
    int& across = IsVertical() ? width : height;
    across = GetAxisSampleCount(m_Viewer.GetXAxisConfig(), IsVertical() ? size.GetWidth() : size.GetHeight(),
                                GetSampleRate());
    Core::C2DSize const historySize(width, height);
    // If just one side has no samples, the bitmap is empty while m_HistorySize keeps the other
    // count; the mismatch stops Draw and OnTimer.
    Core::C2DSize const bitmapSize = width > 0 && height > 0 ? historySize : Core::C2DSize();
    if (m_History.GetSize() != bitmapSize)
        m_History.Resize(bitmapSize);
    if (m_Samples.size() != static_cast<std::size_t>(across))
        m_Samples.resize(static_cast<std::size_t>(across));
    if (historySize == m_HistorySize)
        return;
    m_HistorySize = historySize;
    ResetHistory();
}

void CGUICurveOverTimeColorMapDrawer::AddSamples()
{
    int const length = IsVertical() ? m_HistorySize.GetHeight() : m_HistorySize.GetWidth();
    if (m_LastIndex == -1)
        m_LastIndex = 0;
    double const pending = m_Clock.GetElapsedMilliseconds() - m_ConsumedTime;
    // After a stall (a hidden editor, a host that stopped idling, a suspended machine) every
    // column would be rewritten: start again rather than fill them all now.
    if (pending >= m_Duration)
    {
        ResetHistory();
        return;
    }
    // With 5000 ms over 100 columns, a column lasts 50 ms: 80 ms pending rounds to 2 columns and
    // consumes 100 ms, so the next step starts at -20 ms.
    int const count = std::max(0, static_cast<int>(pending / m_Duration * length + 0.5));
    int const target = m_LastIndex + count;
    // The rounding carries over: on average the history advances its length per duration.
    m_ConsumedTime += count * double(m_Duration) / length;
    int const column = target % length;
    if (column == m_LastIndex)
        return;
    // Flipped only once a column is due, so the new samples overwrite the older slot and the last
    // step's stay for blending.
    m_Parity = 1 - m_Parity;
    double const lastPosition = double(m_Samples.size()) - 1.0;
    for (std::size_t i = 0; i < m_Samples.size(); ++i)
        m_Samples[i].m_Samples[m_Parity] = m_Viewer.GetCurvePosition(double(i) / lastPosition, true);
    WriteColumn(column, 1, 1);
    // The columns skipped since the last step, on the way from the older samples to the new.
    int const steps = target - m_LastIndex;
    // With length 100, m_LastIndex 98 and target 101, column 1 already holds the new samples;
    // columns 99 and 0 get one and two thirds of the way.
    for (int step = 1; step < steps; ++step)
        WriteColumn((m_LastIndex + step) % length, step, steps);
    m_LastIndex = column;
}

void CGUICurveOverTimeColorMapDrawer::WriteColumn(int column, int step, int steps)
{
    int const count = static_cast<int>(m_Samples.size());
    for (int i = 0; i < count; ++i)
    {
        CSampleRecord const& record = m_Samples[static_cast<std::size_t>(i)];
        double const newest = record.m_Samples[m_Parity];
        double const older = record.m_Samples[1 - m_Parity];
        double const position = step == steps ? newest : older + (newest - older) * step / steps;
        // Position 0 at the bottom row, or at the left column when time runs downwards.
        std::uint32_t* const pixel =
            IsVertical() ? GetPixelAddress(m_History, i, column) : GetPixelAddress(m_History, column, count - 1 - i);
        WriteRangeColor(pixel, GetColorRange(), position);
    }
}
}
