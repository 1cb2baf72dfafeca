/*
 * Compares the native calls that a draw surface makes, logged as text, with the calls expected of
 * it. A case makes a recording context, wraps it in a surface, runs a small function on that
 * surface and reads the log, which is reached through a static call and so is shared by the tests.
 * A context can start with a given transform and clip, which lets the read-back test feed in
 * fractional values. The pen and text tests clear the log after their setup, so that they compare
 * the drawing alone.
 */
#include "Vela/Graphics/CDrawSurface.h"

#include "CRecordingPlatform.h"
#include "CTestFont.h"
#include "Vela/Graphics/IImage.h"
#include "Vela/Graphics/ILayer.h"

#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Graphics;
using Calls = std::vector<std::string>;

// An image over a native image of the stand-in, which it releases.
class CRecordedImage : public Graphics::IImage
{
public:
    // The size passed here reaches the native image alone: GetSize answers 8 × 6 whatever was
    // passed, so the two agree only for 8 and 6.
    CRecordedImage(int width, int height)
        : m_Image(CRecordingPlatform::CreateImage(width, height))
    {
    }
    ~CRecordedImage() override { Platform::Graphics::Release(m_Image); }
    // A copy would release the same native image a second time.
    CRecordedImage(CRecordedImage const&) = delete;
    CRecordedImage& operator=(CRecordedImage const&) = delete;

    Platform::Graphics::CNativeImage* GetNativeImage() override { return m_Image; }
    Platform::Graphics::CNativeImage* GetNativeImage() const override { return m_Image; }
    C2DSize GetSize() const override { return {8, 6}; }
    int GetBitsPerPixel() const override { return 32; }

private:
    Platform::Graphics::CNativeImage* const m_Image;
};

// A layer of 5 × 7 without a native layer: the stand-in draws nothing of it.
class CRecordedLayer : public Graphics::ILayer
{
public:
    Platform::Graphics::CNativeLayer* GetNativeLayer() const override { return nullptr; }
    Platform::Graphics::CNativeContext* GetNativeContext() const override { return nullptr; }
    // The height enters the flip: a layer drawn at y = 3 is mirrored with an offset of 3 + 7 = 10.
    C2DSize GetSize() const override { return {5, 7}; }
};

