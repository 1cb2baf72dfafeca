/*
 * Checks widgets that a registered factory makes for its own XML tag, from parsing through layout,
 * drawing and input to unloading. The test widget takes its behaviour from its element's
 * attributes; it writes its life into a journal shared by the test, and its sizes, drawings and
 * input events into its own members. A test parses a small skin, finds the widget by its id and
 * then the wrapper that places it in the tree, drives the wrapper, the layout or the window, and
 * compares the records. A load makes a widget twice, first a throw-away one for the pre-parse
 * pass, so the journal shows both lives. Widgets must be unloaded before their records go, because
 * their destructors write into them.
 */
#include "Vela/AppEngine/SkinUI/CCustomWidgetParser.h"

#include "Platform/Graphics/Drawing.h"
#include "ShownSkinTest.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/AppEngine/SkinUI/CCustomWidgetWrapper.h"
#include "Vela/AppEngine/TMessageLogHolder.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Layout/IGroupLayoutCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Containers;
using namespace Vela::Core;
using CStrings = std::vector<std::string>;

// Declared ahead because the records list widgets, while the widget's constructor takes the
// records.
class CTestWidget;

// What the test widgets of one test share: the journal of their lives and the widgets alive.
struct CWidgetRecords
{
    CStrings journal;
    // A widget enters itself in its constructor and leaves in its destructor, so the list holds no
    // dead pointers. After a load the pre-parse pass's widget is already gone from it.
    std::vector<CTestWidget*> alive;
};

// The fallback stands for an absent attribute only; one that is present but empty is returned as
// an empty string.
std::string ReadText(IConstNamedAttributes const& attributes, char const* name, char const* fallback)
{
    char const* const value = attributes.GetValue(name);
    return value != nullptr ? value : fallback;
}

