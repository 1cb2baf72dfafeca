/*
 * Builds skins that contain the XY pad, the joystick, the scratch pad and the zoom selector, and
 * checks how their attributes bind them to model parameters. Parsing creates the widgets and the
 * parameters they refer to; the tests then find both and compare bindings, warnings, sizes and
 * pixels. Pointer input is sent as records placed relative to a widget, so drags and clicks pass
 * through the surface as a whole and end in parameter values. Names that a pad publishes, such as
 * its enabled states and pixel ranges, are referenced by links in the skin's model and then read
 * and written as parameters.
 */
#include "Vela/AppEngine/SkinUI/CPadElements.h"

#include "ModelReferences.h"
#include "ShownSkinTest.h"
#include "Support/CCountingCommand.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Vela/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Platform::Cocoa;
using namespace Vela::Core;
using namespace Vela::DataModel::GUIWidgets;

using Vela::Testing::CCountingCommand;

// The begin and end of a parameter's edit gestures, counted while it lives.
class CGestureCounter
{
public:
    // Registers the two member commands with the parameter, which must outlive the counter because
    // the destructor uses it again.
    explicit CGestureCounter(ModelObjects::CParam& param)
        : m_Param(param)
    {
        m_Param.GetBeginCaptureEventProvider().AddCommand(&m_Begins);
        m_Param.GetEndCaptureEventProvider().AddCommand(&m_Ends);
    }
    // The providers were given the addresses of the member commands, so these have to be taken out
    // before the members go.
    ~CGestureCounter()
    {
        m_Param.GetBeginCaptureEventProvider().RemoveCommand(&m_Begins);
        m_Param.GetEndCaptureEventProvider().RemoveCommand(&m_Ends);
    }
    // A copy would hold commands that were not registered, and its destructor would still try to
    // remove them.
    CGestureCounter(CGestureCounter const&) = delete;
    CGestureCounter& operator=(CGestureCounter const&) = delete;

    CCountingCommand m_Begins;
    CCountingCommand m_Ends;

private:
    ModelObjects::CParam& m_Param;
};

// Three parameters with the range 0..1 that start at 0. Tests append or prepend it to the widgets;
// the elements may stand in either order.
std::string const kAxes = "<MODEL><PARAM id='px' max='1'/><PARAM id='py' max='1'/><PARAM id='pz' max='1'/></MODEL>";

class CPadElementsTest : public Vela::AppEngine::Testing::CShownSkinTest
{
protected:
    // A pointer record at the point relative to the widget's top left.
    void Send(InputKind kind, Vela::GUI::ILightWidget const& widget, C2DPoint point, ModifierSet modifiers = 0,
              int button = Platform::Cocoa::kLeftButton)
    {
        // Records carry window positions, so the widget's place is added to the relative point. A
        // test can then use the same coordinates wherever the layout puts the widget.
        Platform::Cocoa::PixelRect const place = PlaceOf(widget);
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {place.m_X + point.GetX(), place.m_Y + point.GetY()};
        record.m_Modifiers = modifiers;
        record.m_Button = button;
        // Each record is stamped 1.0 later than the one before, so time moves forward through all
        // the input of a test.
        record.m_Time = (m_Clock += 1.0);
        m_Surface->Deliver(record);
    }
    // Moves over the widget, presses at the start, drags to the end and releases there.
    void Drag(Vela::GUI::ILightWidget const& widget, C2DPoint from, C2DPoint to, ModifierSet modifiers = 0)
    {
        // The pointer arrives at the start before the button goes down, and the modifiers are the
        // same in all four records.
        Send(InputKind::PointerMotion, widget, from, modifiers);
        Send(InputKind::PointerPress, widget, from, modifiers);
        Send(InputKind::PointerMotion, widget, to, modifiers);
        Send(InputKind::PointerRelease, widget, to, modifiers);
    }
    void ClickAt(Vela::GUI::ILightWidget const& widget, C2DPoint point, ModifierSet modifiers)
    {
        // Press and release share one point, so no drag distance arises between them.
        Send(InputKind::PointerMotion, widget, point, modifiers);
        Send(InputKind::PointerPress, widget, point, modifiers);
        Send(InputKind::PointerRelease, widget, point, modifiers);
    }
    ModelObjects::CParam& Param(char const* identifier)
    {
        // A missing parameter fails the test at this line and the placeholder is returned, so
        // later failures in the same test may just follow from the first one.
        auto* const param = Find<ModelObjects::CParam>(identifier);
        EXPECT_NE(nullptr, param) << identifier;
        return param != nullptr ? *param : Model().GetPlaceholderParam();
    }

