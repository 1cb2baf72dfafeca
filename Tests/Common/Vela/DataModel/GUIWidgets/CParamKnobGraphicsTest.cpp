/*
 * Checks which frame of which strip the knob graphics show, and when they report a redraw or a new
 * size. The fixture drives them through a real parameter, its control and a state value: the value
 * picks the frame and the state picks the strip. Each frame is painted in a colour made from its
 * strip and frame number, so one drawn pixel tells both. A test that draws or reads frames calls
 * SetStrips first, since it supplies the count, the images and the size.
 */
#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

// Graphics on a real parameter from 0 to 1 and a state value, with strips of 4 by 4 frames
// painted in their code colour.
class CParamKnobGraphicsTest : public ::testing::Test
{
protected:
    CParamKnobGraphicsTest() { SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.0); }

    // Count frames in each of the five strips, fitted.
    void SetStrips(int count)
    {
        m_Graphics.SetImagesCount(count);
        m_Strips.clear();
        for (int strip = 0; strip < CParamKnobGraphics::kStripCount; ++strip)
        {
            // The picture has at least one frame even for a count of 0 or -3, while the graphics
            // above were given the count as it is.
            m_Strips.push_back(std::make_unique<CStrip>(C2DSize(4, 4), count < 1 ? 1 : count,
                                                        [strip](int frame, int, int)
                                                        { return CodeColour(strip, frame); }));
            m_Graphics.SetImage(strip, m_Strips.back()->GetImage(), nullptr);
        }
        // The size comes from the images, so this has to follow the loop.
        m_Graphics.FitSizeToImages();
    }

    // The pixel at (1, 1) of the graphics drawn into a bitmap.
    CRGBColor Drawn()
    {
        Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
        std::unique_ptr<Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
        m_Graphics.Draw(*surface, nullptr);
        std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        return access->GetPixel(C2DPoint(1, 1));
    }

    // The graphics are built on the control and the state, and the control on the parameter, so
    // each is declared before what uses it and outlives it.
    Objects::CCaptureParam m_Param;
    Controls::CParamControl m_Control{m_Param};
    Core::TValue<EStateValue, Core::CEventProvider> m_State{kNormal};
    CParamKnobGraphics m_Graphics{m_Control, m_State};
    std::vector<std::unique_ptr<CStrip>> m_Strips;
};

TEST_F(CParamKnobGraphicsTest, ShowsTheNearestFrameHalvesUpwardInTheStripOfTheState)
{
    SetStrips(61);
    struct Case
    {
        double value;
        EStateValue state;
        int frame;
    };
    // With 61 frames the frame is the value times 60, rounded: 0.4917 gives 29.502, which goes up
    // to 30, and 0.75 gives exactly 45.
    Case const cases[] = {
        {0.0, kNormal, 0},       {1.0, kNormal, 60},
        {0.5, kPushed, 30},      {0.49, kPushed, 29}, // 29.4 + 0.5 truncates to 29
        {0.4917, kDisabled, 30}, {0.75, kMouseOver, 45},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        m_Param.SetValue(c.value);
        m_State.SetValue(c.state);
        EXPECT_EQ(c.frame, m_Graphics.GetCurrentFrame());
        // The number of the state is the index of its strip.
        EXPECT_EQ(c.state, m_Graphics.GetCurrentStrip());
        EXPECT_EQ(CodeColour(c.state, c.frame), Drawn());
    }
}

TEST_F(CParamKnobGraphicsTest, TheImageCountSetsThePositionsAndTheFramesAndCountsBelowOneShowTheWholeStrip)
{
    struct Case
    {
        int count;
        int positions;
        int frame;
    };
    // A real parameter at 0.75: the count also quantises it.
    Case const cases[] = {
        {61, 61, 45}, {5, 5, 3}, {2, 2, 1}, {1, 1, 0}, // a single frame
        {0, 1, 0},                                     // the configuration stores 0 as 1
        {-3, -1, 0},                                   // a continuous axis, still one frame
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        // Each row starts again from a continuous control at 0.75, so that the count of the row
        // before has no say in how this one quantises.
        m_Control.SetStepsCount(-1);
        m_Param.SetValue(0.75);
        SetStrips(c.count);
        EXPECT_EQ(c.positions, m_Control.GetStepsCount());
        // Five frames put 0.75 at 0.75 * 4 = 3; two put it at 0.75 * 1, which rounds up to 1.
        EXPECT_EQ(c.frame, m_Graphics.GetCurrentFrame());
        EXPECT_EQ(CodeColour(kNormal, c.frame), Drawn());
        // The fitted size is one frame, 4 by 4, whatever the count.
        EXPECT_EQ(C2DSize(4, 4), m_Graphics.GetSize());
    }
}

