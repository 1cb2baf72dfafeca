/*
 * Checks that pushable image graphics show the picture of the current state, report a redraw only
 * when that state really changes, and stop following it once destroyed. CTestState stands for the
 * state and notifies on demand, the graphics react, and CRedraws collects the rectangles they
 * report. The fixture gives four states a picture and leaves focus without one, which the tests
 * use for the transparent and blended cases.
 */
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

#include "Vela/Core/CEventProvider.h"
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

// A state value that notifies on every Set, whether the value changes or not.
class CTestState : public Core::TIConstValue<EStateValue>
{
public:
    EStateValue GetValue() const override { return m_Value; }
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_Changed; }
    void Set(EStateValue value)
    {
        // Stored before the notification, so that a listener that reads the value back gets the
        // new one.
        m_Value = value;
        m_Changed.Notify();
    }

private:
    EStateValue m_Value = kMouseOver;
    Core::CEventProvider m_Changed;
};

// Writes down the rectangles of a redraw event.
class CRedraws : public Core::TIArgNotify<C2DRectangle const&>
{
public:
    void OnNotify(C2DRectangle const& rectangle) override { m_Rectangles.push_back(rectangle); }
    std::vector<C2DRectangle> m_Rectangles;
};

// Graphics on a state that starts at hover, with a 4 × 4 picture in its code colour for each
// state but focus.
class CPushableImageWidgetGraphicsTest : public ::testing::Test
{
protected:
    CPushableImageWidgetGraphicsTest()
    {
        for (EStateValue state : {kDisabled, kNormal, kMouseOver, kPushed})
        {
            m_Pictures.push_back(
                std::make_unique<CStrip>(C2DSize(4, 4), 1, [state](int, int, int) { return CodeColour(state, 0); }));
            m_Graphics.SetImage(state, m_Pictures.back()->GetImage(), nullptr);
        }
        m_Graphics.FitSizeToImages();
        // Listening starts after the pictures and the size are set, so the set-up leaves no
        // redraws in the list.
        m_Graphics.GetRedrawEvent().AddListener(&m_Redraws);
    }
    // m_Redraws is declared after m_Graphics and so is destroyed before it; without this the event
    // would still hold a pointer to it.
    ~CPushableImageWidgetGraphicsTest() override
    {
        Core::TIArgNotify<C2DRectangle const&>* listener = &m_Redraws;
        m_Graphics.GetRedrawEvent().RemoveListener(listener, false);
    }

    // The pixel at (1, 1) of the graphics drawn over white.
    CRGBColor Drawn()
    {
        Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
        std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        // White is the mark of nothing drawn, which the transparent cases expect back. Only this
        // pixel is set because only this one is read.
        access->SetPixel(C2DPoint(1, 1), CRGBColor(0xFF, 0xFF, 0xFF));
        std::unique_ptr<Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
        m_Graphics.Draw(*surface, nullptr);
        return access->GetPixel(C2DPoint(1, 1));
    }

    CTestState m_State;
    CPushableImageWidgetGraphics m_Graphics{m_State};
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
    CRedraws m_Redraws;
};

TEST_F(CPushableImageWidgetGraphicsTest, ShowsThePictureOfTheStateAndRedrawsOnceForEachChange)
{
    struct Step
    {
        EStateValue state;
        std::size_t redraws;
    };
    Step const steps[] = {
        {kMouseOver, 0}, // notified, unchanged
        {kPushed, 1},    {kPushed, 0}, {kNormal, 1}, {kDisabled, 1},
    };
    EXPECT_EQ(CodeColour(kMouseOver, 0), Drawn()) << "the first state is shown at once";
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.state);
        m_Redraws.m_Rectangles.clear();
        m_State.Set(step.state);
        // A count of 0 makes an empty vector, so one comparison covers both no redraw and a single
        // redraw of the whole 4 by 4 area.
        EXPECT_EQ(std::vector<C2DRectangle>(step.redraws, C2DRectangle(0, 0, 4, 4)), m_Redraws.m_Rectangles);
        EXPECT_EQ(CodeColour(step.state, 0), Drawn());
        EXPECT_FALSE(m_Graphics.IsTransparent());
    }
}

TEST_F(CPushableImageWidgetGraphicsTest, AStateWithoutAPictureDrawsNothingAndIsTransparent)
{
    m_State.Set(kFocused);
    EXPECT_EQ(CRGBColor(0xFF, 0xFF, 0xFF), Drawn());
    EXPECT_TRUE(m_Graphics.IsTransparent());
    // The point lies within the fitted size, so it is the lack of a picture that makes the hit
    // fail.
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(1, 1)));
}

TEST_F(CPushableImageWidgetGraphicsTest, AlphaPicturesAreBlendedAtTheirOpacity)
{
    CStrip const black(C2DSize(4, 4), 1, [](int, int, int) { return CRGBColor(); });
    // At opacity 0 the state has a picture, yet it counts as transparent just like a state without
    // one.
    m_Graphics.SetAlphaImage(kFocused, black.GetImage(), nullptr, 0);
    m_State.Set(kFocused);
    EXPECT_EQ(CRGBColor(0xFF, 0xFF, 0xFF), Drawn()) << "opacity 0";
    EXPECT_TRUE(m_Graphics.IsTransparent());
    // The state stays at focus and does not notify: the new picture takes effect for the state
    // already shown.
    m_Graphics.SetAlphaImage(kFocused, black.GetImage(), nullptr, 255);
    EXPECT_EQ(CRGBColor(), Drawn()) << "opacity 255";
    EXPECT_TRUE(m_Graphics.HitTest(C2DPoint(3, 3)));
    // The size is 4 by 4, so 3 is the last column inside and 4 the first outside.
    EXPECT_FALSE(m_Graphics.HitTest(C2DPoint(4, 3)));
}

TEST_F(CPushableImageWidgetGraphicsTest, FitsTheLargestWidthAndTheLargestHeightOfDifferentPictures)
{
    CStrip const wide(C2DSize(9, 2), 1, [](int, int, int) { return CRGBColor(); });
    CStrip const tall(C2DSize(3, 7), 1, [](int, int, int) { return CRGBColor(); });
    m_Graphics.SetImage(kFocused, wide.GetImage(), nullptr);
    m_Graphics.SetAlphaImage(kPushed, tall.GetImage(), nullptr, 255);
    // 5 is not one of the states, so this picture is not taken.
    m_Graphics.SetImage(5, wide.GetImage(), nullptr);
    m_Graphics.FitSizeToImages();
    // The width comes from the 9 by 2 picture and the height from the 3 by 7 one; no single
    // picture has this size.
    EXPECT_EQ(C2DSize(9, 7), m_Graphics.GetSize());
}

TEST_F(CPushableImageWidgetGraphicsTest, AGoneGraphicsNoLongerFollowsTheState)
{
    // Both are declared outside the block so that they outlive the graphics and the state can
    // still notify afterwards.
    CTestState state;
    CRedraws redraws;
    {
        CPushableImageWidgetGraphics graphics(state);
        graphics.GetRedrawEvent().AddListener(&redraws);
        state.Set(kPushed);
        // These graphics have no picture at all, and the change from hover to pushed still reports
        // its one redraw.
        EXPECT_EQ(1u, redraws.m_Rectangles.size());
        Core::TIArgNotify<C2DRectangle const&>* listener = &redraws;
        graphics.GetRedrawEvent().RemoveListener(listener, false);
    }
    // A command left on the event would run on the destroyed graphics.
    state.Set(kNormal);
    EXPECT_EQ(1u, redraws.m_Rectangles.size());
}
}
}
}
