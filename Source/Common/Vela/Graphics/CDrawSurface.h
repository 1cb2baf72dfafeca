#pragma once

#include "Vela/Graphics/IAdaptedDrawSurface.h"

#include <memory>
#include <vector>

namespace Platform::Graphics
{
class CNativeImage;
class CTextLine;
}

namespace Vela::Graphics
{
class CBitmapAdapter;

// The surface over a native context, which must be top-down with a flipped text matrix
// (CreateBitmapContext prepares bitmap contexts so; views prepare theirs before each paint).
// It owns one reference to the context and releases it when destroyed, unless detached; the
// fill colour, clip, transformation, alpha and anti-aliasing live in the context.
// Thread: GUI.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    // Takes over the caller's reference to the context.
    explicit CDrawSurface(Platform::Graphics::CNativeContext* context);
    ~CDrawSurface() override;
    CDrawSurface(CDrawSurface const&) = delete;
    CDrawSurface& operator=(CDrawSurface const&) = delete;

    Platform::Graphics::CNativeContext* GetNativeContext() const override;
    void SetPenColor(CRGBColor const& color) override;
    void SetPenStyle(int style) override;
    void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) override;
    void DrawPolyline(Core::C2DPoint const* points, int count) override;
    void DrawPoint(Core::C2DPoint const& point) override;
    void DrawPoints(Core::C2DPoint const* points, int count) override;
    void DrawRectangle(Core::C2DRectangle const& rectangle) override;
    void DrawLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) override;
    void DrawPolyline(Core::C2DFloatPoint const* points, int count) override;
    void DrawPoint(Core::C2DFloatPoint const& point) override;
    void DrawPoints(Core::C2DFloatPoint const* points, int count) override;
    void SetFillColor(CRGBColor const& color) override;
    void FillRectangle(Core::C2DRectangle const& rectangle) override;
    void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size) override;
    void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size, unsigned char alpha) override;
    void DrawImage(IImage const& image, Core::C2DRectangle const& source,
                   Core::C2DRectangle const& destination) override;
    void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                    Core::C2DSize const& size) override;
    void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                    Core::C2DSize const& size, unsigned char alpha) override;
    void DrawBitmap(IBitmap const& bitmap, Core::C2DRectangle const& source,
                    Core::C2DRectangle const& destination) override;
    void DrawLayer(ILayer const& layer, Core::C2DPoint const& position) override;
    void DrawLayer(ILayer const& layer, Core::C2DPoint const& position, unsigned char alpha) override;
    void DrawLayer(ILayer const& layer, Core::C2DRectangle const& rectangle) override;
    void DrawText(char const* text, Core::C2DPoint const& position) override;
    void DrawText(char const* text, Core::C2DRectangle const& rectangle, CTextFormat const& format) override;
    void SetFont(IFont const& font) override;
    void SetTransparentTextBackground(bool transparent) override;
    Core::C2DSize GetTextSize(char const* text) const override;
    Core::C2DSize GetTextSize(char const* text, CTextFormat const& format, int maximumWidth) const override;
    void Translate(Core::C2DVector const& vector) override;
    // The negated translation of the context's transformation.
    Core::C2DVector GetOrigin() const override;
    Core::C2DRectangle GetClipRect() const override;
    void ClipToRect(Core::C2DRectangle const& rectangle) override;
    void SaveState() override;
    // A restore without a save keeps the pen colour.
    void RestoreState() override;
    IBitmap* GetBitmap() override;
    IBitmap const* GetBitmap() const override;
    Platform::Graphics::CNativeContext* DetachNativeContext() override;
    // The unturned size of the text as one line in the current font; 0 × 0 without a font
    // or for text that is not UTF-8.
    virtual Core::C2DSize MeasureText(char const* text) const;

    // Lets go of the bitmap view and of the held context, then owns the given one.
    void SetNativeContext(Platform::Graphics::CNativeContext* context);

protected:
    // The pen colour, also the text colour; restored by RestoreState.
    CRGBColor const& GetPenColor() const { return m_PenColor; }

private:
    // A line of the text in the current font, with the pen colour and underline when drawn;
    // null without a font or for text that is not UTF-8. The caller releases it.
    Platform::Graphics::CTextLine* CreateLine(char const* text, bool forDrawing) const;
    // Draws the source part of the image into the destination, upright.
    void DrawNativeImage(Platform::Graphics::CNativeImage* image, Core::C2DRectangle const& source,
                         Core::C2DRectangle const& destination);
    // The same for the bitmap's pixels, through an image that shares them for the call.
    void DrawBitmapPixels(IBitmap const& bitmap, Core::C2DRectangle const& source,
                          Core::C2DRectangle const& destination);
    void SetAlpha(unsigned char alpha);
    void DropBitmapView();

    Platform::Graphics::CNativeContext* m_Context = nullptr;
    std::unique_ptr<CBitmapAdapter> m_BitmapView;
    std::vector<CRGBColor> m_SavedPenColors;
    CRGBColor m_PenColor;
    std::unique_ptr<IFont> m_Font;
    bool m_TransparentTextBackground = true;
};
}