TEST_F(CParamKnobGraphicsTest, ANewCountMovesTheFrameEvenWhenThePositionStays)
{
    SetStrips(2);
    m_Param.SetValue(1.0);
    // The position is 1 before and after, but its frame goes from 1 to 60. A frame worked out only
    // when the position changes would stay at 1.
    SetStrips(61);
    EXPECT_DOUBLE_EQ(1.0, m_Control.GetPosition());
    EXPECT_EQ(60, m_Graphics.GetCurrentFrame());
}

TEST_F(CParamKnobGraphicsTest, StripsOutsideTheFiveStatesAreIgnored)
{
    SetStrips(2);
    // The foreign strip has one colour throughout, so a pixel of (1, 2, 3) below would show that
    // an index had been let in or moved to a valid one.
    CStrip const other(C2DSize(4, 4), 2, [](int, int, int) { return CRGBColor(1, 2, 3); });
    for (int index : {-1, 5})
    {
        m_Graphics.SetImage(index, other.GetImage(), nullptr);
        m_Graphics.SetAlphaImage(index, other.GetImage(), nullptr, 255);
    }
    for (EStateValue state : {kDisabled, kPushed})
    {
        // The parameter is still at its initial 0, hence frame 0 of each strip.
        m_State.SetValue(state);
        EXPECT_EQ(CodeColour(state, 0), Drawn());
    }
}

TEST_F(CParamKnobGraphicsTest, FrameAndStateChangesAskForARedrawOnlyWhenTheFrameOrTheStripChanges)
{
    SetStrips(11);
    struct CRecorder : Core::TIArgNotify<C2DRectangle const&>
    {
        void OnNotify(C2DRectangle const& rectangle) override { m_Redraws.push_back(rectangle); }
        std::vector<C2DRectangle> m_Redraws;
    } recorder;
    std::vector<C2DRectangle>& redraws = recorder.m_Redraws;
    // Listening starts after SetStrips, so redraws caused by the set-up are not counted in the
    // first step.
    m_Graphics.GetRedrawEvent().AddListener(&recorder);
    struct Step
    {
        double value;
        EStateValue state;
        std::size_t redraws;
    };
    // The steps build on each other, from frame 0 in the normal state. With 11 frames 0.5 is frame
    // 5, and 0.52 gives 5.2, which rounds to the same.
    Step const steps[] = {
        {0.5, kNormal, 1},  // frame 5
        {0.52, kNormal, 0}, // still frame 5
        {0.52, kPushed, 1}, // another strip
        {0.52, kPushed, 0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.value);
        m_Param.SetValue(step.value);
        m_State.SetValue(step.state);
        EXPECT_EQ(step.redraws, redraws.size());
        for (C2DRectangle const& redraw : redraws)
            EXPECT_EQ(C2DRectangle(0, 0, 4, 4), redraw);
        redraws.clear();
    }
    // The recorder is a local and goes before the fixture's graphics, so it has to leave the event
    // first.
    Core::TIArgNotify<C2DRectangle const&>* listener = &recorder;
    m_Graphics.GetRedrawEvent().RemoveListener(listener, false);
}

TEST_F(CParamKnobGraphicsTest, SizesWithANegativeSideNotifyEachTimeAndAreStoredWithZero)
{
    int notifications = 0;
    struct CCounter : Core::ICommand
    {
        explicit CCounter(int& count)
            : m_Count(count)
        {
        }
        void Execute() override { ++m_Count; }
        // A reference, so that setting notifications to 0 before each row also resets the counter.
        int& m_Count;
    } counter(notifications);
    m_Graphics.GetSizeChangedEvent().AddCommand(&counter);
    struct Case
    {
        C2DSize requested;
        C2DSize stored;
        int notifications;
    };
    // Each row starts from the size the row before stored. The second -5 by 20 differs from the
    // stored 0 by 20 and notifies again, while 0 by 20 equals it and stays silent.
    Case const cases[] = {
        {{30, 20}, {30, 20}, 1}, {{30, 20}, {30, 20}, 0},
        {{-5, 20}, {0, 20}, 1},  {{-5, 20}, {0, 20}, 1}, // compared before the clamp
        {{0, 20}, {0, 20}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.requested.GetWidth() << " x " << c.requested.GetHeight());
        notifications = 0;
        m_Graphics.SetSize(c.requested);
        EXPECT_EQ(c.stored, m_Graphics.GetSize());
        EXPECT_EQ(c.notifications, notifications);
    }
    m_Graphics.GetSizeChangedEvent().RemoveCommand(&counter);
}
}
}
}
