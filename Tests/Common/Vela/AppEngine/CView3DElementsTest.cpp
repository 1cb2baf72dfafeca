/*
 * Parses skins with 3D views and checks the widgets, published parameters and drawn primitives
 * that come of them. Typically a test joins kModel, a view and the links from ReferTo into one
 * skin, since a view's parameters are published only when something refers to them. It then reads
 * the native CGUI3DObjectViewer and the parameters, or draws into a C3DRecordingDrawing, whose
 * calls TreeOf condenses into a string. A test that parses several skins has to call Clear between
 * them, because the fixture keeps its widgets and log. Saved state is tested on a whole skin
 * window instead.
 */
#include "Vela/AppEngine/SkinUI/CView3DElements.h"

#include "ModelReferences.h"
#include "PlotElementsTest.h"
#include "SkinWindowTest.h"
#include "Support/C3DRecordingDrawing.h"
#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Testing;
using Vela::GUI::OpenGL::CGUI3DObjectViewer;
using Vela::Serialization::CMemDataObject;

// A rising curve and its square over [0, 1], a surface whose height is its x, and a parameter.
char const* const kModel = "<MODEL><FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/>"
                           "<FORMULA_CURVE id='square' formula='x*x' x_max='1' y_max='1'/>"
                           "<FORMULA_SURFACE id='slope' formula='x' x_max='1' y_max='1' z_max='1'/>"
                           "<PARAM id='level' max='1'/><PARAM id='copy' min='-1e6' max='1e6'/></MODEL>";

// A press or release of the left button, with nothing held.
class CLeftButtonEvent final : public Vela::GUI::IMouseEvent
{
public:
    Vela::GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    // The same point for press and release, so the view sees a click without any movement in
    // between.
    Vela::Core::C2DPoint GetPosition() const override { return {20, 20}; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int button) const override { return button == 0; }
    bool IsAnyButtonDown() const override { return true; }
};

// Takes the value as an argument, so a test can ask for the text of a value the parameter does not
// hold, such as 1.0 while a draw style stands at 2.0.
std::string ValueText(ModelObjects::CConstParam const& param, double value)
{
    // The qualified name is needed to reach the support function: this function's own name hides
    // it.
    return Vela::Testing::ValueText(*param.GetInfo().GetValueToText(), value);
}

// Every binding of each object; one that is absent fails the link pass.
std::string const kGridAxes = "x_param_info_id='level.info' y_param_info_id='level.info' "
                              "z_param_info_id='level.info' ";

// Links from each name to "copy": the skin then refers to them.
std::string ReferTo(std::vector<char const*> const& names)
{
    // Gives a second MODEL element, to be placed after the view. The names go into the attributes
    // unescaped, so they must not hold quotes or markup characters.
    std::string links = "<MODEL>";
    for (char const* name : names)
        links += std::string("<PARAM_LINK from='") + name + "' to='copy'/>";
    return links + "</MODEL>";
}

// The tree under the view's root as its objects' x positions, each followed by its children in
// brackets: "0[1[] 2[]]" for a root holding two objects at x 1 and 2.
std::string TreeOf(CGUI3DObjectViewer& view)
{
    // Relies on the order of the recorded calls: an object's translate opens its bracket, its
    // children's calls follow, and its pop closes it. A hidden object records no translate and is
    // missing from the string together with its children.
    C3DRecordingDrawing drawing;
    view.GetObject().Draw(drawing);
    std::string tree;
    for (std::string const& call : drawing.m_Calls)
    {
        // Searching backwards from position 0 can match only at the start of the call, which makes
        // this a test for the prefix.
        if (call.rfind("translate ", 0) == 0)
        {
            // The prefix "translate " is ten characters long, so the stream starts at the first
            // number. Only x is read, which is why the tests give objects distinct x positions.
            std::istringstream position(call.substr(10));
            double x = 0.0;
            position >> x;
            // Streaming the number again drops trailing zeros, so 1.0 becomes "1", as in the
            // expected strings.
            std::ostringstream text;
            text << x;
            // A space is due only after a finished sibling. With "0[" so far, object 1 adds "1["
            // directly; once its pop has made that "0[1[]", object 2 adds " 2[".
            tree += (tree.empty() || tree.back() == '[' ? "" : " ") + text.str() + "[";
        }
        else if (call == "pop")
        {
            tree += "]";
        }
    }
    return tree;
}

