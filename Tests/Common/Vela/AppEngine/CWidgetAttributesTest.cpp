/*
 * Feeds skin element attributes to the attribute parser and checks what reaches the widgets,
 * viewers and controls, and which parameters then appear in the skin model. Reference first
 * records the names the skin refers to. A parse call then applies the attributes and publishes the
 * referenced properties under the element's id, and Find or FindWritable looks up the result.
 * Published parameters stay tied to the live object, so several tests write on one side and read
 * on the other. In those tests the CSkinDataRelease is declared after the widgets, viewers or
 * controls, so it is destroyed before them.
 */
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"

#include "ElementAttributes.h"
#include "SkinUIElementsTest.h"
#include "SkinUIFakes.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Controls/CParamViewer.h"
#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using namespace Vela::DataModel::Objects;

// A native widget that keeps the offscreen mode and the deferred redraw it was given.
class CBufferedWidget : public CRecordingWidget
{
public:
    using CRecordingWidget::CRecordingWidget;

    void SetDrawBufferMode(int mode) override { m_BufferMode = mode; }
    void SetDeferredRedraw(bool deferredRedraw) override { m_DeferredRedraw = deferredRedraw; }

    // Empty until a mode is set, so comparing it with an expected number also fails when the
    // parser never chose a mode.
    std::optional<int> m_BufferMode;
    bool m_DeferredRedraw = false;
};

// A real parameter from 0 to 100, as the viewers and controls read it.
class CRealParam : public Vela::DataModel::Objects::CCaptureParam
{
public:
    // The value 25 out of 100 is what the tests later see as the position 0.25, and writing the
    // position 0.5 gives 50.
    CRealParam()
    {
        GetWritableInfo().SetMax(100.0);
        SetValue(25.0);
    }
};

// A skin window's elements handler whose model records what the skin refers to.
class CWidgetAttributesTest : public CSkinUIElementsTest
{
protected:
    CWidgetAttributes& Attributes() { return Handler().GetWidgetAttributes(); }
};

// Every row gets a fresh widget, so no setting carries over from one case to the next. A near miss
// such as "no" or "Card" must give the same result as having no attribute at all.
TEST_F(CWidgetAttributesTest, WidgetAttributesChangeTheWidgetOnlyForTheirExactTexts)
{
    // The defaults are the results expected from an element without attributes. A row therefore
    // lists values in member order only as far as the last one it changes.
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        bool shown = true;
        bool focusOnHover = true;
        int bufferMode = 2;
        bool enabled = true;
        float alpha = 0.7f;
    };
    // The buffer mode is 2 without attributes, 1 for "card" and 0 for "none". An empty "buffered"
    // still counts as present and wins over "card", giving 0. Opacity is clamped, so 150% becomes
    // 1.0 and -1 becomes 0.0. An empty opacity leaves the 0.7 alone, while "half%" sets 1.0.
    Case const cases[] = {
        {"none", {}},
        {"visible no shows", {{"visible", "no"}}},
        {"visible false", {{"visible", "false"}}, false},
        {"auto_focus false", {{"auto_focus", "false"}}, true, false},
        {"offscreen_type card", {{"offscreen_type", "card"}}, true, true, 1},
        {"offscreen_type none", {{"offscreen_type", "none"}}, true, true, 0},
        {"offscreen_type Card", {{"offscreen_type", "Card"}}, true, true, 2},
        {"anti_flicker false", {{"anti_flicker", "false"}}, true, true, 0},
        {"anti_flicker true", {{"anti_flicker", "true"}}, true, true, 2},
        {"card, buffered empty", {{"offscreen_type", "card"}, {"buffered", ""}}, true, true, 0},
        {"enabled no", {{"enabled", "no"}}},
        {"enabled false", {{"enabled", "false"}}, true, true, 2, false},
        {"opacity 50%", {{"opacity", "50%"}}, true, true, 2, true, 0.5f},
        {"opacity 150%", {{"opacity", "150%"}}, true, true, 2, true, 1.0f},
        {"opacity -1", {{"opacity", "-1"}}, true, true, 2, true, 0.0f},
        {"opacity 0.25", {{"opacity", "0.25"}}, true, true, 2, true, 0.25f},
        {"opacity empty", {{"opacity", ""}}},
        {"opacity unreadable percentage", {{"opacity", "half%"}}, true, true, 2, true, 1.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBufferedWidget widget(journal, "w");
        widget.SetFocusOnHover(true);
        // Starting at 0.7, a value no row asks for, tells an opacity that was left alone from one
        // that was set to 1.0 or 0.0.
        widget.SetAlpha(0.7f);
        EXPECT_TRUE(Attributes().ParseWidgetAttributes(widget, Element(c.attributes)));
        EXPECT_EQ(c.shown, widget.IsShown());
        EXPECT_EQ(c.focusOnHover, widget.GetFocusOnHover());
        EXPECT_EQ(c.bufferMode, widget.m_BufferMode);
        EXPECT_EQ(c.enabled, widget.IsEnabled());
        EXPECT_FLOAT_EQ(c.alpha, widget.GetAlpha());
        EXPECT_FALSE(widget.m_DeferredRedraw);
    }
    // The deferred redraw comes from the skin's refresh priority and not from an attribute: 0 and
    // 1 leave it off, 2 turns it on.
    for (int const priority : {0, 1, 2})
    {
        SCOPED_TRACE(priority);
        window.m_SkinData.SetRefreshPriority(priority);
        CBufferedWidget widget(journal, "w");
        Attributes().ParseWidgetAttributes(widget, Element({}));
        EXPECT_EQ(priority == 2, widget.m_DeferredRedraw);
    }
}

