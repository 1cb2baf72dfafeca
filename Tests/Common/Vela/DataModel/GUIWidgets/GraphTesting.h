/*
 * Lets a test check drawing code in two ways at once: by the calls it makes and by the pixels that
 * result. A drawer is given the recording surface, which stores a record of a line, polyline,
 * point, text or pen style call and then forwards the call to the real surface below. Tests read
 * the records back afterwards, whole or filtered by kind, while the scan helpers look at the
 * canvas for pixels that lost its marker colour. State such as origin, clip and font lives in the
 * surface below, so the recorder answers queries from there. The curve helper supplies input whose
 * axes have known ranges.
 */
#pragma once

#include "ColorMapTesting.h"
#include "Vela/Core/C2DFloatPoint.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <gtest/gtest.h>

#include <functional>

#include <set>
#include <string>
#include <utility>
#include <vector>

// What the tests of the graphs, grids and rulers share: curves over known axes, a surface that
// writes down what a drawer hands it while it draws into a real one, and pixel scans.
namespace Vela::DataModel::GUIWidgets::Testing
{
// A curve over x and y in [0, 1], both defaults at the minimum; the identity until set.
inline void SetUpUnitCurve(Objects::CCaptureCurve& curve)
{
    curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
}

// One primitive handed to the surface: its kind ("line", "polyline", "points", each with
// " float" for the fractional forms, "text", "pen style"), its points, the origin it was drawn
// at, and the text, the text's rectangle or the style.
struct CDrawCall
{
    // Single points are recorded too, as "point" and "point float". The filter compares the whole
    // string, so asking for "line" does not return "line float".
    std::string m_Kind;
    // Left empty for "text" and "pen style". Coordinates are as the drawer passed them, without
    // the origin added.
    std::vector<Core::C2DFloatPoint> m_Points;
    // Read at the moment of the call, so two calls with equal points under different translations
    // still differ here.
    Core::C2DVector m_Origin;
    std::string m_Text;
    Core::C2DRectangle m_Rectangle;
    // Meaningful for "pen style" alone; in other records it stays 0, which says nothing about the
    // pen in use.
    int m_Style = 0;
};

// Passes every call on to the surface below and writes down the primitives.
class CRecordingSurface : public Graphics::IDrawSurface
{
public:
    // Keeps a reference and takes no ownership: the inner surface must outlive the recorder.
    explicit CRecordingSurface(Graphics::IDrawSurface& inner)
        : m_Inner(inner)
    {
    }

    // The calls of that kind, in order.
    std::vector<CDrawCall> Of(std::string const& kind) const
    {
        // Returns copies, so the result stays valid when later drawing makes m_Calls grow. It is
        // empty when nothing of that kind was drawn.
        std::vector<CDrawCall> found;
        for (CDrawCall const& call : m_Calls)
            if (call.m_Kind == kind)
                found.push_back(call);
        return found;
    }

    // One sequence for the different kinds: read it directly to check order between them, such as
    // a pen style set before a line, which the filtered copies lose.
    std::vector<CDrawCall> m_Calls;