class CView3DElementsTest : public Vela::AppEngine::Testing::CPlotElementsTest
{
protected:
    std::vector<CGUI3DObjectViewer*> Views() const { return NativeWidgets<CGUI3DObjectViewer>(); }

    // Null if the skin published no parameter under that name, so callers check the pointer before
    // they use it.
    ModelObjects::CParam* Param(char const* identifier) { return Find<ModelObjects::CParam>(identifier); }

    // Lets one test parse several skins in turn. The widget lists are emptied so that a count such
    // as one view per skin holds for each row, and the log is taken so that Messages does not
    // return an earlier row's errors.
    void Clear()
    {
        m_Factory.Reset();
        m_Window.m_Data.Release();
        m_Window.m_Data.m_Widgets.clear();
        m_Window.m_Data.m_NativeWidgets.clear();
        m_Log.Take();
    }
};

// Two conditions must both hold before the six names are referenced: an identifier that is not
// empty, and the attribute spelled exactly "true". "True" with a capital does not count.
TEST_F(CView3DElementsTest, PreParsingDeclaresAPersistentViewpointOnlyWithAnIdAndTheObjectsReferences)
{
    char const* const viewpoint[] = {"v.transform.tx", "v.transform.ty", "v.transform.tz",
                                     "v.transform.rx", "v.transform.ry", "v.transform.rz"};
    struct Case
    {
        char const* view;
        bool declared;
    };
    Case const cases[] = {
        {"<VIEW_3D id='v'/>", false},
        {"<VIEW_3D id='v' persistent_viewpoint='True'/>", false},
        {"<VIEW_3D id='' persistent_viewpoint='true'/>", false},
        {"<VIEW_3D persistent_viewpoint='true'/>", false},
        // Last: the references stay with the model.
        {"<VIEW_3D id='v' persistent_viewpoint='true'/>", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.view);
        ASSERT_TRUE(PreParse(c.view));
        for (char const* name : viewpoint)
            EXPECT_EQ(c.declared, Model().GetExposure().IsReferenced(name)) << name;
        // Guards against the name that an empty identifier would give when joined with the suffix.
        EXPECT_FALSE(Model().GetExposure().IsReferenced(".transform.tx"));
        Clear();
    }

    // The first pass notes the references of objects inside the view too. The plain param_info_id
    // and curve_id are no bindings of these elements, so p and c must not turn up, and the grid's
    // missing y binding adds nothing.
    ASSERT_TRUE(PreParse("<VIEW_3D><GRID_3D x_param_info_id='px' z_param_info_id='pz' param_info_id='p'/>"
                         "<XY_CURVES_3D x_curve_id='cx' y_curve_id='cy' curve_id='c'/>"
                         "<COLOR_SURFACE_3D surface_id='s'/></VIEW_3D>"));
    // Seven names are asked about and five come back. Naming p and c in the question is what makes
    // their absence count.
    EXPECT_EQ((std::vector<std::string>{"px", "pz", "cx", "cy", "s"}),
              Vela::AppEngine::Testing::Referenced(Model().GetExposure(), {"px", "pz", "cx", "cy", "s", "p", "c"}));
}

