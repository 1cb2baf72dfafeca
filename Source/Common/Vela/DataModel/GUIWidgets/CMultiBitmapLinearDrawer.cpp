/*
 * Paints a slider's course by cutting two full-size pictures at a split point computed from the
 * value. Draw divides the extent into margin before, lit part, unlit part and margin after, and
 * hands each to DrawSegment, with Lit and Unlit choosing the catalog. Hit testing computes its own
 * split with the same rounding, but from the background picture's extent. The setters store their
 * value and invalidate through one shared helper.
 */
#include "Vela/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include <algorithm>
#include <cmath>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// The lit length of a course: the product in single precision, rounded half up in double.
int LitLength(int course, float value)
{
    // A course of 10 at 0.25 gives 2.5, which becomes 3 lit pixels.
    return static_cast<int>(static_cast<double>(static_cast<float>(course) * value) + 0.5);
}
}

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer()
    : m_BackgroundImages(0)
    , m_SelectedImages(0)
{
}

void CMultiBitmapLinearDrawer::SetValue(float value)
{
    // A NaN stored here would reach the conversion to int in LitLength, whose result is undefined.
    if (!std::isnan(value))
        SetAndInvalidate(m_Value, value);
}

void CMultiBitmapLinearDrawer::SetCurrentImage(int index)
{
    SetAndInvalidate(m_CurrentImage, index);
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
    SetAndInvalidate(m_Reversed, reversed);
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    SetAndInvalidate(m_Horizontal, horizontal);
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int margin)
{
    SetAndInvalidate(m_MarginBefore, margin);
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int margin)
{
    SetAndInvalidate(m_MarginAfter, margin);
}

void CMultiBitmapLinearDrawer::FitSizeToImages()
{
    Core::C2DSize const background = m_BackgroundImages.GetMaxElementSize();
    Core::C2DSize const selected = m_SelectedImages.GetMaxElementSize();
    SetSize(Core::C2DSize(std::max(background.GetWidth(), selected.GetWidth()),
                          std::max(background.GetHeight(), selected.GetHeight())));
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    int const width = GetSize().GetWidth();
    int const height = GetSize().GetHeight();
    int const extent = m_Horizontal ? width : height;
    // Margins wider than the drawer leave a course of 0: the margin before keeps its pixels
    // first, so that no two parts overlap and none has a negative size.
    int const before = std::clamp(m_MarginBefore, 0, extent);
    // With an extent of 100 and margins of 70 and 50, the margin after shrinks to 30 and the
    // course to 0.
    int const after = std::clamp(m_MarginAfter, 0, extent - before);
    int const lit = LitLength(extent - before - after, m_Value);
    // The margins lie outside the course and switch as a whole: the start one is lit as soon as
    // the value is not exactly 0, the end one at exactly 1.
    Graphics::CDynamicImageCatalog const& start = m_Value != 0.0f ? Lit() : Unlit();
    Graphics::CDynamicImageCatalog const& end = m_Value != 1.0f ? Unlit() : Lit();
    if (m_Horizontal)
    {
        DrawSegment(start, surface, 0, 0, before, height);
        DrawSegment(Lit(), surface, before, 0, lit, height);
        DrawSegment(Unlit(), surface, before + lit, 0, width - after - before - lit, height);
        DrawSegment(end, surface, width - after, 0, after, height);
        return;
    }
    // Vertically the parts are laid from the top, so the order is turned round. With height 100,
    // margins 10 before and 20 after and value 0.5, the end takes rows 0 to 19, unlit 20 to 54,
    // lit 55 to 89 and the start 90 to 99.
    DrawSegment(end, surface, 0, 0, width, after);
    DrawSegment(Unlit(), surface, 0, after, width, height - before - lit - after);
    DrawSegment(Lit(), surface, 0, height - before - lit, width, lit);
    DrawSegment(start, surface, 0, height - before, width, before);
}

bool CMultiBitmapLinearDrawer::HitTest(Core::C2DPoint point)
{
    Core::C2DSize const picture = m_BackgroundImages.GetElementSize(m_CurrentImage);
    int const extent = m_Horizontal ? picture.GetWidth() : picture.GetHeight();
    int const lit = LitLength(extent, m_Value);
    // A vertical course fills from the bottom: at extent 100 and value 0.25, rows from 75 on test
    // the lit-up picture.
    bool const onLit = m_Horizontal ? point.GetX() < lit : point.GetY() >= extent - lit;
    Graphics::CDynamicImageCatalog const& images = onLit ? m_SelectedImages : m_BackgroundImages;
    return images.HitTestElement(m_CurrentImage, point, Core::C2DPoint(), Graphics::kImageHitThreshold);
}

bool CMultiBitmapLinearDrawer::IsTransparent()
{
    // Both pictures can show at once on either side of the split, so one transparent picture is
    // enough.
    return m_BackgroundImages.IsElementTransparent(m_CurrentImage) ||
           m_SelectedImages.IsElementTransparent(m_CurrentImage);
}

Graphics::CDynamicImageCatalog const& CMultiBitmapLinearDrawer::Lit() const
{
    // The reversal is applied here and in Unlit, so Draw's geometry does not depend on it.
    return m_Reversed ? m_BackgroundImages : m_SelectedImages;
}

Graphics::CDynamicImageCatalog const& CMultiBitmapLinearDrawer::Unlit() const
{
    return m_Reversed ? m_SelectedImages : m_BackgroundImages;
}

void CMultiBitmapLinearDrawer::DrawSegment(Graphics::CDynamicImageCatalog const& images,
                                           Graphics::IDrawSurface& surface, int x, int y, int width, int height) const
{
    // Zero margins and a value of 0 or 1 give empty segments as a matter of course.
    if (width <= 0 || height <= 0)
        return;
    Core::C2DRectangle const segment(x, y, width, height);
    // Source and destination share the same corner, so the picture stays in place while the split
    // moves across it.
    images.DrawElement(m_CurrentImage, surface, segment, segment.GetPosition());
}
}