// A custom widget driven by its element: "id" names it in the journal; "natural_width" and
// "natural_height" are its graphics' size; "graphics", "mouse" and "keys" "none" leave those
// parts out; "mouse" and "keys" "takes" have the handlers deal with every event (otherwise
// they refuse key downs, key ups and every mouse event); "colour" names the model string
// whose "#rrggbb" value fills it; "watch" names any model object it asks for.
class CTestWidget : public TMessageLogHolder<ICustomWidget>,
                    public ICustomWidgetGraphics,
                    public ICustomWidgetMouseHandler,
                    public ICustomWidgetKeyboardHandler
{
public:
    // The attributes are read here and not kept. A natural size that is missing becomes -1, which
    // the wrapper treats as unknown. For "mouse" and "keys", a value other than "none" or "takes",
    // or no value, gives a handler that is present but refuses.
    CTestWidget(CWidgetRecords& records, IConstNamedAttributes const& attributes)
        : m_Records(records)
        , m_Name(ReadText(attributes, "id", "?"))
        , m_ColourId(ReadText(attributes, "colour", ""))
        , m_WatchId(ReadText(attributes, "watch", ""))
        , m_NaturalWidth(Vela::Containers::GetAttributeAsInt(attributes, "natural_width", -1))
        , m_NaturalHeight(Vela::Containers::GetAttributeAsInt(attributes, "natural_height", -1))
        , m_HasGraphics(!AttributeEquals(attributes, "graphics", "none"))
        , m_HasMouse(!AttributeEquals(attributes, "mouse", "none"))
        , m_HasKeys(!AttributeEquals(attributes, "keys", "none"))
        , m_TakesMouse(AttributeEquals(attributes, "mouse", "takes"))
        , m_TakesKeys(AttributeEquals(attributes, "keys", "takes"))
    {
        Record("created");
        m_Records.alive.push_back(this);
    }
    ~CTestWidget() override
    {
        Record("destroyed");
        // The constructor entered this widget, so the search finds it; erase must not be given the
        // end of the list.
        m_Records.alive.erase(std::find(m_Records.alive.begin(), m_Records.alive.end(), this));
    }

    // Only a missing colour string makes the link fail; a watched object that is not found just
    // leaves its pointer null. Both lookups are made even when the first fails, so that the
    // pre-parse pass learns of both identifiers.
    bool Link(IAppGuiConnect& connection) override
    {
        m_Notifier = connection.GetGuiNotifier();
        bool found = true;
        if (!m_ColourId.empty())
        {
            Vela::Runtime::IDynamicObject* const entry = connection.GetObject(m_ColourId.c_str());
            // The property is asked for by the identifier of the string kind, and that is all the
            // static_cast relies on. A null answer counts as not found, just like a missing entry.
            m_Colour = entry != nullptr ? static_cast<ModelObjects::CString*>(
                                              entry->GetProperty(kModelObjectKind<ModelObjects::CString>.identifier))
                                        : nullptr;
            found = m_Colour != nullptr;
            if (!found && GetMessageLog() != nullptr)
                GetMessageLog()->AddMessage(Vela::Core::IMessageLog::kError,
                                            (m_ColourId + ": no colour string").c_str(), 0);
        }
        if (!m_WatchId.empty())
            m_Watched = connection.GetObject(m_WatchId.c_str());
        Record(found ? "linked" : "not linked");
        return found;
    }
    // The widget lives on after it is unlinked, so it drops the three pointers that Link obtained.
    // Without a colour string Draw falls back to grey.
    void Unlink() override
    {
        m_Colour = nullptr;
        m_Watched = nullptr;
        m_Notifier = nullptr;
        Record("unlinked");
    }
    // The widget is its own graphics and its own handlers, so the caller gets a pointer it must
    // not delete. Null tells the wrapper that the part does not exist.
    ICustomWidgetGraphics* GetGraphics() override { return m_HasGraphics ? this : nullptr; }
    ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return m_HasKeys ? this : nullptr; }
    ICustomWidgetMouseHandler* GetMouseHandler() override { return m_HasMouse ? this : nullptr; }

    int GetWidth() override { return m_NaturalWidth; }
    int GetHeight() override { return m_NaturalHeight; }
    void SetWidth(int width) override { widths.push_back(width); }
    void SetHeight(int height) override { heights.push_back(height); }
    // The string is read afresh at each drawing, so a changed colour shows as soon as something
    // causes a redraw.
    void Draw(Platform::Graphics::CNativeContext* context) override
    {
        ++draws;
        std::string const value = m_Colour != nullptr ? m_Colour->GetValue() : "#808080";
        // Skips the "#" and reads the rest as one hexadecimal number. For "#FF8000" that is
        // 0xFF8000: red 255 gives 1.0, green 128 gives about 0.5 and blue 0 gives 0.0.
        unsigned long const rgb = std::strtoul(value.c_str() + 1, nullptr, 16);
        Platform::Graphics::SetFillColor(context, double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
                                         double(rgb & 0xFF) / 255.0);
        // Fills the size the layout gave last. SetWidth and SetHeight must both have been called
        // before, because back() needs a list that is not empty.
        Platform::Graphics::FillRect(context, {0.0, 0.0, double(widths.back()), double(heights.back())});
    }
    bool IsTransparent() override { return false; }
    // Every point is a hit here, so a miss seen by a test was decided by the wrapper.
    bool HitTest(int, int) override { return true; }

    bool OnLeftButtonDown(Vela::GUI::IMouseEvent const&) override { return Mouse("left down"); }
    bool OnLeftButtonUp(Vela::GUI::IMouseEvent const&) override { return Mouse("left up"); }
    bool OnLeftClick(Vela::GUI::IMouseEvent const&) override { return Mouse("left click"); }
    bool OnLeftDoubleClick(Vela::GUI::IMouseEvent const&) override { return Mouse("left double click"); }
    bool OnRightButtonDown(Vela::GUI::IMouseEvent const&) override { return Mouse("right down"); }
    bool OnRightButtonUp(Vela::GUI::IMouseEvent const&) override { return Mouse("right up"); }
    bool OnRightClick(Vela::GUI::IMouseEvent const&) override { return Mouse("right click"); }
    bool OnRightDoubleClick(Vela::GUI::IMouseEvent const&) override { return Mouse("right double click"); }
    bool OnMouseEnter(Vela::GUI::IMouseEvent const&) override { return Mouse("enter"); }
    bool OnMouseMove(Vela::GUI::IMouseEvent const&) override { return Mouse("move"); }
    bool OnMousePosition(Vela::GUI::IMouseEvent const&) override { return Mouse("position"); }
    bool OnMouseLeave(Vela::GUI::IEvent const&) override { return Mouse("leave"); }
    bool OnMouseDrag(Vela::GUI::IMouseEvent const&) override { return Mouse("drag"); }
    bool OnMouseWheel(Vela::GUI::IMouseWheelEvent const&) override { return Mouse("wheel"); }

    // The key is accepted whatever "keys" says, so that it goes on to OnKeyDown or OnKeyUp, where
    // the attribute decides.
    bool WantsKey(Vela::GUI::IKeyEvent const&) override { return Key("wants key", true); }
    bool OnKeyDown(Vela::GUI::IKeyEvent const&) override { return Key("key down", m_TakesKeys); }
    bool OnKeyUp(Vela::GUI::IKeyEvent const&) override { return Key("key up", m_TakesKeys); }
    bool OnFocusGained(Vela::GUI::IEvent const&) override { return Key("focus gained", true); }
    bool OnFocusLost(Vela::GUI::IEvent const&) override { return Key("focus lost", true); }

    std::string const& GetName() const { return m_Name; }
    IAppGuiNotifier* GetNotifier() const { return m_Notifier; }
    Vela::Runtime::IDynamicObject* GetWatched() const { return m_Watched; }

    // The sizes the layout gave, the drawings, and the input events in order.
    std::vector<int> widths;
    std::vector<int> heights;
    int draws = 0;
    CStrings input;

