/*
 * Builds small skins from inline markup and checks that the knob, slider, linear meter and meter
 * elements become widgets with the expected parameter, pictures, size, controls and published
 * properties. A typical test writes its pictures into the skin folder and calls Parse, after which
 * the built widgets arrive in the window's skin data. That class notes a raw pointer to those of
 * the four kinds before it passes ownership on to its base. The test then reads the widgets back
 * by index, in element order, and compares them with a table of expected values. Model and widgets
 * share the window's skin data, so a test that parses in a loop calls Unload at the end of each
 * pass.
 */
#include "Vela/AppEngine/SkinUI/CKnobSliderMeterElements.h"

#include "CRecordingMessageLog.h"
#include "ModelReferences.h"
#include "SkinBuild.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Vela/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Core;
using namespace Vela::DataModel::GUIWidgets;
using Vela::AppEngine::Testing::CRecordingSkinWindow;

// Skin data that keeps a pointer to each knob, slider and meter it is given, hosted in a
// light parent or in an adapter of its own, in the order of their elements.
class CKnobsSkinData : public CGUISkinData
{
public:
    using CGUISkinData::CGUISkinData;

    // Receives widgets that are not light. One hosted in an adapter is recorded through the
    // adapter's root light widget; anything else passes through unrecorded.
    void AddWidget(std::unique_ptr<Vela::GUI::IChildCreate> widget) override
    {
        // The pointer form of dynamic_cast yields null for another type, so a widget that is no
        // adapter skips the recording. The lookup has to come before the move below, which leaves
        // the unique_ptr empty.
        if (auto const* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter const*>(widget.get()))
            Keep(adapter->GetRootLightWidget());
        CGUISkinData::AddWidget(std::move(widget));
    }
    void AddLightWidget(std::unique_ptr<Vela::GUI::ILightWidget> widget) override
    {
        // Recorded before the move for the same reason: afterwards get() would return null and
        // nothing would be kept.
        Keep(widget.get());
        CGUISkinData::AddLightWidget(std::move(widget));
    }

    // These pointers only observe; ownership goes to the base class. They must be cleared whenever
    // the skin is released, and a test may index them only after checking their size.
    std::vector<CGUIImageParamKnob*> m_Knobs;
    std::vector<CSkinLinearParamSlider*> m_Sliders;
    std::vector<CGUIImageParamLinearMeter*> m_LinearMeters;
    std::vector<CGUIImageParamMeter*> m_Meters;

private:
    // Appends the widget to the list if it is of that list's type. A null widget or one of another
    // type casts to null and leaves the list as it was.
    template <class Widget>
    static void Keep(Vela::GUI::ILightWidget* widget, std::vector<Widget*>& widgets)
    {
        if (auto* const kept = dynamic_cast<Widget*>(widget))
            widgets.push_back(kept);
    }
    // Offers the widget to the four lists in turn, so callers need not know its kind. A new kind
    // of widget needs a list, a line here and a clear in Unload.
    void Keep(Vela::GUI::ILightWidget* widget)
    {
        Keep(widget, m_Knobs);
        Keep(widget, m_Sliders);
        Keep(widget, m_LinearMeters);
        Keep(widget, m_Meters);
    }
};

// A recording window whose skin data is the pointer-keeping kind above. Overriding both
// GetSkinData methods makes code that knows only the base window fill m_Data, and one log serves
// both the window and its data.
class CKnobsSkinWindow : public CRecordingSkinWindow
{
public:
    explicit CKnobsSkinWindow(Vela::Core::IMessageLog* log)
        : CRecordingSkinWindow(log)
        , m_Data(nullptr, nullptr, log)
    {
    }
    ISkinUI& GetSkinData() override { return m_Data; }
    ISkinUI const& GetSkinData() const override { return m_Data; }

    // Public because the fixture reads the kept pointers, releases the skin and clears the lists
    // directly.
    CKnobsSkinData m_Data;
};

