/*
 * Feeds short model texts to the loader and checks which objects the model then holds, which
 * problem lines were logged and how the finished objects behave. Elements go through a pre-parse
 * pass that collects references and a parse pass that builds objects; the identifier list given to
 * Load stands for references the text does not contain itself. A table that loads one text per row
 * uses a separate load for each, while the other tests work on the load member of the fixture.
 * Tests that run URL actions create a fake opener before the first Execute and then read the calls
 * it recorded.
 */
#include "Vela/AppEngine/CModelObjectElements.h"

#include "ModelFileLoad.h"
#include "ModelFileTest.h"
#include "Support/CFakeOpener.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/System/OpenURL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using Testing::CModelFileLoad;

class CModelObjectElementsTest : public Testing::CModelFileTest
{
};

// Ends the expected list when a load has failed. The tables name just the specific problems and
// append this line themselves.
char const* const kFatal = "0 0 Fatal error: model parsing failed";

TEST_F(CModelObjectElementsTest, ElementsReportWhatIsMissingAndSkipUnreferencedOnesSilently)
{
    struct Case
    {
        char const* element;
        // Identifiers that count as referenced from outside the text. The same action with
        // function 'Nope' appears twice below: with an empty list it loads without a word, with
        // "a" in the list its unknown function is reported.
        CStrings references;
        CStrings problems;
        // Identifier the model must hold after the load, or null when the element must not leave
        // an object behind.
        char const* built;
    };
    Case const cases[] = {
        {"<PARAM/>", {}, {"0 0 Cannot create parameter, id field is empty."}, nullptr},
        {"<PARAM id=''/>", {}, {"0 0 Cannot create parameter, id field is empty."}, nullptr},
        {"<STRING/>", {}, {"0 0 Cannot create string, id field is empty."}, nullptr},
        {"<PROPERTY/>", {}, {"0 0 Cannot create property, id field is empty."}, nullptr},
        {"<FUNCTION_INVOKE_ACTION/>", {}, {"0 0 Cannot create action, id field is empty."}, nullptr},
        // Nothing refers to these: their faults go unread.
        {"<PARAM id='p' type='bogus' value_format='%s'/>", {}, {}, nullptr},
        {"<STRING id='s' name=''/>", {}, {}, nullptr},
        {"<FUNCTION_INVOKE_ACTION id='a' function='Nope'/>", {}, {}, nullptr},
        {"<FUNCTION_INVOKE_ACTION id='a'/>", {"a"}, {"0 0 Cannot create action, 'function' field is empty."}, nullptr},
        {"<FUNCTION_INVOKE_ACTION id='a' function='Nope'/>", {"a"}, {"0 0 Nope: unkown function"}, nullptr},
        {"<FUNCTION_INVOKE_ACTION id='a' function='openurl' arg_url='u'/>",
         {"a"},
         {"0 0 openurl: unkown function"},
         nullptr},
        {"<FUNCTION_INVOKE_ACTION id='a' function='OpenUrl'/>",
         {"a"},
         {"0 0 Cannot create action, 'arg_url' field is empty."},
         nullptr},
        // Refused in the pre-parse pass already.
        {"<ACTION type='Missing' id='a'/>", {"a"}, {"0 0 Missing: unkown action type"}, nullptr},
        {"<PARAM id='p' type='boolean' on_value_changed_script='x'/>", {"p"}, {}, "p"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFileLoad run;
        bool const result = run.Load(folder / "model.xml", c.element, c.references);
        CStrings const problems = run.Problems();
        CStrings expected = c.problems;
        // A clean load has an empty problem list, so the fatal line is expected just after a real
        // problem. For <PARAM/> that makes two lines: the empty id, then the fatal error.
        if (!expected.empty())
            expected.push_back(kFatal);
        EXPECT_EQ(expected, problems);
        EXPECT_EQ(c.problems.empty(), result);
        // Rows that build nothing still need an identifier to look up. element[1] is the first
        // letter after '<', so a tag starting with P looks for "p" and the others for "a".
        char const* const identifier = c.built != nullptr ? c.built : c.element[1] == 'P' ? "p" : "a";
        EXPECT_EQ(c.built != nullptr, run.model.GetAllObjects().Find(identifier) != nullptr);
    }
}

TEST_F(CModelObjectElementsTest, AnUnknownActionTypeIsReportedInBothPasses)
{
    std::string const path = folder / "model.xml";
    Vela::Testing::WriteFileText(path, "<MODEL><ACTION type='Missing' id='a'/></MODEL>");
    // The passes are called directly here, the second one even though the first returned false.
    // Each adds its own copy of the message, and the fatal line appears once, at the end.
    EXPECT_FALSE(load.factory.PreParse(path.c_str()));
    EXPECT_FALSE(load.factory.Parse(path.c_str(), false));
    EXPECT_EQ((CStrings{"0 0 Missing: unkown action type", "0 0 Missing: unkown action type", kFatal}),
              load.Problems());
}

TEST_F(CModelObjectElementsTest, ParametersStartAtTheirDefaultClampedToTheirRange)
{
    ASSERT_TRUE(Load("<PARAM id='switch' type='boolean'/>"
                     "<PARAM id='plain'/>"
                     "<PARAM id='high' min='0' max='10' default='20' unit='dB' name='Gain'/>"
                     "<PARAM id='low' type='integer' min='-5' max='5' default='-9'/>"
                     "<PARAM id='inside' min='0' max='1' default='0.25'/>",
                     {"switch", "plain", "high", "low", "inside"}));
    struct Case
    {
        char const* identifier;
        double min;
        double max;
        double value;
    };
    Case const cases[] = {
        {"switch", 0.0, 1.0, 0.0}, {"plain", 0.0, 0.0, 0.0},   {"high", 0.0, 10.0, 10.0},
        {"low", -5.0, 5.0, -5.0},  {"inside", 0.0, 1.0, 0.25},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        auto* const param = load.Find<ModelObjects::CParam>(c.identifier);
        // Stops the test on a missing parameter, because the lines after it dereference the
        // pointer.
        ASSERT_NE(nullptr, param);
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.value, param->GetValue());
    }
    EXPECT_STREQ("Gain", load.Find<ModelObjects::CParam>("high")->GetInfo().GetName());
    EXPECT_STREQ("dB", load.Find<ModelObjects::CParam>("high")->GetInfo().GetUnit());
    EXPECT_EQ(CStrings{}, load.Problems());
}

