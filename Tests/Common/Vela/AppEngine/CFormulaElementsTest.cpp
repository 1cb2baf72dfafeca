/*
 * Loads small model files and checks how curves, formula objects and value parameters are made,
 * bound and reported. A load goes through a pre-parse that gathers the names in use, a build pass
 * that makes the objects, and a link pass that looks up the identifiers and reports unknown ones.
 * Tests use Load for the whole path, or PreParse and the parser alone to look at a single pass.
 * The identifiers passed along with the elements count as referenced, which decides whether a
 * formula object or value parameter is made at all.
 */
#include "Vela/AppEngine/CFormulaElements.h"

#include "ModelFileTest.h"
#include "ModelReferences.h"
#include "Support/FileText.h"
#include "Support/NotificationCounter.h"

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

// Ends the problem list of a failed Load. Running the parser directly reports only the element's
// own problem.
char const* const kFatal = "0 0 Fatal error: model parsing failed";

// The link pass reports this for an identifier with no object behind it. The identifier may be
// empty, in which case the text starts with the colon.
std::string Unknown(char const* identifier)
{
    return std::string("0 0 ") + identifier + ": Unknown identifier (object does not exist).";
}

class CFormulaElementsTest : public Testing::CModelFileTest
{
protected:
    // The build pass alone, with only the given identifiers referenced.
    bool Build(std::string const& elements, CStrings const& references)
    {
        std::string const path = folder / "model.xml";
        Vela::Testing::WriteFileText(path, "<MODEL>" + elements + "</MODEL>");
        // Has to happen before parsing: an element checks during the build whether its identifier
        // is referenced, and a later reference would come too late for it.
        for (std::string const& reference : references)
            load.model.GetExposure().AddReference(reference.c_str());
        // Set by hand because the parser is run directly here, without the factory.
        load.parser.SetRootElementName("MODEL");
        return load.parser.ParseFile(path.c_str());
    }
};