    // Drawing done straight on the native context bypasses the recorder and leaves no record.
    Platform::Graphics::CNativeContext* GetNativeContext() const override { return m_Inner.GetNativeContext(); }
    void SetPenColor(Graphics::CRGBColor const& color) override { m_Inner.SetPenColor(color); }
    void SetPenStyle(int style) override
    {
        Push("pen style", {}).m_Style = style;
        m_Inner.SetPenStyle(style);
    }
    void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) override
    {
        Record("line", {from, to});
        m_Inner.DrawLine(from, to);
    }
    void DrawPolyline(Core::C2DPoint const* points, int count) override
    {
        // Copies the points, since the caller's array may be gone when the test reads the record.
        // The count must not be negative; 0 records a call with no points.
        Record("polyline", std::vector<Core::C2DPoint>(points, points + count));
        m_Inner.DrawPolyline(points, count);
    }
    void DrawPoint(Core::C2DPoint const& point) override
    {
        Record("point", {point});
        m_Inner.DrawPoint(point);
    }
    void DrawPoints(Core::C2DPoint const* points, int count) override
    {
        Record("points", std::vector<Core::C2DPoint>(points, points + count));
        m_Inner.DrawPoints(points, count);
    }
    // Forwarded without a record, as are fills, images, bitmaps and layers: a test can see these
    // through the pixels.
    void DrawRectangle(Core::C2DRectangle const& rectangle) override { m_Inner.DrawRectangle(rectangle); }
    void DrawLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) override
    {
        Push("line float", {from, to});
        m_Inner.DrawLine(from, to);
    }
    void DrawPolyline(Core::C2DFloatPoint const* points, int count) override
    {
        // Two pointers in braces select the vector's range constructor here, so the record gets
        // count points, not two elements.
        Push("polyline float", {points, points + count});
        m_Inner.DrawPolyline(points, count);
    }
    void DrawPoint(Core::C2DFloatPoint const& point) override
    {
        Push("point float", {point});
        m_Inner.DrawPoint(point);
    }
    void DrawPoints(Core::C2DFloatPoint const* points, int count) override
    {
        Push("points float", {points, points + count});
        m_Inner.DrawPoints(points, count);
    }
    void SetFillColor(Graphics::CRGBColor const& color) override { m_Inner.SetFillColor(color); }
    void FillRectangle(Core::C2DRectangle const& rectangle) override { m_Inner.FillRectangle(rectangle); }
    void DrawImage(Graphics::IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size) override
    {
        m_Inner.DrawImage(image, source, destination, size);
    }
    void DrawImage(Graphics::IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size, unsigned char alpha) override
    {
        m_Inner.DrawImage(image, source, destination, size, alpha);
    }
    void DrawImage(Graphics::IImage const& image, Core::C2DRectangle const& source,
                   Core::C2DRectangle const& destination) override
    {
        m_Inner.DrawImage(image, source, destination);
    }
    void DrawBitmap(Graphics::IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                    Core::C2DSize const& size) override
    {
        m_Inner.DrawBitmap(bitmap, source, destination, size);
    }
    void DrawBitmap(Graphics::IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                    Core::C2DSize const& size, unsigned char alpha) override
    {
        m_Inner.DrawBitmap(bitmap, source, destination, size, alpha);
    }
    void DrawBitmap(Graphics::IBitmap const& bitmap, Core::C2DRectangle const& source,
                    Core::C2DRectangle const& destination) override
    {
        m_Inner.DrawBitmap(bitmap, source, destination);
    }
    void DrawLayer(Graphics::ILayer const& layer, Core::C2DPoint const& position) override
    {
        m_Inner.DrawLayer(layer, position);
    }
    void DrawLayer(Graphics::ILayer const& layer, Core::C2DPoint const& position, unsigned char alpha) override
    {
        m_Inner.DrawLayer(layer, position, alpha);
    }
    void DrawLayer(Graphics::ILayer const& layer, Core::C2DRectangle const& rectangle) override
    {
        m_Inner.DrawLayer(layer, rectangle);
    }
    // Text drawn at a position is not recorded; "text" records come from the overload with a
    // rectangle.
    void DrawText(char const* text, Core::C2DPoint const& position) override { m_Inner.DrawText(text, position); }
    void DrawText(char const* text, Core::C2DRectangle const& rectangle, Graphics::CTextFormat const& format) override
    {
        // The reference points into m_Calls, so it must be filled before another record is added.
        // The text must not be null, as it is copied into a std::string.
        CDrawCall& call = Push("text", {});
        call.m_Text = text;
        call.m_Rectangle = rectangle;
        m_Inner.DrawText(text, rectangle, format);
    }
    void SetFont(Graphics::IFont const& font) override { m_Inner.SetFont(font); }
    void SetTransparentTextBackground(bool transparent) override { m_Inner.SetTransparentTextBackground(transparent); }
    Core::C2DSize GetTextSize(char const* text) const override { return m_Inner.GetTextSize(text); }
    Core::C2DSize GetTextSize(char const* text, Graphics::CTextFormat const& format, int maximumWidth) const override
    {
        return m_Inner.GetTextSize(text, format, maximumWidth);
    }
    // Leaves no record of its own; its effect shows as the origin of the calls that follow.
    void Translate(Core::C2DVector const& vector) override { m_Inner.Translate(vector); }
    Core::C2DVector GetOrigin() const override { return m_Inner.GetOrigin(); }
    Core::C2DRectangle GetClipRect() const override { return m_Inner.GetClipRect(); }
    void ClipToRect(Core::C2DRectangle const& rectangle) override { m_Inner.ClipToRect(rectangle); }
    void SaveState() override { m_Inner.SaveState(); }
    void RestoreState() override { m_Inner.RestoreState(); }
    Graphics::IBitmap* GetBitmap() override { return m_Inner.GetBitmap(); }
    Graphics::IBitmap const* GetBitmap() const override { return m_Inner.GetBitmap(); }

private:
    // The returned reference holds until the next Push, which may reallocate the vector.
    CDrawCall& Push(char const* kind, std::vector<Core::C2DFloatPoint> points)
    {
        CDrawCall& call = m_Calls.emplace_back();
        call.m_Kind = kind;
        call.m_Points = std::move(points);
        call.m_Origin = m_Inner.GetOrigin();
        return call;
    }

    void Record(char const* kind, std::vector<Core::C2DPoint> const& points)
    {
        // Whole coordinates become floats so that both forms share one record type: (3, 7) is
        // stored as (3.0, 7.0). The conversion is exact up to 16777216 in magnitude.
        std::vector<Core::C2DFloatPoint> converted;
        for (Core::C2DPoint const& point : points)
            converted.emplace_back(float(point.GetX()), float(point.GetY()));
        Push(kind, std::move(converted));
    }

    Graphics::IDrawSurface& m_Inner;
};

// The x coordinates of the points, in order.
inline std::vector<float> XsOf(std::vector<Core::C2DFloatPoint> const& points)
{
    // Keeps duplicates and drawing order, so a line going back to the same x shows up twice.
    std::vector<float> xs;
    for (Core::C2DFloatPoint const& point : points)
        xs.push_back(point.GetX());
    return xs;
}

// The columns of the canvas's row, or the rows of its column, that no longer show the marker.
inline std::set<int> DrawnColumns(CCanvas const& canvas, int row, int width)
{
    // With width 5 and the marker left at x 0, 3 and 4, the result is {1, 2}. A pixel painted in
    // exactly the marker's colour counts as not drawn.
    std::set<int> columns;
    for (int x = 0; x < width; ++x)
        if (canvas.At(x, row) != CCanvas::kMarker)
            columns.insert(x);
    return columns;
}

// The fixed coordinate is x here, whereas DrawnColumns fixes y; swapping the two helpers'
// arguments still compiles, as they are plain ints.
inline std::set<int> DrawnRows(CCanvas const& canvas, int column, int height)
{
    std::set<int> rows;
    for (int y = 0; y < height; ++y)
        if (canvas.At(column, y) != CCanvas::kMarker)
            rows.insert(y);
    return rows;
}
}