TEST_F(CModelObjectElementsTest, AParameterWithABadDescriptionStaysButFailsTheElement)
{
    // The string comes first and takes the name of the parameter's enumeration string.
    EXPECT_FALSE(Load("<STRING id='p.enum_values'/><PARAM id='p' type='enumeration' enum_values='a;b'/>",
                      {"p", "p.enum_values"}));
    // The failed load does not take the parameter back out of the model, so a false result does
    // not mean that the element left nothing behind.
    EXPECT_NE(nullptr, load.Find<ModelObjects::CParam>("p"));
}

TEST_F(CModelObjectElementsTest, StringsTakeTheirDefaultAsDescriptionAndFirstValue)
{
    ASSERT_TRUE(Load("<STRING id='s' default='hello' name='Greeting' comment='says hello'/>"
                     "<STRING id='empty'/><PROPERTY id='p' name='Colour'/>",
                     {"s", "empty", "p"}));
    auto* const string = load.Find<ModelObjects::CString>("s");
    ASSERT_NE(nullptr, string);
    EXPECT_STREQ("hello", string->GetValue());
    EXPECT_STREQ("hello", string->GetInfo().GetDefault());
    EXPECT_STREQ("Greeting", string->GetInfo().GetName());
    EXPECT_STREQ("says hello", string->GetInfo().GetComment());
    // Without a default the value is an empty text and not null, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ("", load.Find<ModelObjects::CString>("empty")->GetValue());
    auto* const property = load.Find<ModelObjects::CCustomProperty>("p");
    ASSERT_NE(nullptr, property);
    EXPECT_STREQ("Colour", property->GetInfo().GetName());
}

// The first object with an identifier wins. The second makes the load fail, and its persistent
// attribute must not be applied to the first object that already holds the name.
TEST_F(CModelObjectElementsTest, ATakenIdentifierFailsAndMakesNothingPersistent)
{
    struct Case
    {
        char const* elements;
    };
    Case const cases[] = {
        {"<STRING id='x' default='first'/><STRING id='x' default='second' persistent='true'/>"},
        {"<PROPERTY id='x'/><PROPERTY id='x' persistent='true'/>"},
        {"<PARAM id='x'/><PARAM id='x' persistent='true'/>"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.elements);
        CModelFileLoad run;
        EXPECT_FALSE(run.Load(folder / "model.xml", c.elements, {"x"}));
        EXPECT_NE(nullptr, run.model.GetAllObjects().Find("x"));
        // The first x never asked to be persistent, so finding it here would mean that the
        // attribute of the refused second element had reached it.
        EXPECT_EQ(nullptr, run.model.GetPersistentObjects().Find("x"));
        CStrings const problems = run.Problems();
        // The duplicate is the one mistake in the text; a further complaint about persistence
        // would be a consequence of it and must not be logged.
        EXPECT_EQ(0, std::count_if(problems.begin(), problems.end(),
                                   [](std::string const& line)
                                   { return line.find("cannot make object persistent") != std::string::npos; }));
    }
}