TEST_F(CFormulaElementsTest, ElementsWithoutAnIdentifierAreRefused)
{
    struct Case
    {
        char const* element;
        char const* problem;
    };
    // An absent id and an empty one are treated alike. The value parameters use the words of their
    // source, "curve" or "surface", not "param".
    Case const cases[] = {
        {"<CURVE/>", "0 0 Cannot create curve, id field is empty."},
        {"<FORMULA_PARAM id='' formula='1'/>", "0 0 Cannot create param, id field is empty."},
        {"<FORMULA_CURVE formula='x'/>", "0 0 Cannot create curve, id field is empty."},
        {"<FORMULA_SURFACE formula='x'/>", "0 0 Cannot create surface, id field is empty."},
        {"<CURVE_VALUE_PARAM curve_id='c' x_param_id='p'/>", "0 0 Cannot create curve, id field is empty."},
        {"<SURFACE_VALUE_PARAM surface_id='s'/>", "0 0 Cannot create surface, id field is empty."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        // A fresh load for each case keeps one case's problems and objects out of the next.
        CModelFileLoad run;
        EXPECT_FALSE(run.Load(folder / "model.xml", c.element, {}));
        EXPECT_EQ((CStrings{c.problem, kFatal}), run.Problems());
    }
}

TEST_F(CFormulaElementsTest, ABrokenFormulaFailsInBothPassesEvenWhereNothingUsesIt)
{
    struct Case
    {
        char const* element;
        char const* problem;
    };
    // A missing formula, an empty one and one that doesn't parse all give the same message for a
    // given kind of object.
    Case const cases[] = {
        {"<FORMULA_PARAM id='f' formula='1 +'/>", "0 0 Cannot create param, invalid formula."},
        {"<FORMULA_PARAM id='f'/>", "0 0 Cannot create param, invalid formula."},
        {"<FORMULA_PARAM id='f' formula=''/>", "0 0 Cannot create param, invalid formula."},
        {"<FORMULA_CURVE id='f' formula='x *'/>", "0 0 Cannot create curve, invalid formula."},
        {"<FORMULA_SURFACE id='f' formula='(x'/>", "0 0 Cannot create surface, invalid formula."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        // The build pass on its own, with nothing referenced. The formula is checked even so, and
        // no object is left under the id.
        CModelFileLoad built;
        Vela::Testing::WriteFileText(folder / "model.xml", std::string("<MODEL>") + c.element + "</MODEL>");
        built.parser.SetRootElementName("MODEL");
        EXPECT_FALSE(built.parser.ParseFile((folder / "model.xml").c_str()));
        EXPECT_EQ((CStrings{c.problem}), built.Problems());
        EXPECT_EQ(nullptr, built.model.GetAllObjects().Find("f"));

        // A second, separate load for the pre-parse, whose message starts with the id and is the
        // same for all three kinds.
        CModelFileLoad preParsed;
        EXPECT_FALSE(preParsed.factory.PreParse((folder / "model.xml").c_str()));
        EXPECT_EQ((CStrings{"0 0 f: cannot create object (invalid formula)"}), preParsed.Problems());
    }
}

TEST_F(CFormulaElementsTest, ACurveStartsFlatAtItsYDefault)
{
    // The second curve gives nothing but its id, which shows the values used when the attributes
    // are absent.
    ASSERT_TRUE(Load("<CURVE id='half' x_min='-1' x_max='1' y_max='1' y_default='0.5' name='ignored'/>"
                     "<CURVE id='bare'/>",
                     {"half", "bare"}));
    auto* const half = load.Find<ModelObjects::CCurve>("half");
    auto* const bare = load.Find<ModelObjects::CCurve>("bare");
    ASSERT_NE(nullptr, half);
    ASSERT_NE(nullptr, bare);
    // Two distant points with the same value show that the curve is flat at y_default, rather than
    // running between the ends of its range.
    EXPECT_EQ(0.5, half->GetValue().Evaluate(-1.0));
    EXPECT_EQ(0.5, half->GetValue().Evaluate(0.7));
    EXPECT_EQ(-1.0, half->GetInfo().GetXAxisInfo().GetMin());
    EXPECT_EQ(1.0, half->GetInfo().GetYAxisInfo().GetMax());
    // A curve element's name attribute isn't read: the object has no name at all, not an empty
    // one.
    EXPECT_EQ(nullptr, half->GetObjectInfo().GetName());

    // Without y_default the curve is flat at 0, and both axes have an empty range from 0 to 0.
    EXPECT_EQ(0.0, bare->GetValue().Evaluate(3.0));
    for (auto const* axis : {&bare->GetInfo().GetXAxisInfo(), &bare->GetInfo().GetYAxisInfo()})
    {
        EXPECT_EQ(0.0, axis->GetMin());
        EXPECT_EQ(0.0, axis->GetMax());
    }
}

TEST_F(CFormulaElementsTest, AFormulaCurveBindsItsFreeNamesToModelObjectsAndFollowsThem)
{
    // The name x is the curve's input unless a variable attribute says otherwise, so only a is
    // looked up in the model. Its default of 2 gives 2 * 3 = 6 at 3.
    ASSERT_TRUE(Load("<PARAM id='a' min='0' max='10' default='2'/>"
                     "<FORMULA_CURVE id='f' formula='a*x'/>",
                     {"f"}));
    EXPECT_EQ(CStrings{}, load.Problems());
    auto* const a = load.Find<ModelObjects::CParam>("a");
    auto* const curve = load.Find<ModelObjects::CConstCurve>("f");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, curve);
    EXPECT_DOUBLE_EQ(6.0, curve->GetValue().Evaluate(3.0));

    // Created after the load, so it counts only the change made below and not the notifications of
    // binding.
    Vela::Testing::CNotificationCounter changed(curve->GetValueChangedEventProvider());
    a->SetValue(5.0);
    // One change of the parameter brings one notification, and the curve then reads 5 * 3 = 15.
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_DOUBLE_EQ(15.0, curve->GetValue().Evaluate(3.0));
}

TEST_F(CFormulaElementsTest, TheInputVariableIsReferencedBeforehandButNeverBound)
{
    // Both passes are run by hand in this test, so the reference that makes f get built is added
    // here.
    load.model.GetExposure().AddReference("f");
    ASSERT_TRUE(
        PreParse("<PARAM id='gain' max='10' default='3'/><FORMULA_CURVE id='f' variable='t' formula='t*gain'/>"));
    // The pre-parse references every free name in the formula, the input variable t included. Only
    // the build pass leaves t out.
    EXPECT_TRUE(load.model.GetExposure().IsReferenced("t"));
    EXPECT_TRUE(load.model.GetExposure().IsReferenced("gain"));

    // The build pass over the same file. A binding of t would be reported: nothing is named t.
    ASSERT_TRUE(load.factory.Parse((folder / "model.xml").c_str(), true));
    EXPECT_EQ(CStrings{}, load.Problems());
    auto* const curve = load.Find<ModelObjects::CConstCurve>("f");
    ASSERT_NE(nullptr, curve);
    // The input 2 times gain's default of 3.
    EXPECT_DOUBLE_EQ(6.0, curve->GetValue().Evaluate(2.0));
}

TEST_F(CFormulaElementsTest, AFormulaNothingUsesIsNotMadeButItsNamesAre)
{
    // Nothing is passed as referenced, so f is skipped, while a is made although only the skipped
    // formula names it.
    ASSERT_TRUE(Load("<PARAM id='a' max='10' default='4'/>"
                     "<FORMULA_PARAM id='f' formula='a + 1'/>"));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_NE(nullptr, load.Find<ModelObjects::CParam>("a"));
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("f"));
}