// Film strips of 20 × 20 frames written into the skin's folder, and skins built by a skin
// window's factory; each test builds one skin.
class CKnobSliderMeterElementsTest : public testing::Test,
                                     protected Vela::AppEngine::Testing::TSkinFolderBuild<CKnobsSkinWindow>
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no skin is built without a
    // window system.
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // Frames side by side or one under the other.
    void WriteStrip(char const* name, int frames, bool horizontal)
    {
        // Only the side along which the frames follow each other grows: 64 frames side by side
        // make a picture of 1280 by 20, two stacked frames one of 20 by 40.
        WritePicture(name, horizontal ? 20 * frames : 20, horizontal ? 20 : 20 * frames);
    }
    // A vertical course of 20 by 100 with its lit-up twin, and a thumb of 30 by 11.
    void WriteFader()
    {
        WritePicture("course.png", 20, 100);
        WritePicture("course_selected.png", 20, 100);
        WritePicture("thumb.png", 30, 11);
    }

    // Forgets the skin built last, as a skin window does before it loads another one.
    void Unload()
    {
        // The factory is reset before the data it fills is released. The lists are then emptied
        // because they do not own their widgets, and because the next pass checks their sizes from
        // zero. Taking the log last discards messages left over from this pass, including those of
        // the release.
        factory.Reset();
        window.m_Data.Release();
        window.m_Data.m_Knobs.clear();
        window.m_Data.m_Sliders.clear();
        window.m_Data.m_LinearMeters.clear();
        window.m_Data.m_Meters.clear();
        log.Take();
    }

    std::vector<CGUIImageParamKnob*> const& Knobs() const { return window.m_Data.m_Knobs; }
    std::vector<CSkinLinearParamSlider*> const& Sliders() const { return window.m_Data.m_Sliders; }
    std::vector<CGUIImageParamLinearMeter*> const& LinearMeters() const { return window.m_Data.m_LinearMeters; }
    std::vector<CGUIImageParamMeter*> const& Meters() const { return window.m_Data.m_Meters; }
    ISkinModel& Model() { return window.m_Data.GetModel(); }
    // Finds a parameter by its identifier and type. The result is null when the object is not a
    // CParam, as the test of meter.value below shows, and callers use it unchecked, so pass
    // identifiers that the skin declares with PARAM.
    ModelObjects::CParam* Param(char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(Model().GetAllObjects(), identifier, false);
    }
    // The texts of the messages of that type, in order.
    std::vector<std::string> Messages(unsigned type) { return log.TakeTexts(type); }
};

TEST_F(CKnobSliderMeterElementsTest, PreParsingReferencesTheParameterOfEachWidgetOnly)
{
    // Only the first pass runs, so the parameters need no declaration: the skin has no MODEL and
    // still pre-parses. The eight names asked about mix the four param_id values with the four
    // widget ids, and just the former may come back.
    ASSERT_TRUE(PreParse("<IMAGE_PARAM_KNOB param_id='dsp.input3' id='knob1'/>"
                         "<IMAGE_PARAM_SLIDER param_id='dsp.input4' id='fader'/>"
                         "<IMAGE_PARAM_LINEAR_METER param_id='dsp.output1' id='bar'/>"
                         "<IMAGE_PARAM_METER param_id='dsp.output2' id='needle'/>"));
    // Nothing else of the elements is a reference.
    EXPECT_EQ((std::vector<std::string>{"dsp.input3", "dsp.input4", "dsp.output1", "dsp.output2"}),
              Vela::AppEngine::Testing::Referenced(
                  Model().GetExposure(),
                  {"dsp.input3", "dsp.input4", "dsp.output1", "dsp.output2", "knob1", "fader", "bar", "needle"}));
}

