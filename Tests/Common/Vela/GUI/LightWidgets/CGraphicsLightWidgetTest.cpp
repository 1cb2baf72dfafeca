/*
 * Checks that a light widget built over a given drawer shows that drawer, follows its size and
 * deletes it only when told that it owns it, with the drawer reporting its own end through a flag.
 */
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"

#include "../LightWidgetTestObjects.h"

#include <gtest/gtest.h>

namespace Vela::GUI::LightWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::Testing::C2DRectangle;
using Vela::GUI::Testing::C2DSize;

// A drawer that notes its destruction.
class CNotingDrawer : public Vela::GUI::Testing::CTestDrawer
{
public:
    explicit CNotingDrawer(bool& destroyed)
        : m_Destroyed(destroyed)
    {
    }
    ~CNotingDrawer() override { m_Destroyed = true; }

private:
    // A reference, so the flag must outlive the drawer, whose destructor writes to it.
    bool& m_Destroyed;
};

TEST(CGraphicsLightWidgetTest, TheWidgetShowsItsDrawableAndDeletesItOnlyWhenItOwnsIt)
{
    for (bool const owned : {false, true})
    {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        bool destroyed = false;
        auto* const drawable = new CNotingDrawer(destroyed);
        drawable->SetSize(C2DSize(12, 7));
        {
            // The inner scope destroys the widget first, so the flag read after it tells whether
            // the drawer went too.
            CGraphicsLightWidget widget(drawable, owned);
            EXPECT_EQ(drawable, widget.GetDrawer());
            EXPECT_EQ(C2DSize(12, 7), widget.GetSize());
            // The drawer's size changes reach the widget.
            drawable->SetSize(C2DSize(3, 4));
            EXPECT_EQ(C2DSize(3, 4), widget.GetSize());
        }
        EXPECT_EQ(owned, destroyed);
        if (!owned)
        {
            // Still the caller's and whole: AddressSanitizer would report a freed one.
            drawable->SetSize(C2DSize(5, 5));
            EXPECT_EQ(C2DSize(5, 5), drawable->GetSize());
            delete drawable;
        }
    }
}
}
}
}
