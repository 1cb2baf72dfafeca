/*
 * Checks graphics widgets through the host window they are embedded in: one test reads their
 * pixels back from the host's parent window, the other moves the pointer there and compares the
 * calls the widget's targets log. Both return early when the fixture is not ready. Each creates
 * its widgets in the host view, then lets the run loop go on until the host shows them, since
 * checks made earlier would look at an unfinished window.
 */
#include "Vela/GUI/MacOSX/CWidget.h"

#include "CTestGraphicsWidget.h"
#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/Graphics/CRGBColor.h"

// Last: Xlib's macros would rename the framework's names.
#include "X11WidgetsTest.h"

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An editor open in the test host's parent window, whose host view holds native widgets.
class CWidgetX11Test : public X11WidgetsTest
{
};

TEST_F(CWidgetX11Test, WidgetsDrawTheirGraphicsTopDownIntoViewsEmbeddedInTheHostWindow)
{
    if (!IsReady())
        return;
    // Red over blue, with a yellow mark in the top-left corner.
    CTestGraphics graphics;
    graphics.m_Fills = {{{0, 0, 200, 50}, CRGBColor(255, 0, 0)},
                        {{0, 50, 200, 50}, CRGBColor(0, 0, 255)},
                        {{10, 10, 30, 20}, CRGBColor(255, 255, 0)}};
    CTestGraphicsWidget direct(&graphics);
    direct.SetPosition({20, 30});
    direct.SetSize({200, 100});
    ASSERT_TRUE(direct.CreatePlainViewInNativeParent(m_HostView));
    CTestGraphicsWidget buffered(&graphics);
    buffered.SetDrawBufferMode(2);
    buffered.SetPosition({20, 160});
    buffered.SetSize({200, 100});
    ASSERT_TRUE(buffered.CreatePlainViewInNativeParent(m_HostView));

    // Both points lie 15 right of and 15 below their widget's corner, inside the yellow mark,
    // which is drawn last.
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(35, 45) == kYellow && ParentPixel(35, 175) == kYellow; }));
    // The first widget covers columns 20 to 219 and rows 30 to 129, with blue from row 80; 19, 220
    // and 130 lie just outside.
    ExpectParentPixels({
        {20, 30, kRed},
        {219, 79, kRed},
        {30, 40, kYellow},
        {59, 59, kYellow},
        {60, 40, kRed},
        {20, 80, kBlue},
        {219, 129, kBlue},
        {19, 30, kHostGrey},
        {220, 129, kHostGrey},
        {20, 130, kHostGrey},
        {20, 160, kRed},
        {30, 170, kYellow},
        {59, 189, kYellow},
        {20, 210, kBlue},
        {219, 259, kBlue},
        {20, 260, kHostGrey},
    });
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-native-widget.png"));
}

TEST_F(CWidgetX11Test, AWidgetInTheUpperPartOfTheHostIsEnteredMovedAndLeftExactlyAtItsEdges)
{
    if (!IsReady())
        return;
    // Rows 30 to 89 of the parent, 300 high: far from where a mirror about its middle would put
    // them (rows 210 to 269).
    CTestGraphicsWidget widget;
    widget.SetPosition({20, 30});
    widget.SetSize({200, 60});
    ASSERT_TRUE(widget.CreatePlainViewInNativeParent(m_HostView));
    ASSERT_TRUE(RunUntilTrue([&] { return m_Host->GetChildren(m_Host->GetParent()).size() == 1; }));
    // Drops calls logged during creation, so that the first step sees only its own.
    widget.m_Targets.Take();
    struct Step
    {
        int y;
        std::vector<std::string> calls;
    };
    Step const steps[] = {
        {29, {}},  {30, {"enter 10,0", "move 10,0"}},   {60, {"move 10,30"}}, {89, {"move 10,59"}}, {90, {"leave"}},
        {250, {}}, {89, {"enter 10,59", "move 10,59"}}, {29, {"leave"}},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.y);
        MovePointerInParent(30, step.y);
        // A step without calls has nothing to wait for, so a few passes give a wrong call time to
        // arrive.
        if (step.calls.empty())
            Platform::Cocoa::Testing::RunPasses(3);
        else
            RunUntilTrue([&] { return widget.m_Targets.m_Log.size() >= step.calls.size(); });
        EXPECT_EQ(step.calls, widget.m_Targets.Take());
    }
}
}
}
}