TEST_F(CKnobSliderMeterElementsTest, KnobAttributesReachItsStripsAndItsControls)
{
    WriteStrip("two.png", 2, false);
    WriteStrip("two_side_by_side.png", 2, true);
    WriteStrip("sixty_four.png", 64, true);
    // The defaults describe a knob with nothing but an image of two stacked frames, so a row lists
    // only what its attributes change. Rows are initialised by position: to set a late field, a
    // row must repeat the defaults of those before it, and reordering the fields would silently
    // shift the values.
    struct Case
    {
        char const* attributes;
        int frames = 2;
        C2DSize size{20, 20};
        double pixelRange = 60.0;
        // The value 2 is expected for 'ctrl' in lower case; 'CTRL' is not recognised and leaves 0.
        int resetKey = 0;
        // Concerns the direction of the mouse control, set by orientation. The layout of the strip
        // has its own attribute, image_orientation, and shows in the size instead: a 40 by 20
        // picture cut into two stacked frames gives 40 by 10.
        bool horizontal = false;
        bool mouseSensitive = true;
    };
    Case const cases[] = {
        {"image='two.png'"},
        {"image='sixty_four.png' images_count='64' image_orientation='horizontal'", 64},
        // Only the exact word lays the frames side by side: ten pixels of a strip of two.
        {"image='two_side_by_side.png' image_orientation='Horizontal'", 2, {40, 10}},
        {"image='two.png' reset_modifier_key='ctrl'", 2, {20, 20}, 60.0, 2},
        {"image='two.png' reset_modifier_key='CTRL'"},
        {"image='two.png' orientation='horizontal'", 2, {20, 20}, 60.0, 0, true},
        {"image='two.png' orientation='Horizontal'"},
        {"image='two.png' pixel_range='200'", 2, {20, 20}, 200.0},
        // Knobs take clicks unless told exactly otherwise.
        {"image='two.png' mouse_sensitive='yes'"},
        {"image='two.png' mouse_sensitive='false'", 2, {20, 20}, 60.0, 0, false, false},
    };
    // The default equals the maximum, so every knob starts on its last frame and the check of the
    // current frame also proves that the frame count was applied.
    std::string content = "<MODEL><PARAM id='gain' max='1' default='1'/></MODEL>";
    // One skin holds a knob for every row, in the order of the table, which is what lets the
    // checks pair Knobs()[index] with cases[index].
    for (Case const& c : cases)
        content += std::string("<IMAGE_PARAM_KNOB param_id='gain' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    // Must be fatal: with fewer knobs than rows the loop below would index past the end of the
    // list.
    ASSERT_EQ(std::size(cases), Knobs().size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        CGUIImageParamKnob& knob = *Knobs()[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Param("gain"), &knob.GetControl().GetParam());
        EXPECT_EQ(c.frames, knob.GetGraphics().GetImagesCount());
        // Without a positions count, the control takes as many steps as there are frames.
        EXPECT_EQ(c.frames, knob.GetControl().GetStepsCount());
        // The parameter at its maximum shows the last frame.
        EXPECT_EQ(c.frames - 1, knob.GetGraphics().GetCurrentFrame());
        EXPECT_EQ(c.size, knob.GetGraphics().GetSize());
        EXPECT_EQ(c.size, knob.GetSize());
        // One pixel_range attribute feeds both the mouse and the keyboard control, so both are
        // checked against the same number.
        EXPECT_EQ(c.pixelRange, knob.GetMouseControl().GetPixelRange());
        EXPECT_EQ(c.pixelRange, knob.GetKeyboardControl().GetPixelRange());
        EXPECT_EQ(c.resetKey, knob.GetMouseControl().GetResetModifierKey());
        EXPECT_EQ(c.horizontal, knob.GetMouseControl().IsHorizontal());
        EXPECT_EQ(c.mouseSensitive, knob.GetBehaviorFlag());
    }
}

TEST_F(CKnobSliderMeterElementsTest, AKnobIsBoundToAParameterDeclaredAfterIt)
{
    // Five frames give the positions 0, 0.25, 0.5, 0.75 and 1, so the default of 0.75 lands
    // exactly on frame 3, which is 0.75 × 4.
    WriteStrip("five.png", 5, false);
    ASSERT_TRUE(Parse("<IMAGE_PARAM_KNOB param_id='gain' image='five.png' images_count='5'/>"
                      "<MODEL><PARAM id='gain' max='1' default='0.75'/></MODEL>"));
    ASSERT_EQ(1u, Knobs().size());
    CGUIImageParamKnob& knob = *Knobs().front();
    EXPECT_EQ(Param("gain"), &knob.GetControl().GetParam());
    EXPECT_EQ(3, knob.GetGraphics().GetCurrentFrame());
    // Moving the parameter afterwards shows that the knob listens to it, beyond having read its
    // value once when it was bound.
    Param("gain")->SetValue(0.0);
    EXPECT_EQ(0, knob.GetGraphics().GetCurrentFrame());
}

TEST_F(CKnobSliderMeterElementsTest, AKnobOnAnUnknownParameterFailsTheSkinAndKeepsThePlaceholder)
{
    EXPECT_FALSE(Parse("<IMAGE_PARAM_KNOB param_id='nothing'/>"));
    EXPECT_EQ((std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "Fatal error: skin parsing failed"}),
              Messages(Vela::Core::IMessageLog::kError));
    // The skin fails as a whole, yet the knob has been built and handed over. Its control refers
    // to the model's placeholder, so there is a parameter behind it even though none was found.
    ASSERT_EQ(1u, Knobs().size());
    EXPECT_EQ(&Model().GetPlaceholderParam(), &Knobs().front()->GetControl().GetParam());
}