private:
    void Record(char const* call) { m_Records.journal.push_back(m_Name + " " + call); }
    // The event is recorded before it is answered, so a refused event shows in the input list just
    // like a taken one.
    bool Mouse(char const* event)
    {
        input.push_back(event);
        return m_TakesMouse;
    }
    bool Key(char const* event, bool answer)
    {
        input.push_back(event);
        return answer;
    }

    CWidgetRecords& m_Records;
    std::string m_Name;
    std::string m_ColourId;
    std::string m_WatchId;
    int m_NaturalWidth;
    int m_NaturalHeight;
    bool m_HasGraphics;
    bool m_HasMouse;
    bool m_HasKeys;
    bool m_TakesMouse;
    bool m_TakesKeys;
    IAppGuiNotifier* m_Notifier = nullptr;
    ModelObjects::CString* m_Colour = nullptr;
    Vela::Runtime::IDynamicObject* m_Watched = nullptr;
};

// Makes test widgets, none (journaled as refused) for an element whose "make" is "no", or "once"
// when its widget was made before.
class CTestFactory : public ICustomWidgetFactory
{
public:
    explicit CTestFactory(CWidgetRecords& records)
        : m_Records(&records)
    {
    }

    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    // For "once" the journal is searched for an earlier "created" entry of the same id. The widget
    // of the pre-parse pass leaves that entry behind although it is destroyed itself, so the
    // second request, from the build pass, is refused. The list of living widgets could not tell
    // this.
    std::unique_ptr<ICustomWidget> CreateWidget(IConstNamedAttributes const& attributes) const override
    {
        std::string const name = ReadText(attributes, "id", "?");
        bool const made = std::find(m_Records->journal.begin(), m_Records->journal.end(), name + " created") !=
                          m_Records->journal.end();
        if (AttributeEquals(attributes, "make", "no") || (AttributeEquals(attributes, "make", "once") && made))
        {
            m_Records->journal.push_back(name + " refused");
            return nullptr;
        }
        return std::make_unique<CTestWidget>(*m_Records, attributes);
    }

private:
    CWidgetRecords* m_Records;
};

// Counts the notifications of an event.
class CCounter
{
public:
    void Count() { ++count; }
    int count = 0;
    // Bound to this very object, so a counter must stay where it is and has to be removed from an
    // event before it goes out of scope.
    Vela::Core::TCommand<CCounter> command{&CCounter::Count, this};
};