TEST_F(CView3DElementsTest, TheViewStartsAtTheHomeViewpointItsAttributesGive)
{
    struct Case
    {
        char const* attributes;
        float ratios[3];
        float translation[3];
        float rotation[3];
        Vela::Core::C2DSize size;
    };
    // Text that is no number leaves the default: a ratio of 1, a z translation of -2, an angle of
    // 0. Negative sizes become 0, as the height of -1 in the second row and the width of -1 in the
    // third show.
    Case const cases[] = {
        {"", {1, 1, 1}, {0, 0, -2}, {0, 0, 0}, {0, 0}},
        {"x_ratio='0.5' y_ratio='2' z_ratio='x' transform.tx='1' transform.ty='-1.5' transform.tz='-7' "
         "transform.rx='90' transform.ry='-30' transform.rz='180' width='120' height='-1'",
         {0.5f, 2, 1},
         {1, -1.5f, -7},
         {90, -30, 180},
         {120, 0}},
        {"transform.tz='far' transform.rx='' width='-1' height='60'", {1, 1, 1}, {0, 0, -2}, {0, 0, 0}, {0, 60}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Parse(std::string("<ROW><VIEW_3D ") + c.attributes + "/></ROW>")) << Report();
        // Holds for every row only because Clear empties the widget lists at the end of each
        // round.
        ASSERT_EQ(1u, Views().size());
        CGUI3DObjectViewer& view = *Views().front();
        EXPECT_FLOAT_EQ(c.ratios[0], view.GetXRatio());
        EXPECT_FLOAT_EQ(c.ratios[1], view.GetYRatio());
        EXPECT_FLOAT_EQ(c.ratios[2], view.GetZRatio());
        EXPECT_FLOAT_EQ(c.translation[0], view.GetTx());
        EXPECT_FLOAT_EQ(c.translation[1], view.GetTy());
        EXPECT_FLOAT_EQ(c.translation[2], view.GetTz());
        EXPECT_NEAR(c.rotation[0], view.GetRx(), 1e-4);
        EXPECT_NEAR(c.rotation[1], view.GetRy(), 1e-4);
        EXPECT_NEAR(c.rotation[2], view.GetRz(), 1e-4);
        EXPECT_EQ(c.size, view.GetSize());
        // The right click goes back to the home viewpoint.
        view.SetRx(45.0f);
        // Like the 45 degrees above, -9 is no row's home value, so the checks after the reset
        // cannot pass unless the reset really took place.
        view.SetTz(-9.0f);
        view.ResetView();
        EXPECT_NEAR(c.rotation[0], view.GetRx(), 1e-4);
        EXPECT_FLOAT_EQ(c.translation[2], view.GetTz());
        Clear();
    }
}