TEST_F(CModelObjectElementsTest, PersistentAndExposedObjectsAreListedForTheLinkPass)
{
    // The reference list is empty, yet all three objects are built: being persistent or exposed is
    // enough, where a plain unreferenced parameter is skipped.
    ASSERT_TRUE(Load("<PARAM id='p' persistent='true'/><STRING id='s' exposed='true'/>"
                     "<PROPERTY id='c' persistent='true' exposed='true'/>",
                     {}));
    EXPECT_NE(nullptr, load.model.GetPersistentObjects().Find("p"));
    EXPECT_EQ(nullptr, load.model.GetExposedObjects().Find("p"));
    EXPECT_NE(nullptr, load.model.GetExposedObjects().Find("s"));
    EXPECT_NE(nullptr, load.model.GetPersistentObjects().Find("c"));
    EXPECT_NE(nullptr, load.model.GetExposedObjects().Find("c"));
}

TEST_F(CModelObjectElementsTest, OpenUrlActionsOpenTheirTextAsItIsWhenTheyRun)
{
    // Created before any action runs, so that the calls land in this recorder.
    Vela::Testing::CFakeOpener opener;
    ASSERT_TRUE(Load("<FUNCTION_INVOKE_ACTION id='literal' function='OpenUrl' arg_url=\"'https://a.example/x y'\"/>"
                     "<FUNCTION_INVOKE_ACTION id='named' function='OpenUrl' arg_url='address'/>"
                     "<STRING id='address' default='https://one.example/'/>",
                     {"literal", "named"}));
    // Quotes inside arg_url mark a literal address, while bare text names a string object whose
    // value is opened.
    auto* const literal = load.Find<Vela::DataModel::Objects::IConstAction>("literal");
    auto* const named = load.Find<Vela::DataModel::Objects::IConstAction>("named");
    ASSERT_NE(nullptr, literal);
    ASSERT_NE(nullptr, named);
    literal->Execute();
    named->Execute();
    // Both opens have to be recorded before the string changes, which keeps the first run of
    // 'named' tied to the old address.
    EXPECT_EQ(2u, opener.WaitForCalls(2).size());
    // The string the pre-parse pass referenced exists and is read each time the action runs.
    load.Find<ModelObjects::CString>("address")->SetValue("https://two.example/");
    named->Execute();
    CStrings opened;
    for (auto const& call : opener.WaitForCalls(3))
        opened.insert(opened.end(), call.arguments.begin(), call.arguments.end());
    // Sorting makes the comparison independent of the order in which the calls arrive. The space
    // in "x y" must survive inside a single argument, neither split nor encoded.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ((CStrings{"https://a.example/x y", "https://one.example/", "https://two.example/"}), opened);
}

TEST_F(CModelObjectElementsTest, OpenUrlActionsWithNothingToOpenExistAndOpenNothing)
{
    Vela::Testing::CFakeOpener opener;
    // Just the unknown name 'nowhere' is a problem worth a log line that the test looks for; all
    // three actions must exist even though the load fails.
    EXPECT_FALSE(Load("<FUNCTION_INVOKE_ACTION id='missing' function='OpenUrl' arg_url='nowhere'/>"
                      "<FUNCTION_INVOKE_ACTION id='empty' function='OpenUrl' arg_url=\"''\"/>"
                      "<FUNCTION_INVOKE_ACTION id='marker' function='OpenUrl' arg_url=\"'https://m.example/'\"/>",
                      {"missing", "empty", "marker"}));
    CStrings const problems = load.Problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(std::string::npos, problems[0].find("nowhere")) << problems[0];
    // The marker runs last. Once its call has been recorded and is the single one, the two actions
    // before it have opened nothing.
    for (char const* identifier : {"missing", "empty", "marker"})
    {
        auto* const action = load.Find<Vela::DataModel::Objects::IConstAction>(identifier);
        ASSERT_NE(nullptr, action) << identifier;
        action->Execute();
    }
    auto const calls = opener.WaitForCalls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(CStrings{"https://m.example/"}, calls[0].arguments);
}

TEST_F(CModelObjectElementsTest, ClearingTheModelDisconnectsTheOpenUrlCommand)
{
    Vela::Testing::CFakeOpener opener;
    ASSERT_TRUE(Load("<FUNCTION_INVOKE_ACTION id='a' function='OpenUrl' arg_url=\"'https://a.example/'\"/>", {"a"}));
    auto* const action = load.Find<Vela::DataModel::Objects::IConstAction>("a");
    // Clear comes after the lookup and before Execute, so the action runs with its command already
    // disconnected and must not open its address.
    load.model.Clear();
    action->Execute();
    // Opened directly, the marker shows that the action started nothing before it.
    EXPECT_TRUE(Vela::System::OpenURL("https://m.example/"));
    auto const calls = opener.WaitForCalls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(CStrings{"https://m.example/"}, calls[0].arguments);
}
}
}
