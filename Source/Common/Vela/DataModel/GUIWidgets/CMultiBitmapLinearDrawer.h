#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDynamicImageCatalog.h"

namespace Vela::DataModel::GUIWidgets
{
// The course of a linear slider or meter, drawn from two pictures of the whole course per
// widget state: the background and the lit-up one, which seems to fill the course up to the
// value. The slider and meter graphics embed one and draw their thumb over it; the builders
// load the pictures into its catalogs, indexed by the widget state.
// Thread: GUI.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer();

    Graphics::CDynamicImageCatalog& GetBackgroundImages() { return m_BackgroundImages; }
    Graphics::CDynamicImageCatalog& GetSelectedImages() { return m_SelectedImages; }

    // Each setter redraws the whole drawer when the value changes, and only then.
    // The split point as a fraction of the course; a NaN is ignored.
    void SetValue(float value);
    float GetValue() const { return m_Value; }
    // The element drawn from both catalogs: the widget state.
    void SetCurrentImage(int index);
    int GetCurrentImage() const { return m_CurrentImage; }
    // Exchanges the roles of the two catalogs when drawing.
    void SetReversed(bool reversed);
    bool IsReversed() const { return m_Reversed; }
    // The course runs from left to right; otherwise from the bottom upwards.
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_Horizontal; }
    // Pixels at the start (left or bottom) and at the end (right or top) outside the course.
    void SetMarginBefore(int margin);
    int GetMarginBefore() const { return m_MarginBefore; }
    void SetMarginAfter(int margin);
    int GetMarginAfter() const { return m_MarginAfter; }
    // The largest width and the largest height over the elements of both catalogs.
    void FitSizeToImages();

    // Paints the whole drawer whatever the region: the margins and the two parts of the
    // course, each from the area of its picture that lies under it.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // Against the lit-up picture up to the value, the background one beyond, both at the
    // origin; the split comes from the background picture's extent, without the margins.
    bool HitTest(Core::C2DPoint point) override;
    // When either picture of the current state is transparent, missing or empty.
    bool IsTransparent() override;

private:
    // The picture from which the course is lit up, and the other, after the reversal.
    Graphics::CDynamicImageCatalog const& Lit() const;
    Graphics::CDynamicImageCatalog const& Unlit() const;
    // Paints the part of the catalog's current picture under the rectangle; nothing when the
    // rectangle is empty.
    void DrawSegment(Graphics::CDynamicImageCatalog const& images, Graphics::IDrawSurface& surface, int x, int y,
                     int width, int height) const;

    Graphics::CDynamicImageCatalog m_BackgroundImages;
    Graphics::CDynamicImageCatalog m_SelectedImages;
    float m_Value = 0.0f;
    int m_CurrentImage = 0;
    bool m_Reversed = false;
    bool m_Horizontal = false;
    int m_MarginBefore = 0;
    int m_MarginAfter = 0;
};
}
