/*
 * Loads models with parameter, curve and string multi links and checks what arrives at the
 * targets. A link joins several sources, listed in 'from' and split at semicolons, into one value
 * that goes to each target in 'to'. The tests cover the way the sources are combined, the
 * attributes that hold values back, the forwarding of edit gestures and the problems logged for
 * bad lists. Two further tests look at the order of the link pass, through a probe parameter that
 * records what the model holds when it is hooked, and at a combined curve that is saved and
 * restored.
 */
#include "Vela/AppEngine/CMultiLinkElements.h"

#include "ModelFileTest.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/ICollection.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using Vela::Testing::CNotificationCounter;

char const* const kFatal = "0 0 Fatal error: model parsing failed";

// Sources a, b, c (0..1 at 0.2, 0.9 and 0.5) and a target d (0..1 at 0).
std::string const kParams = "<PARAM id='a' max='1' default='0.2'/><PARAM id='b' max='1' default='0.9'/>"
                            "<PARAM id='c' max='1' default='0.5'/><PARAM id='d' max='1' default='0'/>";

// A parameter that notes, each time a link hooks its edit gestures, the count that the
// collection c of the model has then.
class CCountProbe : public Vela::DataModel::Objects::CCaptureParam
{
public:
    // Both arguments are kept by reference, so the model and the list have to outlive the probe's
    // use. The test therefore declares them first.
    CCountProbe(CSkinModel& model, CStrings& counts)
        : m_Model(model)
        , m_Counts(counts)
    {
    }

    // A link asks for this provider when it attaches to the parameter, which makes the call a good
    // moment to sample the collection. The base provider is still returned, so the link is hooked
    // as usual.
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        // Looked up on each call, because the probe is made before the model is loaded and the
        // collection does not exist then. If it is still absent, the list gets "no collection" and
        // the test fails with a readable value.
        auto* const collection =
            FindModelObject<Vela::DataModel::IConstCollection>(m_Model.GetAllObjects(), "c", false);
        m_Counts.push_back(collection != nullptr ? std::to_string(collection->GetCount()) : "no collection");
        return CCaptureParam::GetBeginCaptureEventProvider();
    }

private:
    CSkinModel& m_Model;
    CStrings& m_Counts;
};

class CMultiLinkElementsTest : public Testing::CModelFileTest
{
protected:
    // An unknown identifier marks the test as failed but still yields a valid reference, the
    // model's placeholder, so the calling line does not dereference null.
    ModelObjects::CParam& Param(char const* identifier)
    {
        auto* const param = load.Find<ModelObjects::CParam>(identifier);
        EXPECT_NE(nullptr, param) << identifier;
        return param != nullptr ? *param : load.model.GetPlaceholderParam();
    }
};

TEST_F(CMultiLinkElementsTest, AParameterMultiLinkKeepsItsTargetAtTheAggregateOfItsSources)
{
    ASSERT_TRUE(Load(kParams + "<PARAM_MULTI_LINK from='a;b;c' to='d' mux_function='max'/>"));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_DOUBLE_EQ(0.9, Param("d").GetValue());
    // With b lowered from 0.9 to 0.1, the largest source is c at 0.5, so the target has to follow
    // the whole set and not just the source that moved.
    Param("b").SetValue(0.1);
    EXPECT_DOUBLE_EQ(0.5, Param("d").GetValue());
}