// A light widget has a yes or no layer cache in place of the numbered modes. It is off by default,
// and the text must be exactly "true", so "TRUE" leaves it off.
TEST_F(CWidgetAttributesTest, ALightWidgetDrawsThroughItsBufferOnlyWhenTheBufferAttributeIsTrue)
{
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        bool caching;
    };
    Case const cases[] = {
        {"none", {}, false},
        {"buffered true", {{"buffered", "true"}}, true},
        {"anti_flicker true", {{"anti_flicker", "true"}}, true},
        // "buffered" is read before "anti_flicker", which then goes unread.
        {"buffered false, anti_flicker true", {{"buffered", "false"}, {"anti_flicker", "true"}}, false},
        {"buffered TRUE", {{"buffered", "TRUE"}}, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingLightWidget widget(journal, "l");
        EXPECT_TRUE(Attributes().ParseLightWidgetAttributes(widget, Element(c.attributes)));
        EXPECT_EQ(c.caching, widget.IsLayerCaching());
    }
    // Visibility and opacity follow the same rules as for the native widget, so "50%" gives an
    // alpha of 0.5.
    CRecordingLightWidget widget(journal, "l");
    Attributes().ParseLightWidgetAttributes(widget, Element({{"visible", "false"}, {"opacity", "50%"}}));
    EXPECT_FALSE(widget.IsShown());
    EXPECT_FLOAT_EQ(0.5f, widget.GetAlpha());
}

TEST_F(CWidgetAttributesTest, TheWidgetStateIsPublishedWhenReferencedAndDrivesTheWidget)
{
    // No element below has the id "w2", so its missing parameter shows that a reference alone
    // publishes nothing.
    Reference({"w1.mouse_over", "w1.focus", "w1.opacity", "w2.opacity"});
    CRecordingLightWidget first(journal, "l1");
    CRecordingLightWidget second(journal, "l2");
    CSkinDataRelease const release(window.m_SkinData);
    EXPECT_TRUE(Attributes().ParseLightWidgetAttributes(first, Element({{"id", "w1"}, {"opacity", "0.4"}})));
    // Without an "id" nothing is published, whatever the skin refers to.
    EXPECT_TRUE(Attributes().ParseLightWidgetAttributes(second, Element({{"opacity", "0.4"}})));

    // The hover state is published read-only: the writable lookup gives null while the plain
    // lookup on the next line finds it.
    EXPECT_EQ(nullptr, FindWritable("w1.mouse_over"));
    ModelObjects::CConstParam* const mouseOver = Find("w1.mouse_over");
    ModelObjects::CParam* const focus = FindWritable("w1.focus");
    ModelObjects::CParam* const opacity = FindWritable("w1.opacity");
    ASSERT_NE(nullptr, mouseOver);
    ASSERT_NE(nullptr, focus);
    ASSERT_NE(nullptr, opacity);
    EXPECT_EQ(nullptr, Find("w2.opacity"));
    EXPECT_EQ(kParamTypeBoolean, mouseOver->GetInfo().GetType());
    EXPECT_EQ(kParamTypeBoolean, focus->GetInfo().GetType());
    EXPECT_EQ(kParamTypeReal, opacity->GetInfo().GetType());
    EXPECT_DOUBLE_EQ(1.0, mouseOver->GetInfo().GetMax());
    EXPECT_DOUBLE_EQ(0.0, mouseOver->GetInfo().GetDefault());
    EXPECT_STREQ("w1.opacity", opacity->GetInfo().GetName());
    // The default is the alpha at the time of publishing, so the "opacity" attribute has to be
    // applied first. The tolerance covers 0.4 being held as a float.
    EXPECT_NEAR(0.4, opacity->GetInfo().GetDefault(), 1e-6);
    EXPECT_DOUBLE_EQ(1.0, opacity->GetInfo().GetMax());

    // The link works both ways: 0.75 written to the parameter reaches the widget, and 0.5 set on
    // the widget is read back from the parameter.
    opacity->SetValue(0.75);
    EXPECT_FLOAT_EQ(0.75f, first.GetAlpha());
    first.SetAlpha(0.5f);
    EXPECT_NEAR(0.5, opacity->GetValue(), 1e-6);
}