TEST_F(CKnobSliderMeterElementsTest, KnobPropertiesArePublishedOnlyWhenReferredToAndFollowTheParameter)
{
    // A second knob moves the parameter; the links refer to the first knob's properties, which
    // must exist when the model closes.
    ASSERT_TRUE(Parse("<IMAGE_PARAM_KNOB id='knob1' param_id='gain' images_count='5'/>"
                      "<IMAGE_PARAM_KNOB id='knob2' param_id='gain'/>"
                      "<MODEL><PARAM id='gain' max='1' default='0.25'/><PARAM id='copy' max='1'/>"
                      "<PARAM_LINK from='knob1.value' to='copy'/><PARAM_LINK from='knob1.pushed' to='copy'/>"
                      "<PARAM_LINK from='knob1.mouse_over' to='copy'/></MODEL>"));
    ASSERT_EQ(2u, Knobs().size());
    // Each of these three names is the source of a PARAM_LINK, and that reference is what gets the
    // property published.
    for (char const* name : {"knob1.value", "knob1.pushed", "knob1.mouse_over"})
        EXPECT_NE(nullptr, Model().GetAllObjects().Find(name)) << name;
    // Two kinds of absence: knob2 has the same properties as knob1 but no link names them, and the
    // last two names belong to knob1 but are not referred to either.
    for (char const* name : {"knob2.value", "knob2.pushed", "knob2.mouse_over", "knob1.focus", "knob1.opacity"})
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;

    ModelObjects::CConstParam* const value =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "knob1.value", false);
    ASSERT_NE(nullptr, value);
    // With five frames, 0.25 is exactly the second of the knob's positions, so the published value
    // equals the parameter's default.
    EXPECT_DOUBLE_EQ(0.25, value->GetValue());
    // The change travels from the second knob's control to the shared parameter and from there to
    // the first knob's published value, although the first knob itself was not touched.
    Knobs()[1]->GetControl().SetPosition(1.0);
    EXPECT_DOUBLE_EQ(1.0, Param("gain")->GetValue());
    EXPECT_DOUBLE_EQ(1.0, value->GetValue());

    ModelObjects::CConstParam* const pushed =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "knob1.pushed", false);
    ASSERT_NE(nullptr, pushed);
    // The pushed state is published as a number: setting it on the widget makes the property read
    // 1.
    Knobs()[0]->GetPushableState().SetPushed(true);
    EXPECT_EQ(1.0, pushed->GetValue());
}

TEST_F(CKnobSliderMeterElementsTest, ARefusedPublicationFailsTheSkinWithTheKnobBuiltAndPlaced)
{
    // An exposed parameter of the model takes the name first, and the skin thereby refers to it.
    for (char const* taken : {"knob1.value", "knob1.pushed", "knob1.mouse_over"})
    {
        SCOPED_TRACE(taken);
        // The knob asks to publish a name that the model already holds, which makes Parse return
        // false. One name is taken per pass, so each of the three publications is refused on its
        // own.
        EXPECT_FALSE(Parse(std::string("<MODEL><PARAM id='gain' max='1'/><PARAM id='") + taken +
                           "' exposed='true'/></MODEL><ROW><IMAGE_PARAM_KNOB id='knob1' param_id='gain'/></ROW>"));
        ASSERT_EQ(1u, Knobs().size());
        EXPECT_EQ(Param("gain"), &Knobs().front()->GetControl().GetParam());
        // The refusal does not cut the building short: the knob is bound to its parameter and also
        // has a parent, having been placed in the ROW.
        EXPECT_NE(nullptr, Knobs().front()->GetParent());
        // Without this the next pass would find the previous knob still in the list and fail its
        // count of one.
        Unload();
    }
}

TEST_F(CKnobSliderMeterElementsTest, SlidersAndMetersAreBuiltBesideTheKnob)
{
    ASSERT_TRUE(Parse("<MODEL><PARAM id='gain' max='1'/></MODEL>"
                      "<ROW><IMAGE_PARAM_SLIDER param_id='gain'/><IMAGE_PARAM_KNOB param_id='gain'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='gain'/><IMAGE_PARAM_METER param_id='gain'/></ROW>"));
    EXPECT_EQ(1u, Knobs().size());
    EXPECT_EQ(1u, Sliders().size());
    EXPECT_EQ(1u, LinearMeters().size());
    EXPECT_EQ(1u, Meters().size());
    // Both passes log to the same place, so the messages must be split before the build pass can
    // be judged alone.
    std::vector<std::string> information = Messages(Vela::Core::IMessageLog::kInformation);
    // The build pass's, after the pre-parse pass's.
    information.erase(information.begin(), std::find(information.begin(), information.end(), "Parsing the skin..."));
    // If the marker text were not found, the erase would have removed everything and the counts of
    // zero below would pass without having looked at any message. This check rules that out.
    ASSERT_FALSE(information.empty());
    for (char const* tag : {"IMAGE_PARAM_SLIDER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_METER"})
        EXPECT_EQ(
            0, std::count(information.begin(), information.end(), std::string("Skipping '") + tag + "': unknown tag"))
            << tag;
    // Each closes its own element: all four lie in the row.
    EXPECT_EQ(Knobs().front()->GetParent(), Sliders().front()->GetParent());
    EXPECT_EQ(Knobs().front()->GetParent(), LinearMeters().front()->GetParent());
    EXPECT_EQ(Knobs().front()->GetParent(), Meters().front()->GetParent());
}

