/*
 * Loads small XML models with COLLECTION and FOREACH elements and checks the item objects, counts,
 * count parameters and problem lines they lead to. A test passes element text to a load object,
 * which holds the parser, the factory and the model, then finds objects by identifier and compares
 * the recorded problems. An item's objects take their names from variables such as $item_id$,
 * which stands for the collection's identifier and a zero-based index, as in c[1]. A foreach has
 * no count of its own to set: it follows its source collections, so several tests change a source
 * and then look at the foreach.
 */
#include "Vela/AppEngine/CCollectionElements.h"

#include "ModelFileLoad.h"
#include "ModelFileTest.h"
#include "ModelReferences.h"
#include "RecordingItemFactory.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/DataModel/ICollection.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using namespace Vela::DataModel;
using Testing::CModelFileLoad;

// Expected as the last problem of each load that returns false here. A refused duplicate
// collection logs its own line but leaves the load successful, so this line is absent there.
char const* const kFatal = "0 0 Fatal error: model parsing failed";
// Each item makes a persistent parameter named after its variable, so that the pre-parse
// pass references the names of every item.
char const* const kItemGain = "<PARAM id='$item_id$.gain' persistent='true'/>";

// Runs a check of the model when the link pass reaches the link commands.
class CLinkProbe : public Vela::Core::TIReturnCommand<bool>
{
public:
    explicit CLinkProbe(std::function<void()> probe)
        : m_Probe(std::move(probe))
    {
    }
    // Returns true whatever the probe saw; findings leave through the variables that the probe
    // captures.
    bool Execute() override
    {
        m_Probe();
        return true;
    }

private:
    std::function<void()> m_Probe;
};

// The closing COLLECTION handler of a skin UI builder, as it attaches its own item factory.
class CAttachRecordingFactory : public CSkinParser::CCloseElementHandler
{
public:
    CAttachRecordingFactory(CModelFileLoad& load, Testing::CJournal& journal)
        : m_Load(load)
        , m_Journal(journal)
    {
    }
    bool Execute() override
    {
        m_Load.parser.StopRecording();
        // The factory's answer becomes the handler's result, so a refusal to take the item factory
        // is not lost.
        return m_Load.factory.SetCollectionItemFactory(
            std::make_unique<Testing::CRecordingItemFactory>(m_Journal, "c", true));
    }

private:
    CModelFileLoad& m_Load;
    Testing::CJournal& m_Journal;
};

class CCollectionElementsTest : public Testing::CModelFileTest
{
protected:
    // Searches through the read-only interface, which serves both a COLLECTION and a FOREACH. A
    // missing collection gives -1, which cannot be mistaken for an empty one with a count of 0.
    int Count(char const* identifier)
    {
        IConstCollection* const collection = load.Find<IConstCollection>(identifier);
        return collection != nullptr ? collection->GetCount() : -1;
    }

    // Accepts an object of any type, whereas Find<T> also gives null when the identifier belongs
    // to an object of another type.
    bool Has(char const* identifier) { return load.model.GetAllObjects().Find(identifier) != nullptr; }
};