class CustomWidgetsTest : public Testing::CShownSkinTest
{
protected:
    void SetUp() override
    {
        CShownSkinTest::SetUp();
        ASSERT_TRUE(m_Factory.RegisterCustomWidget("DIAL", new CTestFactory(m_Records), true));
    }
    // The widgets go before the records they write into.
    void TearDown() override { Unload(); }

    // Tests also call this between cases, so that a case starts without the previous skin. It
    // leaves the records alone, which lets a test read what the destructors wrote.
    void Unload()
    {
        m_Factory.Reset();
        m_Window.m_Data.Release();
        m_Window.m_Data.m_Widgets.clear();
    }

    // The built widget of that name and its wrapper; null when there is none.
    CTestWidget* Widget(std::string const& name) const
    {
        // The first match is enough, since only the build pass's widgets are still alive after a
        // load and the ids within a test's skin differ.
        for (CTestWidget* const widget : m_Records.alive)
            if (widget->GetName() == name)
                return widget;
        return nullptr;
    }
    CCustomWidgetWrapper* Wrapper(std::string const& name) const
    {
        // Wrappers are told apart by the widget they hold, so the name is first turned into a
        // widget and the pointers are compared.
        for (CCustomWidgetWrapper* const wrapper : Widgets<CCustomWidgetWrapper>())
            if (wrapper->GetCustomWidget() == Widget(name))
                return wrapper;
        return nullptr;
    }
    Vela::Layout::IGroupLayoutCell& Root() { return *m_Factory.GetElementsHandler().GetRootCell(); }

    // A member of this class, so it is destroyed before the members of the base class, among them
    // the factory and the window. That is why TearDown has to unload first.
    CWidgetRecords m_Records;
};

