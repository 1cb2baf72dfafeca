/*
 * Checks how CSkinModelState saves the values of a dictionary of persistent objects and puts them
 * back. FillFrom collects the values, a data object carries them as XML or in memory, and ApplyTo
 * writes them into the objects found by identifier. The fixture holds one object of each kind, and
 * CItemsCollection adds further parameters to the same dictionary as its count grows. That is why
 * counts have to be applied before the other values. ApplyTo's flag decides whether objects the
 * state does not name are reset to their defaults (false) or left alone (true).
 */
#include "ModelEntries.h"
#include "Support/CIncrementalView.h"
#include "Support/XmlText.h"
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"
#include "Vela/AppEngine/CSkinModelState.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TStdContainerSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::XmlText;
using namespace Vela::AppEngine::ModelObjects;
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using namespace Vela::DataModel;
using Vela::DataModel::Objects::IDynamicPropertyValue;
using Vela::Serialization::CXmlDataObject;

constexpr char kNumberValueClass[] = "{3FD85660-D9C6-4D1B-90C7-B4C75E7C87EC}";

// A custom-property value holding one number.
class CNumberValue final : public IDynamicPropertyValue
{
public:
    // The default argument also makes the class default constructible, so that an empty value can
    // be created first and then filled by DeSerializeFrom.
    explicit CNumberValue(int value = 0)
        : number(value)
    {
    }
    void* GetProperty(char const*) override { return nullptr; }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new CNumberValue(number); }
    bool IsEqual(IDynamicPropertyValue const& other) const override
    {
        // The pointer form of dynamic_cast gives null for a value of another class, which then
        // counts as unequal instead of throwing.
        auto const* const value = dynamic_cast<CNumberValue const*>(&other);
        return value != nullptr && value->number == number;
    }
    char const* GetClassGUID() const override { return kNumberValueClass; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("number", number);
    }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        return stream.ReadInt("number", number);
    }

    int number;
};

// Runs during static initialization, before any test, so that reading a state can create the value
// from its class GUID. The GUID has to be the one GetClassGUID returns.
[[maybe_unused]] bool const numberValueRegistered = Vela::Runtime::RegisterClass<CNumberValue, IDynamicPropertyValue>(
    kNumberValueClass, Vela::Runtime::InterfaceGuid::IDynamicPropertyValue);

// A collection whose new items each bring a persistent parameter "<identifier>[<index>].level"
// into the dictionary, as the items of a skin collection add objects to their model.
class CItemsCollection final : public ICollection
{
public:
    CItemsCollection(CDynamicObjectsDictionary& dictionary, char const* identifier)
        : m_Dictionary(dictionary)
        , m_Identifier(identifier)
    {
    }

    int GetCount() const override { return m_Count; }
    void SetCount(int count) override
    {
        // Records each call, even one that repeats the current count, so an empty list proves that
        // SetCount was not called.
        calls.push_back(count);
        // Only indices from the old count up are new: going from 1 to 3 adds "[1].level" and
        // "[2].level" and leaves "[0].level" untouched.
        for (int i = m_Count; i < count; ++i)
        {
            // The dictionary borrows the parameter's address. Holding it by unique_ptr keeps that
            // address valid when the vector reallocates.
            CCaptureParam& level = *m_Levels.emplace_back(std::make_unique<CCaptureParam>());
            level.GetWritableInfo().SetMax(1.0);
            std::string const identifier = m_Identifier + "[" + std::to_string(i) + "].level";
            AddWritable<CParam, CConstParam>(m_Dictionary, identifier.c_str(), level);
        }
        m_Count = count;
    }
    void Disconnect() override {}
    Vela::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_Changing; }
    Vela::Core::IEventProvider& GetCountChangedEvent() override { return m_Changed; }

    std::vector<int> calls;

private:
    using CCaptureParam = Vela::DataModel::Objects::CCaptureParam;

    CDynamicObjectsDictionary& m_Dictionary;
    std::string m_Identifier;
    std::vector<std::unique_ptr<CCaptureParam>> m_Levels;
    int m_Count = 0;
    Vela::Core::TArgEventProvider<int> m_Changing;
    Vela::Core::CEventProvider m_Changed;
};