// Publishing works both ways: a write to the parameter moves the view, and a change of the view
// shows in the parameter. The skin refers to four parameters through links and to two texts
// through tooltips; other names of the view must stay unpublished.
TEST_F(CView3DElementsTest, TheViewPublishesItsRatiosViewpointAndDriverTextsWhenReferredTo)
{
    ASSERT_TRUE(Parse(std::string(kModel) +
                      "<VIEW_3D id='v' transform.rx='90' width='100' height='50'>"
                      "<TOOLTIP string_id='v.vendor'/><TOOLTIP string_id='v.version'/></VIEW_3D>" +
                      ReferTo({"v.x_ratio", "v.transform.rx", "v.transform.tz", "v.transform.tx"})))
        << Report();
    ASSERT_EQ(1u, Views().size());
    CGUI3DObjectViewer& view = *Views().front();

    ModelObjects::CParam* const rx = Param("v.transform.rx");
    ASSERT_NE(nullptr, rx);
    EXPECT_NEAR(90.0, rx->GetValue(), 1e-4);
    EXPECT_EQ(-180.0, rx->GetInfo().GetMin());
    EXPECT_EQ(180.0, rx->GetInfo().GetMax());
    {
        // GetCount leaves the count running, so the expected numbers grow from 1 to 3, one for
        // each change. A write that was announced both by the parameter and by the view would show
        // up here as an extra count.
        CNotificationCounter const changes(rx->GetValueChangedEventProvider());
        rx->SetValue(-45.0);
        EXPECT_NEAR(-45.0, view.GetRx(), 1e-4);
        EXPECT_EQ(1, changes.GetCount());
        // The view's own changes reach the parameter, the reset included.
        view.SetRx(10.0f);
        EXPECT_NEAR(10.0, rx->GetValue(), 1e-4);
        EXPECT_EQ(2, changes.GetCount());
        // Returns to the 90 degrees given in the markup, not to 0: the home viewpoint is the one
        // the attributes set.
        view.ResetView();
        EXPECT_NEAR(90.0, rx->GetValue(), 1e-4);
        EXPECT_EQ(3, changes.GetCount());
    }
    ModelObjects::CParam* const tz = Param("v.transform.tz");
    ModelObjects::CParam* const tx = Param("v.transform.tx");
    ASSERT_NE(nullptr, tz);
    ASSERT_NE(nullptr, tx);
    // Value and default are both -2.0, the distance a view takes when the skin gives none. The
    // range of -20 to 0 differs from that of tx, which runs from -10 to 10.
    EXPECT_EQ(-2.0, tz->GetValue());
    EXPECT_EQ(-2.0, tz->GetInfo().GetDefault());
    EXPECT_EQ(-20.0, tz->GetInfo().GetMin());
    EXPECT_EQ(0.0, tz->GetInfo().GetMax());
    EXPECT_EQ(-10.0, tx->GetInfo().GetMin());
    EXPECT_EQ(10.0, tx->GetInfo().GetMax());
    tz->SetValue(-5.0);
    EXPECT_EQ(-5.0f, view.GetTz());

    // The view's mouse gestures are the parameters' and the skin's.
    view.GetMouseTarget().OnLeftButtonDown(CLeftButtonEvent());
    // A gesture on the view captures every viewpoint parameter checked here, not just one that
    // changes, and the skin data as a whole. All of it has to end with the release, or the
    // parameters would go on looking as if the user still held them.
    EXPECT_TRUE(rx->IsCaptured());
    EXPECT_TRUE(tz->IsCaptured());
    EXPECT_TRUE(m_Window.m_Data.IsCaptured());
    view.GetMouseTarget().OnLeftButtonUp(CLeftButtonEvent());
    EXPECT_FALSE(rx->IsCaptured());
    EXPECT_FALSE(m_Window.m_Data.IsCaptured());

    // Ratios have no event of the view: each write announces itself.
    ModelObjects::CParam* const xRatio = Param("v.x_ratio");
    ASSERT_NE(nullptr, xRatio);
    EXPECT_EQ(1.0, xRatio->GetValue());
    EXPECT_EQ(0.0, xRatio->GetInfo().GetMin());
    EXPECT_EQ(1.0, xRatio->GetInfo().GetMax());
    {
        CNotificationCounter const changes(xRatio->GetValueChangedEventProvider());
        xRatio->SetValue(0.5);
        // The repeated value is deliberate: it changes nothing, and the count still rises to 2.
        // With rx, by contrast, the announcements come through the view's own event.
        xRatio->SetValue(0.5);
        EXPECT_EQ(0.5f, view.GetXRatio());
        EXPECT_EQ(2, changes.GetCount());
    }

    // The driver's texts, read-only strings: empty, as the in-memory window system has no
    // OpenGL.
    auto* const vendor = Find<ModelObjects::CConstString>("v.vendor");
    ASSERT_NE(nullptr, vendor);
    EXPECT_STREQ("", vendor->GetValue());
    EXPECT_STREQ("v.vendor", vendor->GetInfo().GetName());
    // The writable type finds nothing under the same name, which shows that the text is published
    // as read-only.
    EXPECT_EQ(nullptr, Find<ModelObjects::CString>("v.vendor"));
    EXPECT_NE(nullptr, Find<ModelObjects::CConstString>("v.version"));

    // Only what the skin refers to.
    for (char const* name : {"v.y_ratio", "v.transform.ry", "v.transform.ty", "v.renderer"})
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;
}

// Whether an element is accepted depends on the views open around it. In the third row the view is
// already closed when the surface comes, and in the last the inner view is refused although a grid
// lies between the two.
TEST_F(CView3DElementsTest, ThreeDObjectsOutsideAViewAndAViewInAnotherAreRefused)
{
    struct Case
    {
        char const* skin;
        char const* error;
    };
    Case const cases[] = {
        {"<GRID_3D/>", "Cannot create 3D Object outside of a 3D Viewer"},
        {"<ROW><XY_CURVES_3D/></ROW>", "Cannot create 3D Object outside of a 3D Viewer"},
        {"<VIEW_3D/><COLOR_SURFACE_3D/>", "Cannot create 3D Object outside of a 3D Viewer"},
        {"<VIEW_3D><VIEW_3D/></VIEW_3D>", "Cannot instantiate a 3D viewer within another"},
        {"<VIEW_3D><GRID_3D><VIEW_3D/></GRID_3D></VIEW_3D>", "Cannot instantiate a 3D viewer within another"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.skin);
        EXPECT_FALSE(Parse(c.skin));
        // Verbatim, without the parser's position in front.
        std::vector<std::string> const errors = Messages(0);
        // Searches all the messages instead of comparing the list, because a failed parse can log
        // others as well, such as the closing fatal error.
        EXPECT_NE(errors.end(), std::find(errors.begin(), errors.end(), c.error));
        Clear();
    }
}