// What pixels cannot show: the half-pixel offsets, the order of the calls, the flips around
// images and the rounding of what the context answers.
TEST(CDrawSurfaceCallsTest, CallsOnTheNativeContextFollowTheSurfaceArithmetic)
{
    CRecordedImage const image(8, 6);
    CRecordedLayer const layer;
    C2DPoint const three[] = {{0, 0}, {4, 0}, {4, 3}};
    // Adding half a pixel to these values is exact in single precision, so the logged text has no
    // rounding noise: 0.25 becomes 0.75.
    C2DFloatPoint const floats[] = {{0.25F, 0.5F}, {1.0F, 2.0F}};
    struct Case
    {
        char const* what;
        // Some of these capture the image, layer and point arrays by reference, so those are
        // declared before the table.
        std::function<void(CDrawSurface&)> draw;
        // The whole log in order; an empty list means that the method must log no native call.
        Calls calls;
    };
    // Strokes are shifted by half a pixel, fills are not. An outline ends on the last pixel
    // inside: x = 1 with width 3 gives 1 + 3 - 1 + 0.5 = 3.5. DrawPoint strokes half a pixel
    // leftwards, from 5 to 4.5 for x = 4, whereas integer DrawPoints strokes a line of no length.
    // Images are flipped by moving to their bottom edge and scaling y by -1: y = 2 with height 6
    // gives 8, and the draw itself uses y = 0. Alpha 51 is 51 / 255 = 0.2, set in a saved state
    // around the flip's own.
    Case const cases[] = {
        {"a line of one pixel",
         [](CDrawSurface& s) { s.DrawLine(C2DPoint(2, 3), C2DPoint(2, 3)); },
         {"StrokeLineSegments (2.5, 3.5) (2.5, 3.5)"}},
        {"a rectangle of one pixel", [](CDrawSurface& s) { s.DrawRectangle(C2DRectangle(0, 0, 1, 1)); },
         Calls(4, "StrokeLineSegments (0.5, 0.5) (0.5, 0.5)")},
        {"a rectangle",
         [](CDrawSurface& s) { s.DrawRectangle(C2DRectangle(1, 2, 3, 4)); },
         {"StrokeLineSegments (1.5, 2.5) (3.5, 2.5)", "StrokeLineSegments (3.5, 2.5) (3.5, 5.5)",
          "StrokeLineSegments (3.5, 5.5) (1.5, 5.5)", "StrokeLineSegments (1.5, 5.5) (1.5, 2.5)"}},
        {"a rectangle without height", [](CDrawSurface& s) { s.DrawRectangle(C2DRectangle(0, 0, 5, 0)); }, {}},
        {"a point", [](CDrawSurface& s) { s.DrawPoint(C2DPoint(4, 5)); }, {"StrokeLineSegments (5, 5.5) (4.5, 5.5)"}},
        {"a float line",
         [](CDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.25F, 2.0F), C2DFloatPoint(3.0F, 4.5F)); },
         {"StrokeLineSegments (1.75, 2.5) (3.5, 5)"}},
        {"float points",
         [&](CDrawSurface& s) { s.DrawPoints(floats, 2); },
         {"StrokeLineSegments (1.25, 1) (0.75, 1)", "StrokeLineSegments (2, 2.5) (1.5, 2.5)"}},
        {"integer points",
         [&](CDrawSurface& s) { s.DrawPoints(three, 1); },
         {"StrokeLineSegments (0.5, 0.5) (0.5, 0.5)"}},
        {"a polyline of one point", [&](CDrawSurface& s) { s.DrawPolyline(three, 1); }, {}},
        {"a polyline of three points",
         [&](CDrawSurface& s) { s.DrawPolyline(three, 3); },
         {"StrokeLineSegments (0.5, 0.5) (4.5, 0.5)", "StrokeLineSegments (4.5, 0.5) (4.5, 3.5)"}},
        {"a float polyline",
         [&](CDrawSurface& s) { s.DrawPolyline(floats, 2); },
         {"StrokeLineSegments (0.75, 1) (1.5, 2.5)"}},
        {"a fill on whole pixels",
         [](CDrawSurface& s) { s.FillRectangle(C2DRectangle(1, 2, 3, 4)); },
         {"FillRect (1, 2, 3, 4)"}},
        {"colours as byte × 1/255 in single precision",
         [](CDrawSurface& s) { s.SetFillColor(CRGBColor(255, 0, 51)); },
         {"SetFillColor 1 0 0.2"}},
        {"the pen style", [](CDrawSurface& s) { s.SetPenStyle(2); }, {}},
        {"the whole image",
         [&](CDrawSurface& s) { s.DrawImage(image, C2DPoint(0, 0), C2DPoint(3, 2), C2DSize(8, 6)); },
         {"SaveContextState", "TranslateContext 0 8", "ScaleContext 1 -1", "DrawImage (3, 0, 8, 6) 8x6",
          "RestoreContextState"}},
        {"a part of the image",
         [&](CDrawSurface& s) { s.DrawImage(image, C2DPoint(1, 2), C2DPoint(0, 0), C2DSize(3, 4)); },
         {"CreateSubImage (1, 2, 3, 4)", "SaveContextState", "TranslateContext 0 4", "ScaleContext 1 -1",
          "DrawImage (0, 0, 3, 4) 3x4", "RestoreContextState"}},
        {"an empty source",
         [&](CDrawSurface& s) { s.DrawImage(image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(0, 5)); },
         {}},
        {"a stretched part",
         [&](CDrawSurface& s) { s.DrawImage(image, C2DRectangle(0, 0, 8, 6), C2DRectangle(1, 1, 16, 12)); },
         {"SaveContextState", "TranslateContext 0 13", "ScaleContext 1 -1", "DrawImage (1, 0, 16, 12) 8x6",
          "RestoreContextState"}},
        {"an image with alpha",
         [&](CDrawSurface& s) { s.DrawImage(image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(8, 6), 51); },
         {"SaveContextState", "SetGlobalAlpha 0.2", "SaveContextState", "TranslateContext 0 6", "ScaleContext 1 -1",
          "DrawImage (0, 0, 8, 6) 8x6", "RestoreContextState", "RestoreContextState"}},
        {"a layer at a point, flipped",
         [&](CDrawSurface& s) { s.DrawLayer(layer, C2DPoint(2, 3)); },
         {"SaveContextState", "TranslateContext 0 10", "ScaleContext 1 -1", "DrawLayerAtPoint (2, 0)",
          "RestoreContextState"}},
        {"a layer with alpha",
         [&](CDrawSurface& s) { s.DrawLayer(layer, C2DPoint(0, 0), 255); },
         {"SaveContextState", "SetGlobalAlpha 1", "SaveContextState", "TranslateContext 0 7", "ScaleContext 1 -1",
          "DrawLayerAtPoint (0, 0)", "RestoreContextState", "RestoreContextState"}},
        {"a layer in a rectangle, unflipped",
         [&](CDrawSurface& s) { s.DrawLayer(layer, C2DRectangle(1, 2, 3, 4)); },
         {"DrawLayerInRect (1, 2, 3, 4)"}},
        {"the clip", [](CDrawSurface& s) { s.ClipToRect(C2DRectangle(1, 2, 3, 4)); }, {"ClipToRect (1, 2, 3, 4)"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log is not cleared in this loop, so the comparison relies on a new context starting
        // with an empty one.
        CDrawSurface surface(CRecordingPlatform::CreateContext({}, {}));
        c.draw(surface);
        EXPECT_EQ(c.calls, CRecordingPlatform::GetCalls());
    }
}

