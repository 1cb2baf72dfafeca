/*
 * Checks that the curve and surface viewers turn values into screen positions through their axis
 * settings, and that they announce changes in a fixed order. Changes reach a viewer from two
 * sides, the shown object and the viewer's own axis configurations, and both end in the viewer's
 * zoom, config, view and gesture events. ExpectAnnouncements runs a table of causes, each on a
 * fresh object and viewer, and compares the recorded names. The last test moves two viewers to
 * other objects and checks that the old ones are no longer heard.
 */
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/Controls/CSurfaceViewer.h"

#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/TBinaryFunction.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Controls;
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

// Builds a real-valued range with the five pointer arguments left null. The last argument is the
// default value, here put at the minimum.
CParamInfo MakeAxis(double min, double max)
{
    return CParamInfo(kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, min, max, min);
}

// A curve y = x over 0..1 on both axes.
void SetUpCurve(CCaptureCurve& curve)
{
    // Only the axes are set. The tests rely on a new curve already being y = x.
    curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
}

// A surface z = x + y over x, y in 0..1 and z in 0..2.
void SetUpSurface(CCaptureSurface& surface)
{
    surface.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    surface.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
    surface.GetWritableInfo().SetZAxisInfo(MakeAxis(0.0, 2.0));
    // The sum of two inputs in 0..1 reaches 2, which is why the z axis is twice as long as the
    // others.
    surface.SetValue(Vela::Math::TBinaryFunction<&Vela::Math::FunctionsLibrary::Sum>());
}

// Sends all of a viewer's events to one recorder, so that the order between different providers
// can be compared and not just the number of events.
void ListenToViewer(CEventRecorder& recorder, IAxesViewer& viewer)
{
    recorder.Listen(viewer.GetZoomChangedEventProvider(), "zoom");
    recorder.Listen(viewer.GetConfigChangedEventProvider(), "config");
    recorder.Listen(viewer.GetViewChangedEventProvider(), "view");
    recorder.ListenToGesture(viewer, "");
}

// The order within these lists matters: the view event comes last, after the configuration it
// depends on, and a zoom puts its own event before both.
CEvents const kOptionChanged = {"config", "view"};
CEvents const kZoomChanged = {"zoom", "config", "view"};

// A cause of notifications, acting on the shown object or on the viewer.
template <class Object, class Viewer>
struct TCause
{
    char const* what;
    // Receives both the object and the viewer, so a row can act on either side. Most rows leave
    // one parameter unnamed.
    std::function<void(Object&, Viewer&)> cause;
    CEvents events;
};

// Runs each cause on a new object and viewer and compares what the viewer announced.
template <class Object, class Viewer, std::size_t kCount>
void ExpectAnnouncements(TCause<Object, Viewer> const (&causes)[kCount], void (*setUp)(Object&))
{
    for (TCause<Object, Viewer> const& c : causes)
    {
        SCOPED_TRACE(c.what);
        Object object;
        // The object is set up before the viewer exists, so the axis changes made here are not
        // among the recorded events. New objects per row keep one cause from affecting the next.
        setUp(object);
        Viewer viewer(object);
        CEventRecorder recorder;
        ListenToViewer(recorder, viewer);
        c.cause(object, viewer);
        EXPECT_EQ(c.events, recorder.Take());
    }
}

TEST(CAxesViewerTest, ACurveViewerPlacesTheCurveThroughBothAxes)
{
    CCaptureCurve curve;
    SetUpCurve(curve);
    CCurveViewer viewer(curve);
    // The curve gives y = 0.3, which lies at 0.3 of 0..1. Reversing the y axis turns that into 1 -
    // 0.3 = 0.7.
    EXPECT_DOUBLE_EQ(0.3, viewer.GetCurvePosition(0.3, true));
    viewer.GetYAxisConfig().SetReverse(true);
    EXPECT_DOUBLE_EQ(0.7, viewer.GetCurvePosition(0.3, true));
    EXPECT_EQ(&viewer.GetYAxisConfig(), &viewer.GetYAxisConfigBase());

    viewer.GetYAxisConfig().SetReverse(false);
    // Halving the y range puts the curve partly outside: y = 0.8 over 0..0.5 is 1.6, which the
    // flag limits to 1.0 or lets through.
    curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 0.5));
    EXPECT_DOUBLE_EQ(1.0, viewer.GetCurvePosition(0.8, true));
    EXPECT_DOUBLE_EQ(1.6, viewer.GetCurvePosition(0.8, false));
}

TEST(CAxesViewerTest, ASurfaceViewerPlacesTheSurfaceThroughItsThreeAxes)
{
    CCaptureSurface surface;
    SetUpSurface(surface);
    CSurfaceViewer viewer(surface);
    // z = 0.25 + 0.5 = 0.75, and 0.75 over 0..2 is 0.375.
    EXPECT_DOUBLE_EQ(0.375, viewer.GetSurfacePosition(0.25, 0.5, true));
    EXPECT_EQ(&surface, &viewer.GetSurface());
}

