/*
 * Checks the link and connection elements of a model file: what value, curve or text arrives at
 * the target, what is reported for a faulty link and which properties a link publishes. A test
 * writes a small model, loads it and compares the problems reported with the expected list. It
 * then reads the target parameters, and in several tests moves a source to see whether the link
 * follows. Names such as "used.mode" are passed along with the load as references, because a link
 * publishes them only on demand.
 */
#include "Vela/AppEngine/CLinkElements.h"

#include "ModelFileTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using Testing::CModelFileLoad;

// Closes the list of problems when a load has failed, after the message that names the cause.
char const* const kFatal = "0 0 Fatal error: model parsing failed";

// A source s (0..10, at 2) and a target d (0..100, at 50) for the link under test.
std::string const kEnds = "<PARAM id='s' max='10' default='2'/><PARAM id='d' max='100' default='50'/>";

class CLinkElementsTest : public Testing::CModelFileTest
{
protected:
    // Finds a writable parameter. A missing one is recorded as a failure, and the placeholder is
    // returned so that the caller can go on without a null check; an ASSERT is not possible in a
    // function that returns a value.
    ModelObjects::CParam& Param(CModelFileLoad& run, char const* identifier)
    {
        auto* const param = run.Find<ModelObjects::CParam>(identifier);
        EXPECT_NE(nullptr, param) << identifier;
        return param != nullptr ? *param : run.model.GetPlaceholderParam();
    }
};