TEST(CDrawSurfaceCallsTest, ValuesReadBackAreRoundedAsTheDrawingCodeExpects)
{
    CDrawSurface clipped(CRecordingPlatform::CreateContext({}, {0.2, 0.7, 10.4, 10.6}));
    // Rounding all four values to the nearest would give 1 for the 0.7, but the rectangle has to
    // start at 0.
    EXPECT_EQ(C2DRectangle(0, 0, 10, 11), clipped.GetClipRect());

    CDrawSurface moved(CRecordingPlatform::CreateContext({}, {}));
    moved.Translate(C2DVector(10, 20));
    // The origin is the negated translation, not the translation itself.
    EXPECT_EQ(C2DVector(-10, -20), moved.GetOrigin());
    // A translation of 2.5 and -3.4 reads back as 3 and -2 before negation.
    CDrawSurface fractional(CRecordingPlatform::CreateContext({1.0, 0.0, 0.0, 1.0, 2.5, -3.4}, {}));
    // These values fit adding 0.5 and cutting towards zero: 2.5 gives 3, and -3.4 gives -2.9 and
    // then -2, where rounding to the nearest would give -3.
    EXPECT_EQ(C2DVector(-3, 2), fractional.GetOrigin());
}

// The surface is not asked for its pen colour. It shows in the call that makes a text line, which
// carries red, green and blue from 0 to 1, so each case ends by drawing a text.
TEST(CDrawSurfaceCallsTest, ThePenColourComesBackWithTheSavedState)
{
    struct Case
    {
        char const* what;
        std::function<void(CDrawSurface&)> change;
        char const* textLine;
    };
    // The pen is blue before each change. The first case gets blue back; the second has no saved
    // state to return to, so red stays; the third saves twice but restores once, which drops green
    // and brings back red, not blue.
    Case const cases[] = {
        {"save, red, restore",
         [](CDrawSurface& s)
         {
             s.SaveState();
             s.SetPenColor(CRGBColor(255, 0, 0));
             s.RestoreState();
         },
         "CreateTextLine t 0 0 1"},
        {"a restore without a save keeps the pen",
         [](CDrawSurface& s)
         {
             s.SetPenColor(CRGBColor(255, 0, 0));
             s.RestoreState();
         },
         "CreateTextLine t 1 0 0"},
        {"nested saves",
         [](CDrawSurface& s)
         {
             s.SaveState();
             s.SetPenColor(CRGBColor(255, 0, 0));
             s.SaveState();
             s.SetPenColor(CRGBColor(0, 255, 0));
             s.RestoreState();
         },
         "CreateTextLine t 1 0 0"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestFont font(nullptr);
        CDrawSurface surface(CRecordingPlatform::CreateContext({}, {}));
        surface.SetFont(font);
        surface.SetPenColor(CRGBColor(0, 0, 255));
        c.change(surface);
        // Drops the calls of the setup and of the change, because the first entry left is the one
        // compared.
        CRecordingPlatform::GetCalls().clear();
        surface.DrawText("t", C2DPoint(0, 0));
        // Calling front() on an empty vector is undefined, so an empty log has to stop the test
        // here.
        ASSERT_FALSE(CRecordingPlatform::GetCalls().empty());
        EXPECT_EQ(c.textLine, CRecordingPlatform::GetCalls().front());
    }
}

TEST(CDrawSurfaceCallsTest, TextSitsOnItsBaselineAndTurnsInsideItsRectangle)
{
    // The stand-in's lines measure 40 wide, 9.5 above and 2.25 below the baseline.
    struct Case
    {
        char const* what;
        // In degrees; the native call gets radians with the opposite sign, so 90 becomes -1.5708.
        float angle;
        // In the cases below 1 turns anti-aliasing on and 3 turns it off.
        int quality;
        std::function<void(CDrawSurface&)> draw;
        Calls calls;
    };
    // Used by the centred case; the turned one takes a default format.
    Graphics::CTextFormat centred;
    centred.m_VAlign = Core::Align::EVAlign::Center;
    centred.m_HAlign = Core::Align::EHAlign::Center;
    // The position given is the top of the text, so y = 4 puts the baseline at 4 + 9.5 = 13.5.
    // Centring 40 in a width of 100 leaves (100 - 40) / 2 = 30; the line is 9.5 + 2.25 = 11.75
    // high, so in a height of 30 its top is at 9.125 and its baseline at 18.625. The turned text
    // starts from the bottom left corner, at y = 100, and moves down to its baseline after the
    // rotation, that is, along the turned axis.
    Case const cases[] = {
        {"at a position",
         0.0F,
         1,
         [](CDrawSurface& s) { s.DrawText("t", C2DPoint(3, 4)); },
         {"CreateTextLine t 0 0 0", "SetAntialiasing on", "SetTextPosition 3 13.5", "DrawTextLine"}},
        {"not anti-aliased at quality 3",
         0.0F,
         3,
         [](CDrawSurface& s) { s.DrawText("t", C2DPoint(0, 0)); },
         {"CreateTextLine t 0 0 0", "SetAntialiasing off", "SetTextPosition 0 9.5", "DrawTextLine"}},
        {"centred in a rectangle",
         0.0F,
         1,
         [&](CDrawSurface& s) { s.DrawText("t", C2DRectangle(10, 20, 100, 30), centred); },
         {"CreateTextLine t 0 0 0", "SaveContextState", "TranslateContext 10 20", "TranslateContext 30 18.625",
          "SetAntialiasing on", "SetTextPosition 0 0", "DrawTextLine", "RestoreContextState"}},
        {"turned by 90 degrees",
         90.0F,
         1,
         [](CDrawSurface& s) { s.DrawText("t", C2DRectangle(0, 0, 30, 100), Graphics::CTextFormat()); },
         {"CreateTextLine t 0 0 0", "SaveContextState", "TranslateContext 0 0", "TranslateContext 0 100",
          "RotateContext -1.5708", "TranslateContext 0 9.5", "SetAntialiasing on", "SetTextPosition 0 0",
          "DrawTextLine", "RestoreContextState"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared before the surface, so that it is destroyed after it.
        CTestFont font(nullptr);
        font.SetAngle(c.angle);
        font.SetQuality(c.quality);
        CDrawSurface surface(CRecordingPlatform::CreateContext({}, {}));
        surface.SetFont(font);
        // Leaves only the calls of the drawing, whatever setting the font may have logged.
        CRecordingPlatform::GetCalls().clear();
        c.draw(surface);
        EXPECT_EQ(c.calls, CRecordingPlatform::GetCalls());
    }
}
}
}
}
