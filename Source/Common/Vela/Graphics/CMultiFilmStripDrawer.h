#pragma once

#include "Vela/Core/C2DVector.h"
#include "Vela/Graphics/CImageCatalogDrawer.h"

namespace Vela::Graphics
{
// Shows one frame of one film strip: a picture of equal frames laid one below the other
// (vertical) or side by side. Knobs and buttons keep one strip per state in the catalog and
// choose the strip and the frame from their state and value.
// Thread: GUI.
class CMultiFilmStripDrawer : public CImageCatalogDrawer
{
public:
    // Frames per strip; a count below 1 is stored as 1.
    void SetFrameCount(int count);
    int GetFrameCount() const { return m_FrameCount; }
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_Vertical; }
    // Redraws only when the strip shows another native image than the current one.
    void SetCurrentImage(int index);
    // Redraws on a change.
    void SetCurrentFrame(int frame);
    int GetCurrentFrame() const { return m_CurrentFrame; }
    // Where the current frame starts in the current strip: f × H / n down, or f × W / n across.
    Core::C2DVector GetFrameOrigin() const;
    // The largest width and height over the strips, taken separately, with the side along
    // the strip divided by the frame count.
    void FitSizeToImages();

    // The strip moved so that the current frame lies at the origin, unscaled and not cut at
    // the frame's edges.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    // The point tested at its place in the strip, against the strip's mask or rectangle; a
    // point outside the current frame misses.
    bool HitTest(Core::C2DPoint point) override;

private:
    int m_FrameCount = 1;
    bool m_Vertical = true;
    int m_CurrentFrame = 0;
};
}