TEST_F(CFormulaElementsTest, AnUnknownNameKeepsItsBuilderValueAndTheLinkPassReportsIt)
{
    EXPECT_FALSE(Load("<FORMULA_PARAM id='f' formula='v + 1'/>", {"f"}));
    EXPECT_EQ((CStrings{Unknown("v"), kFatal}), load.Problems());
    auto* const param = load.Find<ModelObjects::CConstParam>("f");
    ASSERT_NE(nullptr, param);
    // The unresolved v counts as 0, so 0 + 1 gives 1. The load fails, yet the object stays in the
    // model and can be read.
    EXPECT_EQ(1.0, param->GetValue());
}

TEST_F(CFormulaElementsTest, NamesAreBoundParametersFirstThenCurvesThenSurfaces)
{
    // The formula names them in the order s, c, p, but the problems come out as p, c, s: binding
    // goes by kind and not by position in the text.
    EXPECT_FALSE(Load("<FORMULA_PARAM id='f' formula='s(1, 2) + c(1) + p'/>", {"f"}));
    EXPECT_EQ((CStrings{Unknown("p"), Unknown("c"), Unknown("s"), kFatal}), load.Problems());
}

TEST_F(CFormulaElementsTest, FormulaObjectsReadTheirDescriptionsAndBindEveryKind)
{
    // Only p is passed as referenced. The others are reached through the formulas: p names s, s
    // names c and c names k.
    ASSERT_TRUE(Load("<PARAM id='k' max='10' default='2'/>"
                     "<FORMULA_CURVE id='c' formula='x + k' x_max='4' y_min='-1' y_unit='dB' persistent='true'/>"
                     "<FORMULA_SURFACE id='s' x_variable='u' y_variable='v' formula='u*10 + v + c(0)' z_max='50'/>"
                     "<FORMULA_PARAM id='p' formula='s(1, 2)' min='-5' max='100' unit='Hz' name='Pitch'/>",
                     {"p"}));
    EXPECT_EQ(CStrings{}, load.Problems());
    auto* const curve = load.Find<ModelObjects::CConstCurve>("c");
    auto* const surface = load.Find<ModelObjects::CConstSurface>("s");
    auto* const param = load.Find<ModelObjects::CConstParam>("p");
    ASSERT_NE(nullptr, curve);
    ASSERT_NE(nullptr, surface);
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(4.0, curve->GetInfo().GetXAxisInfo().GetMax());
    EXPECT_EQ(-1.0, curve->GetInfo().GetYAxisInfo().GetMin());
    EXPECT_STREQ("dB", curve->GetInfo().GetYAxisInfo().GetUnit());
    EXPECT_EQ(50.0, surface->GetInfo().GetZAxisInfo().GetMax());
    EXPECT_STREQ("Hz", param->GetInfo().GetUnit());
    EXPECT_STREQ("Pitch", param->GetInfo().GetName());
    // A formula object with persistent='true' is found among the persistent objects as well as
    // under its id.
    EXPECT_NE(nullptr, load.model.GetPersistentObjects().Find("c"));

    // 1*10 + 2 + (0 + 2)
    EXPECT_DOUBLE_EQ(14.0, param->GetValue());
    Vela::Testing::CNotificationCounter changed(param->GetValueChangedEventProvider());
    load.Find<ModelObjects::CParam>("k")->SetValue(5.0);
    // The change travels from k through the curve and the surface to p, which still notifies just
    // once.
    EXPECT_EQ(1, changed.GetCount());
    // Only c(0) depends on k. It rises from 2 to 5, so the sum becomes 10 + 2 + 5 = 17.
    EXPECT_DOUBLE_EQ(17.0, param->GetValue());
}