    double m_Clock = 2000.0;
};

TEST_F(CPadElementsTest, PreParsingDeclaresOnlyTheParametersThePadsName)
{
    // The identifier 'no' sits on attributes that the respective tag does not read: param_id on
    // the XY pad, a zoom axis on the joystick and z on the zoom selector. The same x_zoom_param_id
    // does count on the zoom selector, where it names g.
    ASSERT_TRUE(PreParse("<XY_PARAM_PAD id='pad' x_param_id='a' param_id='no'/>"
                         "<XYZ_PARAM_SCRATCH_PAD y_param_id='b' z_param_id='c'/>"
                         "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='d' x_zoom_param_id='no'/>"
                         "<XY_ZOOM_SELECT_PAD x_param_id='e' y_param_id='f' x_zoom_param_id='g' "
                         "y_zoom_param_id='h' x_offset_param_id='i' y_offset_param_id='j' z_param_id='no'/>"));
    // The question includes "pad" and "no", which must be missing from the answer: a widget's own
    // id is no reference to a parameter.
    EXPECT_EQ(
        (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}),
        Vela::AppEngine::Testing::Referenced(Model().GetExposure(),
                                             {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "pad", "no"}));
}

TEST_F(CPadElementsTest, AParameterOfTheSkinsModelExistsOnlyWhenAPadRefersToIt)
{
    // The model stands before the pad in the text, so the reference to px has to be known before
    // the parameters are built. That is the work of the pre-parse pass.
    ASSERT_TRUE(Parse("<MODEL><PARAM id='px' max='1'/><PARAM id='unused' max='1'/></MODEL>"
                      "<XY_PARAM_PAD x_param_id='px' width='50' height='50'/>"));
    EXPECT_NE(nullptr, Find<ModelObjects::CParam>("px"));
    EXPECT_EQ(nullptr, Find<ModelObjects::CParam>("unused"));
}

TEST_F(CPadElementsTest, AnXYPadBindsTheAxesItNamesAndWarnsWithoutEither)
{
    ASSERT_TRUE(Parse(kAxes + "<COLUMN><XY_PARAM_PAD x_param_id='px' width='50' height='50'/>"
                              "<XY_PARAM_PAD y_param_id='py' width='50' height='50'/>"
                              "<XY_PARAM_PAD width='50' height='50'/></COLUMN>"));
    std::vector<CGUIParamMouseCoordinates*> const pads = Widgets<CGUIParamMouseCoordinates>();
    ASSERT_EQ(3u, pads.size());
    // Unbound axes share this one parameter, so the comparisons below are by address. An unbound
    // axis of the XY pad stays enabled, unlike one of the joystick.
    ModelObjects::CParam& placeholder = Model().GetPlaceholderParam();
    EXPECT_EQ(&Param("px"), &pads[0]->GetXControl().GetParam());
    EXPECT_EQ(&placeholder, &pads[0]->GetYControl().GetParam());
    EXPECT_TRUE(pads[0]->GetYControl().IsEnabled());
    EXPECT_EQ(&placeholder, &pads[1]->GetXControl().GetParam());
    EXPECT_EQ(&Param("py"), &pads[1]->GetYControl().GetParam());
    EXPECT_EQ(&placeholder, &pads[2]->GetXControl().GetParam());
    EXPECT_EQ(&placeholder, &pads[2]->GetYControl().GetParam());
    // One of three pads warns: a single bound axis is enough to keep the others quiet.
    EXPECT_EQ((std::vector<std::string>{"XY_PARAM_PAD, not connected to any parameter (x or y)"}),
              Messages(Vela::Core::IMessageLog::kWarning));
    // The pad without parameters is placed all the same, under the two others.
    EXPECT_EQ(C2DSize(50, 50), pads[2]->GetSize());
    // Two pads of height 50 lie above the third one in the column.
    EXPECT_EQ(PlaceOf(*pads[0]).m_Y + 100, PlaceOf(*pads[2]).m_Y);

    // The pointer's coordinates reach the bound axis.
    Send(InputKind::PointerMotion, *pads[0], {10, 10});
    // Column 49 is the last one of a pad 50 wide and maps to the maximum of the axis, 1. No button
    // is pressed; moving over the pad is enough.
    Send(InputKind::PointerMotion, *pads[0], {49, 10});
    EXPECT_EQ(1.0, Param("px").GetValue());
}