TEST(CAxesViewerTest, ACurveViewerAnnouncesEachCauseInTheDisplaysOrder)
{
    // A new value needs only a redraw, so it gives "view" without "config". "Vertical twice" gives
    // one pair because the second call changes nothing, and "horizontal again" gives none because
    // a viewer starts horizontal. "Steps reset" gives two pairs, one for setting 5 and one for
    // going back.
    TCause<CCaptureCurve, CCurveViewer> const causes[] = {
        {"value", [](auto& c, auto&) { c.SetValue(Vela::Math::CConstantFunction(0.5)); }, {"view"}},
        {"begin capture", [](auto& c, auto&) { c.BeginCapture(); }, {"begin"}},
        {"end capture", [](auto& c, auto&) { c.BeginCapture(), c.EndCapture(); }, {"begin", "end"}},
        {"x option", [](auto&, auto& v) { v.GetXAxisConfig().SetReverse(true); }, kOptionChanged},
        {"y option", [](auto&, auto& v) { v.GetYAxisConfig().SetLogarithmic(true); }, kOptionChanged},
        {"y description", [](auto& c, auto&) { c.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 4.0)); }, kOptionChanged},
        {"x zoom", [](auto&, auto& v) { v.GetXAxisConfig().SetZoom(2.0); }, kZoomChanged},
        {"y zoom", [](auto&, auto& v) { v.GetYAxisConfig().SetZoom(2.0); }, kZoomChanged},
        {"vertical twice", [](auto&, auto& v) { v.SetVertical(true), v.SetVertical(true); }, kOptionChanged},
        {"horizontal again", [](auto&, auto& v) { v.SetVertical(false); }, {}},
        {"steps reset",
         [](auto&, auto& v) { v.GetXAxisConfig().SetStepsCount(5), v.ResetStepsCounts(); },
         {"config", "view", "config", "view"}},
    };
    ExpectAnnouncements(causes, SetUpCurve);
}

TEST(CAxesViewerTest, ASurfaceViewerAnnouncesEachCauseInTheDisplaysOrder)
{
    // Writing the surface's own value back still gives "view", so the value is not compared first.
    // A zoom offset counts as an ordinary option: unlike the zoom itself, it has no "zoom" event
    // in front.
    TCause<CCaptureSurface, CSurfaceViewer> const causes[] = {
        {"value", [](auto& s, auto&) { s.SetValue(s.GetValue()); }, {"view"}},
        {"begin capture", [](auto& s, auto&) { s.BeginCapture(); }, {"begin"}},
        {"x option", [](auto&, auto& v) { v.GetXAxisConfig().SetReverse(true); }, kOptionChanged},
        {"z description", [](auto& s, auto&) { s.GetWritableInfo().SetZAxisInfo(MakeAxis(0.0, 4.0)); }, kOptionChanged},
        {"z zoom", [](auto&, auto& v) { v.GetZAxisConfig().SetZoom(2.0); }, kZoomChanged},
        {"y zoom offset", [](auto&, auto& v) { v.GetYAxisConfigBase().SetZoomOffset(0.5); }, kOptionChanged},
    };
    ExpectAnnouncements(causes, SetUpSurface);
}

TEST(CAxesViewerTest, ConnectMovesTheViewersToTheNewObjectsAndAxes)
{
    CCaptureCurve curve;
    CCaptureCurve otherCurve;
    SetUpCurve(curve);
    otherCurve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 2.0));
    CCaptureSurface surface;
    CCaptureSurface otherSurface;
    SetUpSurface(surface);
    CCurveViewer curveViewer(curve);
    CSurfaceViewer surfaceViewer(surface);
    // Both viewers report to the same recorder under the same names, so the expected list holds
    // the curve viewer's events followed by the surface viewer's.
    CEventRecorder recorder;
    ListenToViewer(recorder, curveViewer);
    ListenToViewer(recorder, surfaceViewer);

    curveViewer.Connect(otherCurve);
    surfaceViewer.Connect(otherSurface);
    // Five pairs for five axes, two of the curve and three of the surface. No zoom or gesture is
    // announced, since neither changes with the object.
    EXPECT_EQ((CEvents{"config", "view", "config", "view", "config", "view", "config", "view", "config", "view"}),
              recorder.Take());
    // Comparing addresses shows that the axis configurations now refer to the new objects'
    // descriptions and do not just hold equal ranges.
    EXPECT_EQ(&otherCurve.GetInfo().GetXAxisInfo(), &curveViewer.GetXAxisConfig().GetParamInfo());
    EXPECT_EQ(&otherSurface.GetInfo().GetZAxisInfo(), &surfaceViewer.GetZAxisConfig().GetParamInfo());
    EXPECT_EQ(&otherCurve, &curveViewer.GetCurve());

    // Touches the old objects through their value, gesture and description, since a viewer
    // subscribes to them separately and could leave one behind.
    curve.SetValue(curve.GetValue());
    curve.BeginCapture();
    surface.SetValue(surface.GetValue());
    curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 3.0));
    EXPECT_EQ(CEvents(), recorder.Take());
    // The old curve is still captured at this point, so the answer must come from the new one.
    EXPECT_FALSE(curveViewer.IsCaptured());
    otherCurve.BeginCapture();
    EXPECT_TRUE(curveViewer.IsCaptured());
}
}
}