TEST_F(CFormulaElementsTest, AnEnumeratedAxisKeepsFollowingItsNamesString)
{
    ASSERT_TRUE(Load("<FORMULA_CURVE id='c' formula='x' x_type='enumeration' x_enum_values='low;high'/>", {"c"}));
    auto* const curve = load.Find<ModelObjects::CConstCurve>("c");
    // The names string is an object of the model, found under the curve's id followed by the axis
    // prefix and ".enum_values".
    auto* const names = load.Find<ModelObjects::CString>("cx_.enum_values");
    ASSERT_NE(nullptr, curve);
    ASSERT_NE(nullptr, names);
    names->SetValue("quiet;loud");
    // ValueToText allocates the text and leaves it to the caller, hence the delete[] at the end.
    char* text = nullptr;
    curve->GetInfo().GetXAxisInfo().GetValueToText()->ValueToText(1.0, text);
    // Value 1 is the second name, taken from the list written after the load.
    EXPECT_STREQ("loud", text);
    delete[] text;
}

TEST_F(CFormulaElementsTest, ARefusedFormulaIsNeitherPersistentNorBound)
{
    // The PARAM takes the identifier f first, so the formula with the same id is refused. Had it
    // been bound all the same, "missing" would be reported as unknown too; the list below shows
    // that it isn't.
    EXPECT_FALSE(Load("<PARAM id='f'/><FORMULA_PARAM id='f' formula='missing' persistent='true'/>", {"f"}));
    EXPECT_EQ((CStrings{"0 0 'f' : this object identifier already exists, use another identifier.", kFatal}),
              load.Problems());
    EXPECT_EQ(nullptr, load.model.GetPersistentObjects().Find("f"));
}

TEST_F(CFormulaElementsTest, PreParsingAFormulaReferencesItsOwnIdentifierOnlyWhenKeptOrShown)
{
    // Only the exact text "true" counts, so 'TRUE' doesn't keep "plain". The last element has no
    // id, which the pre-parse accepts; the build pass is where that is refused.
    EXPECT_TRUE(PreParse("<FORMULA_PARAM id='kept' formula='1' persistent='true'/>"
                         "<FORMULA_PARAM id='shown' formula='2' exposed='true'/>"
                         "<FORMULA_PARAM id='plain' formula='3' persistent='TRUE'/>"
                         "<FORMULA_PARAM formula='a + b'/>"));
    // Without an identifier the formula is not even built, so "a" stays unreferenced.
    EXPECT_EQ((CStrings{"kept", "shown"}),
              Testing::Referenced(load.model.GetExposure(), {"kept", "shown", "plain", "a"}));
}

TEST_F(CFormulaElementsTest, ValueParametersReadThePlaceholdersUntilTheirSourcesAreFound)
{
    EXPECT_FALSE(Load("<PARAM id='x' max='10' default='3'/>"
                      "<CURVE_VALUE_PARAM id='v' curve_id='nowhere' x_param_id='x'/>",
                      {"v"}));
    EXPECT_EQ((CStrings{Unknown("nowhere"), kFatal}), load.Problems());
    auto* const param = load.Find<ModelObjects::CConstParam>("v");
    ASSERT_NE(nullptr, param);
    // Compared with the placeholder curve itself at x's default of 3 rather than with a fixed
    // number, so the test doesn't depend on what the placeholder returns.
    EXPECT_EQ(load.model.GetPlaceholderCurve().GetValue().Evaluate(3.0), param->GetValue());
}