TEST_F(CPadElementsTest, TheJoystickAndScratchPadWarnOnlyWithoutAnyAxis)
{
    struct Case
    {
        char const* tag;
        char const* axes;
        bool warns;
    };
    // One bound axis, whichever it is, silences the warning. The zoom selector gives none even
    // without any axis.
    Case const cases[] = {
        {"XYZ_IMAGE_PARAM_JOYSTICK", "", true}, {"XYZ_IMAGE_PARAM_JOYSTICK", "z_param_id='pz'", false},
        {"XYZ_PARAM_SCRATCH_PAD", "", true},    {"XYZ_PARAM_SCRATCH_PAD", "y_param_id='py'", false},
        {"XY_ZOOM_SELECT_PAD", "", false},
    };
    std::string content = "<COLUMN>";
    std::vector<std::string> expected;
    for (Case const& c : cases)
    {
        // The expected warnings are gathered in the order of the elements, which is also the order
        // in which the messages must be logged.
        content += std::string("<") + c.tag + " " + c.axes + " width='30' height='30'/>";
        if (c.warns)
            expected.push_back(std::string(c.tag) + ", not connected to any parameter (x, y or z)");
    }
    ASSERT_TRUE(Parse(kAxes + content + "</COLUMN>"));
    EXPECT_EQ(expected, Messages(Vela::Core::IMessageLog::kWarning));
}

TEST_F(CPadElementsTest, AJoystickDisablesItsUnboundAxesAndFollowsItsPublishedEnables)
{
    // The three links at the end exist to refer to the published names. The spelling 'False' is
    // not read as false, so y of the second joystick starts enabled.
    ASSERT_TRUE(Parse("<ROW><XYZ_IMAGE_PARAM_JOYSTICK id='only_z' z_param_id='pz' width='40' height='40'/>"
                      "<XYZ_IMAGE_PARAM_JOYSTICK id='joy' x_param_id='px' y_param_id='py' x_enabled='false' "
                      "y_enabled='False' width='40' height='40'/></ROW>" +
                      kAxes +
                      "<MODEL><PARAM id='sink' max='1'/><PARAM_LINK from='joy.x_enabled' to='sink'/>"
                      "<PARAM_LINK from='joy.y_enabled' to='sink'/>"
                      "<PARAM_LINK from='only_z.z_enabled' to='sink'/></MODEL>"));
    std::vector<CGUIImageParamJoystick*> const joysticks = Widgets<CGUIImageParamJoystick>();
    ASSERT_EQ(2u, joysticks.size());
    CGUIImageParamJoystick& onlyZ = *joysticks[0];
    // This joystick names just z, so x and y are disabled although no attribute says so.
    EXPECT_FALSE(onlyZ.GetXControl().IsEnabled());
    EXPECT_FALSE(onlyZ.GetYControl().IsEnabled());
    EXPECT_TRUE(onlyZ.GetZControl().IsEnabled());
    EXPECT_EQ(&Param("pz"), &onlyZ.GetZControl().GetParam());
    EXPECT_TRUE(onlyZ.GetMouseControl().IsZParamEnabled());
    EXPECT_NE(nullptr, Find<ModelObjects::CParam>("only_z.z_enabled"));

    CGUIImageParamJoystick& joystick = *joysticks[1];
    // x is bound but switched off by its attribute, y is on, and z is off because no parameter was
    // named for it.
    EXPECT_FALSE(joystick.GetXControl().IsEnabled());
    EXPECT_TRUE(joystick.GetYControl().IsEnabled());
    EXPECT_FALSE(joystick.GetZControl().IsEnabled());
    EXPECT_FALSE(joystick.GetMouseControl().IsZParamEnabled());
    ModelObjects::CParam& xEnabled = Param("joy.x_enabled");
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, xEnabled.GetInfo().GetType());
    EXPECT_EQ(0.0, xEnabled.GetValue());
    // The published state works in both directions: writing 1 switches on an axis that the
    // attribute had switched off, and writing 0 switches the other one off.
    xEnabled.SetValue(1.0);
    EXPECT_TRUE(joystick.GetXControl().IsEnabled());
    Param("joy.y_enabled").SetValue(0.0);
    EXPECT_FALSE(joystick.GetYControl().IsEnabled());
    EXPECT_TRUE(Messages(Vela::Core::IMessageLog::kWarning).empty());
}

