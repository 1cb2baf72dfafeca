#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/System/CPreciseCPUWatch.h"

#include <vector>

namespace Vela::DataModel::Controls
{
class CCurveViewer;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a curve-over-time colour map: the recent history of a curve as a scrolling
// image. Each timer step samples the curve across its x range into new columns (rows when
// vertical) of a ring-buffer bitmap, as colours between the low and the high colour, at a pace
// of the history's length per duration whatever the timer's jitter; drawing puts the newest
// column at the right edge (the newest row at the bottom). The curve-over-time colour map
// widget owns it and the viewer it borrows.
// Thread: GUI. OnTimer and Draw share the history without a lock: the timer that calls OnTimer
// must run on the thread that draws.
class CGUICurveOverTimeColorMapDrawer : public CColorMapDrawerBase
{
public:
    // Measures time with the clock, which tests drive by hand; the viewer must outlive the
    // drawer. The history starts empty.
    explicit CGUICurveOverTimeColorMapDrawer(Controls::CCurveViewer& viewer,
                                             System::CPreciseCPUWatch const& clock = System::CPreciseCPUWatch());
    CGUICurveOverTimeColorMapDrawer(CGUICurveOverTimeColorMapDrawer const&) = delete;
    CGUICurveOverTimeColorMapDrawer& operator=(CGUICurveOverTimeColorMapDrawer const&) = delete;

    // Draws the ring, oldest to newest, stretched over the drawer; nothing while the history is
    // empty or for an orientation other than 0 and 1. The region is not used.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // The time the whole history spans, in milliseconds; a change empties the history and
    // redraws. 0 or below stops the map.
    void SetDuration(int milliseconds);
    int GetDuration() const { return m_Duration; }
    // 0: time runs along the width, 1: along the height; a change empties the history and
    // redraws.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }
    // Pausing keeps the image still; resuming empties the history and starts it again.
    void SetPaused(bool paused);
    bool IsPaused() const { return !m_Running; }
    // The periodic step: adds the columns that the time since the last step stands for and
    // redraws. Nothing while paused or with fewer than two samples along either side. After a
    // stall of a whole duration or more the history starts again empty.
    void OnTimer();
    // The ring of history samples, (Vw, Vh) in size.
    Graphics::IBitmap const& GetHistoryBitmap() const { return m_History; }

private:
    // The newest sample of one position across the curve's x range and the one before it;
    // the drawer's parity says which is which.
    struct CSampleRecord
    {
        double m_Samples[2] = {0.0, 0.0};
    };

    bool IsVertical() const { return m_Orientation == 1; }
    void ResetHistory();
    // Follows the drawer's size, the sample rate and the x axis's steps: a new history size
    // resizes the bitmap and the sample store and empties the history.
    void CheckHistorySize();
    void AddSamples();
    // Colours the ring column (row when vertical) from each record's samples: the newest ones
    // at the last step, the older ones moved step / steps of the way towards them before.
    void WriteColumn(int column, int step, int steps);

    Controls::CCurveViewer& m_Viewer;
    int m_Orientation = 0;
    int m_Duration = 5000;
    bool m_Running = true;
    System::CPreciseCPUWatch m_Clock;
    double m_ConsumedTime = 0.0;
    int m_LastIndex = -1;
    Graphics::CDIBBitmap m_History{Core::C2DSize(), 32};
    Core::C2DSize m_HistorySize;
    std::vector<CSampleRecord> m_Samples;
    int m_Parity = 0;
};
}