TEST_F(CKnobSliderMeterElementsTest, SliderAttributesReachItsControlsItsCourseAndItsSize)
{
    WriteFader();
    // The defaults are those of a slider with just its two pictures, and rows are filled by
    // position as in the knob table. The value -1 stands for an absent step count or centre
    // coordinate.
    struct Case
    {
        char const* attributes;
        // Along the course the thumb's centre travels from the first pixel to the last, so its
        // overhang adds to the size. Laid horizontally, the 20 columns gain 14 on the left and 15
        // on the right of the centre, which makes 49, while the height stays at 100.
        C2DSize size{30, 110};
        int steps = -1;
        bool horizontal = false;
        int resetKey = 0;
        // Unless pixel_range is given, this is the course's length less its margins: 100 by
        // default, 150 - 10 = 140 for the taller slider, 100 - 8 - 6 = 86 with margins and 20 for
        // a horizontal course, which runs along the picture's width.
        double pixelRange = 100.0;
        int marginBefore = 0;
        int marginAfter = 0;
        C2DPoint center{-1, -1};
        // Moving the thumb's centre changes the overhang. With its column 0 on the course's middle
        // column 9, the thumb covers columns 9 to 38, so the slider is 39 wide. With row 2 as
        // centre it sticks out 2 rows above and 8 below, which still adds up to 110.
        C2DPoint thumbCenter{-1, -1};
    };
    // The thumb, centred at (14, 5), sticks out 5 rows beyond each end of the course and 10
    // columns across it.
    Case const cases[] = {
        {""},
        {"width='300'", {300, 110}},
        // The course is 140 long.
        {"height='150'", {30, 150}, -1, false, 0, 140.0},
        {"width='-1' height='-1'"},
        // Only -1 stands for absent.
        {"width='-7'", {0, 110}},
        {"positions_count='5'", {30, 110}, 5},
        {"orientation='horizontal'", {49, 100}, -1, true, 0, 20.0},
        {"orientation='Horizontal'"},
        {"reset_modifier_key='ctrl'", {30, 110}, -1, false, 2},
        {"pixel_range='200'", {30, 110}, -1, false, 0, 200.0},
        // Margins wider than the thumb's half keep it on the course.
        {"margin_before='8' margin_after='6'", {30, 100}, -1, false, 0, 86.0, 8, 6},
        {"h_center='10'", {30, 110}, -1, false, 0, 100.0, 0, 0, {10, -1}},
        {"thumb_h_center='0' thumb_v_center='2'", {39, 110}, -1, false, 0, 100.0, 0, 0, {-1, -1}, {0, 2}},
    };
    std::string content = "<MODEL><PARAM id='gain' max='1'/></MODEL>";
    for (Case const& c : cases)
        content += std::string("<IMAGE_PARAM_SLIDER param_id='gain' image='course.png' thumb_image='thumb.png' ") +
                   c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    // Fatal for the same reason as with the knobs: the loop indexes the sliders by table row.
    ASSERT_EQ(std::size(cases), Sliders().size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        CSkinLinearParamSlider& slider = *Sliders()[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Param("gain"), &slider.GetControl().GetParam());
        EXPECT_EQ(c.size, slider.GetGraphics().GetSize());
        EXPECT_EQ(c.size, slider.GetSize());
        // The slider has no frames to count, so without positions_count its control reports -1
        // steps.
        EXPECT_EQ(c.steps, slider.GetControl().GetStepsCount());
        EXPECT_EQ(c.horizontal, slider.GetGraphics().GetCourseDrawer().IsHorizontal());
        EXPECT_EQ(c.horizontal, slider.GetMouseControl().IsHorizontal());
        EXPECT_EQ(c.resetKey, slider.GetMouseControl().GetResetModifierKey());
        EXPECT_EQ(c.pixelRange, slider.GetMouseControl().GetPixelRange());
        EXPECT_EQ(c.pixelRange, slider.GetKeyboardControl().GetPixelRange());
        EXPECT_EQ(c.marginBefore, slider.GetGraphics().GetCourseDrawer().GetMarginBefore());
        EXPECT_EQ(c.marginAfter, slider.GetGraphics().GetCourseDrawer().GetMarginAfter());
        EXPECT_EQ(c.center, slider.GetGraphics().GetCenter());
        EXPECT_EQ(c.thumbCenter, slider.GetGraphics().GetThumbCenter());
        // Sliders take clicks.
        EXPECT_TRUE(slider.GetBehaviorFlag());
    }
}