// Properties are published in the order mouse_over, focus, opacity, and the first refusal ends the
// sequence and makes the parse call return false. What was published before the refusal stays in
// the model.
TEST_F(CWidgetAttributesTest, AFirstRefusedWidgetPropertyLeavesTheLaterOnesUnpublished)
{
    Reference({"w1.mouse_over", "w1.focus", "w1.opacity", "w2.mouse_over", "w2.focus", "w2.opacity"});
    Vela::DataModel::Objects::CCaptureParam taken;
    // Occupying a name beforehand is what makes the parser's own attempt fail: at the first
    // property for "w1" and at the second for "w2".
    ASSERT_TRUE(Model().AddCaptureParam("w1.mouse_over", &taken, ISkinModel::kReferenceObject, false));
    ASSERT_TRUE(Model().AddCaptureParam("w2.focus", &taken, ISkinModel::kReferenceObject, false));
    CBufferedWidget native(journal, "w");
    CRecordingLightWidget light(journal, "l");
    CSkinDataRelease const release(window.m_SkinData);

    EXPECT_FALSE(Attributes().ParseWidgetAttributes(native, Element({{"id", "w1"}, {"visible", "false"}})));
    EXPECT_FALSE(Attributes().ParseLightWidgetAttributes(light, Element({{"id", "w2"}})));
    // The attributes were applied all the same.
    EXPECT_FALSE(native.IsShown());
    EXPECT_EQ(nullptr, Find("w1.focus"));
    EXPECT_EQ(nullptr, Find("w1.opacity"));
    EXPECT_NE(nullptr, Find("w2.mouse_over"));
    EXPECT_EQ(nullptr, Find("w2.opacity"));
}

TEST_F(CWidgetAttributesTest, ViewerSettingsReadTheirPrefixedAttributes)
{
    CRealParam param;
    Vela::DataModel::Controls::CParamViewerConfig settings(param.GetInfo());
    // The unprefixed "zoom" of 7 and "positions_count" of 9 are decoys. With the prefix "x_" the
    // expected results are 3 and 5.
    CAttributeList const attributes = {
        {"x_positions_count", "5"}, {"x_zoom", "3"}, {"x_offset", "0.25"},     {"x_reverse", "true"},
        {"x_scale", "log"},         {"zoom", "7"},   {"positions_count", "9"},
    };
    EXPECT_TRUE(Attributes().ParseParamViewerSettings(settings, Element(attributes), "x_"));
    EXPECT_EQ(5, settings.GetStepsCount());
    EXPECT_DOUBLE_EQ(3.0, settings.GetZoom());
    EXPECT_DOUBLE_EQ(0.25, settings.GetZoomOffset());
    EXPECT_TRUE(settings.IsReversed());

    // Absent attributes take their defaults, and "positions_count" of -1 keeps the count.
    EXPECT_TRUE(Attributes().ParseParamViewerSettings(settings, Element({{"positions_count", "-1"}}), nullptr));
    EXPECT_EQ(5, settings.GetStepsCount());
    EXPECT_DOUBLE_EQ(1.0, settings.GetZoom());
    EXPECT_DOUBLE_EQ(0.0, settings.GetZoomOffset());
    EXPECT_FALSE(settings.IsReversed());

    Vela::DataModel::Controls::CSurfaceViewer surface(Model().GetPlaceholderSurface());
    // The axis name follows the caller's prefix, so "s_" leads to "s_x_zoom", "s_y_zoom" and
    // "s_z_zoom", one for each axis.
    EXPECT_TRUE(Attributes().ParseXYZParamViewerSettings(
        surface, Element({{"s_x_zoom", "2"}, {"s_y_zoom", "3"}, {"s_z_zoom", "4"}}), "s_"));
    EXPECT_DOUBLE_EQ(2.0, surface.GetXAxisConfig().GetZoom());
    EXPECT_DOUBLE_EQ(3.0, surface.GetYAxisConfig().GetZoom());
    EXPECT_DOUBLE_EQ(4.0, surface.GetZAxisConfig().GetZoom());
}

