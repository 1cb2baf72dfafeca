/*
 * Checks a drawer that shows a value by dividing its area between a background and a selected
 * picture, with optional margins at both ends. The surface passed to Draw records each picture
 * call as text, so the painting tests compare source rectangles and their order instead of pixels.
 * The fixture puts both pictures in state 1, selects that state and fits the drawer to them before
 * a test draws. The other tests cover transparency, hit testing, redraw events and the fitted
 * size.
 */
#include "Vela/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Vela/Graphics/CDrawSurface.h"
#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A surface without a context that writes down the pictures drawn on it as "B" (background)
// or "S" (selected) followed by the source rectangle; a picture not drawn at its own place
// is marked "moved".
class CRecordingSurface : public Graphics::CDrawSurface
{
public:
    // The pictures are recognised later by the address of their native image, so two pictures of
    // equal content still count as different.
    CRecordingSurface(Graphics::IImage const& background, Graphics::IImage const& selected)
        : CDrawSurface(nullptr)
        , m_Background(background.GetNativeImage())
        , m_Selected(selected.GetNativeImage())
    {
    }

    void DrawImage(Graphics::IImage const& image, C2DPoint const& source, C2DPoint const& destination,
                   C2DSize const& size) override
    {
        std::ostringstream text;
        // A picture that is neither of the two shows as "?", which makes the comparison fail with
        // a readable text.
        text << (image.GetNativeImage() == m_Background ? "B"
                 : image.GetNativeImage() == m_Selected ? "S"
                                                        : "?")
             << " (" << source.GetX() << ", " << source.GetY() << ", " << size.GetWidth() << ", " << size.GetHeight()
             << ")" << (source == destination ? "" : " moved");
        m_Drawn.push_back(text.str());
    }

    std::vector<std::string> m_Drawn;

private:
    Platform::Graphics::CNativeImage const* m_Background;
    Platform::Graphics::CNativeImage const* m_Selected;
};

// A drawer whose state 1 holds a background and a selected picture of the size.
class CMultiBitmapLinearDrawerTest : public ::testing::Test
{
protected:
    void SetPictures(C2DSize size)
    {
        m_Background = std::make_unique<CStrip>(size, 1, [](int, int, int) { return CRGBColor(0, 0, 0x40); });
        m_Selected = std::make_unique<CStrip>(size, 1, [](int, int, int) { return CRGBColor(0xFF, 0, 0); });
        // Two entries give states 0 and 1. State 0 stays without pictures, so tests can switch to
        // it for the empty case.
        m_Drawer.GetBackgroundImages().SetCount(2);
        m_Drawer.GetSelectedImages().SetCount(2);
        m_Drawer.GetBackgroundImages().SetImage(1, m_Background->GetImage(), nullptr);
        m_Drawer.GetSelectedImages().SetImage(1, m_Selected->GetImage(), nullptr);
        m_Drawer.SetCurrentImage(1);
        // Comes after the pictures are set, because the drawer takes its size from them; the size
        // of a case is therefore the size of the drawer too.
        m_Drawer.FitSizeToImages();
    }

    std::vector<std::string> Drawn()
    {
        // Needs SetPictures first, since both strips are dereferenced here.
        CRecordingSurface surface(m_Background->GetImage(), m_Selected->GetImage());
        m_Drawer.Draw(surface, nullptr);
        return surface.m_Drawn;
    }

    CMultiBitmapLinearDrawer m_Drawer;
    std::unique_ptr<CStrip> m_Background;
    std::unique_ptr<CStrip> m_Selected;
};