TEST_F(CKnobSliderMeterElementsTest, ASliderCentredOnOneAxisTakesTheMiddleOfTheOther)
{
    WriteFader();
    // Both sliders get the same h_center. It places the thumb across the vertical course but lies
    // along the horizontal one, where the missing v_center has to be replaced by the middle row.
    ASSERT_TRUE(Parse("<MODEL><PARAM id='gain' max='1'/></MODEL>"
                      "<IMAGE_PARAM_SLIDER param_id='gain' image='course.png' thumb_image='thumb.png' h_center='10'/>"
                      "<IMAGE_PARAM_SLIDER param_id='gain' image='course.png' thumb_image='thumb.png' "
                      "orientation='horizontal' h_center='10'/>"));
    ASSERT_EQ(2u, Sliders().size());
    // The thumb's middle column, 14 of its 30, on the course's column 10.
    auto const& vertical = Sliders()[0]->GetGraphics();
    // Compared relative to the course's origin, because the thumb is wider than the course: here
    // it starts 4 columns to the left of it. The default middle column would be 9, so a result of
    // 10 can only come from the attribute.
    EXPECT_EQ(vertical.GetCourseOrigin().GetX() + 10, vertical.GetThumbPosition().GetX() + 14);
    // Across a horizontal course the thumb's middle row, 5, on the course's middle row, 49.
    auto const& horizontal = Sliders()[1]->GetGraphics();
    EXPECT_EQ(horizontal.GetCourseOrigin().GetY() + 49, horizontal.GetThumbPosition().GetY() + 5);
}

TEST_F(CKnobSliderMeterElementsTest, MeterAttributesReachTheirViewersAndTheirDrawers)
{
    WriteFader();
    // Four frames make a picture of 20 by 80. The same file is used below with other frame counts,
    // which changes the height of a frame but not its width.
    WriteStrip("needle.png", 4, false);
    WriteStrip("needle_side_by_side.png", 4, true);
    ASSERT_TRUE(Parse("<MODEL><PARAM id='level' max='1' default='1'/></MODEL>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='level' image='course.png'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='level' image='course.png' thumb_image='thumb.png' "
                      "orientation='horizontal' margin_before='3' margin_after='4'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='level' image='course.png' height='150' "
                      "mouse_sensitive='true'/>"
                      "<IMAGE_PARAM_METER param_id='level' image='needle.png'/>"
                      "<IMAGE_PARAM_METER param_id='level' image='needle.png' images_count='4' positions_count='3'/>"
                      "<IMAGE_PARAM_METER param_id='level' image='needle_side_by_side.png' images_count='4' "
                      "image_orientation='horizontal' mouse_sensitive='true'/>"
                      "<IMAGE_PARAM_METER param_id='level' image='needle.png' images_count='1500000000'/>"));
    // The first meter has no thumb, so nothing overhangs and its size is that of the course
    // picture.
    ASSERT_EQ(3u, LinearMeters().size());
    struct LinearCase
    {
        char const* name;
        C2DSize size;
        bool horizontal;
        int marginBefore;
        int marginAfter;
        // Meters ignore the mouse unless mouse_sensitive='true' is given, the opposite of the
        // default for knobs.
        bool mouseSensitive;
    };
    LinearCase const linearCases[] = {
        {"plain bar", {20, 100}, false, 0, 0, false},
        // The thumb, centred at 14, sticks out 11 columns beyond each margin.
        {"horizontal with a thumb", {42, 100}, true, 3, 4, false},
        {"taller, mouse-sensitive", {20, 150}, false, 0, 0, true},
    };
    for (std::size_t index = 0; index < std::size(linearCases); ++index)
    {
        LinearCase const& c = linearCases[index];
        CGUIImageParamLinearMeter& meter = *LinearMeters()[index];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Param("level"), &meter.GetViewer().GetParam());
        EXPECT_EQ(c.size, meter.GetSize());
        EXPECT_EQ(c.horizontal, meter.GetGraphics().GetCourseDrawer().IsHorizontal());
        EXPECT_EQ(c.marginBefore, meter.GetGraphics().GetCourseDrawer().GetMarginBefore());
        EXPECT_EQ(c.marginAfter, meter.GetGraphics().GetCourseDrawer().GetMarginAfter());
        EXPECT_EQ(c.mouseSensitive, meter.GetBehaviorFlag());
        // The parameter stands at its maximum, so the bar is full whatever its direction, margins
        // or size.
        EXPECT_FLOAT_EQ(1.0f, meter.GetGraphics().GetCourseDrawer().GetValue());
    }

    ASSERT_EQ(4u, Meters().size());
    struct MeterCase
    {
        char const* name;
        int frames;
        // Steps follow the frame count unless positions_count says otherwise. Three positions over
        // four frames still reach the last frame at the maximum, so the two numbers must be kept
        // apart.
        int steps;
        // The picture's 80 rows are divided by the frame count: 40 for two frames, 20 for four,
        // and 0 by integer division for the huge count, which is accepted without failing the
        // skin.
        C2DSize size;
        int frame;
        bool mouseSensitive;
    };
    MeterCase const meterCases[] = {
        {"two frames by default", 2, 2, {20, 40}, 1, false},
        {"the skin's positions over the frames'", 4, 3, {20, 20}, 3, false},
        {"side by side, mouse-sensitive", 4, 4, {20, 20}, 3, true},
        // Frames of no height, and the last one at the parameter's maximum.
        {"a huge count", 1500000000, 1500000000, {20, 0}, 1499999999, false},
    };
    for (std::size_t index = 0; index < std::size(meterCases); ++index)
    {
        MeterCase const& c = meterCases[index];
        CGUIImageParamMeter& meter = *Meters()[index];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Param("level"), &meter.GetViewer().GetParam());
        EXPECT_EQ(c.frames, meter.GetGraphics().GetImagesCount());
        EXPECT_EQ(c.steps, meter.GetViewer().GetStepsCount());
        // A meter's strip has two state pictures, whatever the number of frames in each; the
        // slider below has four for its course.
        EXPECT_EQ(2, meter.GetGraphics().GetStripDrawer().GetCatalog().GetCount());
        EXPECT_EQ(c.size, meter.GetSize());
        EXPECT_EQ(c.frame, meter.GetGraphics().GetCurrentFrame());
        EXPECT_EQ(c.mouseSensitive, meter.GetBehaviorFlag());
    }
}