TEST_F(CWidgetAttributesTest, TheZoomIsPublishedUpToItsMaximumZoomWithTheCurrentZoomAsDefault)
{
    // Published names are the id, a dot, the prefix and the property, so the prefix used in the
    // parse call has to appear in the reference too.
    Reference({"g1.x_zoom", "g1.x_offset", "g2.x_zoom"});
    CRealParam param;
    Vela::DataModel::Controls::CParamViewerConfig first(param.GetInfo());
    Vela::DataModel::Controls::CParamViewerConfig second(param.GetInfo());
    CSkinDataRelease const release(window.m_SkinData);
    EXPECT_TRUE(Attributes().ParseParamViewerSettings(
        first, Element({{"id", "g1"}, {"x_zoom", "3"}, {"x_max_zoom", "4"}}), "x_"));
    EXPECT_TRUE(Attributes().ParseParamViewerSettings(second, Element({{"id", "g2"}, {"x_zoom", "3"}}), "x_"));

    ModelObjects::CParam* const zoom = FindWritable("g1.x_zoom");
    ASSERT_NE(nullptr, zoom);
    EXPECT_DOUBLE_EQ(1.0, zoom->GetInfo().GetMin());
    EXPECT_DOUBLE_EQ(4.0, zoom->GetInfo().GetMax());
    EXPECT_DOUBLE_EQ(3.0, zoom->GetInfo().GetDefault());
    ASSERT_NE(nullptr, FindWritable("g2.x_zoom"));
    // Without an "x_max_zoom" attribute the upper limit is 10.
    EXPECT_DOUBLE_EQ(10.0, FindWritable("g2.x_zoom")->GetInfo().GetMax());
    EXPECT_EQ(nullptr, Find("g1.x_positions_count"));

    // The counter has to exist before the zoom changes, since it is there to show that one SetZoom
    // raises exactly one notification.
    Vela::Testing::CNotificationCounter const zoomChanges(zoom->GetValueChangedEventProvider());
    first.SetZoom(2.0);
    EXPECT_EQ(1, zoomChanges.GetCount());
    // The parameter holds the zoom factor itself, not a position between 0 and 1.
    EXPECT_DOUBLE_EQ(2.0, zoom->GetValue());
    FindWritable("g1.x_offset")->SetValue(0.5);
    EXPECT_DOUBLE_EQ(0.5, first.GetZoomOffset());
}