TEST_F(CPadElementsTest, AJoystickShowsTheThumbOfItsStateInsideItsMargins)
{
    WriteFrames("thumb.png", {0xD02020U});
    // The skin names just thumb.png. The disabled picture is found by the suffix "_disabled"
    // before the extension.
    WriteFrames("thumb_disabled.png", {0x2040C0U});
    ASSERT_TRUE(Parse("<MODEL><PARAM id='px' max='1' default='0.5'/><PARAM id='py' max='1' default='0.5'/></MODEL>"
                      "<ROW><XYZ_IMAGE_PARAM_JOYSTICK x_param_id='px' y_param_id='py' thumb_image='thumb.png' "
                      "h_margin='10' width='60' height='60'/>"
                      "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='px' y_param_id='py' thumb_image='thumb.png' "
                      "enabled='false' v_margin='5' width='60' height='60'/></ROW>"));
    std::vector<CGUIImageParamJoystick*> const joysticks = Widgets<CGUIImageParamJoystick>();
    ASSERT_EQ(2u, joysticks.size());
    EXPECT_EQ(10, joysticks[0]->GetHMargin());
    EXPECT_EQ(0, joysticks[0]->GetVMargin());
    EXPECT_EQ(0, joysticks[1]->GetHMargin());
    EXPECT_EQ(5, joysticks[1]->GetVMargin());
    // The thumb's 20 pixels centred on the middle of the travel between the margins.
    Platform::Cocoa::PixelRect const place = PlaceOf(*joysticks[0]);
    // Across, the margins leave 10..50 of the 60 pixels. The 20 pixel thumb has 20 pixels of
    // travel there, and at 0.5 it starts at 10 + 10 = 20 and ends at 39. Down, without margins,
    // the travel is 40 and the start again 20. Both corners are probed, and column 40 lies just
    // outside.
    EXPECT_EQ(0xD02020U, Pixel(place.m_X + 20, place.m_Y + 20));
    EXPECT_EQ(0xD02020U, Pixel(place.m_X + 39, place.m_Y + 39));
    EXPECT_NE(0xD02020U, Pixel(place.m_X + 40, place.m_Y + 30));
    // The disabled joystick shows its "_disabled" thumb.
    Platform::Cocoa::PixelRect const disabled = PlaceOf(*joysticks[1]);
    // Pixel 30 is the middle of the widget, which the thumb covers when both parameters are at
    // 0.5.
    EXPECT_EQ(0x2040C0U, Pixel(disabled.m_X + 30, disabled.m_Y + 30));
}