TEST_F(CFormulaElementsTest, AValueParameterNothingUsesIsNotMadeAndConnectsNothing)
{
    // With an empty reference list neither element is made. The second also lacks its parameter
    // ids, and even that isn't reported.
    EXPECT_TRUE(Build("<CURVE_VALUE_PARAM id='v' curve_id='nowhere' x_param_id='nothing'/>"
                      "<SURFACE_VALUE_PARAM id='w' surface_id='nowhere'/>",
                      {}));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("v"));
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("w"));
}

TEST_F(CFormulaElementsTest, AValueParameterFollowsItsCurveAtItsParameter)
{
    ASSERT_TRUE(Load("<PARAM id='x' max='10' default='3'/>"
                     "<FORMULA_CURVE id='c' formula='x*x' y_max='100' y_name='Square'/>"
                     "<CURVE_VALUE_PARAM id='v' curve_id='c' x_param_id='x'/>",
                     {"v"}));
    auto* const param = load.Find<ModelObjects::CConstParam>("v");
    ASSERT_NE(nullptr, param);
    EXPECT_DOUBLE_EQ(9.0, param->GetValue());
    // The description comes from the curve's y axis, so y_max becomes the parameter's maximum.
    EXPECT_EQ(100.0, param->GetInfo().GetMax());
    load.Find<ModelObjects::CParam>("x")->SetValue(4.0);
    // Moving x from 3 to 4 takes the value from 3 * 3 = 9 to 4 * 4 = 16.
    EXPECT_DOUBLE_EQ(16.0, param->GetValue());
}

TEST_F(CFormulaElementsTest, AMissingSourceStopsTheElementButKeepsWhatWasQueued)
{
    struct Case
    {
        char const* element;
        // In the order of the passes: the missing field from the build, then unknown identifiers
        // from the link pass, then the closing fatal message.
        CStrings problems;
    };
    Case const cases[] = {
        // The y parameter is missing: the surface and x commands still run (and report).
        {"<SURFACE_VALUE_PARAM id='v' surface_id='s' x_param_id='px'/>",
         {"0 0 Cannot create surface, an id field is missing.", kFatal}},
        {"<SURFACE_VALUE_PARAM id='v' surface_id='nowhere' x_param_id='px'/>",
         {"0 0 Cannot create surface, an id field is missing.", Unknown("nowhere"), kFatal}},
        {"<CURVE_VALUE_PARAM id='v' curve_id='nowhere'/>",
         {"0 0 Cannot create curve, an id field is missing.", Unknown("nowhere"), kFatal}},
        {"<CURVE_VALUE_PARAM id='v' x_param_id='px'/>", {"0 0 Cannot create curve, an id field is missing.", kFatal}},
        // Present but empty is not missing: the empty identifier fails in the link pass.
        {"<CURVE_VALUE_PARAM id='v' curve_id='' x_param_id='px'/>", {Unknown(""), kFatal}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFileLoad run;
        std::string const model = std::string("<PARAM id='px' max='10' default='2'/>"
                                              "<FORMULA_SURFACE id='s' formula='x*10 + y' z_max='100'/>") +
                                  c.element;
        EXPECT_FALSE(run.Load(folder / "model.xml", model, {"v"}));
        EXPECT_EQ(c.problems, run.Problems());
        // The parameter is added before the fields are checked, so it remains even though the load
        // fails.
        EXPECT_NE(nullptr, run.Find<ModelObjects::CConstParam>("v"));
    }

    // The first case read further: the surface at (px, the placeholder's 0).
    ASSERT_FALSE(Load("<PARAM id='px' max='10' default='2'/><FORMULA_SURFACE id='s' formula='x*10 + y'/>"
                      "<SURFACE_VALUE_PARAM id='v' surface_id='s' x_param_id='px'/>",
                      {"v"}));
    // 2 * 10 + 0. The 20 shows that the link to px was made despite the missing y parameter.
    EXPECT_DOUBLE_EQ(20.0, load.Find<ModelObjects::CConstParam>("v")->GetValue());
}
}
}