// After a refusal the parser still goes through the children, so the outer view must remain the
// host for them and for what follows. If the refused view replaced the host or dropped it on
// closing, objects 2, 3 and 4 would be lost or land elsewhere.
TEST_F(CView3DElementsTest, WhatFollowsARefusedViewKeepsTheEnclosingViewHostAndLayout)
{
    // The objects in and after the refused view land in the outer view's tree; the graph after
    // the outer view stands beside it in the row.
    EXPECT_FALSE(Parse(std::string(kModel) + "<ROW><VIEW_3D width='100' height='50'><GRID_3D " + kGridAxes +
                       "x_position='1'>" + "<VIEW_3D><GRID_3D " + kGridAxes + "x_position='2'/></VIEW_3D>" +
                       "<GRID_3D " + kGridAxes + "x_position='3'/></GRID_3D><GRID_3D " + kGridAxes +
                       "x_position='4'/></VIEW_3D>"
                       "<CURVE_GRAPH curve_id='ramp' width='40' height='50'/></ROW>"));
    // The whole list is compared here: one refusal and the closing error. A further message would
    // mean that an object after the refused view no longer found its host.
    EXPECT_EQ(
        (std::vector<std::string>{"Cannot instantiate a 3D viewer within another", "Fatal error: skin parsing failed"}),
        Messages(0));
    ASSERT_EQ(1u, Views().size());
    // Object 2 stood inside the refused view and becomes a child of grid 1, just like 3 after it;
    // 4 is back at the level of the outer view.
    EXPECT_EQ("0[1[2[] 3[]] 4[]]", TreeOf(*Views().front()));
    std::vector<Vela::DataModel::GUIWidgets::CGUICurveViewer*> const graphs =
        Widgets<Vela::DataModel::GUIWidgets::CGUICurveViewer>();
    ASSERT_EQ(1u, graphs.size());
    // The outer view is 100 wide and starts at 0, so the next widget in the row belongs at x =
    // 100. A refused view that still took up room would push the graph further.
    EXPECT_EQ(Vela::Core::C2DPoint(100, 0), graphs.front()->GetPosition());
    EXPECT_EQ(Vela::Core::C2DPoint(0, 0), Views().front()->GetPosition());
}

// Opacity and visibility work the same for all three kinds of object. Text that is no number
// leaves the opacity at 1, and only "false" hides an object: with visible='no', b is still drawn.
TEST_F(CView3DElementsTest, ObjectsNestInTheirElementsAndTakeTheirSharedAttributes)
{
    ASSERT_TRUE(Parse(std::string(kModel) + "<VIEW_3D><GRID_3D id='a' " + kGridAxes +
                      "x_position='1' y_position='2' z_position='3'>" +
                      "<XY_CURVES_3D id='b' x_curve_id='ramp' y_curve_id='ramp' x_position='5' opacity='0.25' "
                      "visible='no'/></GRID_3D>"
                      "<COLOR_SURFACE_3D id='c' surface_id='slope' x_position='6' visible='false' opacity='x'/>"
                      "</VIEW_3D>" +
                      ReferTo({"a.opacity", "a.visible", "b.opacity", "b.visible", "c.opacity", "c.visible"})))
        << Report();
    ASSERT_EQ(1u, Views().size());
    // A hidden object is not drawn.
    EXPECT_EQ("0[1[5[]]]", TreeOf(*Views().front()));
    struct Case
    {
        char const* object;
        double opacity;
        double visible;
    };
    // The expected values also cover the grid, which gives neither attribute and so shows the
    // defaults of 1.0 for both.
    Case const cases[] = {{"a", 1.0, 1.0}, {"b", 0.25, 1.0}, {"c", 1.0, 0.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.object);
        // The joined name is a temporary that lives until the end of the full expression, so the
        // pointer is valid for the length of the call. It must not be stored for later.
        ModelObjects::CParam* const opacity = Param((std::string(c.object) + ".opacity").c_str());
        ModelObjects::CParam* const visible = Param((std::string(c.object) + ".visible").c_str());
        ASSERT_NE(nullptr, opacity);
        ASSERT_NE(nullptr, visible);
        EXPECT_EQ(c.opacity, opacity->GetValue());
        EXPECT_EQ(1.0, opacity->GetInfo().GetMax());
        EXPECT_EQ(c.visible, visible->GetValue());
        EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, visible->GetInfo().GetType());
        EXPECT_EQ(c.visible != 0.0 ? "true" : "false", ValueText(*visible, c.visible));
    }
    // Hiding the outer object hides what it holds; showing the surface brings it back.
    Param("a.visible")->SetValue(0.0);
    // Hiding a removes b with it, although b's own visibility is untouched. As c is still hidden
    // from the markup, only the root remains.
    EXPECT_EQ("0[]", TreeOf(*Views().front()));
    Param("a.visible")->SetValue(1.0);
    Param("c.visible")->SetValue(1.0);
    EXPECT_EQ("0[1[5[]] 6[]]", TreeOf(*Views().front()));
}

