/*
 * Checks a skinned slider's layout, colours, redraws and input against a parameter whose captures
 * are counted. Build gives the course and the thumb plain pictures whose colour tells the picture
 * and the widget state, then sets the natural size, from which the pixel range of the mouse and
 * keyboard controls follows. Mouse, wheel and key events enter through the host and end in the
 * parameter; values set on the parameter come back as a thumb position, pixels and redraw
 * rectangles. Tests that measure pixels call Build or BuildFader first, since SetUp leaves the
 * slider without pictures.
 */
#include "Vela/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "CHostedWidgetTest.h"
#include "Vela/Core/TArgCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Rectangles = std::vector<C2DRectangle>;

// The colours of the course, the lit-up course and the thumb in a widget state.
CRGBColor Course(int state)
{
    // Red tells the course, the lit-up course and the thumb apart, green the state: the four
    // states made by Build give 0, 40, 80 and 120, which fit in a byte.
    return CRGBColor(0x10, static_cast<unsigned char>(40 * state), 0x20);
}
CRGBColor Selected(int state)
{
    return CRGBColor(0x90, static_cast<unsigned char>(40 * state), 0x20);
}
CRGBColor Thumb(int state)
{
    return CRGBColor(0xF0, static_cast<unsigned char>(40 * state), 0x20);
}

// A slider at (20, 30) on a continuous real parameter from 0 to 1, default 0.5, at 0.2.
class CSkinLinearParamSliderTest : public CHostedWidgetTest
{
protected:
    static int constexpr kX = 20;
    static int constexpr kY = 30;

    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        m_Slider.GetControl().SetStepsCount(-1);
        Add(m_Slider, {kX, kY});
        m_Slider.GetGraphics().GetRedrawEvent().AddCommand(&m_RedrawRecorder);
        // Drops whatever the setup counted, so a test's first Take covers only its own captures.
        m_Captures.Take();
    }
    // The recorder is destroyed before the slider, so its pointer is taken off the event while
    // both exist.
    void TearDown() override { m_Slider.GetGraphics().GetRedrawEvent().RemoveCommand(&m_RedrawRecorder); }

    // One plain picture of each kind per widget state, the margins and the thumb's centre,
    // then the natural size, as the skin builder does it.
    void Build(bool horizontal, C2DSize course, int before, int after, C2DSize thumb, C2DPoint thumbCenter = {-1, -1})
    {
        CSkinParamLinearSliderGraphics& graphics = m_Slider.GetGraphics();
        // As new: the course's first size gives the pixel range.
        graphics.GetCourseDrawer().SetSize({0, 0});
        m_Slider.SetHorizontal(horizontal);
        graphics.GetCourseDrawer().SetMarginBefore(before);
        graphics.GetCourseDrawer().SetMarginAfter(after);
        graphics.SetThumbCenter(thumbCenter);
        m_Pictures.clear();
        for (int state = 0; state < 4; ++state)
        {
            graphics.GetCourseDrawer().GetBackgroundImages().SetImage(state, Picture(course, Course(state)), nullptr);
            graphics.GetCourseDrawer().GetSelectedImages().SetImage(state, Picture(course, Selected(state)), nullptr);
            graphics.GetThumbDrawer().GetCatalog().SetImage(state, Picture(thumb, Thumb(state)), nullptr);
        }
        // The sizes come from the pictures, so fitting must wait until these are set, and
        // ComputeSize below needs both fitted sizes.
        graphics.GetCourseDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeSize());
        // Building asks for redraws as well; a test must see only those it causes itself.
        m_Redrawn.clear();
    }
    // The usual horizontal fader: a course of 200 by 10 with margins of 10, a thumb 21 wide.
    void BuildFader() { Build(true, {200, 10}, 10, 10, {21, 10}); }

    Graphics::ISharedImage const& Picture(C2DSize size, CRGBColor color)
    {
        // Held by pointer, a strip stays where it is when the vector grows, so the image
        // references given out earlier stay valid.
        m_Pictures.push_back(std::make_unique<CStrip>(size, 1, [color](int, int, int) { return color; }));
        return m_Pictures.back()->GetImage();
    }

    // A host point from one of the slider.
    static C2DPoint At(int x, int y) { return {kX + x, kY + y}; }
    using CHostedWidgetTest::Press;
    // This overload would hide the base's Press for key events; the using declaration above keeps
    // both callable.
    void Press(C2DPoint point, int modifiers = 0)
    {
        Mouse().OnLeftButtonDown(CMouseEvent(point, modifiers, kLeftButton));
    }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }
    void Release(C2DPoint point) { Mouse().OnLeftButtonUp(CMouseEvent(point)); }
    C2DPoint ThumbAt(double value)
    {
        // The value stays written afterwards; a test that needs another one must set it again.
        m_Param.SetValue(value);
        return m_Slider.GetGraphics().GetThumbPosition();
    }
    void Record(C2DRectangle const& rectangle) { m_Redrawn.push_back(rectangle); }

    Objects::CCaptureParam m_Param;
    CCaptureCounter m_Captures{m_Param};
    // Declared after m_Param, on which it is built.
    CSkinLinearParamSlider m_Slider{m_Param};
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
    Rectangles m_Redrawn;
    Core::TArgCommand<CSkinLinearParamSliderTest, C2DRectangle const&> m_RedrawRecorder{
        &CSkinLinearParamSliderTest::Record, this};
};