std::string Saved(CSkinModelState const& state)
{
    // The expectation reports a failed write without ending the test, as a function that returns a
    // value cannot use the ASSERT form.
    CXmlDataObject document("Skin");
    EXPECT_TRUE(document.WriteObject("state", state));
    return XmlText(document);
}

// The persistent objects of a skin: one writable object of each kind away from its default,
// a read-only parameter and a collection of one item.
class PersistentObjectsStateTest : public testing::Test
{
protected:
    PersistentObjectsStateTest()
    {
        knob.GetWritableInfo().SetMax(1.0);
        knob.GetWritableInfo().SetDefault(0.25);
        knob.SetValue(0.75);
        meter.GetWritableInfo().SetMax(1.0);
        meter.SetValue(0.5);
        curve.SetValue(Vela::Math::CConstantFunction(0.5));
        surface.SetValue(Vela::Math::CConstantBinaryFunction(2.0));
        title.GetWritableInfo().SetDefault("Init");
        title.SetValue("Warm");
        look.SetValue(CNumberValue(7));
        // Files "voices[0].level" right away. The recorded call is then dropped, so that the tests
        // see only calls made by ApplyTo.
        voices.SetCount(1);
        voices.calls.clear();

        AddWritable<CParam, CConstParam>(persistent, "knob", knob);
        AddOnly<CConstParam>(persistent, "meter", meter);
        AddWritable<CCurve, CConstCurve>(persistent, "curve", curve);
        AddWritable<CSurface, CConstSurface>(persistent, "surface", surface);
        AddWritable<CString, CConstString>(persistent, "title", title);
        AddWritable<CCustomProperty, CConstCustomProperty>(persistent, "look", look);
        AddWritable<ICollection, IConstCollection>(persistent, "voices", voices);
    }

    // The values of the objects, in one line.
    std::string Values() const
    {
        // Null when the property holds no CNumberValue, as after a reset; the line then shows "-".
        auto const* const number = dynamic_cast<CNumberValue const*>(&look.GetValue());
        std::ostringstream values;
        values << "knob=" << knob.GetValue() << " meter=" << meter.GetValue()
               << " curve=" << curve.GetValue().Evaluate(0.0) << " surface=" << surface.GetValue().Evaluate(0.0, 0.0)
               << " title=" << title.GetValue()
               << " look=" << (number != nullptr ? std::to_string(number->number) : "-")
               << " voices=" << voices.GetCount();
        return values.str();
    }

    Vela::DataModel::Objects::CCaptureParam knob;
    Vela::DataModel::Objects::CCaptureParam meter;
    Vela::DataModel::Objects::CCaptureCurve curve;
    Vela::DataModel::Objects::CCaptureSurface surface;
    Vela::DataModel::Objects::CCaptureString title;
    Vela::DataModel::Objects::CCaptureCustomProperty look;
    CDynamicObjectsDictionary persistent;
    // Keeps a reference to persistent and files the parameters of new items there.
    CItemsCollection voices{persistent, "voices"};
};

constexpr char kSavedValues[] = "knob=0.75 meter=0.5 curve=0.5 surface=2 title=Warm look=7 voices=1";
// What a complete but empty state leaves behind. The knob and the title go to their set defaults,
// while the read-only meter and the collection's count keep their values.
constexpr char kDefaults[] = "knob=0.25 meter=0.5 curve=0 surface=0 title=Init look=- voices=1";