// The collection sits inside grid 1 and ahead of grid 3, and its items have to keep that place in
// the tree even when they are added after the parse.
TEST_F(CView3DElementsTest, ACollectionsItemsAddTheirObjectsToTheViewWhereItStands)
{
    ASSERT_TRUE(Parse(std::string(kModel) + "<VIEW_3D><GRID_3D " + kGridAxes +
                      "x_position='1'><COLLECTION id='c' count='2'><GRID_3D " + kGridAxes +
                      "x_position='2'/></COLLECTION></GRID_3D><GRID_3D " + kGridAxes + "x_position='3'/></VIEW_3D>" +
                      ReferTo({"c.count"})))
        << Report();
    ASSERT_EQ(1u, Views().size());
    // Each item's object comes in a holder at the origin, which outlives the item and lets its
    // object go with it.
    EXPECT_EQ("0[1[0[2[]] 0[2[]]] 3[]]", TreeOf(*Views().front()));
    // The third item's holder goes beside the first two, inside grid 1. Had it been appended at
    // the end of the view, it would stand after 3.
    Param("c.count")->SetValue(3.0);
    EXPECT_EQ("0[1[0[2[]] 0[2[]] 0[2[]]] 3[]]", TreeOf(*Views().front()));
    // Two of the three items go, and their objects with them, but their holders stay behind as
    // "0[]". Code that walks the tree must therefore accept holders without children.
    Param("c.count")->SetValue(1.0);
    EXPECT_EQ("0[1[0[2[]] 0[] 0[]] 3[]]", TreeOf(*Views().front()));
}