TEST_F(CKnobSliderMeterElementsTest, StatePicturesWithoutAFileOfTheirOwnTakeTheBasePicture)
{
    // The widths 10, 11 and 12 tell the pictures apart, so the size of a catalogue element reveals
    // which file it was taken from.
    WritePicture("s.png", 10, 40);
    WritePicture("s_selected.png", 11, 40);
    WritePicture("s_hover.png", 12, 40);
    WritePicture("t.png", 8, 6);
    ASSERT_TRUE(Parse("<MODEL><PARAM id='gain' max='1'/></MODEL>"
                      "<IMAGE_PARAM_SLIDER param_id='gain' image='s.png' thumb_image='t.png'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='gain' image='s.png' thumb_image='t.png'/>"));
    ASSERT_EQ(1u, Sliders().size());
    auto& slider = Sliders().front()->GetGraphics();
    Vela::Graphics::CImageCatalog const& course = slider.GetCourseDrawer().GetBackgroundImages();
    Vela::Graphics::CImageCatalog const& selected = slider.GetCourseDrawer().GetSelectedImages();
    Vela::Graphics::CImageCatalog const& thumb = slider.GetThumbDrawer().GetCatalog();
    // Fatal, because the elements up to index 3 are read next.
    ASSERT_EQ(4, course.GetCount());
    EXPECT_EQ(C2DSize(10, 40), course.GetElementSize(0));
    EXPECT_EQ(C2DSize(10, 40), course.GetElementSize(1));
    EXPECT_EQ(C2DSize(10, 40), course.GetElementSize(2));
    // Index 3 takes the hover picture, the one state of the unlit course that has a file here.
    // Indices 1 and 2 fall back on the base picture.
    EXPECT_EQ(C2DSize(12, 40), course.GetElementSize(3));
    // The lit-up course has a catalogue of its own, so s_selected.png appears here and not among
    // the background images.
    EXPECT_EQ(C2DSize(11, 40), selected.GetElementSize(1));
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(C2DSize(8, 6), thumb.GetElementSize(state)) << state;

    ASSERT_EQ(1u, LinearMeters().size());
    auto& meter = LinearMeters().front()->GetGraphics();
    // The linear meter has only two states, so the hover picture has no place in its catalogue,
    // although the file lies in the same folder.
    ASSERT_EQ(2, meter.GetCourseDrawer().GetBackgroundImages().GetCount());
    EXPECT_EQ(C2DSize(10, 40), meter.GetCourseDrawer().GetBackgroundImages().GetElementSize(0));
    EXPECT_EQ(C2DSize(10, 40), meter.GetCourseDrawer().GetBackgroundImages().GetElementSize(1));
    EXPECT_EQ(C2DSize(11, 40), meter.GetCourseDrawer().GetSelectedImages().GetElementSize(1));
    EXPECT_EQ(C2DSize(8, 6), meter.GetThumbDrawer().GetCatalog().GetElementSize(1));
}