TEST_F(CPadElementsTest, AScratchPadPublishesItsThreePixelRangesWithAnIdBoundOrNot)
{
    // The first pad gives 80 for x, nothing for y and -1 for z; the second gives 0 for y. A
    // missing or a negative range falls back on 40, while 0 is kept. The links refer to the
    // published names, as in the joystick test.
    ASSERT_TRUE(Parse("<ROW><XYZ_PARAM_SCRATCH_PAD id='pad' x_param_id='px' y_param_id='py' x_pixel_range='80' "
                      "z_pixel_range='-1' width='100' height='100'/>"
                      "<XYZ_PARAM_SCRATCH_PAD x_param_id='px' y_pixel_range='0' width='50' height='50'/></ROW>" +
                      kAxes +
                      "<MODEL><PARAM id='sink' max='1'/><PARAM_LINK from='pad.x_pixel_range' to='sink'/>"
                      "<PARAM_LINK from='pad.y_pixel_range' to='sink'/><PARAM_LINK from='pad.z_pixel_range' "
                      "to='sink'/></MODEL>"));
    std::vector<CParamScratchPad*> const pads = Widgets<CParamScratchPad>();
    ASSERT_EQ(2u, pads.size());
    CParamScratchPad& pad = *pads[0];
    // No z parameter is bound, so z is off for mouse and keyboard alike, yet its pixel range is
    // still published.
    EXPECT_FALSE(pad.GetMouseControl().IsZParamEnabled());
    EXPECT_FALSE(pad.GetKeyboardControl().IsZParamEnabled());
    struct Case
    {
        char const* name;
        int range;
    };
    // The default of the published parameter equals its starting value, and its name is the pad's
    // id, a dot and the attribute.
    Case const cases[] = {{"pad.x_pixel_range", 80}, {"pad.y_pixel_range", 40}, {"pad.z_pixel_range", 40}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModelObjects::CParam& range = Param(c.name);
        EXPECT_STREQ(c.name, range.GetInfo().GetName());
        EXPECT_EQ(Vela::DataModel::Objects::kParamTypeInteger, range.GetInfo().GetType());
        EXPECT_EQ(0.0, range.GetInfo().GetMin());
        EXPECT_EQ(INT_MAX, range.GetInfo().GetMax());
        EXPECT_EQ(c.range, range.GetInfo().GetDefault());
        EXPECT_EQ(c.range, range.GetValue());
    }
    // The pad without an id publishes nothing; its y axis stands still.
    EXPECT_EQ(0, pads[1]->GetYPixelRange());
    EXPECT_EQ(40, pads[1]->GetZPixelRange());

    // A drag of the whole range moves x from one end to the other, and y not at all.
    ModelObjects::CParam& x = Param("px");
    ModelObjects::CParam& y = Param("py");
    // In the middle of its range y could move either way, so an unwanted change would show in both
    // directions.
    y.SetValue(0.5);
    // The drag covers 90 - 10 = 80 pixels, exactly the x range, and so takes x from 0 to 1.
    Drag(pad, {10, 50}, {90, 50});
    EXPECT_DOUBLE_EQ(1.0, x.GetValue());
    EXPECT_DOUBLE_EQ(0.5, y.GetValue());
    // The skin writes a range, read back rounded.
    Param("pad.x_pixel_range").SetValue(160.0);
    EXPECT_EQ(160, pad.GetXPixelRange());
    // The same 80 pixels back are half of the new range of 160, so x falls by 0.5 and not to 0.
    Drag(pad, {90, 50}, {10, 50});
    EXPECT_DOUBLE_EQ(0.5, x.GetValue());
}

TEST_F(CPadElementsTest, ADragIsOneEditGesturePerBoundAxis)
{
    WriteFrames("thumb.png", {0xD02020U});
    ASSERT_TRUE(Parse(kAxes + "<ROW><XYZ_PARAM_SCRATCH_PAD x_param_id='px' y_param_id='py' z_param_id='pz' "
                              "width='100' height='100'/>"
                              "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='px' y_param_id='py' thumb_image='thumb.png' "
                              "width='90' height='90'/>"
                              "</ROW>"));
    ASSERT_EQ(1u, Widgets<CParamScratchPad>().size());
    ASSERT_EQ(1u, Widgets<CGUIImageParamJoystick>().size());
    Vela::GUI::ILightWidget* const widgets[] = {Widgets<CParamScratchPad>().front(),
                                                Widgets<CGUIImageParamJoystick>().front()};
    // Both widgets are bound to the same x and y parameters. The counters are made anew in each
    // round, so every round starts counting at zero.
    for (Vela::GUI::ILightWidget* const widget : widgets)
    {
        CGestureCounter x(Param("px"));
        CGestureCounter y(Param("py"));
        CGestureCounter z(Param("pz"));
        // Set after the counters are attached: a plain value change must not count as an edit
        // gesture, or the totals below would be off.
        Param("px").SetValue(0.5);
        Param("py").SetValue(0.5);
        // The joystick's thumb is at its middle.
        Send(InputKind::PointerMotion, *widget, {45, 45});
        Send(InputKind::PointerPress, *widget, {45, 45});
        // Four steps of 5 pixels lead from (45, 45) to (65, 25), right and up. Both values must
        // rise, so y grows towards the top. However many motions the drag has, it stays one
        // gesture.
        for (int step = 1; step <= 4; ++step)
            Send(InputKind::PointerMotion, *widget, {45 + 5 * step, 45 - 5 * step});
        Send(InputKind::PointerRelease, *widget, {65, 25});
        EXPECT_LT(0.5, Param("px").GetValue());
        EXPECT_LT(0.5, Param("py").GetValue());
        for (CGestureCounter const* const counter : {&x, &y})
        {
            EXPECT_EQ(1, counter->m_Begins.GetRuns());
            EXPECT_EQ(1, counter->m_Ends.GetRuns());
        }
        // The scratch pad has z bound, but a plain drag moves x and y and must not begin a gesture
        // on z.
        EXPECT_EQ(0, z.m_Begins.GetRuns());
        // After the release the window must not hold the pointer for the widget any more.
        EXPECT_FALSE(m_Window.m_Data.IsCaptured());
    }
}

