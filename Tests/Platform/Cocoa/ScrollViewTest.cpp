#include "Platform/Cocoa/ScrollView.h"

#include "AppKitTestViews.h"
#include "InputTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <deque>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A shown window of 200 by 200 at the screen's top left whose unflipped content holds a scroll
// view of 100 by 100 at its top left. The document, 80 wide and 300 high, is red in its top 20
// rows and blue below.
class ScrollViewTest : public ShownWindowTest
{
protected:
    void SetUp() override
    {
        OpenWindow(MakeRect(0, kScreenHeight - 200, 200, 200), true);
        m_ScrollView = AddScrollView(GetContentView());
        m_Document = CreatePlainView(MakeRect(0, 0, 80, 300));
        AddFilled(m_Document, MakeRect(0, 280, 80, 20), kRed);
        AddFilled(m_Document, MakeRect(0, 0, 80, 280), kBlue);
    }

    void TearDown() override
    {
        ReleaseObject(m_Document);
        ShownWindowTest::TearDown();
    }

    // A scroll view of 100 by 100 at (0, 100) in the superview, which holds the only reference.
    static Object* AddScrollView(Object* superview)
    {
        return AddSubview(superview, Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSScrollView")),
                                                   Sel("initWithFrame:"), MakeRect(0, 100, 100, 100)));
    }

    void AddFilled(Object* parent, Rect const& frame, std::uint32_t colour)
    {
        ViewProbe& probe = m_Probes.emplace_back();
        probe.m_Fills = true;
        probe.m_Red = ((colour >> 16U) & 0xFFU) / 255.0;
        probe.m_Blue = (colour & 0xFFU) / 255.0;
        AddSubview(parent, CreateProbeView(probe, frame));
    }

    // Replaces the clip view by one of a run-time flipped subclass, as the framework's pane does,
    // and sets the document again.
    void UseFlippedClipView()
    {
        static Platform::ObjC::Class* const s_Flipped = []
        {
            Platform::ObjC::Class* const built =
                Platform::ObjC::AllocateClass(GetAppKitClass("NSClipView"), "Platform::Cocoa::Testing.FlippedClip");
            Platform::ObjC::AddTypedMethods(built,
                                            {{"isFlipped", +[](Object*, Selector) { return Platform::ObjC::kYes; }}});
            Platform::ObjC::RegisterClass(built);
            return built;
        }();
        Object* const old = Send<Object*>(m_ScrollView, Sel("contentView"));
        Object* const clip = Send<Object*>(Platform::ObjC::CreateInstance(s_Flipped), Sel("initWithFrame:"),
                                           Send<Rect>(old, Sel("frame")));
        Send<void>(m_ScrollView, Sel("setContentView:"), clip);
        ReleaseObject(clip);
    }

    void SetDocument() { Send<void>(m_ScrollView, Sel("setDocumentView:"), m_Document); }

    void Wheel(WheelDirection direction, int notches, int x = 10, int y = 10)
    {
        for (int notch = 0; notch < notches; ++notch)
        {
            InputRecord record = MakeRecord(InputKind::Wheel, TakeInputTime(), x, y);
            record.m_Wheel = direction;
            m_Surface->Deliver(record);
        }
    }

    void Press(InputKind kind, int x, int y)
    {
        m_Surface->Deliver(MakeButtonRecord(kind, m_Time += 0.01, x, y, kLeftButton));
    }

    // How far the visible part lies from the document's top.
    double GetOffset() const
    {
        Rect const visible = Send<Rect>(m_ScrollView, Sel("documentVisibleRect"));
        Object* const clip = Send<Object*>(m_ScrollView, Sel("contentView"));
        if (Send<Platform::ObjC::Bool>(clip, Sel("isFlipped")) == Platform::ObjC::kYes)
            return visible.m_Origin.m_Y;
        return 300.0 - visible.m_Origin.m_Y - visible.m_Size.m_Height;
    }

    std::deque<ViewProbe> m_Probes;
    Object* m_ScrollView = nullptr;
    Object* m_Document = nullptr;
    double m_Time = TakeInputTime();
};

TEST_F(ScrollViewTest, ScrollersShowWhereEnabledAndWithAutoHidingOnlyWhereTheDocumentIsLarger)
{
    struct Case
    {
        char const* name;
        double documentHeight;
        bool vertical;
        bool autohides;
        bool shown;
    };
    Case const cases[] = {
        {"taller document", 300.0, true, true, true},
        {"document that fits", 80.0, true, true, false},
        {"fitting document without auto-hiding", 80.0, true, false, true},
        {"taller document without a scroller", 300.0, false, true, false},
    };
    UseFlippedClipView();
    SetDocument();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Send<void>(m_Document, Sel("setFrameSize:"), Size{80.0, c.documentHeight});
        Send<void>(m_ScrollView, Sel("setHasVerticalScroller:"),
                   c.vertical ? Platform::ObjC::kYes : Platform::ObjC::kNo);
        Send<void>(m_ScrollView, Sel("setAutohidesScrollers:"),
                   c.autohides ? Platform::ObjC::kYes : Platform::ObjC::kNo);
        Display();
        Size const content = Send<Size>(m_ScrollView, Sel("contentSize"));
        EXPECT_EQ(c.shown ? 100.0 - kScrollerWidth : 100.0, content.m_Width);
        EXPECT_EQ(100.0, content.m_Height);
        // The track's edge, then the thumb at the top of a taller document's track, else track.
        EXPECT_EQ(c.shown ? GreyPixel(kScrollerEdgeGrey) : GreyPixel(0xEC), Pixel(85, 50));
        EXPECT_EQ(c.shown ? GreyPixel(c.documentHeight > 100.0 ? kScrollerThumbGrey : kScrollerTrackGrey)
                          : GreyPixel(0xEC),
                  Pixel(92, 5));
    }
}

