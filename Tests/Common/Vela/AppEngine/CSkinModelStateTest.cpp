/*
 * Checks the state object that holds a skin model's saved values: its XML layout, its round trip,
 * how it reads streams of other versions or with a missing list, and its ownership of the objects
 * put into it. Most of the tests start from one state filled with every kind of element, write it
 * to an XML or in-memory stream, sometimes alter that stream, and read it into a fresh state. The
 * lists of that state then show what was accepted. The last test covers the naming rule that ties
 * a count element to its collection.
 */
#include "Vela/AppEngine/CSkinModelState.h"

#include "Support/CIncrementalView.h"
#include "Support/XmlText.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;
using Vela::AppEngine::CSkinModelState;
using Vela::Testing::XmlText;

constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The element names of a list, in list order.
template <class List>
std::vector<std::string> Names(List const& list)
{
    std::vector<std::string> names;
    for (auto const& element : list)
        names.emplace_back(element.name.GetString());
    return names;
}

// A curve that counts its destructions.
class CCountedCurve final : public Vela::Math::CConstantFunction
{
public:
    // Keeps a reference to the counter, which must therefore outlive the curve.
    explicit CCountedCurve(int& destroyed)
        : m_Destroyed(destroyed)
    {
    }
    ~CCountedCurve() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

// One of every kind, added out of order.
void FillEveryKind(CSkinModelState& state)
{
    // knob2 goes in before knob1, and further down "look" before "empty", so that a test can tell
    // sorted lists from lists in the order of adding.
    state.AddParam("knob2", 0.25);
    state.AddParam("knob1", 0.5);
    // The state takes over the objects created here and deletes them, so they must not be deleted
    // or shared by the caller.
    state.AddCurve("curve1", new Vela::Math::CConstantFunction(0.75));
    state.AddSurface("surface1", new Vela::Math::CConstantBinaryFunction(2.0));
    state.AddString("title", "Warm");
    // The element is stored under the name "voices.count", not under the bare identifier.
    state.AddCollectionCount("voices", 3);
    state.AddProperty("look", new Vela::DataModel::Objects::CEmptyDynamicPropertyValue());
    state.AddProperty("empty", nullptr);
}

TEST(CSkinModelStateTest, OneParameterIsSavedInTheDocumentedXmlLayout)
{
    CSkinModelState state;
    state.AddParam("knob1", 0.5);
    CXmlDataObject document("Skin");
    // The caller chooses the element name "state"; the state itself writes the version and the six
    // lists inside it.
    ASSERT_TRUE(document.WriteObject("state", state));
    EXPECT_EQ(std::string(kXmlDeclaration) +
                  "<Skin><state version=\"3\"><params pCount=\"1\"><p0 name=\"knob1\" value=\"0.5\" /></params>"
                  "<curves cCount=\"0\" /><surfaces sCount=\"0\" /><strings sCount=\"0\" />"
                  "<collectionCounts cCount=\"0\" /><properties pCount=\"0\" /></state></Skin>",
              XmlText(document));
}

TEST(CSkinModelStateTest, EveryKindComesBackFromItsXmlSortedByName)
{
    CSkinModelState saved;
    FillEveryKind(saved);
    CXmlDataObject document("Skin");
    ASSERT_TRUE(document.WriteObject("state", saved));
    // PrintText hands over a character array that the caller has to release, which the unique_ptr
    // below does even if a later assertion ends the test.
    char* text = nullptr;
    ASSERT_TRUE(document.PrintText(text));
    std::unique_ptr<char[]> const owned(text);
    CXmlDataObject reloaded("Skin");
    ASSERT_TRUE(reloaded.ParseText(text, static_cast<std::int32_t>(std::string(text).size())));

    CSkinModelState state;
    ASSERT_TRUE(reloaded.ReadObject("state", state));
    // The parameters were added as knob2, knob1 and come back in name order, which also makes
    // front() the 0.5 of knob1.
    EXPECT_EQ((std::vector<std::string>{"knob1", "knob2"}), Names(state.GetParams()));
    EXPECT_EQ(0.5, state.GetParams().front().value);
    ASSERT_EQ(1u, state.GetCurves().size());
    ASSERT_NE(nullptr, state.GetCurves().front().object);
    EXPECT_EQ(0.75, state.GetCurves().front().object->Evaluate(0.0));
    ASSERT_EQ(1u, state.GetSurfaces().size());
    ASSERT_NE(nullptr, state.GetSurfaces().front().object);
    EXPECT_EQ(2.0, state.GetSurfaces().front().object->Evaluate(0.0, 0.0));
    ASSERT_EQ(1u, state.GetStrings().size());
    EXPECT_STREQ("Warm", state.GetStrings().front().value.GetString());
    EXPECT_EQ((std::vector<std::string>{"voices.count"}), Names(state.GetCollectionCounts()));
    EXPECT_EQ(3, state.GetCollectionCounts().front().value);
    EXPECT_EQ((std::vector<std::string>{"empty", "look"}), Names(state.GetProperties()));
    // "empty" sorts before "look", so the front element is the property added with a null object.
    // It survives the round trip as an element without an object instead of being dropped.
    EXPECT_EQ(nullptr, state.GetProperties().front().object);
    ASSERT_NE(nullptr, state.GetProperties().back().object);
    EXPECT_STREQ(Vela::Runtime::ClassGuid::CEmptyDynamicPropertyValue,
                 state.GetProperties().back().object->GetClassGUID());

    // What was read saves as the original does once sorted.
    saved.Sort();
    CXmlDataObject sorted("Skin");
    ASSERT_TRUE(sorted.WriteObject("state", saved));
    CXmlDataObject again("Skin");
    ASSERT_TRUE(again.WriteObject("state", state));
    // Guards the comparison below: two documents that both failed to print would be equal as well.
    EXPECT_NE("<failed>", XmlText(sorted));
    EXPECT_EQ(XmlText(sorted), XmlText(again));
}

// Varies the version of one and the same content. The collection counts are read from version 2 on
// and the properties from version 3 on; an incremental stream has both read whatever its version
// says.
TEST(CSkinModelStateTest, OlderVersionsIgnoreTheListsAddedLaterUnlessTheStreamIsIncremental)
{
    CSkinModelState saved;
    FillEveryKind(saved);
    struct Case
    {
        char const* name;
        // Below 0: no "version" at all.
        int version;
        bool incremental;
        bool counts;
        bool properties;
    };
    Case const cases[] = {
        {"no version", -1, false, false, false}, {"version 1", 1, false, false, false},
        {"version 2", 2, false, true, false},    {"version 3", 3, false, true, true},
        {"version 4", 4, false, true, true},     {"version 1, incremental", 1, true, true, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // Every case writes its own stream, since the version in it is altered next.
        ASSERT_TRUE(saved.SerializeTo(stream));
        if (c.version < 0)
            stream.RemoveValue("version");
        else
            stream.WriteInt("version", c.version);
        Vela::Testing::CIncrementalView const view(stream);
        IReadDataStream const& source = c.incremental ? static_cast<IReadDataStream const&>(view) : stream;

        CSkinModelState state;
        // Lists passed over because of the version do not make the read fail.
        EXPECT_TRUE(state.DeSerializeFrom(source));
        EXPECT_EQ(2u, state.GetParams().size());
        EXPECT_EQ(1u, state.GetCurves().size());
        EXPECT_EQ(1u, state.GetSurfaces().size());
        EXPECT_EQ(1u, state.GetStrings().size());
        // For version 2 this expects one count and no properties, for version 4 one count and both
        // properties, just as for version 3.
        EXPECT_EQ(c.counts ? 1u : 0u, state.GetCollectionCounts().size());
        EXPECT_EQ(c.properties ? 2u : 0u, state.GetProperties().size());
    }
}

TEST(CSkinModelStateTest, AMissingListFailsACompleteReadAndTheOthersAreStillRead)
{
    CSkinModelState saved;
    FillEveryKind(saved);
    for (bool const incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        CMemDataObject stream;
        ASSERT_TRUE(saved.SerializeTo(stream));
        // Takes out a list that lies between others in the saved order, so the checks below show
        // that reading goes on after the gap.
        stream.RemoveValue("curves");
        Vela::Testing::CIncrementalView const view(stream);
        IReadDataStream const& source = incremental ? static_cast<IReadDataStream const&>(view) : stream;

        CSkinModelState state;
        // The expected result is the flag itself: a missing list is an error in a complete stream
        // and acceptable in an incremental one.
        EXPECT_EQ(incremental, state.DeSerializeFrom(source));
        EXPECT_TRUE(state.GetCurves().empty());
        EXPECT_EQ(2u, state.GetParams().size());
        EXPECT_EQ(2u, state.GetProperties().size());
    }
}

TEST(CSkinModelStateTest, ClearEmptiesEveryListAndDeletesTheClones)
{
    // Declared before the states because the curves they own increment it when they are destroyed.
    int destroyed = 0;
    CSkinModelState state;
    FillEveryKind(state);
    // Only this curve counts, so the total after Clear is 1 however many other objects the state
    // deletes.
    state.AddCurve("counted", new CCountedCurve(destroyed));
    state.Clear();
    EXPECT_EQ(1, destroyed);
    EXPECT_TRUE(state.GetParams().empty() && state.GetCurves().empty() && state.GetSurfaces().empty() &&
                state.GetStrings().empty() && state.GetCollectionCounts().empty() && state.GetProperties().empty());

    // A state that is destroyed deletes its clones as well.
    {
        CSkinModelState dying;
        dying.AddCurve("counted", new CCountedCurve(destroyed));
    }
    // The counter was not reset: one destruction from Clear and one from the end of the scope
    // above.
    EXPECT_EQ(2, destroyed);
}

// The suffix ".count" is compared with its case and removed once from the end: "a.count.count"
// gives "a.count", while "voices.Count" is refused. A name that consists of the suffix alone is
// accepted with nothing left over, so callers have to go by the result and not by the text.
TEST(CSkinModelStateTest, ACountElementNamesItsCollectionOnlyWithTheCountSuffix)
{
    struct Case
    {
        char const* name;
        bool named;
        char const* identifier;
    };
    Case const cases[] = {
        {"voices.count", true, "voices"},
        {"a.count.count", true, "a.count"},
        {".count", true, ""},
        // Too short for the suffix: a state that names the collection itself, or nothing.
        {"x", false, ""},
        {"count", false, ""},
        {"", false, ""},
        {"voices.Count", false, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built directly, because AddCollectionCount would append the suffix itself. The value 2
        // plays no part in the check.
        CSkinModelState::CCollectionCountElement const element(c.name, 2);
        Vela::Core::CCharString identifier;
        EXPECT_EQ(c.named, CSkinModelState::GetCollectionIdentifier(element, identifier));
        EXPECT_STREQ(c.identifier, identifier.GetString());
    }
}
}
}