TEST_F(CWidgetAttributesTest, AControlPublishesItsPositionAndPositionsCountAndCountsItsGestures)
{
    Reference({"knob1.value", "knob1.positions_count"});
    CRealParam param;
    Vela::DataModel::Controls::CParamControl control(param);
    Vela::DataModel::Controls::CParamControl other(param);
    CSkinDataRelease const release(window.m_SkinData);
    EXPECT_TRUE(
        Attributes().ParseParamControlSettings(control, Element({{"id", "knob1"}, {"fine_ratio", "4"}}), nullptr));
    EXPECT_EQ(4, control.GetFineModeFactor());

    ModelObjects::CParam* const count = FindWritable("knob1.positions_count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(kParamTypeInteger, count->GetInfo().GetType());
    EXPECT_DOUBLE_EQ(-1.0, count->GetInfo().GetMin());
    EXPECT_DOUBLE_EQ(INT_MAX, count->GetInfo().GetMax());
    // Unlike the "positions_count" attribute, where -1 keeps the present count, writing -1 to the
    // parameter is passed on to the control. That is why the range starts at -1.
    for (int const written : {21, -1})
    {
        SCOPED_TRACE(written);
        count->SetValue(written);
        EXPECT_EQ(written, control.GetStepsCount());
    }

    ModelObjects::CParam* const value = FindWritable("knob1.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(kParamTypeInteger, value->GetInfo().GetType());
    EXPECT_DOUBLE_EQ(1.0, value->GetInfo().GetMax());
    // The published value is the position within the parameter's range: 25 out of 100 gives 0.25.
    EXPECT_DOUBLE_EQ(0.25, value->GetInfo().GetDefault());
    // A gesture on the published value is passed on to the real parameter and counted by the skin
    // data. The write goes between begin and end, where the position 0.5 becomes 50, and the end
    // brings the skin's captured state back to false.
    value->BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(window.m_SkinData.IsCaptured()) << "the control's gesture is the skin's";
    value->SetValue(0.5);
    value->EndCapture();
    EXPECT_DOUBLE_EQ(50.0, param.GetValue());
    EXPECT_FALSE(window.m_SkinData.IsCaptured());

    // Without a prefix of its own the fine ratio defaults to 10.
    other.SetFineModeFactor(3);
    // With "y_" the plain "fine_ratio" of 4 goes unread. Starting from 3 shows that the default of
    // 10 is really written and not just left in place.
    Attributes().ParseParamControlSettings(other, Element({{"fine_ratio", "4"}}), "y_");
    EXPECT_EQ(10, other.GetFineModeFactor());
    // The skin data outlives these local controls, so both are taken out as capture sources before
    // they are destroyed.
    window.m_SkinData.RemoveCaptureSource(control);
    window.m_SkinData.RemoveCaptureSource(other);
}

TEST_F(CWidgetAttributesTest, MetersCurvesAndPushableStatesPublishTheirOwnProperties)
{
    // Both spellings of the orientation are referenced to show which one is published: the
    // attribute is read without the prefix, but the parameter's name carries it.
    Reference({"m1.value", "c1.x_orientation", "c1.orientation", "b1.pushed"});
    CRealParam param;
    Vela::DataModel::Controls::CParamViewer meter(param);
    Vela::DataModel::Controls::CCurveViewer vertical(Model().GetPlaceholderCurve());
    Vela::DataModel::Controls::CCurveViewer horizontal(Model().GetPlaceholderCurve());
    CRecordingLightWidget button(journal, "b");
    Vela::DataModel::GUIWidgets::CPushableWidgetState state(button);
    CSkinDataRelease const release(window.m_SkinData);
    EXPECT_TRUE(Attributes().ParseMeterSettings(meter, Element({{"id", "m1"}})));
    // A meter's value can be read but not written through the skin, unlike the value of a control.
    EXPECT_EQ(nullptr, FindWritable("m1.value"));
    ASSERT_NE(nullptr, Find("m1.value"));
    EXPECT_EQ(kParamTypeReal, Find("m1.value")->GetInfo().GetType());
    EXPECT_DOUBLE_EQ(0.25, Find("m1.value")->GetValue());

    // The name "x_x_zoom" is the caller's prefix "x_" followed by the X axis's own "x_zoom".
    EXPECT_TRUE(Attributes().ParseCurveViewerSettings(
        vertical, Element({{"id", "c1"}, {"orientation", "vertical"}, {"x_x_zoom", "2"}}), "x_"));
    // The orientation is read without the prefix.
    EXPECT_TRUE(Attributes().ParseCurveViewerSettings(horizontal,
                                                      Element({{"id", "c2"}, {"x_orientation", "vertical"}}), "x_"));
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_DOUBLE_EQ(2.0, vertical.GetXAxisConfig().GetZoom());
    EXPECT_FALSE(horizontal.IsVertical());
    ModelObjects::CParam* const orientation = FindWritable("c1.x_orientation");
    ASSERT_NE(nullptr, orientation);
    EXPECT_EQ(nullptr, Find("c1.orientation"));
    EXPECT_EQ(nullptr, Find("c2.x_orientation")) << "not referenced";
    EXPECT_EQ("vertical", ParamText(*orientation, 1.0));
    EXPECT_DOUBLE_EQ(1.0, orientation->GetInfo().GetDefault());
    // Position 1 stands for "vertical", so writing 0 turns the curve viewer back to horizontal.
    orientation->SetValue(0.0);
    EXPECT_FALSE(vertical.IsVertical());

    // Pushing before publishing makes the default 1.0, because the default is taken from the state
    // at that moment.
    state.SetPushed(true);
    EXPECT_TRUE(Attributes().PublishPushedState(state, Element({{"id", "b1"}})));
    ModelObjects::CConstParam* const pushed = Find("b1.pushed");
    ASSERT_NE(nullptr, pushed);
    EXPECT_EQ(nullptr, FindWritable("b1.pushed"));
    // The parameter's own name is "Pushed", although the model finds it as "b1.pushed". The
    // opacity parameter, by contrast, carries its full path as its name.
    EXPECT_STREQ("Pushed", pushed->GetInfo().GetName());
    EXPECT_EQ(kParamTypeBoolean, pushed->GetInfo().GetType());
    EXPECT_DOUBLE_EQ(1.0, pushed->GetInfo().GetMax());
    EXPECT_DOUBLE_EQ(1.0, pushed->GetInfo().GetDefault());
    EXPECT_EQ("down", ParamText(*pushed, 1.0));
    // The published parameter follows later changes of the state without being published again.
    state.SetPushed(false);
    EXPECT_DOUBLE_EQ(0.0, pushed->GetValue());
}
}
}