TEST_F(PersistentObjectsStateTest, FillingSavesEveryWritableKindAndACollectionOnlyAsItsCount)
{
    CSkinModelState state;
    // An entry from before the fill, which must be gone afterwards: FillFrom replaces the contents
    // instead of adding to them.
    state.AddParam("stale", 1.0);
    state.FillFrom(persistent);

    // The collection's item brought a parameter of its own; the read-only meter is not saved.
    ASSERT_EQ(2u, state.GetParams().size());
    // The fixture filed "voices[0].level" before "knob", yet the knob comes first, so the order of
    // saved elements is not the order of filing.
    EXPECT_STREQ("knob", state.GetParams().front().name.GetString());
    EXPECT_STREQ("voices[0].level", state.GetParams().back().name.GetString());
    EXPECT_EQ(0.75, state.GetParams().front().value);
    ASSERT_EQ(1u, state.GetCurves().size());
    // The state holds a function object of its own, so a later change of the curve cannot alter
    // what was saved.
    EXPECT_NE(&curve.GetValue(), state.GetCurves().front().object);
    EXPECT_EQ(0.5, state.GetCurves().front().object->Evaluate(0.0));
    ASSERT_EQ(1u, state.GetSurfaces().size());
    EXPECT_EQ(2.0, state.GetSurfaces().front().object->Evaluate(0.0, 0.0));
    ASSERT_EQ(1u, state.GetStrings().size());
    EXPECT_STREQ("Warm", state.GetStrings().front().value.GetString());
    ASSERT_EQ(1u, state.GetProperties().size());
    EXPECT_TRUE(state.GetProperties().front().object->IsEqual(CNumberValue(7)));
    ASSERT_EQ(1u, state.GetCollectionCounts().size());
    EXPECT_STREQ("voices.count", state.GetCollectionCounts().front().name.GetString());
    EXPECT_EQ(1, state.GetCollectionCounts().front().value);

    CSkinModelState again;
    again.FillFrom(persistent);
    // Without this check, two failed writes giving the same text would pass the comparison below.
    EXPECT_NE("<failed>", Saved(state));
    EXPECT_EQ(Saved(state), Saved(again));
}

TEST_F(PersistentObjectsStateTest, ASavedStateRestoresEveryKindThroughItsXml)
{
    CSkinModelState saved;
    saved.FillFrom(persistent);
    std::string const text = Saved(saved);

    // Moves the saved objects away from their saved values, so that the expected line can only
    // come from the text.
    knob.SetValue(0.0);
    curve.SetValue(Vela::Math::CConstantFunction(-1.0));
    surface.SetValue(Vela::Math::CConstantBinaryFunction(-1.0));
    title.SetValue("Cold");
    look.SetValue(CNumberValue(1));

    CXmlDataObject document("Skin");
    ASSERT_TRUE(document.ParseText(text.c_str(), static_cast<std::int32_t>(text.size())));
    CSkinModelState state;
    ASSERT_TRUE(document.ReadObject("state", state));
    state.ApplyTo(persistent, false);
    EXPECT_EQ(kSavedValues, Values());
}

// Resetting goes by identifier alone, whatever the kind of the element: naming an object protects
// it from the reset even if the element cannot be applied to it.
TEST_F(PersistentObjectsStateTest, ACompleteStateResetsWhatItDoesNotNameAndAnIncrementalOneResetsNothing)
{
    struct Case
    {
        char const* name;
        std::function<void(CSkinModelState&)> fill;
        bool incremental;
        char const* values;
    };
    Case const cases[] = {
        {"the empty state", [](CSkinModelState&) {}, false, kDefaults},
        {"only the knob", [](CSkinModelState& s) { s.AddParam("knob", 0.5); }, false,
         "knob=0.5 meter=0.5 curve=0 surface=0 title=Init look=- voices=1"},
        {"only the knob, incremental", [](CSkinModelState& s) { s.AddParam("knob", 0.5); }, true,
         "knob=0.5 meter=0.5 curve=0.5 surface=2 title=Warm look=7 voices=1"},
        // Named, so not reset; without a function, so not applied either.
        {"a curve without function", [](CSkinModelState& s) { s.AddCurve("curve", nullptr); }, false,
         "knob=0.25 meter=0.5 curve=0.5 surface=0 title=Init look=- voices=1"},
        // The knob is a parameter here: a curve of that name is not applied, and it names the
        // knob, which is therefore not reset.
        {"a curve named like the knob",
         [](CSkinModelState& s) { s.AddCurve("knob", new Vela::Math::CConstantFunction(9.0)); }, false,
         "knob=0.75 meter=0.5 curve=0 surface=0 title=Init look=- voices=1"},
        {"a read-only parameter", [](CSkinModelState& s) { s.AddParam("meter", 0.0); }, false,
         "knob=0.25 meter=0.5 curve=0 surface=0 title=Init look=- voices=1"},
        {"an unknown identifier", [](CSkinModelState& s) { s.AddString("nowhere", "x"); }, true, kSavedValues},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The objects are shared by all cases, so each case starts from the saved values again.
        // The meter and the count need no restoring, as no case changes them.
        knob.SetValue(0.75);
        curve.SetValue(Vela::Math::CConstantFunction(0.5));
        surface.SetValue(Vela::Math::CConstantBinaryFunction(2.0));
        title.SetValue("Warm");
        look.SetValue(CNumberValue(7));
        CSkinModelState state;
        c.fill(state);
        state.ApplyTo(persistent, c.incremental);
        EXPECT_EQ(c.values, Values());
        // Even a complete state that names no count leaves the collection alone.
        EXPECT_TRUE(voices.calls.empty());
    }
}