TEST_F(CustomWidgetsTest, TheSizeComesFromTheElementOrElseTheGraphicsWhoseUnknownSidesAreAutomatic)
{
    // Each widget holds a child of 30 by 20, whose size an automatic side takes on.
    struct Case
    {
        char const* attributes;
        C2DSize placed;
    };
    // The two sides are settled separately: the element's own number wins, then the natural size,
    // and a natural -1 takes the child's 30 or 20. So width='60' over unknown sides gives 60 by
    // 20, and height='abc' is no number and leaves the natural 40. Without graphics and without a
    // size in the element the result is 0 by 0, child or not.
    Case const cases[] = {
        {"natural_width='120' natural_height='40'", {120, 40}},
        {"natural_width='-1' natural_height='40' width='200'", {200, 40}},
        {"natural_width='-1' natural_height='-1'", {30, 20}},
        {"natural_width='-1' natural_height='-1' width='60'", {60, 20}},
        {"natural_width='-1' natural_height='-1' width='60' height='50'", {60, 50}},
        {"natural_width='120' natural_height='40' width='70' height='abc'", {70, 40}},
        {"graphics='none'", {0, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Parse(std::string("<DIAL id='outer' ") + c.attributes +
                          "><DIAL id='inner' natural_width='30' natural_height='20'/></DIAL>"));
        CCustomWidgetWrapper* const outer = Wrapper("outer");
        ASSERT_NE(nullptr, outer);
        EXPECT_EQ(c.placed, outer->GetSize());
        // Laid out again, the layout keeps it.
        Root().Relayout();
        EXPECT_EQ(c.placed, outer->GetSize());
        // The cases use the same ids, so the skin goes before the next one is parsed.
        Unload();
    }
}

TEST_F(CustomWidgetsTest, AWidgetWithoutGraphicsIsNeverHitTransparentAndDrawsNothing)
{
    ASSERT_TRUE(Parse("<DIAL id='bare' graphics='none' width='50' height='30' colour='colour'/>"
                      "<MODEL><STRING id='colour' default='#FF0000'/></MODEL>"));
    CCustomWidgetWrapper* const wrapper = Wrapper("bare");
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(C2DSize(50, 30), wrapper->GetSize());
    // The test widget would answer true for any point, so a miss shows that the wrapper did not
    // ask it once GetGraphics returned null.
    EXPECT_FALSE(wrapper->HitTest({10, 10}));
    EXPECT_TRUE(wrapper->GetDrawer()->IsTransparent());
    EXPECT_TRUE(wrapper->IsTransparent());
    EXPECT_EQ(0, Widget("bare")->draws);
    Platform::Cocoa::PixelRect const place = PlaceOf(*wrapper);
    // The middle of the 50 by 30 place still has the black background, although the widget is
    // linked to a red colour string.
    EXPECT_EQ(0x000000U, Pixel(place.m_X + 25, place.m_Y + 15));
}

TEST_F(CustomWidgetsTest, TheWidgetFillsItsPlaceInTheModelStringsColourAndRedrawsWhenItAsks)
{
    ASSERT_TRUE(Parse("<COLUMN h_margin='20' v_margin='30'>"
                      "<DIAL id='dial' natural_width='40' natural_height='20' colour='colour'/></COLUMN>"
                      "<MODEL><STRING id='colour' default='#FF0000'/></MODEL>"));
    CTestWidget* const widget = Widget("dial");
    CCustomWidgetWrapper* const wrapper = Wrapper("dial");
    ASSERT_NE(nullptr, wrapper);
    Platform::Cocoa::PixelRect const place = PlaceOf(*wrapper);
    EXPECT_EQ(40, place.m_Width);
    EXPECT_EQ(20, place.m_Height);
    EXPECT_GT(widget->draws, 0);
    // The place is 40 by 20, so its last column is 39 and its last row 19. These four corners must
    // be red, while column 40, row 20 and the pixel before the origin must still be black.
    for (auto const& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}})
        EXPECT_EQ(0xFF0000U, Pixel(place.m_X + x, place.m_Y + y)) << x << "," << y;
    EXPECT_EQ(0x000000U, Pixel(place.m_X + 40, place.m_Y));
    EXPECT_EQ(0x000000U, Pixel(place.m_X, place.m_Y + 20));
    EXPECT_EQ(0x000000U, Pixel(place.m_X - 1, place.m_Y - 1));

    // The widget does not listen to the string, so the new value alone redraws nothing; the test
    // asks for the redraw through the notifier, as a widget would.
    Find<ModelObjects::CString>("colour")->SetValue("#0000FF");
    ASSERT_NE(nullptr, widget->GetNotifier());
    widget->GetNotifier()->InvalidateRect(0, 0, 40, 20);
    Display();
    EXPECT_EQ(0x0000FFU, Pixel(place.m_X + 20, place.m_Y + 10));
}

TEST_F(CustomWidgetsTest, TheNotifierMarksExactlyTheRectangleAsked)
{
    ASSERT_TRUE(Parse("<DIAL id='dial' natural_width='40' natural_height='20'/>"));
    CCustomWidgetWrapper* const wrapper = Wrapper("dial");
    ASSERT_NE(nullptr, wrapper);
    struct CRectangles
    {
        void Add(C2DRectangle const& rectangle) { list.push_back(rectangle); }
        std::vector<C2DRectangle> list;
    } marked;
    Vela::Core::TArgCommand<CRectangles, C2DRectangle const&> command(&CRectangles::Add, &marked);
    wrapper->GetInvalidatedRectEvent().AddCommand(&command);
    // Four different numbers, so that a swapped or shifted one would show in the rectangle that
    // arrives.
    Widget("dial")->GetNotifier()->InvalidateRect(5, 6, 7, 8);
    // The command and its list are locals, while the wrapper lives until TearDown, so the command
    // has to be taken off the event here.
    wrapper->GetInvalidatedRectEvent().RemoveCommand(&command);
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(5, 6, 7, 8)}, marked.list);
}

TEST_F(CustomWidgetsTest, EveryLayoutPassTellsTheGraphicsTheirSizeEvenUnchanged)
{
    ASSERT_TRUE(Parse("<ROW><DIAL id='dial' natural_width='50' natural_height='30'/></ROW>"));
    CTestWidget* const widget = Widget("dial");
    // Loading has already laid the widget out, so the counts are taken first. Only their growth is
    // checked, not an exact number of calls.
    std::size_t const widths = widget->widths.size();
    std::size_t const heights = widget->heights.size();
    Root().Relayout();
    EXPECT_GT(widget->widths.size(), widths);
    EXPECT_GT(widget->heights.size(), heights);
    EXPECT_EQ(50, widget->widths.back());
    EXPECT_EQ(30, widget->heights.back());
}