// Follows the attributes down to the vertices that are drawn. Colours, sample counts and formulas
// are chosen so that each vertex can be worked out by hand, for example a height equal to x or to
// its square.
TEST_F(CView3DElementsTest, TheObjectsBindTheirModelObjectsAndTakeTheirOwnAttributes)
{
    // The curves and the surface in the order drawn; the objects take the view's text colour.
    ASSERT_TRUE(Parse(std::string(kModel) +
                      "<VIEW_3D text_color='#0000FF'>"
                      "<XY_CURVES_3D id='xy' x_curve_id='ramp' y_curve_id='square'/>"
                      "<XY_CURVES_3D x_curve_id='ramp' y_curve_id='ramp' color='#FF0000' positions_count='3'/>"
                      "<COLOR_SURFACE_3D id='s1' surface_id='slope' draw_style='points' low_color='#FF0000' "
                      "high_color='#00FF00' x_positions_count='2' y_positions_count='2'/>"
                      "<COLOR_SURFACE_3D id='s2' surface_id='slope' draw_style='Solid'/>"
                      "<COLOR_SURFACE_3D id='s3' surface_id='slope' draw_style='wireframe'/>"
                      "<GRID_3D id='g' " +
                      kGridAxes + "x_zoom='3'/></VIEW_3D>" +
                      ReferTo({"xy.positions_count", "s1.draw_style", "s2.draw_style", "s3.draw_style", "g.x_zoom"})))
        << Report();
    ASSERT_EQ(1u, Views().size());
    CGUI3DObjectViewer& view = *Views().front();

    // Positions: 1024 unless the skin says otherwise, published and writable.
    ModelObjects::CParam* const positions = Param("xy.positions_count");
    ASSERT_NE(nullptr, positions);
    EXPECT_EQ(1024.0, positions->GetValue());
    EXPECT_EQ(0.0, positions->GetInfo().GetMin());
    EXPECT_EQ(2147483647.0, positions->GetInfo().GetMax());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeInteger, positions->GetInfo().GetType());
    // Has to come before the drawing below: the vertex counts expected there rest on 5 positions
    // and not on the default of 1024.
    positions->SetValue(5.0);
    EXPECT_EQ(5.0, positions->GetValue());

    C3DRecordingDrawing drawing;
    view.GetObject().Draw(drawing);
    using Vela::GUI::OpenGL::I3DDrawing;
    // Stops the test if there are fewer than five primitives, since indices up to 4 are used
    // below.
    ASSERT_LE(5u, drawing.m_Primitives.size());
    // The first curves, x against its square in the view's blue: 4 segments of 5 points.
    auto const& square = drawing.m_Primitives[0];
    EXPECT_EQ(I3DDrawing::kLines, square.m_Kind);
    // Lines carry two vertices per segment, so 5 points give 4 segments and 8 vertices. Inner
    // points appear twice, once as an end and once as a start.
    ASSERT_EQ(8u, square.m_Vertices.size());
    for (auto const& vertex : square.m_Vertices)
    {
        EXPECT_NEAR(vertex.m_X * vertex.m_X, vertex.m_Y, 1e-6);
        // Compares all four components at once. The object sets no colour of its own, so the
        // view's text_color of #0000FF must arrive as opaque blue.
        EXPECT_EQ(std::vector<double>({0, 0, 1, 1}),
                  std::vector<double>({vertex.m_Red, vertex.m_Green, vertex.m_Blue, vertex.m_Alpha}));
    }
    // The points lie at 0, 0.25, 0.5, 0.75 and 1. Vertex 3 ends the second segment, which runs
    // from 0.25 to 0.5.
    EXPECT_NEAR(0.5, square.m_Vertices[3].m_X, 1e-6);
    // The second, in its own red.
    auto const& line = drawing.m_Primitives[2];
    // The markup asks for 3 positions, hence 2 segments of two vertices. Unlike the first curves,
    // these keep the count they were parsed with.
    ASSERT_EQ(4u, line.m_Vertices.size());
    EXPECT_EQ(1.0, line.m_Vertices[0].m_Red);
    EXPECT_EQ(0.0, line.m_Vertices[0].m_Blue);
    // The surface of two by two samples: its height is its x, red at 0 and green at 1.
    auto const& surface = drawing.m_Primitives[4];
    EXPECT_EQ(I3DDrawing::kQuads, surface.m_Kind);
    // Two positions along each axis give the four corners, and they make up a single quad.
    ASSERT_EQ(4u, surface.m_Vertices.size());
    for (auto const& vertex : surface.m_Vertices)
    {
        EXPECT_NEAR(vertex.m_X, vertex.m_Z, 1e-6);
        // Red falls as green rises, in step with the height. At x = 0 the vertex is the low
        // colour, pure red, and at x = 1 the high colour, pure green.
        EXPECT_NEAR(1.0 - vertex.m_X, vertex.m_Red, 1e-6);
        EXPECT_NEAR(vertex.m_X, vertex.m_Green, 1e-6);
    }

    // Draw styles: exactly "points" 0 and "wireframe" 1, else solid; published over 1 and 2,
    // and written unclamped.
    struct Case
    {
        char const* surface;
        double style;
    };
    // "Solid" with a capital is no exact match, but ends up as 2.0 because that is the fallback.
    // "points" gives 0.0, which lies below the published minimum of 1.
    for (Case const& c : {Case{"s1.draw_style", 0.0}, Case{"s2.draw_style", 2.0}, Case{"s3.draw_style", 1.0}})
    {
        SCOPED_TRACE(c.surface);
        ModelObjects::CParam* const style = Param(c.surface);
        ASSERT_NE(nullptr, style);
        EXPECT_EQ(c.style, style->GetValue());
        EXPECT_EQ(1.0, style->GetInfo().GetMin());
        EXPECT_EQ(2.0, style->GetInfo().GetMax());
        EXPECT_EQ("wireframe", ValueText(*style, 1.0));
        EXPECT_EQ("solid", ValueText(*style, 2.0));
    }
    Param("s2.draw_style")->SetValue(1.0);
    EXPECT_EQ(1.0, Param("s2.draw_style")->GetValue());
    // A second write below the minimum, this time through the parameter and not the markup. The
    // value is kept as 0.0, so readers of a draw style cannot rely on its published range.
    Param("s2.draw_style")->SetValue(0.0);
    EXPECT_EQ(0.0, Param("s2.draw_style")->GetValue());

    // The grid's axis settings.
    ASSERT_NE(nullptr, Param("g.x_zoom"));
    EXPECT_EQ(3.0, Param("g.x_zoom")->GetValue());
    // The grid has an identifier, and an opacity could be published for it, but no link names it
    // here.
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("g.opacity"));
}

