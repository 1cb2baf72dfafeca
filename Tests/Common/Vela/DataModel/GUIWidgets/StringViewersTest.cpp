/*
 * Drives two views of one captured string with simulated pointer and key input and checks what
 * reaches the string. The fixture places both views in the test window and notes how many surfaces
 * exist by then, so that a test counts just the panels it opens. Input goes to the main surface
 * or, once a panel is up, to the newest one. The counters report what happened since they were
 * last read, so each reading also starts the count for the next step.
 */
#include "Vela/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIStringViewer.h"

#include "CNativeWidgetTest.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/GUI/LightWidgetGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::InputKind;
using Platform::Cocoa::SpecialKey;

// The string "Preset name" (default "Init") at "Warm"; an editable view of 100 by 20 at
// (20, 30) and a read-only one at (20, 80) show it.
class StringViewersTest : public CNativeWidgetTest
{
protected:
    void SetUp() override
    {
        CNativeWidgetTest::SetUp();
        m_String.GetWritableInfo().SetName("Preset name");
        m_String.GetWritableInfo().SetDefault("Init");
        m_String.SetValue("Warm");
        m_Editable.SetSize({100, 20});
        Add(m_Editable, {20, 30});
        m_Viewer.SetSize({100, 20});
        Add(m_Viewer, {20, 80});
        // Counted once both views are in place; the two Take() calls then drop whatever the setup
        // itself caused.
        m_Surfaces = m_WindowSystem->GetTopLevelSurfaces().size();
        m_Captures.Take();
        m_Changes.Take();
    }

    // The screen point of a host point over the editable view.
    C2DPoint ScreenPoint(C2DPoint host) const
    {
        // The host point less the view's origin is the view's own point, which the call below
        // converts in place: (200, 150) becomes (180, 120), a point outside the 100 by 20 view.
        C2DPoint point(host.GetX() - 20, host.GetY() - 30);
        GUI::LightWidgetToScreen(m_Editable, point);
        return point;
    }

    std::size_t NewSurfaces() const { return m_WindowSystem->GetTopLevelSurfaces().size() - m_Surfaces; }

    // Declared before the counters and views built on it, so it is destroyed after them: the
    // counters' destructors still remove their commands from its events.
    Objects::CCaptureString m_String;
    CCaptureCounter m_Captures{m_String};
    CEventCounter m_Changes{m_String.GetValueChangedEventProvider()};
    CGUIStringEditableViewer m_Editable{m_String, true};
    CGUIStringViewer m_Viewer{m_String, true};
    std::size_t m_Surfaces = 0;
};

TEST_F(StringViewersTest, TheReadOnlyViewShowsTheStringAndIgnoresClicks)
{
    EXPECT_EQ("Warm", std::string(m_Viewer.GetStringViewer().GetValue()));
    ClickOn(Main(), {30, 85});
    ClickOn(Main(), {30, 85}, Platform::Cocoa::kRightButton);
    EXPECT_EQ(0U, NewSurfaces());
    EXPECT_EQ("0/0", m_Captures.Take());
    m_String.SetValue("Cold");
    EXPECT_EQ("Cold", std::string(m_Viewer.GetStringViewer().GetValue()));
}

TEST_F(StringViewersTest, ALeftClickOpensTheStringPanelWhereTheButtonWasReleased)
{
    struct Case
    {
        char const* name;
        C2DPoint press;
        C2DPoint release;
    };
    Case const cases[] = {
        {"a click", {30, 35}, {30, 35}},
        {"a press moved off before the release", {25, 40}, {200, 150}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Deliver(Main(), InputKind::PointerPress, c.press);
        Deliver(Main(), InputKind::PointerMotion, c.release, Platform::Cocoa::kLeftButton, true);
        Deliver(Main(), InputKind::PointerRelease, c.release, Platform::Cocoa::kLeftButton, true);
        CGUISysStringFineEditDialog* const editor = m_Editable.GetEditor();
        ASSERT_NE(nullptr, editor);
        // Nothing here closes the first pass's panel, so the 1 in the second pass also shows that
        // panels do not pile up.
        EXPECT_EQ(1U, NewSurfaces());
        EXPECT_EQ(ScreenPoint(c.release), editor->GetPosition());
        EXPECT_EQ("Preset name", std::string(editor->GetTitle()));
        EXPECT_TRUE(editor->HasFocus());
        EXPECT_EQ("Warm", FieldText(editor->GetStringEditBox()));
    }
    Pump();
}

TEST_F(StringViewersTest, ADoubleClickOpensOnePanelAndWhatIsTypedThereReachesTheString)
{
    DoubleClickOn(Main(), {30, 35});
    CGUISysStringFineEditDialog* const editor = m_Editable.GetEditor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(1U, NewSurfaces());
    EXPECT_TRUE(m_Captures.IsOpen());
    Type(Newest(), "Dry");
    // "Dry" and not "WarmDry": typing replaces the old text, and it reaches the string before
    // Return.
    EXPECT_EQ("Dry", std::string(m_String.GetValue()));
    Press(Newest(), SpecialKey::Return);
    // Return closes the panel but must not delete the object, which is still asked here.
    EXPECT_FALSE(editor->IsCreated());
    EXPECT_EQ("1/1", m_Captures.Take());
    EXPECT_EQ("Dry", std::string(m_Editable.GetStringControl().GetValue()));
    Pump();
}

TEST_F(StringViewersTest, ARightPressResetsTheStringInOneGestureThatChangesNothingAtTheDefault)
{
    struct Case
    {
        char const* before;
        int changes;
    };
    for (Case const& c : {Case{"Warm", 1}, Case{"Init", 0}})
    {
        SCOPED_TRACE(c.before);
        m_String.SetValue(c.before);
        m_Changes.Take();
        ClickOn(Main(), {30, 35}, Platform::Cocoa::kRightButton);
        EXPECT_EQ("Init", std::string(m_String.GetValue()));
        // At "Init" the gesture still opens and closes one capture, though no change is counted.
        EXPECT_EQ("1/1", m_Captures.Take());
        EXPECT_EQ(c.changes, m_Changes.Take());
        EXPECT_EQ(nullptr, m_Editable.GetEditor());
    }
}
}
}
}