TEST_F(CMultiBitmapLinearDrawerTest, PaintsTheMarginsAndTheTwoPartsOfTheCourseFromTheirPictures)
{
    struct Case
    {
        char const* name;
        bool horizontal;
        C2DSize size;
        float value;
        // The margin before lies at the left, or at the bottom when vertical. It is lit as soon as
        // the value is above 0, while the margin after, at the other end, is lit only at 1.
        int before;
        int after;
        // Reversal swaps the two pictures and leaves the dividing line where it was.
        bool reversed;
        // The expected calls in order, from left to right or from top to bottom; a part without
        // pixels makes no call.
        std::vector<std::string> drawn;
    };
    // The course is the length less both margins, and its lit part is the course times the value,
    // rounded by adding a half and truncating. Vertical at a quarter: 101 - 10 - 5 = 86, and 86 ×
    // 0.25 + 0.5 = 22 lit pixels. They grow from the bottom, so the background takes 86 - 22 = 64
    // rows from y = 5 and the lit part starts at 69. Horizontal at a quarter: 100 - 20 = 80 gives
    // 20 lit pixels from x = 10 to 29.
    Case const cases[] = {
        {"vertical 101 at a half: the lowest 51 lit",
         false,
         {20, 101},
         0.5f,
         0,
         0,
         false,
         {"B (0, 0, 20, 50)", "S (0, 50, 20, 51)"}},
        {"vertical at 0",
         false,
         {20, 101},
         0.0f,
         10,
         5,
         false,
         {"B (0, 0, 20, 5)", "B (0, 5, 20, 86)", "B (0, 91, 20, 10)"}},
        {"vertical at 1",
         false,
         {20, 101},
         1.0f,
         10,
         5,
         false,
         {"S (0, 0, 20, 5)", "S (0, 5, 20, 86)", "S (0, 91, 20, 10)"}},
        {"vertical at a quarter",
         false,
         {20, 101},
         0.25f,
         10,
         5,
         false,
         {"B (0, 0, 20, 5)", "B (0, 5, 20, 64)", "S (0, 69, 20, 22)", "S (0, 91, 20, 10)"}},
        {"horizontal at 0",
         true,
         {100, 10},
         0.0f,
         10,
         5,
         false,
         {"B (0, 0, 10, 10)", "B (10, 0, 85, 10)", "B (95, 0, 5, 10)"}},
        {"horizontal at 1",
         true,
         {100, 10},
         1.0f,
         10,
         5,
         false,
         {"S (0, 0, 10, 10)", "S (10, 0, 85, 10)", "S (95, 0, 5, 10)"}},
        {"horizontal at a quarter",
         true,
         {100, 10},
         0.25f,
         10,
         10,
         false,
         {"S (0, 0, 10, 10)", "S (10, 0, 20, 10)", "B (30, 0, 60, 10)", "B (90, 0, 10, 10)"}},
        {"not reversed at 0: all background", true, {100, 10}, 0.0f, 0, 0, false, {"B (0, 0, 100, 10)"}},
        {"reversed at 0: all lit", true, {100, 10}, 0.0f, 0, 0, true, {"S (0, 0, 100, 10)"}},
        {"reversed vertical at a quarter",
         false,
         {20, 101},
         0.25f,
         10,
         5,
         true,
         {"S (0, 0, 20, 5)", "S (0, 5, 20, 64)", "B (0, 69, 20, 22)", "B (0, 91, 20, 10)"}},
        // 5 × 0.7f is 3.4999999 in double precision, but 3.5 in single.
        {"product in single precision", true, {5, 1}, 0.7f, 0, 0, false, {"S (0, 0, 4, 1)", "B (4, 0, 1, 1)"}},
        // The margin before keeps its pixels and the course is empty: nothing overlaps.
        {"margins wider than the drawer",
         true,
         {100, 10},
         0.5f,
         70,
         50,
         false,
         {"S (0, 0, 70, 10)", "B (70, 0, 30, 10)"}},
        {"margins wider than the drawer, vertical",
         false,
         {20, 101},
         1.0f,
         60,
         60,
         false,
         {"S (0, 0, 20, 41)", "S (0, 41, 20, 60)"}},
        {"negative margins count as none",
         true,
         {100, 10},
         0.5f,
         -5,
         -5,
         false,
         {"S (0, 0, 50, 10)", "B (50, 0, 50, 10)"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same drawer serves all cases, so each one sets every property again and nothing
        // carries over from the case before.
        SetPictures(c.size);
        m_Drawer.SetHorizontal(c.horizontal);
        m_Drawer.SetValue(c.value);
        m_Drawer.SetMarginBefore(c.before);
        m_Drawer.SetMarginAfter(c.after);
        m_Drawer.SetReversed(c.reversed);
        EXPECT_EQ(c.drawn, Drawn());
    }
}

TEST_F(CMultiBitmapLinearDrawerTest, ADrawerWithoutPicturesForItsStateDrawsNothingAndIsTransparent)
{
    SetPictures(C2DSize(20, 101));
    m_Drawer.SetValue(0.5f);
    EXPECT_FALSE(m_Drawer.IsTransparent());
    // State 0 has no pictures, so there is nothing to paint and the drawer can't claim to cover
    // its area.
    m_Drawer.SetCurrentImage(0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(m_Drawer.IsTransparent());
    // Back to the state with pictures, so that the transparency expected next comes from the alpha
    // image and not from the empty state.
    m_Drawer.SetCurrentImage(1);
    // An image set with alpha counts as transparent even at 255, and one such picture is enough
    // although the background is still opaque.
    m_Drawer.GetSelectedImages().SetAlphaImage(1, m_Selected->GetImage(), nullptr, 255);
    EXPECT_TRUE(m_Drawer.IsTransparent()) << "one transparent picture";
}

TEST_F(CMultiBitmapLinearDrawerTest, HitsTestTheLitPictureUpToTheValueWithoutMarginsOrReversal)
{
    // The background picture never hits (a black mask), the selected one everywhere inside.
    auto const black = std::make_unique<Graphics::CDIBBitmap>(C2DSize(100, 101), 32);
    struct Case
    {
        bool horizontal;
        C2DPoint point;
        bool hit;
    };
    Case const cases[] = {
        // Horizontal: the lit part is x < 25 of a picture 100 wide.
        {true, {24, 50}, true},
        {true, {25, 50}, false},
        // Vertical: the lit part is y >= 101 - 25 (trunc(25.25 + 0.5)).
        {false, {10, 76}, true},
        {false, {10, 75}, false},
        {false, {10, 101}, false}, // below the picture
    };
    SetPictures(C2DSize(100, 101));
    // Replaces the background that SetPictures installed without a mask, so it has to follow that
    // call. With it, a hit can only come from the selected picture.
    m_Drawer.GetBackgroundImages().SetImage(1, m_Background->GetImage(), black.get());
    m_Drawer.SetValue(0.25f);
    // With these margins painting would have a course of 100 - 30 - 40 = 30 and light pixels up to
    // x = 30 + 8 = 38. The cases still expect the limit at 25, which shows that hit testing takes
    // the full length.
    m_Drawer.SetMarginBefore(30);
    m_Drawer.SetMarginAfter(40);
    // Both passes use the same expectations: reversal changes what is painted but not what is hit.
    for (bool const reversed : {false, true})
    {
        m_Drawer.SetReversed(reversed);
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.point.GetX() << ", " << c.point.GetY()
                                            << (reversed ? " reversed" : ""));
            m_Drawer.SetHorizontal(c.horizontal);
            EXPECT_EQ(c.hit, m_Drawer.HitTest(c.point));
        }
    }
}

TEST_F(CMultiBitmapLinearDrawerTest, SettersRedrawTheWholeDrawerOnlyOnAChange)
{
    SetPictures(C2DSize(20, 101));
    // Keeps the rectangles and not just a count, so the test can also see that a redraw covers the
    // whole drawer.
    struct CRecorder : Core::TIArgNotify<C2DRectangle const&>
    {
        void OnNotify(C2DRectangle const& rectangle) override { m_Redraws.push_back(rectangle); }
        std::vector<C2DRectangle> m_Redraws;
    } recorder;
    m_Drawer.GetRedrawEvent().AddListener(&recorder);
    // NaN compares unequal to everything, itself included, so a plain test for a changed value
    // would let it through and redraw.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Step
    {
        char const* name;
        std::function<void()> set;
        std::size_t redraws;
    };
    // The order matters: each step starts from what the previous ones left, and a "same" step
    // repeats the setting just made.
    Step const steps[] = {
        {"value", [&] { m_Drawer.SetValue(0.3f); }, 1},
        {"the same value", [&] { m_Drawer.SetValue(0.3f); }, 0},
        {"NaN", [&] { m_Drawer.SetValue(nan); }, 0},
        {"state", [&] { m_Drawer.SetCurrentImage(0); }, 1},
        {"the same state", [&] { m_Drawer.SetCurrentImage(0); }, 0},
        {"reversed", [&] { m_Drawer.SetReversed(true); }, 1},
        {"horizontal", [&] { m_Drawer.SetHorizontal(true); }, 1},
        {"the same orientation", [&] { m_Drawer.SetHorizontal(true); }, 0},
        {"margin before", [&] { m_Drawer.SetMarginBefore(3); }, 1},
        {"margin after", [&] { m_Drawer.SetMarginAfter(3); }, 1},
        {"the same margin", [&] { m_Drawer.SetMarginAfter(3); }, 0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Cleared before the step, so only the redraws of this step are compared.
        recorder.m_Redraws.clear();
        step.set();
        // As many copies of the full 20 by 101 rectangle as the step expects; with 0 the list must
        // be empty.
        EXPECT_EQ(std::vector<C2DRectangle>(step.redraws, C2DRectangle(0, 0, 20, 101)), recorder.m_Redraws);
    }
    // The NaN step must have left the earlier value in place.
    EXPECT_FLOAT_EQ(0.3f, m_Drawer.GetValue());
    Core::TIArgNotify<C2DRectangle const&>* listener = &recorder;
    // The recorder is a local that goes before the fixture's drawer does, so it must not stay
    // registered.
    m_Drawer.GetRedrawEvent().RemoveListener(listener, false);
}

TEST_F(CMultiBitmapLinearDrawerTest, FitsTheLargestWidthAndHeightOverBothCatalogs)
{
    CStrip const narrow(C2DSize(10, 30), 1, [](int, int, int) { return CRGBColor(); });
    CStrip const wide(C2DSize(20, 5), 1, [](int, int, int) { return CRGBColor(); });
    // The catalogs differ in length and have their pictures at different indices, with empty
    // entries between. The width of 20 comes from one catalog and the height of 30 from the other,
    // so no single picture or state gives the expected size.
    m_Drawer.GetBackgroundImages().SetCount(3);
    m_Drawer.GetSelectedImages().SetCount(1);
    m_Drawer.GetBackgroundImages().SetImage(2, narrow.GetImage(), nullptr);
    m_Drawer.GetSelectedImages().SetImage(0, wide.GetImage(), nullptr);
    m_Drawer.FitSizeToImages();
    EXPECT_EQ(C2DSize(20, 30), m_Drawer.GetSize());
}
}
}
}