// Pairs a binding to an unknown name with one that is left out, for each of the three kinds of
// object. The model is loaded each time and the remaining bindings are valid, so nothing but the
// one binding can make the parse fail.
TEST_F(CView3DElementsTest, AnObjectsUnknownModelObjectFailsTheLinkPass)
{
    // Each has its other bindings; an absent one fails the same way.
    for (char const* object :
         {"<GRID_3D x_param_info_id='level.info' y_param_info_id='nothing' z_param_info_id='level.info'/>",
          "<GRID_3D x_param_info_id='level.info' y_param_info_id='level.info'/>",
          "<XY_CURVES_3D x_curve_id='nothing' y_curve_id='ramp'/>", "<XY_CURVES_3D x_curve_id='ramp'/>",
          "<COLOR_SURFACE_3D surface_id='nothing'/>", "<COLOR_SURFACE_3D/>"})
    {
        SCOPED_TRACE(object);
        EXPECT_FALSE(Parse(std::string(kModel) + "<VIEW_3D>" + object + "</VIEW_3D>"));
        Clear();
    }
}

// The skin window that loads a skin with 3D views, in the in-memory window system.
using CView3DElementsWindowTest = Vela::AppEngine::Testing::CSkinWindowTest;

// Goes through a whole save and restore: change the viewpoint, serialize, build a new window from
// the same skin file, and restore. The checks between the last two steps show that the values come
// from the state and not from the skin.
TEST_F(CView3DElementsWindowTest, APersistentViewpointComesBackWithTheSkinsState)
{
    // Only the view with both an id and a persistent viewpoint publishes its viewpoint unasked.
    std::string const path = WriteSkin("<SKIN><VIEW_3D id='v' persistent_viewpoint='true' transform.rx='10'/>"
                                       "<VIEW_3D persistent_viewpoint='true'/><VIEW_3D id='w'/></SKIN>");
    ASSERT_TRUE(Create(path));
    // Belongs to the first window, so it must not be used once that window is replaced further
    // down.
    CSkinModel& model = m_Window->GetSkinData().GetModel();
    for (char const* name :
         {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx", "v.transform.ry", "v.transform.rz"})
    {
        EXPECT_NE(nullptr, FindParam(name)) << name;
        // Being published is not enough: only what is among the persistent objects can be expected
        // in the saved state.
        EXPECT_NE(nullptr, model.GetPersistentObjects().Find(name)) << name;
    }
    // View w has an identifier but no persistent viewpoint, and the nameless view must not publish
    // under a name without an identifier. A persistent viewpoint also brings along neither the
    // ratios nor the driver's texts.
    for (char const* name : {"w.transform.rx", ".transform.rx", "transform.rx", "v.x_ratio", "v.vendor"})
        EXPECT_EQ(nullptr, model.GetAllObjects().Find(name)) << name;

    // The user turned and moved the view.
    FindParam("v.transform.rx")->SetValue(30.0);
    FindParam("v.transform.tz")->SetValue(-4.0);
    CMemDataObject state;
    // The state has to be taken before the window is destroyed. It lives in memory in this test's
    // own object, so it survives the change of windows.
    ASSERT_TRUE(m_Window->SerializeTo(state));

    // A new window starts at the home viewpoint, and the state turns it back.
    m_Window->Destroy();
    m_Window = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(Create(path));
    // Still 10 from the markup and -2 by default, not the 30 and -4 set before, so nothing leaked
    // from the old window into the new one.
    EXPECT_NEAR(10.0, FindParam("v.transform.rx")->GetValue(), 1e-4);
    EXPECT_EQ(-2.0, FindParam("v.transform.tz")->GetValue());
    // Works on a window that has already loaded the skin: the parameters must exist before the
    // state can give them their values.
    ASSERT_TRUE(m_Window->DeSerializeFrom(state));
    EXPECT_NEAR(30.0, FindParam("v.transform.rx")->GetValue(), 1e-4);
    EXPECT_EQ(-4.0, FindParam("v.transform.tz")->GetValue());
    m_Window->Destroy();
}
}
}