TEST_F(CustomWidgetsTest, AnIdentifierAskedOnlyInLinkIsBuiltAndReportedOnlyInTheLinkPass)
{
    ASSERT_TRUE(Parse("<DIAL id='dial' natural_width='10' natural_height='10' colour='colour'/>"
                      "<MODEL><STRING id='colour' default='#FF0000'/></MODEL>"));
    EXPECT_NE(nullptr, Find<ModelObjects::CString>("colour"));
    // The first widget fails to link because the string is not built yet, but its request gets the
    // string built. The second widget, from the build pass, then finds it.
    EXPECT_EQ(
        (CStrings{"dial created", "dial not linked", "dial unlinked", "dial destroyed", "dial created", "dial linked"}),
        m_Records.journal);
    EXPECT_EQ(CStrings{}, Messages(Vela::Core::IMessageLog::kError));
    Unload();

    m_Records.journal.clear();
    EXPECT_FALSE(Parse("<DIAL id='dial' natural_width='10' natural_height='10' colour='missing'/>"));
    CStrings const errors = Messages(Vela::Core::IMessageLog::kError);
    // Both widgets fail to find the string, but only the failure in the link pass may be reported.
    // Counting this one text leaves room for other errors of the failed load.
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), "missing: no colour string"));
    EXPECT_EQ((CStrings{"dial created", "dial not linked", "dial unlinked", "dial destroyed", "dial created",
                        "dial not linked"}),
              m_Records.journal);
    // The widget stays in the tree.
    EXPECT_NE(nullptr, Wrapper("dial"));
}

TEST_F(CustomWidgetsTest, MouseEventsTheHandlerRefusesKeepTheHoverTracking)
{
    ASSERT_TRUE(Parse("<DIAL id='dial' natural_width='40' natural_height='40' watch='dial.mouse_over'/>"));
    CTestWidget* const widget = Widget("dial");
    CCustomWidgetWrapper* const wrapper = Wrapper("dial");
    ASSERT_NE(nullptr, wrapper);
    // Published because the widget asked for it, and found in the link pass.
    auto* const mouseOver = Find<ModelObjects::CConstParam>("dial.mouse_over");
    ASSERT_NE(nullptr, mouseOver);
    EXPECT_NE(nullptr, widget->GetWatched());
    Platform::Cocoa::PixelRect const place = PlaceOf(*wrapper);
    // The middle of the 40 by 40 widget. With no "mouse" attribute the handler sees the events and
    // refuses them, so the wrapper goes on to its own hover tracking.
    DeliverAt(Platform::Cocoa::InputKind::PointerEnter, {place.m_X + 20, place.m_Y + 20});
    DeliverAt(Platform::Cocoa::InputKind::PointerMotion, {place.m_X + 20, place.m_Y + 20});
    EXPECT_NE(widget->input.end(), std::find(widget->input.begin(), widget->input.end(), "move"));
    EXPECT_TRUE(wrapper->IsMouseOver());
    // The published parameter follows the wrapper's hover state, with 1.0 for a pointer over the
    // widget.
    EXPECT_EQ(1.0, mouseOver->GetValue());
}

TEST_F(CustomWidgetsTest, MouseEventsTheHandlerTakesStopThere)
{
    ASSERT_TRUE(Parse("<DIAL id='dial' natural_width='40' natural_height='40' mouse='takes'/>"));
    CCustomWidgetWrapper* const wrapper = Wrapper("dial");
    ASSERT_NE(nullptr, wrapper);
    Platform::Cocoa::PixelRect const place = PlaceOf(*wrapper);
    DeliverAt(Platform::Cocoa::InputKind::PointerEnter, {place.m_X + 20, place.m_Y + 20});
    Click(*wrapper);
    CStrings const& input = Widget("dial")->input;
    EXPECT_NE(input.end(), std::find(input.begin(), input.end(), "move"));
    EXPECT_NE(input.end(), std::find(input.begin(), input.end(), "left down"));
    // The handler saw the events and took them, so the wrapper's own handling did not run: no
    // hover, and no focus from the press. The same press gives the focus in the keyboard test,
    // where it is refused.
    EXPECT_FALSE(wrapper->IsMouseOver());
    EXPECT_FALSE(wrapper->HasFocus());
}