// The attribute words are matched in lower case only, so reverse='TRUE' and enabled='FALSE' leave
// a plain copying link. A formula that cannot be read fails the load, yet the link still copies.
TEST_F(CLinkElementsTest, EveryAttributeOfAParameterLinkShapesWhatTheTargetReceives)
{
    struct Case
    {
        char const* attributes;
        double loaded; // d once the model is loaded (s at 2)
        double moved;  // d once s moved to 4
        CStrings problems;
    };
    // With s at 2, reversing gives 100 - 2 = 98 in the range of d. Normalized, 2 of 10 is a fifth
    // and becomes 20 of 100. In difference mode the step of s from 2 to 4 is added to d: 50 + 2 =
    // 52.
    Case const cases[] = {
        {"", 2.0, 4.0, {}},
        {"formula='x*3'", 6.0, 12.0, {}},
        {"formula='v*3' variable='v'", 6.0, 12.0, {}},
        // The formula wins over the response curve.
        {"formula='x + 1' response_curve='square'", 3.0, 5.0, {}},
        {"response_curve='square'", 4.0, 16.0, {}},
        // Without a transfer function the link copies.
        {"formula='x +'", 2.0, 4.0, {"0 0 Cannot create curve for link, invalid formula.", kFatal}},
        {"formula=''", 2.0, 4.0, {"0 0 Cannot create curve for link, invalid formula.", kFatal}},
        {"reverse='true'", 98.0, 96.0, {}},
        {"reverse='TRUE'", 2.0, 4.0, {}},
        {"enabled='false'", 50.0, 50.0, {}},
        {"enabled='FALSE'", 2.0, 4.0, {}},
        // The target stays as loaded until the source moves.
        {"trigger_condition='modify'", 50.0, 4.0, {}},
        {"normalized='true'", 20.0, 40.0, {}},
        // Differences move the target from wherever it stands.
        {"mode='diff' trigger_condition='modify'", 50.0, 52.0, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // A fresh model for each case, since moving s changes both parameters.
        CModelFileLoad run;
        std::string const link = std::string("<PARAM_LINK from='s' to='d' ") + c.attributes + "/>";
        EXPECT_EQ(c.problems.empty(), run.Load(folder / "model.xml", kEnds + link, {}));
        EXPECT_EQ(c.problems, run.Problems());
        EXPECT_DOUBLE_EQ(c.loaded, Param(run, "d").GetValue());
        Param(run, "s").SetValue(4.0);
        EXPECT_DOUBLE_EQ(c.moved, Param(run, "d").GetValue());
    }
}

// An empty end counts as a missing one. When both are missing, the message names "to", so only
// that one is reported.
TEST_F(CLinkElementsTest, LinksWithoutBothEndsAreNotMade)
{
    struct Case
    {
        char const* element;
        char const* missing;
    };
    Case const cases[] = {
        {"<PARAM_LINK to='d'/>", ": invalid link, missing from attribute."},
        {"<CURVE_LINK from='s'/>", ": invalid link, missing to attribute."},
        {"<STRING_LINK from='' to=''/>", ": invalid link, missing to attribute."},
        {"<PROPERTY_LINK/>", ": invalid link, missing to attribute."},
        {"<PARAM_TO_STRING_LINK from='s'/>", ": invalid link, missing to attribute."},
        {"<PARAM_CONNECTION id2='d'/>", ": invalid connection, missing id1 attribute."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFileLoad run;
        EXPECT_FALSE(run.Load(folder / "model.xml", c.element, {}));
        // Both passes read the ends.
        CStrings const problems = run.Problems();
        // The same message comes once from each pass, followed by one more entry that is not
        // compared here.
        ASSERT_EQ(3u, problems.size());
        EXPECT_EQ(problems[0], problems[1]);
        std::string const& problem = problems[0];
        // Only the beginning and the end of the message are fixed. An rfind from position 0 finds
        // the text at the very start or not at all.
        EXPECT_EQ(0u, problem.rfind("0 0 ", 0));
        EXPECT_EQ(problem.size() - std::string(c.missing).size(), problem.rfind(c.missing));
    }
}

// A formula parameter can be a source but not a target. The wrong type is reported once, unlike a
// missing end, which is reported twice.
TEST_F(CLinkElementsTest, ATargetThatIsNotWritableIsReportedInTheLinkPass)
{
    EXPECT_FALSE(Load(kEnds + "<FORMULA_PARAM id='f' formula='d'/><PARAM_LINK from='s' to='f'/>"));
    EXPECT_EQ((CStrings{"0 0 f: Unknown parameter identifier (wrong object type).", kFatal}), load.Problems());
}

// On loading, a drives b, and b answers with the value it could really take: 50 is cut to b's
// maximum of 10, and a follows to 10. With constraint='false' the answer is left out and a keeps
// its 50. A disabled connection leaves both at their defaults.
TEST_F(CLinkElementsTest, ConnectionsKeepBothParametersInStep)
{
    struct Case
    {
        char const* attributes;
        double first;  // a (0..100, at 50) once loaded
        double second; // b (0..10, at 1) once loaded
    };
    Case const cases[] = {
        // b cannot take 50 and pushes its 10 back to a.
        {"", 10.0, 10.0},
        {"constraint='false'", 50.0, 10.0},
        {"constraint='FALSE'", 10.0, 10.0},
        // A connection has no modify-only form.
        {"trigger_condition='modify'", 10.0, 10.0},
        {"enabled='false'", 50.0, 1.0},
        // b cannot take 100 - 50 either and pushes back its 0, mirrored.
        {"reverse='true'", 100.0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CModelFileLoad run;
        std::string const model = std::string("<PARAM id='a' max='100' default='50'/><PARAM id='b' max='10' "
                                              "default='1'/><PARAM_CONNECTION id1='a' id2='b' ") +
                                  c.attributes + "/>";
        EXPECT_TRUE(run.Load(folder / "model.xml", model, {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        EXPECT_DOUBLE_EQ(c.first, Param(run, "a").GetValue());
        EXPECT_DOUBLE_EQ(c.second, Param(run, "b").GetValue());
    }
}

// The second link has its own target t, so it cannot disturb d, and its mode stays unpublished
// because nothing refers to it, despite its id.
TEST_F(CLinkElementsTest, TheModeIsPublishedOnlyWhereReferencedAndSwitchesTheLink)
{
    ASSERT_TRUE(Load(kEnds + "<PARAM id='t' max='100' default='50'/>"
                             "<PARAM_LINK id='used' from='s' to='d' trigger_condition='modify'/>"
                             "<PARAM_LINK id='unused' from='s' to='t' mode='diff'/>",
                     {"used.mode", "used.enabled"}));
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("unused.mode"));
    ModelObjects::CParam& mode = Param(load, "used.mode");
    EXPECT_EQ(0.0, mode.GetValue());
    EXPECT_EQ(0.0, mode.GetInfo().GetDefault());
    EXPECT_EQ(1.0, mode.GetInfo().GetMax());

    // Mode 1 is the difference mode. The switch itself does not move d; the step of s from 2 to 5
    // then adds 3 to its 50, where a copying link would have set 5.
    mode.SetValue(1.0);
    EXPECT_EQ(1.0, mode.GetValue());
    Param(load, "s").SetValue(5.0);
    EXPECT_DOUBLE_EQ(53.0, Param(load, "d").GetValue());

    // Once disabled, the link ignores the step of s from 5 to 9, which would have taken d to 57.
    Param(load, "used.enabled").SetValue(0.0);
    Param(load, "s").SetValue(9.0);
    EXPECT_DOUBLE_EQ(53.0, Param(load, "d").GetValue());
}

// The default is the mode the element was given, so 1 for mode='diff', and not a fixed 0. Writing
// 0 switches it back.
TEST_F(CLinkElementsTest, AConnectionPublishesItsModeWithItsPresentStateAsDefault)
{
    ASSERT_TRUE(Load("<PARAM id='a' max='10'/><PARAM id='b' max='10'/>"
                     "<PARAM_CONNECTION id='c' id1='a' id2='b' mode='diff'/>",
                     {"c.mode"}));
    ModelObjects::CParam& mode = Param(load, "c.mode");
    EXPECT_EQ(1.0, mode.GetInfo().GetDefault());
    EXPECT_EQ(1.0, mode.GetValue());
    mode.SetValue(0.0);
    EXPECT_EQ(0.0, mode.GetValue());
}

// The targets carry no values of their own, so what is found in them came through the links.
// Without a format the text is the value with its unit, "2.0 dB"; with one, ".2" sets two decimals
// and the content decides what surrounds the value, so the unit is gone. The property link is
// checked only by the absence of problems.
TEST_F(CLinkElementsTest, CopyingLinksCarryCurvesTextsAndFormattedValues)
{
    ASSERT_TRUE(Load("<CURVE id='c1' y_max='1' y_default='0.5'/><CURVE id='c2'/>"
                     "<CURVE_LINK from='c1' to='c2'/>"
                     "<STRING id='t1' default='hello'/><STRING id='t2'/><STRING id='t3'/><STRING id='t4'/>"
                     "<STRING_LINK from='t1' to='t2'/>"
                     "<PROPERTY id='p1'/><PROPERTY id='p2'/><PROPERTY_LINK from='p1' to='p2'/>"
                     "<PARAM id='g' max='10' default='2' unit='dB'/>"
                     "<PARAM_TO_STRING_LINK from='g' to='t3'/>"
                     "<PARAM_TO_STRING_LINK from='g' to='t4' value_format='.2' content='[{value}]'/>",
                     {"c1", "c2", "t1", "t2", "t3", "t4", "p1", "p2"}));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_EQ(0.5, load.Find<ModelObjects::CCurve>("c2")->GetValue().Evaluate(7.0));
    EXPECT_STREQ("hello", load.Find<ModelObjects::CString>("t2")->GetValue());
    EXPECT_STREQ("2.0 dB", load.Find<ModelObjects::CString>("t3")->GetValue());
    EXPECT_STREQ("[2.00]", load.Find<ModelObjects::CString>("t4")->GetValue());
}

// Traces one value through the whole chain. The knob at 0.5 of 1 sets the depth to 10 of 20, the
// formula doubles it to 20, and the link, the connection and the text link pass that on to the
// label.
TEST_F(CLinkElementsTest, ChainedLinksConnectionsAndFormulasDriveValuesEndToEnd)
{
    ASSERT_TRUE(Load("<PARAM id='knob' max='1' default='0.5'/>"
                     "<PARAM id='depth' max='20' unit='ms'/>"
                     "<PARAM_LINK from='knob' to='depth' normalized='true'/>"
                     "<FORMULA_PARAM id='doubled' formula='depth*2' max='40'/>"
                     "<PARAM id='shown' max='40'/>"
                     "<PARAM_LINK from='doubled' to='shown'/>"
                     "<PARAM id='mirror' max='40'/>"
                     "<PARAM_CONNECTION id1='shown' id2='mirror'/>"
                     "<STRING id='label'/>"
                     "<PARAM_TO_STRING_LINK from='mirror' to='label' content='{value}'/>",
                     {"label"}));
    EXPECT_EQ(CStrings{}, load.Problems());
    auto* const label = load.Find<ModelObjects::CString>("label");
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("20.0", label->GetValue());
    // A quarter of 20 is 5, doubled 10. The label changes at once, without another load.
    Param(load, "knob").SetValue(0.25);
    EXPECT_STREQ("10.0", label->GetValue());
    EXPECT_DOUBLE_EQ(10.0, Param(load, "shown").GetValue());
}

// The reference to "broken.mode" is there, so the name is missing because of the failed formula
// and not for want of a reference.
TEST_F(CLinkElementsTest, ALinkThatFailedPublishesNoMode)
{
    EXPECT_FALSE(Load(kEnds + "<PARAM_LINK id='broken' from='s' to='d' formula='x +'/>", {"broken.mode"}));
    EXPECT_EQ((CStrings{"0 0 Cannot create curve for link, invalid formula.", kFatal}), load.Problems());
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("broken.mode"));
    // The link itself stands, without a transfer function.
    EXPECT_DOUBLE_EQ(2.0, Param(load, "d").GetValue());
}
}
}