TEST_F(CPadElementsTest, PadsTakeTheirSizeFromWidthAndHeightAndLeaveTheRestToTheLayout)
{
    WriteFrames("picture.png", {0x2040C0U});
    struct Case
    {
        char const* attributes;
        bool holdsPicture;
        C2DSize size;
    };
    // An automatic dimension takes the picture's 20 pixels that the pad holds.
    Case const cases[] = {
        {"", false, {0, 0}},
        {"", true, {20, 20}},
        {"width='-5'", true, {0, 20}},
        {"width='-1' height='-7'", true, {20, 0}},
        {"width='40' height='10'", true, {40, 10}},
    };
    // Each tag gets its own column with all the cases, which makes 4 * 5 = 20 pads.
    char const* const tags[] = {"XY_PARAM_PAD", "XY_ZOOM_SELECT_PAD", "XYZ_IMAGE_PARAM_JOYSTICK",
                                "XYZ_PARAM_SCRATCH_PAD"};
    std::string content = "<ROW>";
    for (char const* const tag : tags)
    {
        content += "<COLUMN>";
        for (Case const& c : cases)
            content += std::string("<") + tag + " x_param_id='px' " + c.attributes + ">" +
                       (c.holdsPicture ? "<IMAGE image='picture.png'/>" : "") + "</" + tag + ">";
        content += "</COLUMN>";
    }
    ASSERT_TRUE(Parse(kAxes + content + "</ROW>"));
    std::vector<Vela::GUI::ILightWidget*> pads;
    // The four classes are collected in one walk over the window's widgets, which keeps them in
    // the order of the text. The pictures inside the pads match none of the casts and are left
    // out.
    for (Vela::GUI::ILightWidget* const widget : m_Window.m_Data.m_Widgets)
        if (dynamic_cast<CGUIParamMouseCoordinates*>(widget) != nullptr ||
            dynamic_cast<CGUIXYZoomSelector*>(widget) != nullptr ||
            dynamic_cast<CGUIImageParamJoystick*>(widget) != nullptr ||
            dynamic_cast<CParamScratchPad*>(widget) != nullptr)
            pads.push_back(widget);
    ASSERT_EQ(std::size(tags) * std::size(cases), pads.size());
    for (std::size_t index = 0; index < pads.size(); ++index)
    {
        // The quotient gives the tag and the remainder the case: index 7 is tag 1, the zoom
        // selector, with case 2, width -5.
        SCOPED_TRACE(std::string(tags[index / std::size(cases)]) + " " + cases[index % std::size(cases)].attributes);
        EXPECT_EQ(cases[index % std::size(cases)].size, pads[index]->GetSize());
        EXPECT_TRUE(pads[index]->GetBehaviorFlag());
    }
}

TEST_F(CPadElementsTest, AZoomSelectorDrawsItsSelectionWhiteUnlessColoured)
{
    struct Case
    {
        char const* attributes;
        std::uint32_t colour;
    };
    Case const cases[] = {{"", 0xFFFFFFU}, {"color='#20C040'", 0x20C040U}};
    std::string content = "<ROW>";
    for (Case const& c : cases)
        content += std::string("<XY_ZOOM_SELECT_PAD x_param_id='px' y_param_id='py' width='80' height='80' ") +
                   c.attributes + "/>";
    ASSERT_TRUE(Parse(kAxes + content + "</ROW>"));
    std::vector<CGUIXYZoomSelector*> const selectors = Widgets<CGUIXYZoomSelector>();
    ASSERT_EQ(std::size(cases), selectors.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        CGUIXYZoomSelector& selector = *selectors[index];
        Platform::Cocoa::PixelRect const place = PlaceOf(selector);
        // Sampled before the drag at the spot where the frame's left side will be drawn, so that
        // the same pixel can be compared before, during and after the selection.
        std::uint32_t const background = Pixel(place.m_X + 20, place.m_Y + 40);
        // If the background had the colour of the frame, the later checks would prove nothing.
        EXPECT_NE(c.colour, background);
        Send(InputKind::PointerMotion, selector, {20, 20});
        Send(InputKind::PointerPress, selector, {20, 20});
        Send(InputKind::PointerMotion, selector, {60, 60});
        // The skin is drawn again before the pixels are read, with the button still down.
        Display();
        // The frame's left side, and inside it the background.
        EXPECT_EQ(c.colour, Pixel(place.m_X + 20, place.m_Y + 40));
        EXPECT_EQ(background, Pixel(place.m_X + 40, place.m_Y + 40));
        // The selection ends with the release, and the frame must be gone at the next drawing.
        Send(InputKind::PointerRelease, selector, {60, 60});
        Display();
        EXPECT_EQ(background, Pixel(place.m_X + 20, place.m_Y + 40));
    }
}