TEST_F(CMultiLinkElementsTest, TheAttributesShapeWhatTheTargetsReceive)
{
    struct Case
    {
        char const* attributes;
        double loaded; // d once the model is loaded
        double moved;  // d once a moved to 0.6
    };
    // Before the move the sources are 0.2, 0.9 and 0.5, with a mean of 1.6 / 3; after it a is 0.6
    // and the mean is 2 / 3. The minimum goes from 0.2 to 0.5, because c is then the smallest.
    // Reversed, the maximum 0.9 arrives as 1 - 0.9 = 0.1 and stays there, since 0.6 does not
    // exceed 0.9.
    Case const cases[] = {
        // Unknown names fall back on the mean.
        {"", (0.2 + 0.9 + 0.5) / 3.0, (0.6 + 0.9 + 0.5) / 3.0},
        {"mux_function='sum'", (0.2 + 0.9 + 0.5) / 3.0, (0.6 + 0.9 + 0.5) / 3.0},
        {"mux_function='min'", 0.2, 0.5},
        {"mux_function='max' reverse='true'", 0.1, 0.1},
        // Nothing is pushed while sources and targets are attached; the first change is.
        {"mux_function='max' trigger_condition='modify'", 0.0, 0.9},
        {"mux_function='max' enabled='false'", 0.0, 0.0},
        // A text that is no number switches the threshold on at 0: a source at 0.6 passes,
        // and a refresh leaves the target inside the window alone.
        {"mux_function='max' trigger_min='x' trigger_max='0.7'", 0.0, 0.9},
        {"mux_function='max' trigger_min='0.7'", 0.9, 0.9},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Each row moves a, so it needs a model of its own to start from the defaults again.
        Testing::CModelFileLoad run;
        std::string const link = std::string("<PARAM_MULTI_LINK from='a;b;c' to='d' ") + c.attributes + "/>";
        EXPECT_TRUE(run.Load(folder / "model.xml", kParams + link, {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const a = run.Find<ModelObjects::CParam>("a");
        auto* const d = run.Find<ModelObjects::CParam>("d");
        ASSERT_TRUE(a != nullptr && d != nullptr);
        EXPECT_NEAR(c.loaded, d->GetValue(), 1e-12);
        a->SetValue(0.6);
        EXPECT_NEAR(c.moved, d->GetValue(), 1e-12);
    }
}

TEST_F(CMultiLinkElementsTest, AnEmptyPieceOfTheSourceListFailsAloneAtLinkTime)
{
    EXPECT_FALSE(Load(kParams + "<PARAM_MULTI_LINK from='a;' to='d' mux_function='max'/>"));
    // The text before the colon is the identifier that was not found, here the empty piece after
    // the semicolon. It is reported once, and the link still carries a to d.
    EXPECT_EQ((CStrings{"0 0 : Unknown identifier (object does not exist).", kFatal}), load.Problems());
    EXPECT_DOUBLE_EQ(0.2, Param("d").GetValue());
    Param("a").SetValue(0.7);
    EXPECT_DOUBLE_EQ(0.7, Param("d").GetValue());
}

TEST_F(CMultiLinkElementsTest, AMultiLinkWithoutBothEndsIsOwnedButNeverConnected)
{
    // Each element lacks at least one end. Neither a disabled link nor an empty 'from' is let off
    // the check.
    for (char const* const element :
         {"<PARAM_MULTI_LINK from='a' enabled='false'/>", "<CURVE_MULTI_LINK to='d'/>", "<STRING_MULTI_LINK from=''/>"})
    {
        SCOPED_TRACE(element);
        Testing::CModelFileLoad run;
        EXPECT_FALSE(run.Load(folder / "model.xml", kParams + element, {}));
        // Both passes read the ends.
        CStrings const problems = run.Problems();
        // The same message comes from both passes and the fatal line follows. The exact count is
        // asserted first because the next lines index the list.
        ASSERT_EQ(3u, problems.size());
        EXPECT_EQ(problems[0], problems[1]);
        EXPECT_NE(std::string::npos, problems[0].find(": invalid link, missing "));
        EXPECT_EQ(kFatal, problems[2]);
    }
}

TEST_F(CMultiLinkElementsTest, ACurveMultiLinkCombinesItsSourcesWithTheSumUnlessAFunctionOperationIsNamed)
{
    struct Case
    {
        char const* function;
        double value; // d(2) for x and 3 * x
    };
    // At 2 the sources give 2 and 6: the sum is 8, the difference 2 - 6 = -4, the product 12 and
    // the quotient 2 / 6. The name 'max' is no operation for curves and falls back on the sum. For
    // '-' and '/' the order in 'from' decides the result.
    Case const cases[] = {{"max", 8.0}, {"+", 8.0}, {"-", -4.0}, {"*", 12.0}, {"/", 1.0 / 3.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.function);
        Testing::CModelFileLoad run;
        std::string const model = std::string("<FORMULA_CURVE id='f' formula='x'/><FORMULA_CURVE id='g' "
                                              "formula='3*x'/><CURVE id='d'/><CURVE_MULTI_LINK from='f;g' to='d' "
                                              "mux_function='") +
                                  c.function + "'/>";
        EXPECT_TRUE(run.Load(folder / "model.xml", model, {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const d = run.Find<ModelObjects::CCurve>("d");
        ASSERT_NE(nullptr, d);
        EXPECT_NEAR(c.value, d->GetValue().Evaluate(2.0), 1e-12);
    }
}

TEST_F(CMultiLinkElementsTest, AStringMultiLinkJoinsItsSourcesInOrder)
{
    struct Case
    {
        char const* separator;
        char const* joined;
    };
    // The separator goes between the pieces and keeps its trailing blank; without the attribute
    // the texts are joined directly.
    Case const cases[] = {{"", "abcd"}, {"separator=', '", "ab, cd"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.separator);
        Testing::CModelFileLoad run;
        std::string const model =
            std::string("<STRING id='s' default='ab'/><STRING id='t' default='cd'/><STRING id='u'/>"
                        "<STRING_MULTI_LINK from='s;t' to='u' ") +
            c.separator + "/>";
        EXPECT_TRUE(run.Load(folder / "model.xml", model, {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const joined = run.Find<ModelObjects::CString>("u");
        ASSERT_NE(nullptr, joined);
        EXPECT_STREQ(c.joined, joined->GetValue());
    }
}

TEST_F(CMultiLinkElementsTest, AGestureOnASourceReachesEachTargetOnce)
{
    // The source a is also in the target list, so a link that forwarded to every target would
    // begin a second gesture on the parameter that started it.
    ASSERT_TRUE(Load(kParams + "<PARAM_MULTI_LINK from='a;b' to='c;d;a' mux_function='max'/>"));
    CNotificationCounter ownBegins(Param("a").GetBeginCaptureEventProvider());
    CNotificationCounter begins(Param("d").GetBeginCaptureEventProvider());
    CNotificationCounter ends(Param("d").GetEndCaptureEventProvider());
    Param("a").BeginCapture();
    EXPECT_TRUE(Param("c").IsCaptured());
    EXPECT_TRUE(Param("d").IsCaptured());
    Param("a").EndCapture();
    EXPECT_FALSE(Param("d").IsCaptured());
    EXPECT_EQ(1, begins.Take());
    EXPECT_EQ(1, ends.Take());
    // The source's own gesture, not one the link began on it.
    EXPECT_EQ(1, ownBegins.Take());
}

TEST_F(CMultiLinkElementsTest, ADisabledLinkForwardsNoGesture)
{
    ASSERT_TRUE(Load(kParams + "<PARAM_MULTI_LINK from='a' to='d' enabled='false'/>"));
    Param("a").BeginCapture();
    EXPECT_FALSE(Param("d").IsCaptured());
    // Closes the gesture opened above, so the parameter is not left captured when the test ends.
    Param("a").EndCapture();
}

TEST_F(CMultiLinkElementsTest, ASourceListedTwiceReachesTheLinkTwice)
{
    // The mean of a listed twice and b.
    ASSERT_TRUE(Load(kParams + "<PARAM_MULTI_LINK from='a;a;b' to='d'/>"));
    // The repeated source carries double weight: 1.3 / 3 is about 0.43, where a list without
    // repeats would give 1.1 / 2 = 0.55.
    EXPECT_NEAR((0.2 + 0.2 + 0.9) / 3.0, Param("d").GetValue(), 1e-12);
}

TEST_F(CMultiLinkElementsTest, ThePreParsePassReferencesEveryPieceOfBothLists)
{
    // Only referenced identifiers are published as enabled states, so x.enabled tells.
    ASSERT_TRUE(Load(kParams + "<PARAM_MULTI_LINK from='a;x.enabled' to='d' id='x'/>"));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_NE(nullptr, load.Find<ModelObjects::CParam>("x.enabled"));
}

TEST_F(CMultiLinkElementsTest, CollectionCountsAreSetBeforeAnySourceIsAttachedWhateverTheElementOrder)
{
    std::string const link = "<PARAM_MULTI_LINK from='probe' to='d'/>";
    std::string const collection = "<COLLECTION id='c' count='2'/>";
    for (std::string const& elements : {link + collection, collection + link})
    {
        SCOPED_TRACE(elements);
        CStrings counts;
        Testing::CModelFileLoad run;
        CCountProbe probe(run.model, counts);
        // The probe joins the model before the load, so that the link finds it as a source by
        // name.
        run.model.AddCaptureParam("probe", &probe, CSkinModel::kReferenceObject, false);
        EXPECT_TRUE(run.Load(folder / "model.xml", "<PARAM id='d'/>" + elements, {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        ASSERT_FALSE(counts.empty());
        // The first entry is the count at the first hook. It must be 2 even when the link stands
        // before the collection in the text.
        EXPECT_EQ("2", counts.front());
    }
}

TEST_F(CMultiLinkElementsTest, ACurveMultiLinksCombinationTravelsInTheSavedStateOfItsTarget)
{
    ASSERT_TRUE(Load("<FORMULA_CURVE id='f' formula='x'/><FORMULA_CURVE id='g' formula='3*x'/>"
                     "<CURVE id='d' persistent='true'/><CURVE_MULTI_LINK from='f;g' to='d' mux_function='-'/>"));
    Vela::Serialization::CXmlDataObject saved("Skin");
    ASSERT_TRUE(load.model.SerializeTo(saved));
    char* text = nullptr;
    ASSERT_TRUE(saved.PrintText(text));
    // Takes over the printed array at once, so it is released with delete[] however the test ends.
    std::unique_ptr<char[]> const owned(text);
    std::string const printed(text);
    // The difference of the two sources, each stored by its own type.
    EXPECT_NE(std::string::npos, printed.find("{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}")) << printed;
    EXPECT_NE(std::string::npos, printed.find("itemCount=\"2\"")) << printed;

    // A model of the same skin without the link and its sources takes the combination back.
    Testing::CModelFileLoad again;
    ASSERT_TRUE(again.Load(folder / "again.xml", "<CURVE id='d' persistent='true'/>", {}));
    // The second model has neither formula, so the value 2 - 6 = -4 at 2 can come just from the
    // saved state.
    ASSERT_TRUE(again.model.DeSerializeFrom(saved));
    auto* const d = again.Find<ModelObjects::CCurve>("d");
    ASSERT_NE(nullptr, d);
    EXPECT_NEAR(-4.0, d->GetValue().Evaluate(2.0), 1e-12);
}
}
}