TEST_F(CKnobSliderMeterElementsTest, SliderAndMeterPropertiesArePublishedWhenReferredToAndFollowTheirParameters)
{
    // The knob edits the slider's published value; the bar shows the meter's.
    ASSERT_TRUE(Parse("<MODEL><PARAM id='gain' max='1' default='0.25'/><PARAM id='copy' max='1'/></MODEL>"
                      "<IMAGE_PARAM_SLIDER id='fader' param_id='gain'/>"
                      "<IMAGE_PARAM_SLIDER id='other' param_id='gain'/>"
                      "<IMAGE_PARAM_KNOB param_id='fader.value'/>"
                      "<IMAGE_PARAM_METER id='meter' param_id='gain'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='meter.value'/>"
                      "<MODEL><PARAM_LINK from='fader.pushed' to='copy'/></MODEL>"));
    // The widgets refer to each other through published values: the knob names fader.value and the
    // linear meter names meter.value as its param_id. Those references cause the publication, just
    // as the PARAM_LINK does for fader.pushed.
    ASSERT_EQ(2u, Sliders().size());
    ASSERT_EQ(1u, Knobs().size());
    ASSERT_EQ(1u, LinearMeters().size());
    EXPECT_NE(nullptr, Model().GetAllObjects().Find("fader.pushed"));
    // Nothing in the skin refers to these names, so none of them may exist, even though the
    // widgets they would belong to do.
    for (char const* name : {"other.value", "other.pushed", "meter.pushed"})
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;

    // One change runs through the whole chain: the knob sets fader.value, the slider passes it to
    // gain, the meter follows gain, and the bar follows meter.value.
    Knobs().front()->GetControl().SetPosition(1.0);
    EXPECT_DOUBLE_EQ(1.0, Param("gain")->GetValue());
    EXPECT_DOUBLE_EQ(1.0, Sliders().front()->GetControl().GetPosition());
    EXPECT_FLOAT_EQ(1.0f, LinearMeters().front()->GetGraphics().GetCourseDrawer().GetValue());

    // The meter's value is found as a CConstParam but not as a CParam: it can be read and
    // followed, while the slider's can also be set, as the knob above did.
    EXPECT_EQ(nullptr, FindModelObject<ModelObjects::CParam>(Model().GetAllObjects(), "meter.value", false));
    ModelObjects::CConstParam* const meterValue =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "meter.value", false);
    ASSERT_NE(nullptr, meterValue);
    // The meter's two frames are its two positions.
    Param("gain")->SetValue(0.4);
    // With only the positions 0 and 1 available, 0.4 falls on 0. The published value is thus the
    // meter's own position, not a copy of the parameter, and the bar that follows it drops to 0
    // too.
    EXPECT_DOUBLE_EQ(0.0, meterValue->GetValue());
    EXPECT_FLOAT_EQ(0.0f, LinearMeters().front()->GetGraphics().GetCourseDrawer().GetValue());

    ModelObjects::CConstParam* const pushed =
        FindModelObject<ModelObjects::CConstParam>(Model().GetAllObjects(), "fader.pushed", false);
    ASSERT_NE(nullptr, pushed);
    Sliders().front()->GetPushableState().SetPushed(true);
    EXPECT_EQ(1.0, pushed->GetValue());
}

TEST_F(CKnobSliderMeterElementsTest, SlidersAndMetersOnAnUnknownParameterFailTheSkinAndKeepThePlaceholder)
{
    // Each element gets a skin of its own, so the expected error list holds the messages of a
    // single failure.
    for (char const* tag : {"IMAGE_PARAM_SLIDER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_METER"})
    {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(Parse(std::string("<") + tag + " param_id='nothing'/>"));
        EXPECT_EQ((std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                            "Fatal error: skin parsing failed"}),
                  Messages(Vela::Core::IMessageLog::kError));
        // Taken after the Parse of this pass, so it is compared with widgets built against the
        // same model.
        ModelObjects::CConstParam* const placeholder = &Model().GetPlaceholderParam();
        for (CSkinLinearParamSlider* slider : Sliders())
            EXPECT_EQ(placeholder, &slider->GetControl().GetParam());
        for (CGUIImageParamLinearMeter* meter : LinearMeters())
            EXPECT_EQ(placeholder, &meter->GetViewer().GetParam());
        for (CGUIImageParamMeter* meter : Meters())
            EXPECT_EQ(placeholder, &meter->GetViewer().GetParam());
        // Just one of the three lists can have an entry in a pass, and the loops above do nothing
        // on an empty list. The total of one proves that a widget was built and that its parameter
        // was really compared.
        EXPECT_EQ(1u, Sliders().size() + LinearMeters().size() + Meters().size());
        Unload();
    }
}
}
}