TEST_F(CustomWidgetsTest, MouseSensitivityFollowsTheHandlerUnlessTheElementSays)
{
    struct Case
    {
        char const* attributes;
        bool sensitive;
    };
    // Without the attribute, the flag tells whether the widget has a mouse handler. An explicit
    // mouse_sensitive wins in both directions, even for a widget that has none.
    Case const cases[] = {
        {"", true},
        {"mouse_sensitive='false'", false},
        {"mouse='none'", false},
        {"mouse='none' mouse_sensitive='true'", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(
            Parse(std::string("<DIAL id='dial' natural_width='40' natural_height='40' ") + c.attributes + "/>"));
        ASSERT_NE(nullptr, Wrapper("dial"));
        EXPECT_EQ(c.sensitive, Wrapper("dial")->GetBehaviorFlag());
        Unload();
    }
}

TEST_F(CustomWidgetsTest, KeysTheHandlerRefusesReachTheDefaultTargetAndFocusChangesReachBoth)
{
    // Both rounds go through the same steps and expect the same input list; only the number of
    // keys that reach the default target differs.
    for (char const* const keys : {"refuses", "takes"})
    {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(Parse(std::string("<DIAL id='dial' natural_width='40' natural_height='40' keys='") + keys + "'/>"));
        CTestWidget* const widget = Widget("dial");
        CCustomWidgetWrapper* const wrapper = Wrapper("dial");
        ASSERT_NE(nullptr, wrapper);
        CCounter focusChanges;
        // The counter is local to the round, so its command is removed again before the skin is
        // unloaded.
        wrapper->GetFocusEvent().AddCommand(&focusChanges.command);
        // The press that the mouse handler refuses gives the focus.
        Click(*wrapper);
        EXPECT_TRUE(wrapper->HasFocus());
        EXPECT_EQ(1, focusChanges.count);
        EXPECT_NE(widget->input.end(), std::find(widget->input.begin(), widget->input.end(), "focus gained"));
        struct CEvents
        {
            void Add(Vela::GUI::IEvent const&) { ++count; }
            int count = 0;
        } received;
        Vela::Core::TArgCommand<CEvents, Vela::GUI::IEvent const&> command(&CEvents::Add, &received);
        wrapper->GetEventReceivedEvent().AddCommand(&command);
        // Drops the entries from the click and the focus change, so that the list holds the
        // keystroke alone.
        widget->input.clear();
        Type("a");
        wrapper->GetEventReceivedEvent().RemoveCommand(&command);
        // One typed character is a press and a release, and the widget is asked whether it wants
        // the key before each of them.
        CStrings const expected = {"wants key", "key down", "wants key", "key up"};
        EXPECT_EQ(expected, widget->input);
        // The default target announces each key it receives.
        EXPECT_EQ(std::string(keys) == "refuses" ? 2 : 0, received.count);

        widget->input.clear();
        wrapper->SetFocus(false);
        EXPECT_EQ(CStrings{"focus lost"}, widget->input);
        // One change for gaining the focus and one for losing it. Both are announced whether or
        // not the handler takes keys.
        EXPECT_EQ(2, focusChanges.count);
        wrapper->GetFocusEvent().RemoveCommand(&focusChanges.command);
        Unload();
    }
}

TEST_F(CustomWidgetsTest, UnloadingUnlinksAndDestroysEachWidgetOnce)
{
    ASSERT_TRUE(Parse("<DIAL id='a' natural_width='10' natural_height='10'/>"
                      "<DIAL id='b' natural_width='10' natural_height='10' system_widget='true'/>"));
    m_Records.journal.clear();
    // Clearing the data unlinks both widgets, the system widget too, but destroys neither; that is
    // left to Unload.
    m_Window.m_Data.Clear();
    EXPECT_EQ((CStrings{"a unlinked", "b unlinked"}), m_Records.journal);
    m_Records.journal.clear();
    Unload();
    CStrings journal = m_Records.journal;
    // The order of destruction is not part of what is checked, so the entries are sorted before
    // they are compared.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ((CStrings{"a destroyed", "b destroyed"}), journal);
    EXPECT_TRUE(m_Records.alive.empty());
}

TEST_F(CustomWidgetsTest, AnElementWithoutAWidgetFailsTheLoadInEitherPass)
{
    // Refused in the pre-parse pass, the skin goes no further.
    EXPECT_FALSE(Parse("<DIAL id='none' make='no'/>"));
    // A single refusal means that the factory was asked only once, so no build pass followed.
    EXPECT_EQ(CStrings{"none refused"}, m_Records.journal);
    Unload();

    // Refused in the build pass only: what the element held goes nowhere, what follows goes
    // where it belongs.
    m_Records.journal.clear();
    // The element "once" gets its widget in the pre-parse pass, which lets the load go on, and is
    // refused in the build pass. It holds one child and is followed by a sibling in the row and by
    // an element outside it, to show where these end up.
    EXPECT_FALSE(Parse("<ROW><DIAL id='once' make='once'><DIAL id='held' natural_width='10' natural_height='10'/>"
                       "</DIAL><DIAL id='after' natural_width='10' natural_height='10'/></ROW>"
                       "<DIAL id='last' natural_width='10' natural_height='10'/>"));
    EXPECT_EQ(1, std::count(m_Records.journal.begin(), m_Records.journal.end(), "once refused"));
    EXPECT_EQ(nullptr, Widget("once"));
    ASSERT_NE(nullptr, Wrapper("held"));
    // The child is still built, but with its holder missing it has no parent instead of slipping
    // into the row.
    EXPECT_EQ(nullptr, Wrapper("held")->GetParent());
    for (char const* const name : {"after", "last"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(nullptr, Wrapper(name));
        EXPECT_NE(nullptr, Wrapper(name)->GetParent());
        EXPECT_TRUE(Wrapper(name)->IsVisible());
    }
    // The row comes before the last element, so what stands in it must lie higher in the window.
    EXPECT_LT(PlaceOf(*Wrapper("after")).m_Y, PlaceOf(*Wrapper("last")).m_Y);
}

TEST_F(CustomWidgetsTest, ATagRegisteredLaterTakesPartInTheNextLoadAndAReloadRebuildsOnce)
{
    // These records belong to this test alone, and the factory over them is only lent to the skin
    // factory, so both must last until the final Unload.
    CWidgetRecords records;
    CTestFactory borrowed(records);
    EXPECT_TRUE(m_Factory.RegisterCustomWidget("KNOB_PAD", &borrowed, false));
    ASSERT_TRUE(Parse("<KNOB_PAD id='pad' natural_width='10' natural_height='10'/>"));
    // This widget asks for no colour, so it links at once even in the pre-parse pass, unlike the
    // ones that wait for a string.
    EXPECT_EQ((CStrings{"pad created", "pad linked", "pad unlinked", "pad destroyed", "pad created", "pad linked"}),
              records.journal);
    records.journal.clear();
    Unload();
    ASSERT_TRUE(Parse("<KNOB_PAD id='pad' natural_width='10' natural_height='10'/>"));
    // The first two entries come from the Unload above, which takes the old widget down. The other
    // six are one full load, so the reload makes no further widget.
    EXPECT_EQ((CStrings{"pad unlinked", "pad destroyed", "pad created", "pad linked", "pad unlinked", "pad destroyed",
                        "pad created", "pad linked"}),
              records.journal);
    // Of the two widgets that the reload made, only the one from the build pass is left.
    EXPECT_EQ(1u, records.alive.size());
    // Must run before the local records and factory go out of scope; TearDown would unload the
    // widget too late.
    Unload();
}
}
}