TEST_F(CPadElementsTest, TheResetKeyIsControlOnlyForCtrlAndOtherwiseAlt)
{
    ModifierSet const control = ToModifierSet(ModifierKey::Control);
    ModifierSet const alt = ToModifierSet(ModifierKey::Alt);
    struct Case
    {
        char const* attributes;
        ModifierSet modifiers;
        bool resets;
    };
    // The value is compared with its case: 'Ctrl' is not 'ctrl' and leaves Alt as the reset key,
    // just like a missing attribute. With either setting, the other key must not reset.
    Case const cases[] = {
        {"reset_modifier_key='ctrl'", control, true}, {"reset_modifier_key='ctrl'", alt, false},
        {"reset_modifier_key='alt'", alt, true},      {"reset_modifier_key='alt'", control, false},
        {"reset_modifier_key='Ctrl'", alt, true},     {"", alt, true},
    };
    WriteFrames("thumb.png", {0xD02020U});
    struct Widget
    {
        char const* tag;
        char const* attributes;
    };
    // The joystick's thumb covers the click; the zoom selector resets its zooms.
    Widget const widgets[] = {
        {"XYZ_PARAM_SCRATCH_PAD", "x_param_id='px'"},
        {"XYZ_IMAGE_PARAM_JOYSTICK", "x_param_id='px' thumb_image='thumb.png' h_margin='10' v_margin='10'"},
        {"XY_ZOOM_SELECT_PAD", "x_zoom_param_id='px'"},
    };
    std::string content = "<MODEL><PARAM id='px' max='1' default='0.25'/></MODEL><COLUMN>";
    for (Widget const& widget : widgets)
    {
        // One row per widget with a pad for every case gives 3 * 6 = 18 pads, all bound to px.
        content += "<ROW>";
        for (Case const& c : cases)
            content += std::string("<") + widget.tag + " " + widget.attributes + " width='30' height='30' " +
                       c.attributes + "/>";
        content += "</ROW>";
    }
    ASSERT_TRUE(Parse(content + "</COLUMN>"));
    std::vector<Vela::GUI::ILightWidget*> pads;
    for (Vela::GUI::ILightWidget* const widget : m_Window.m_Data.m_Widgets)
        if (dynamic_cast<CGUIXYZoomSelector*>(widget) != nullptr ||
            dynamic_cast<CGUIImageParamJoystick*>(widget) != nullptr ||
            dynamic_cast<CParamScratchPad*>(widget) != nullptr)
            pads.push_back(widget);
    ASSERT_EQ(std::size(widgets) * std::size(cases), pads.size());
    ModelObjects::CParam& x = Param("px");
    for (std::size_t index = 0; index < pads.size(); ++index)
    {
        // Index 8 is widget 1, the joystick, with case 2, an Alt click on a pad set to 'alt'.
        Case const& c = cases[index % std::size(cases)];
        SCOPED_TRACE(std::string(widgets[index / std::size(cases)].tag) + " " + c.attributes + " " +
                     std::to_string(c.modifiers));
        // Starts away from the default 0.25, so that a reset is visible, and undoes what the pad
        // before has done to the shared parameter.
        x.SetValue(0.75);
        ClickAt(*pads[index], {15, 15}, c.modifiers);
        // Checks just whether the value is back at its default. A click without a reset may leave
        // any other value, which is printed when the check fails.
        EXPECT_EQ(c.resets, x.GetValue() == 0.25) << x.GetValue();
    }
}
}
}