TEST_F(CCollectionElementsTest, TheElementsCountIsClampedToItsRangeAndBuildsTheItems)
{
    struct Case
    {
        char const* attributes;
        int count;
    };
    // The lower bound is 0 without min_count, so -4 gives 0. With both bounds given, 10 is lowered
    // to max_count, 5.
    Case const cases[] = {
        {"count='3'", 3},
        {"", 0},
        {"count='10' max_count='4'", 4},
        {"count='0' min_count='2'", 2},
        {"count='10' min_count='2' max_count='5'", 5},
        {"count='-4'", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The cases all use the identifier c, so each needs a model of its own.
        CModelFileLoad run;
        EXPECT_TRUE(run.Load(folder / "model.xml",
                             std::string("<COLLECTION id='c' ") + c.attributes + ">" + kItemGain + "</COLLECTION>",
                             {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const collection = run.Find<ICollection>("c");
        ASSERT_NE(nullptr, collection);
        EXPECT_EQ(c.count, collection->GetCount());
        // For a count of 3 the last item is c[2] and c[3] must be missing. For a count of 0 this
        // makes c[-1].gain, which no item has, so the lookup gives null as the check expects.
        std::string const last = "c[" + std::to_string(c.count - 1) + "].gain";
        std::string const beyond = "c[" + std::to_string(c.count) + "].gain";
        EXPECT_EQ(c.count > 0, run.Find<ModelObjects::CParam>(last.c_str()) != nullptr);
        EXPECT_EQ(nullptr, run.Find<ModelObjects::CParam>(beyond.c_str()));
    }
}

TEST_F(CCollectionElementsTest, TheCountParameterTakesTheElementsRangeAndTruncatesWhatIsWritten)
{
    ASSERT_TRUE(Load(std::string("<COLLECTION id='c' count='10' min_count='2' max_count='5'>") + kItemGain +
                         "</COLLECTION><FOREACH id='f' collection_id='c'/>",
                     {"c.count", "f.count"}));

    auto* const count = load.Find<ModelObjects::CParam>("c.count");
    ASSERT_NE(nullptr, count);
    Vela::DataModel::Objects::IConstParamInfo const& info = count->GetInfo();
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeInteger, info.GetType());
    EXPECT_EQ(2.0, info.GetMin());
    EXPECT_EQ(5.0, info.GetMax());
    // The default is the count after clamping, 5, and not the 10 written in the element.
    EXPECT_EQ(5.0, info.GetDefault());
    EXPECT_EQ(5.0, count->GetValue());

    // A foreach publishes its count read-only, over the whole int range.
    EXPECT_EQ(nullptr, load.Find<ModelObjects::CParam>("f.count"));
    // The object exists, but as the read-only type, which is why the writable lookup above gives
    // null.
    auto* const followed = load.Find<ModelObjects::CConstParam>("f.count");
    ASSERT_NE(nullptr, followed);
    EXPECT_EQ(0.0, followed->GetInfo().GetMin());
    EXPECT_EQ(static_cast<double>(INT_MAX), followed->GetInfo().GetMax());
    // The default stays 0 while the value is 5, because the value comes from the source
    // collection.
    EXPECT_EQ(0.0, followed->GetInfo().GetDefault());
    EXPECT_EQ(5.0, followed->GetValue());

    // Past the element's range: truncated, not clamped.
    count->SetValue(7.9);
    // 7.9 loses its fraction and becomes 7, which is above the maximum of 5: the range in the
    // parameter's info does not limit what is written.
    EXPECT_EQ(7, Count("c"));
    EXPECT_EQ(7.0, count->GetValue());
    EXPECT_EQ(7.0, followed->GetValue());
    // Index 6 is the seventh item, so the write also built the items that the new count called
    // for.
    EXPECT_TRUE(Has("c[6].gain"));
}

TEST_F(CCollectionElementsTest, WritingAnyNumberToTheCountParameterLeavesABoundedCount)
{
    Testing::CJournal journal;
    std::string const path = folder / "model.xml";
    Vela::Testing::WriteFileText(path, "<MODEL><COLLECTION id='c' count='2'><PARAM id='x'/></COLLECTION></MODEL>");
    // This test drives the parser itself instead of calling Load, so it adds the reference to the
    // count parameter by hand, before parsing.
    load.model.GetExposure().AddReference("c.count");
    load.parser.ResetElementHandlers();
    load.parser.SetRootElementName("MODEL");
    load.factory.RegisterBuildHandlers();
    load.parser.RegisterCloseElementHandler("COLLECTION", std::make_unique<CAttachRecordingFactory>(load, journal));
    ASSERT_TRUE(load.parser.ParseFile(path.c_str()));
    auto* const count = load.Find<ModelObjects::CParam>("c.count");
    ASSERT_NE(nullptr, count);
    ASSERT_EQ(2, Count("c"));

    struct Case
    {
        double value;
        int count;
    };
    // NaN and 1e12 do not fit an int, and converting them directly is undefined behaviour in C++,
    // so the number has to be bounded first. NaN and negative numbers end at 0, and 1e12 ends at
    // the limit of 100000.
    Case const cases[] = {{3.0, 3}, {-3.0, 0}, {5.0, 5}, {std::nan(""), 0}, {1e12, 100000}, {-1e12, 0}};
    // The cases share one collection, and each expects a count other than the one before it (2, 3,
    // 0, 5, 0, 100000, 0). A write that was ignored would therefore show up.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        count->SetValue(c.value);
        EXPECT_EQ(c.count, Count("c"));
        // The parameter reads back the count that was kept: after 1e12 is written it holds 100000.
        EXPECT_EQ(c.count, count->GetValue());
    }
}

TEST_F(CCollectionElementsTest, AnElementCountPastTheMostItemsIsLoweredWithOneWarning)
{
    // Lowering the count is a warning, marked by a leading 1 where the errors here have 0, and the
    // load still succeeds.
    EXPECT_TRUE(Load("<COLLECTION id='c' count='200000'/>"));
    EXPECT_EQ(CStrings{"1 0 Collection 'c': count 200000 lowered to 100000, the most items a collection holds."},
              load.Problems());
    EXPECT_EQ(100000, Count("c"));
}

TEST_F(CCollectionElementsTest, ElementsWithoutTheirIdentifierAreRefused)
{
    struct Case
    {
        char const* element;
        char const* problem;
    };
    // A collection must have its own id, while a foreach must name its sources; the foreach here
    // has an id and is refused all the same.
    Case const cases[] = {
        {"<COLLECTION count='2'><PARAM id='x'/></COLLECTION>", "0 0 Cannot create collection, id field is empty."},
        {"<FOREACH id='f'><PARAM id='x'/></FOREACH>",
         "0 0 Cannot create \"foreach\" collection, collection_id field is empty."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFileLoad run;
        EXPECT_FALSE(run.Load(folder / "model.xml", c.element, {}));
        EXPECT_EQ((CStrings{c.problem, kFatal}), run.Problems());
        EXPECT_EQ(nullptr, run.Find<IConstCollection>("f"));
        // The child x stands inside both refused elements, so finding it would mean that content
        // was built without its collection.
        EXPECT_EQ(nullptr, run.model.GetAllObjects().Find("x"));
    }
}

TEST_F(CCollectionElementsTest, ThePreParsePassReferencesTheNamesOfEveryItem)
{
    ASSERT_TRUE(PreParse("<COLLECTION id='c' count='3' item_name='slot'>"
                         "<PARAM id='$slot$.gain' persistent='true'/></COLLECTION>"
                         "<FOREACH id='f' collection_id='a;b'><PARAM id='$item_id$-$a_item_id$-$b_item_id$' "
                         "exposed='true'/></FOREACH>"));
    // The index is referenced as a wildcard. That is why c[12].gain counts as referenced although
    // the element asks for 3 items, while c.gain, which has no index, is left out of the result.
    EXPECT_EQ((CStrings{"c[*].gain", "f[*]-a[*]-b[*]", "c[12].gain"}),
              Testing::Referenced(load.model.GetExposure(), {"c[*].gain", "f[*]-a[*]-b[*]", "c[12].gain", "c.gain"}));
}

TEST_F(CCollectionElementsTest, ItemObjectsAreNamedAfterTheirItemVariables)
{
    // Setting item_name to slot makes the variable $slot$ in place of $item_id$. A foreach also
    // offers one variable for each source, named after it, such as $a_item_id$.
    ASSERT_TRUE(Load("<COLLECTION id='a' count='2'/><COLLECTION id='b' count='3'/>"
                     "<COLLECTION id='c' count='2' item_name='slot'><PARAM id='$slot$.gain' persistent='true'/>"
                     "</COLLECTION><FOREACH id='f' collection_id='a;b'>"
                     "<PARAM id='$item_id$-$a_item_id$-$b_item_id$' persistent='true'/></FOREACH>"));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_TRUE(Has("c[1].gain"));
    // With sources of 2 and 3 items the foreach takes the smaller count, so that each of its items
    // has a partner in both a and b.
    EXPECT_EQ(2, Count("f"));
    EXPECT_TRUE(Has("f[0]-a[0]-b[0]"));
    EXPECT_TRUE(Has("f[1]-a[1]-b[1]"));
    EXPECT_FALSE(Has("f[2]-a[2]-b[2]"));
}

TEST_F(CCollectionElementsTest, AForEachSourceThatIsNoCollectionIsReportedAndTheOthersKept)
{
    // The load fails, yet the model can still be examined: nope does not exist and p is a
    // parameter, but a stays connected.
    EXPECT_FALSE(Load("<PARAM id='p'/><COLLECTION id='a' count='2'/>"
                      "<FOREACH id='f' collection_id='a;nope;p'><PARAM id='$item_id$.x' persistent='true'/></FOREACH>",
                      {"p"}));
    EXPECT_EQ((CStrings{"0 0 nope: Unknown identifier (object does not exist).",
                        "0 0 p: Unknown read only collection identifier (wrong object type).", kFatal}),
              load.Problems());
    // The two bad sources do not count as empty ones, which would have brought the count down to
    // 0.
    EXPECT_EQ(2, Count("f"));
    EXPECT_TRUE(Has("f[1].x"));
    // Shrinking a from 2 items to 1 shows that the foreach still follows it after the failed load,
    // and that the dropped item's objects leave the model.
    load.Find<ICollection>("a")->SetCount(1);
    EXPECT_EQ(1, Count("f"));
    EXPECT_FALSE(Has("f[1].x"));
}

TEST_F(CCollectionElementsTest, ItemsAreBuiltBeforeAnyLinkCommandRuns)
{
    CStrings found;
    // The probe has to look while the load is running. After Load returns, the items would be
    // found even if they had been built after the link commands.
    load.factory.AddLinkCommand(std::make_unique<CLinkProbe>(
        [&]
        {
            for (char const* identifier : {"c[1].gain", "f[1].gain"})
                found.push_back(std::string(identifier) + (Has(identifier) ? " found" : " missing"));
        }));
    // The foreach comes first: its source is connected before any count is set.
    ASSERT_TRUE(Load(std::string("<FOREACH id='f' collection_id='c'>") + kItemGain +
                     "</FOREACH><COLLECTION id='c' count='2'>" + kItemGain + "</COLLECTION>"));
    EXPECT_EQ((CStrings{"c[1].gain found", "f[1].gain found"}), found);
}

TEST_F(CCollectionElementsTest, ClearingTheModelDisconnectsUnnamedAndRefusedCollectionsToo)
{
    // The second c and the second f are refused, the first ones kept.
    EXPECT_TRUE(Load("<COLLECTION id='' count='2'><PARAM id='u$item_id$' persistent='true'/></COLLECTION>"
                     "<COLLECTION id='c' count='1'/><COLLECTION id='c' count='1'>"
                     "<PARAM id='r$item_id$' persistent='true'/></COLLECTION>"
                     "<FOREACH id='f' collection_id='c'/><FOREACH id='f' collection_id='c'>"
                     "<PARAM id='s$item_id$' persistent='true'/></FOREACH>"
                     "<FOREACH collection_id='c'><PARAM id='t$item_id$' persistent='true'/></FOREACH>"));
    EXPECT_EQ((CStrings{"0 0 'c' : this object identifier already exists, use another identifier.",
                        "0 0 'f' : this object identifier already exists, use another identifier."}),
              load.Problems());
    // The first letter tells the elements apart: r belongs to the refused c and s to the refused
    // f, so refused collections still build their items. The foreach without an id has nothing to
    // put before the index, which gives t[0].
    for (char const* identifier : {"u[1]", "rc[0]", "sf[0]", "t[0]"})
        EXPECT_TRUE(Has(identifier)) << identifier;

    load.model.Clear();

    // A refused collection cannot be found by its identifier, so its vanished items are the sign
    // that Clear reached it too.
    for (char const* identifier : {"u[1]", "rc[0]", "sf[0]", "t[0]"})
        EXPECT_FALSE(Has(identifier)) << identifier;
}

TEST_F(CCollectionElementsTest, ARefusedForEachLetsGoOfASourceDeclaredAfterIt)
{
    // The model destroys c before the foreach that follows it: only the model's Clear can make
    // the refused foreach let go of it in time.
    EXPECT_TRUE(Load("<FOREACH id='f' collection_id='c'/><FOREACH id='f' collection_id='c'>"
                     "<PARAM id='s$item_id$' persistent='true'/></FOREACH><COLLECTION id='c' count='2'/>"));
    // Index 1 exists because the refused foreach is connected to c, which has two items. The point
    // of the test comes afterwards, when the model is torn down with that connection in place.
    EXPECT_TRUE(Has("sf[1]"));
}

TEST_F(CCollectionElementsTest, ATakenCountNameFailsTheElementAndKeepsTheCollection)
{
    // The parameter declared first takes the name under which the collection would publish its
    // count. Unlike a duplicate collection, this clash fails the load.
    EXPECT_FALSE(Load("<PARAM id='c.count'/><COLLECTION id='c' count='1'><PARAM id='x'/></COLLECTION>", {"c.count"}));
    EXPECT_EQ((CStrings{"0 0 'c.count' : this object identifier already exists, use another identifier.", kFatal}),
              load.Problems());
    EXPECT_EQ(1, Count("c"));
}
}
}