TEST_F(ScrollViewTest, AFlippedClipViewShowsTheDocumentsTopAndAnUnflippedOneItsBottom)
{
    SetDocument();
    Display();
    EXPECT_EQ(kBlue, Pixel(10, 0));
    EXPECT_EQ(200.0, GetOffset());

    UseFlippedClipView();
    // The document went with the old clip view until it is set again.
    EXPECT_EQ(nullptr, Send<Object*>(m_ScrollView, Sel("documentView")));
    SetDocument();
    Display();
    EXPECT_EQ(m_Document, Send<Object*>(m_ScrollView, Sel("documentView")));
    EXPECT_EQ(kRed, Pixel(10, 0));
    EXPECT_EQ(kRed, Pixel(79, 19));
    EXPECT_EQ(kBlue, Pixel(10, 20));
    // Right of the document the window's background shows.
    EXPECT_EQ(GreyPixel(0xEC), Pixel(80, 10));
    EXPECT_EQ(0.0, GetOffset());

    Send<void>(m_ScrollView, Sel("setDocumentView:"), static_cast<Object*>(nullptr));
    EXPECT_EQ(nullptr, Send<Object*>(m_Document, Sel("superview")));
}

TEST_F(ScrollViewTest, WheelNotchesOverTheDocumentsSubviewsScrollByTheLineScrollWithinTheDocument)
{
    UseFlippedClipView();
    SetDocument();
    Send<void>(m_ScrollView, Sel("setVerticalLineScroll:"), 20.0);
    struct Case
    {
        WheelDirection direction;
        int notches;
        double offset;
    };
    Case const cases[] = {
        {WheelDirection::Down, 1, 20.0},   {WheelDirection::Down, 2, 60.0}, {WheelDirection::Up, 1, 40.0},
        {WheelDirection::Down, 20, 200.0}, {WheelDirection::Up, 30, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.offset);
        Wheel(c.direction, c.notches);
        EXPECT_EQ(c.offset, GetOffset());
    }
    Wheel(WheelDirection::Down, 1);
    Display();
    // The document's red top rows went up by one line.
    EXPECT_EQ(kBlue, Pixel(10, 0));
}

TEST_F(ScrollViewTest, AClickInTheTrackScrollsByAPageAndDraggingTheThumbScrollsAlong)
{
    UseFlippedClipView();
    SetDocument();
    Send<void>(m_ScrollView, Sel("setHasVerticalScroller:"), Platform::ObjC::kYes);
    Send<void>(m_ScrollView, Sel("setAutohidesScrollers:"), Platform::ObjC::kYes);
    // The thumb is a third of the track: rows 0 to 33 at first.
    Press(InputKind::PointerPress, 92, 80);
    Press(InputKind::PointerRelease, 92, 80);
    EXPECT_EQ(100.0 - kPageContext, GetOffset());
    Press(InputKind::PointerPress, 92, 5);
    Press(InputKind::PointerRelease, 92, 5);
    EXPECT_EQ(0.0, GetOffset());

    Press(InputKind::PointerPress, 92, 10);
    Press(InputKind::PointerMotion, 92, 43);
    EXPECT_EQ(99.0, GetOffset());
    // Past the track's end the thumb stops at its end.
    Press(InputKind::PointerMotion, 92, 190);
    Press(InputKind::PointerRelease, 92, 190);
    EXPECT_EQ(200.0, GetOffset());
    Display();
    EXPECT_EQ(GreyPixel(kScrollerThumbGrey), Pixel(92, 99));
    EXPECT_EQ(GreyPixel(kScrollerTrackGrey), Pixel(92, 60));
}

TEST_F(ScrollViewTest, AWheelThatCannotScrollGoesOnToTheNextResponder)
{
    InputProbe probe;
    Object* const outer = CreateInputView(probe, MakeRect(0, 0, 200, 200));
    Send<void>(Send<Object*>(m_Window, Sel("contentView")), Sel("addSubview:positioned:relativeTo:"), outer,
               NSWindowBelow, static_cast<Object*>(nullptr));
    ReleaseObject(outer);
    Send<void>(m_ScrollView, Sel("removeFromSuperview"));
    // The scroll view was released with its removal; make a new one inside the outer view.
    m_ScrollView = AddScrollView(outer);
    UseFlippedClipView();
    SetDocument();
    // At the document's top a notch up cannot scroll; one down can.
    Wheel(WheelDirection::Up, 1);
    ASSERT_EQ(1U, probe.m_Events.size());
    EXPECT_EQ("scrollWheel:", probe.m_Events[0].m_Handler);
    Wheel(WheelDirection::Down, 1);
    EXPECT_EQ(1U, probe.m_Events.size());
    EXPECT_EQ(kDefaultLineScroll, GetOffset());
}
}
}
}