TEST_F(PersistentObjectsStateTest, CountsAreRestoredFirstSoThatTheObjectsOfNewItemsGetTheirValues)
{
    CSkinModelState state;
    // Takes the bare identifier, whereas a count element's stored name carries the suffix, as in
    // "voices.count".
    state.AddCollectionCount("voices", 3);
    state.AddParam("voices[1].level", 0.125);
    state.AddParam("voices[2].level", 0.5);
    state.AddParam("knob", 1.0);
    state.ApplyTo(persistent, false);

    // One call takes the count from 1 to 3. It has to come before the parameters, because
    // "voices[1].level" and "voices[2].level" do not exist until then.
    EXPECT_EQ(std::vector<int>{3}, voices.calls);
    CSkinModelState restored;
    restored.FillFrom(persistent);
    std::vector<std::string> params;
    for (auto const& element : restored.GetParams())
        params.push_back(element.name.GetString() + std::string("=") + std::to_string(element.value));
    // "voices[0].level" was not named, so the complete state resets it to 0.
    EXPECT_EQ((std::vector<std::string>{"knob=1.000000", "voices[0].level=0.000000", "voices[1].level=0.125000",
                                        "voices[2].level=0.500000"}),
              params);

    // The same count again changes nothing.
    state.ApplyTo(persistent, false);
    // SetCount would have recorded a second 3, so ApplyTo skips the call when the count already
    // matches.
    EXPECT_EQ(std::vector<int>{3}, voices.calls);
}

TEST_F(PersistentObjectsStateTest, CountElementsNotEndingInTheCountSuffixAreSkipped)
{
    // A collection really is filed as "x", so a count element named just "x" would reach it if the
    // suffix were not required.
    CItemsCollection x(persistent, "x");
    AddWritable<ICollection, IConstCollection>(persistent, "x", x);
    // Builds the elements by hand to get names without the suffix into the state. ".count" has the
    // suffix but no identifier before it, and "count" lacks the dot.
    std::list<CSkinModelState::CCollectionCountElement> counts;
    for (char const* name : {"x", ".count", "count", "voices.count"})
        counts.emplace_back(name, 2);
    Vela::Serialization::CMemDataObject stream;
    stream.WriteObject("collectionCounts", Vela::Serialization::TStdContainerSerializer<decltype(counts)>(counts, "c"));

    CSkinModelState state;
    EXPECT_TRUE(state.DeSerializeFrom(Vela::Testing::CIncrementalView(stream)));
    // Reading keeps all four elements; the unusable ones are passed over only when the state is
    // applied.
    ASSERT_EQ(4u, state.GetCollectionCounts().size());
    state.ApplyTo(persistent, true);
    EXPECT_TRUE(x.calls.empty());
    // Only "voices.count" has both an identifier and the suffix, so the single call raises the
    // count from 1 to 2.
    EXPECT_EQ(std::vector<int>{2}, voices.calls);
}
}
}