TEST_F(CSkinLinearParamSliderTest, IsBuiltVerticalOverSixtyPixelsWithFocusOnHover)
{
    // A new slider, so that what SetUp did to m_Slider cannot colour the defaults.
    CSkinLinearParamSlider slider(m_Param);
    EXPECT_FALSE(slider.GetGraphics().GetCourseDrawer().IsHorizontal());
    EXPECT_FALSE(slider.GetMouseControl().IsHorizontal());
    EXPECT_EQ(60.0, slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(60.0, slider.GetKeyboardControl().GetPixelRange());
    EXPECT_EQ(kModifierOption, slider.GetMouseControl().GetResetModifierKey());
    EXPECT_TRUE(slider.GetFocusOnHover());
    EXPECT_EQ(&slider.GetGraphics(), slider.GetDrawer());
    EXPECT_EQ(C2DPoint(-1, -1), slider.GetGraphics().GetCenter());
    EXPECT_EQ(C2DPoint(-1, -1), slider.GetGraphics().GetThumbCenter());
    slider.SetHorizontal(true);
    EXPECT_TRUE(slider.GetGraphics().GetCourseDrawer().IsHorizontal());
    EXPECT_TRUE(slider.GetMouseControl().IsHorizontal());
}

TEST_F(CSkinLinearParamSliderTest, TheCourseAndTheThumbArePlacedSoThatTheThumbFitsAtBothEnds)
{
    struct Case
    {
        char const* name;
        bool horizontal;
        C2DSize course;
        // In a vertical course this margin lies at the bottom, where the value is 0: with 20 of 60
        // rows, the thumb's centre at 0 is on course row 39, just above them.
        int before;
        int after;
        C2DSize thumb;
        // A coordinate of -1 means the thumb's middle: pixel 10 of a width of 21, row 5 of a
        // height of 11.
        C2DPoint thumbCenter;
        // Where the course starts inside the slider, pushed in by what the thumb sticks out: a
        // thumb 20 thick over a course of 10 gives (20 - 10) / 2 = 5.
        C2DPoint origin;
        C2DPoint thumbAt0;
        C2DPoint thumbAt1;
        // The course's length less both margins, for example 100 - 5 - 5 = 90. The thumb's two end
        // positions lie one pixel less apart, 89, as both end pixels count.
        double pixelRange;
        // The course plus the thumb's overhang: without margins 200 + 10 + 10 = 220. In the
        // 60-high case the thumb sticks out 15 above only, as its 5 rows below the centre fit in
        // the margin of 20, which gives 75.
        C2DSize preferred;
    };
    Case const cases[] = {
        {"horizontal, margins 10",
         true,
         {200, 10},
         10,
         10,
         {21, 10},
         {-1, -1},
         {0, 0},
         {0, 0},
         {179, 0},
         180,
         {200, 10}},
        // Ten pixels of thumb stick out at each end.
        {"horizontal, no margins",
         true,
         {200, 10},
         0,
         0,
         {21, 10},
         {-1, -1},
         {10, 0},
         {0, 0},
         {199, 0},
         200,
         {220, 10}},
        // The thumb's centre row at 5 from the top at 1, at 94 at 0.
        {"vertical, margins 5", false, {10, 100}, 5, 5, {10, 11}, {-1, -1}, {0, 0}, {0, 89}, {0, 0}, 90, {10, 100}},
        {"vertical, margin before 20, thumb centred 15 down",
         false,
         {10, 60},
         20,
         0,
         {10, 21},
         {-1, 15},
         {0, 15},
         {0, 39},
         {0, 0},
         40,
         {10, 75}},
        // A thumb thicker than the course sticks out across it, on both sides.
        {"horizontal, thick thumb",
         true,
         {100, 10},
         10,
         10,
         {21, 20},
         {-1, -1},
         {0, 5},
         {0, 0},
         {79, 0},
         80,
         {100, 20}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(c.horizontal, c.course, c.before, c.after, c.thumb, c.thumbCenter);
        CSkinParamLinearSliderGraphics& graphics = m_Slider.GetGraphics();
        EXPECT_EQ(c.preferred, graphics.ComputeSize());
        EXPECT_EQ(c.preferred, m_Slider.GetSize());
        // The natural size gives the course back whole.
        EXPECT_EQ(c.course, graphics.GetCourseDrawer().GetSize());
        EXPECT_EQ(c.origin, graphics.GetCourseOrigin());
        EXPECT_EQ(c.pixelRange, m_Slider.GetMouseControl().GetPixelRange());
        EXPECT_EQ(c.pixelRange, m_Slider.GetKeyboardControl().GetPixelRange());
        EXPECT_EQ(c.thumbAt0, ThumbAt(0.0));
        EXPECT_EQ(c.thumbAt1, ThumbAt(1.0));
    }
}

TEST_F(CSkinLinearParamSliderTest, ALargerSizeLengthensTheCourseAndThePixelRangeAlongTheOrientationOnly)
{
    BuildFader();
    // The extra length goes to the course, so the range is 240 - 20 = 220; the extra height leaves
    // the course 10 thick.
    m_Slider.GetGraphics().SetSize({240, 30});
    EXPECT_EQ(C2DSize(240, 10), m_Slider.GetGraphics().GetCourseDrawer().GetSize());
    EXPECT_EQ(220.0, m_Slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(220.0, m_Slider.GetKeyboardControl().GetPixelRange());
    EXPECT_EQ(C2DPoint(219, 0), ThumbAt(1.0));

    // Nothing left of the course: the range is empty, never negative.
    m_Slider.GetGraphics().SetSize({-7, 10});
    EXPECT_EQ(C2DSize(0, 10), m_Slider.GetGraphics().GetCourseDrawer().GetSize());
    EXPECT_EQ(0.0, m_Slider.GetMouseControl().GetPixelRange());
}

TEST_F(CSkinLinearParamSliderTest, MarginsLongerThanTheCourseLeaveNoPixelRangeAndADragWritesNothing)
{
    // The margins take 40 of the 30 pixels, so the range is held at 0 instead of going to -10.
    Build(true, {30, 10}, 20, 20, {21, 10});
    EXPECT_EQ(0.0, m_Slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(0.0, m_Slider.GetKeyboardControl().GetPixelRange());
    C2DPoint const thumb = m_Slider.GetGraphics().GetThumbPosition();
    // The middle of the 21 pixels, so that the press takes hold of the thumb instead of jumping on
    // the course.
    C2DPoint const grip = At(thumb.GetX() + 10, 5);
    Press(grip);
    Drag({grip.GetX() + 50, grip.GetY()});
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    Release(grip);
    // The press and the release still open and close a capture, though no value was written.
    EXPECT_EQ("1/1", m_Captures.Take());
}

TEST_F(CSkinLinearParamSliderTest, APressOnTheCourseJumpsThereAndDragsOnInTheSameCapture)
{
    BuildFader();
    // At 0.2 the thumb covers x 36 to 56.
    struct Case
    {
        char const* name;
        int x;
        int modifiers;
        double pressed;
        double dragged;
    };
    // A press on the course gives (x - 10) / 180: 100 gives 90 / 180 = 0.5, and 2, inside the
    // margin, is held at 0. On the thumb, a plain press leaves the value alone.
    Case const cases[] = {
        {"on the course", 100, 0, 0.5, 0.6},
        {"on the course before the first margin", 2, 0, 0.0, 0.1},
        {"on the thumb", 46, 0, 0.2, 0.3},
        // The default, and no drag from there.
        {"Option on the course", 100, kOption, 0.5, 0.5},
        {"Option on the thumb", 46, kOption, 0.5, 0.5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the thumb back to x 36 to 56, on which the choice between thumb and course in the
        // table rests.
        m_Param.SetValue(0.2);
        Press(At(c.x, 5), c.modifiers);
        EXPECT_NEAR(c.pressed, m_Param.GetValue(), 1e-12);
        // 18 of 180 pixels add 0.1 to the pressed value, wherever the press was.
        Drag(At(c.x + 18, 5));
        EXPECT_NEAR(c.dragged, m_Param.GetValue(), 1e-12);
        Release(At(c.x + 18, 5));
        // One capture opened and one closed: the jump and the drag share it.
        EXPECT_EQ("1/1", m_Captures.Take());
        EXPECT_FALSE(m_Captures.IsOpen());
    }
}

TEST_F(CSkinLinearParamSliderTest, APressOnAVerticalCourseCountsFromTheBottom)
{
    Build(false, {10, 100}, 5, 5, {10, 11});
    // Sends the thumb to the bottom, rows 89 to 99, so that the press at 25 meets the course.
    m_Param.SetValue(0.0);
    // The range starts below the margin of 5, so row 25 is 20 of 90 pixels from the top.
    Press(At(5, 25));
    EXPECT_NEAR(1.0 - 20.0 / 90.0, m_Param.GetValue(), 1e-12);
    // Up is more.
    Drag(At(5, 16));
    // Nine rows up from 25 to 16 add 9 / 90, which leaves 11 / 90 to the top.
    EXPECT_NEAR(1.0 - 11.0 / 90.0, m_Param.GetValue(), 1e-12);
    Release(At(5, 16));
}

TEST_F(CSkinLinearParamSliderTest, TheSelectedCourseLightsUpToTheThumbAndAReversedViewerLightsTheRest)
{
    BuildFader();
    struct Case
    {
        double value;
        bool reversed;
        // The rounded viewer value × 179: 0.2 gives 35.8, so 36, and the reversed 0.8 gives 143.2,
        // so 143.
        int thumbX;
        CRGBColor before;
        CRGBColor after;
    };
    int const normal = GUI::IWidgetBase::kNormal;
    Case const cases[] = {
        {0.5, false, 90, Selected(normal), Course(normal)},
        {0.2, false, 36, Selected(normal), Course(normal)},
        // The parameter's 0.2 is the viewer's 0.8.
        {0.2, true, 143, Course(normal), Selected(normal)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.reversed);
        m_Slider.GetControl().SetReverse(c.reversed);
        m_Param.SetValue(c.value);
        EXPECT_EQ(C2DPoint(c.thumbX, 0), m_Slider.GetGraphics().GetThumbPosition());
        EXPECT_EQ(c.before, Shown(At(c.thumbX - 3, 5)));
        EXPECT_EQ(Thumb(normal), Shown(At(c.thumbX + 10, 5)));
        // The thumb ends at offset 20, so 24 reads the course beyond it, as -3 does before it.
        EXPECT_EQ(c.after, Shown(At(c.thumbX + 24, 5)));
    }
}

TEST_F(CSkinLinearParamSliderTest, OnlyTheThumbAndTheCourseAreRedrawnAndAStateChangeWritesNoValue)
{
    BuildFader();
    C2DRectangle const course(0, 0, 200, 10);
    // Redraw rectangles are in the slider's own coordinates, so (20, 30) is not added.
    C2DRectangle const oldThumb(36, 0, 21, 10);
    m_Param.SetValue(0.5);
    // A move redraws the place the thumb left, the place it went to, and the course, in this
    // order.
    EXPECT_EQ((Rectangles{oldThumb, {90, 0, 21, 10}, course}), m_Redrawn);

    m_Redrawn.clear();
    m_Host.GetInputManager().SetFocus(&m_Slider);
    // The thumb stays where it is, so its rectangle comes only once.
    EXPECT_EQ((Rectangles{{90, 0, 21, 10}, course}), m_Redrawn);
    EXPECT_EQ(Thumb(GUI::IWidgetBase::kFocused), Shown(At(100, 5)));

    m_Redrawn.clear();
    // The focus is still there; the thumb shows hover, which wins over it.
    Mouse().OnMouseMove(CMouseEvent(At(100, 5)));
    EXPECT_EQ((Rectangles{{90, 0, 21, 10}, course}), m_Redrawn);
    EXPECT_EQ(Thumb(GUI::IWidgetBase::kMouseOver), Shown(At(100, 5)));
    // 150 lies past the thumb's last pixel at 110, on the part that is not lit up.
    EXPECT_EQ(Course(GUI::IWidgetBase::kMouseOver), Shown(At(150, 5)));
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    // Neither the focus nor the hover opened a capture.
    EXPECT_EQ("0/0", m_Captures.Take());
}

TEST_F(CSkinLinearParamSliderTest, KeysStepOnePixelOfTheCourseAndTheWheelToo)
{
    BuildFader();
    m_Host.GetInputManager().SetFocus(&m_Slider);
    // Up adds one pixel's worth, 1 / 180 of the range from 0 to 1, and Left takes it back.
    Press(CKeyEvent(kKeyUp));
    EXPECT_NEAR(0.2 + 1.0 / 180.0, m_Param.GetValue(), 1e-12);
    Press(CKeyEvent(kKeyLeft));
    EXPECT_NEAR(0.2, m_Param.GetValue(), 1e-12);
    Mouse().OnMouseWheel(CWheelEvent(3));
    EXPECT_NEAR(0.2 + 3.0 / 180.0, m_Param.GetValue(), 1e-12);
    // Two keys and one wheel event make three captures; the wheel's three steps share a single
    // one.
    EXPECT_EQ("3/3", m_Captures.Take());
}

TEST_F(CSkinLinearParamSliderTest, TheSkinsPixelRangeHoldsUntilTheCourseChangesSize)
{
    BuildFader();
    m_Slider.SetPixelRange(400);
    EXPECT_EQ(400.0, m_Slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(400.0, m_Slider.GetKeyboardControl().GetPixelRange());
    // Ten pixels more give the course a new size, so the range is computed again, 210 - 20 = 190,
    // and the 400 is gone.
    m_Slider.GetGraphics().SetSize({210, 10});
    EXPECT_EQ(190.0, m_Slider.GetMouseControl().GetPixelRange());
}
}
}
}
