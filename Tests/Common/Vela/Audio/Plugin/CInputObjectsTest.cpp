/*
 * Checks how the strings, curves, surfaces and custom properties of a plugin are built from a
 * filter's descriptions, announce changes and hand new values to the audio side. A fake filter
 * supplies the descriptions, CInputObjects holds a factory for each, and CollectPending moves what
 * is pending into the end properties of a CFilterPropertiesVariations, where CommitEndValues
 * closes the round. The initial values are pending too, so a test of a later change first collects
 * and commits them.
 */
#include "Vela/Audio/Plugin/CInputObjects.h"
#include "Support/CAllocationCounter.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"

#include "CEngineFakes.h"
#include "CTestPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CInputObjects;

// The engine's fake filter with as many inputs of each non-numeric kind as a test asks for.
class CInputKindsFilter : public Vela::Testing::CEngineFakeFilter
{
public:
    CInputKindsFilter(int strings, int curves, int surfaces, int customProperties)
        : CEngineFakeFilter(2, 2)
    {
        // Every string gets the same default, which the reset test reads back by its text.
        for (int i = 0; i < strings; ++i)
            AddInputString("default text");
        m_InputCurvesInfo.SetCount(curves, false);
        m_InputSurfacesInfo.SetCount(surfaces, false);
        m_InputCustomPropertiesInfo.SetCount(customProperties, false);
    }
};

class CCountingListener : public Vela::Core::INotify
{
public:
    void OnNotify() override { ++count; }
    int count = 0;
};

// The number of flags set per kind, in the filter properties' kind order.
std::vector<int> CountFlags(Vela::Audio::DSP::IFilterProperties& properties)
{
    // The result has one number for each of the kPropertyKindCount kinds. A filter with one object
    // of each of the four kinds gives {0, 1, 1, 1, 1} on the first collection: the leading kind is
    // not one that CInputObjects fills.
    std::vector<int> counts;
    for (int kind = 0; kind < Vela::Audio::DSP::kPropertyKindCount; ++kind)
    {
        int count = 0;
        for (int i = 0; i < properties.GetDirtyFlags(kind).GetCount(); ++i)
            count += properties.GetDirtyFlags(kind).GetAt(i).IsDirty() ? 1 : 0;
        counts.push_back(count);
    }
    return counts;
}

TEST(CInputObjectsTest, OneWalkReachesTheFourKindsInOrderWithOneFactoryPerDescription)
{
    struct Case
    {
        int strings, curves, surfaces, customProperties;
        bool any;
    };
    Case const cases[] = {
        {1, 2, 3, 4, true},
        {0, 0, 0, 0, false},
        {0, 0, 0, 1, true}, // the last kind alone still counts
        {1, 0, 0, 0, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strings << c.curves << c.surfaces << c.customProperties);
        CInputKindsFilter const filter(c.strings, c.curves, c.surfaces, c.customProperties);
        CInputObjects objects(filter);

        std::vector<int> counts;
        // The lambda takes auto& because each kind has its own type of factories. The order of the
        // calls becomes the order of the counts, so {1, 2, 3, 4} also proves the order of the
        // walk.
        objects.ForEachKind([&counts](auto& factories) { counts.push_back(factories.GetCount()); });
        EXPECT_EQ((std::vector<int>{c.strings, c.curves, c.surfaces, c.customProperties}), counts);
        EXPECT_EQ(c.any, objects.HasAny());
    }
}

TEST(CInputObjectsTest, AListenerHearsAChangeOfEveryKindUntilItIsRemoved)
{
    CInputKindsFilter const filter(1, 1, 1, 1);
    CInputObjects objects(filter);
    CCountingListener listener;
    objects.AddListener(&listener);

    // A kind's own default again would store nothing: each gets another value.
    auto setEveryKind = [&objects](double value)
    {
        objects.GetStrings().GetItem(0).SetValue(value > 0.0 ? "changed" : "changed again");
        objects.GetCurves().GetItem(0).SetValue(Vela::Math::CConstantFunction(value));
        objects.GetSurfaces().GetItem(0).SetValue(Vela::Math::CConstantBinaryFunction(value));
        objects.GetCustomProperties().GetItem(0).SetValue(Vela::Testing::CTestPropertyValue(static_cast<int>(value)));
    };
    // 5.0 stores "changed" and the later -5.0 stores "changed again", so the second round is a
    // real change in every kind and a listener still attached would count past 4.
    setEveryKind(5.0);
    EXPECT_EQ(4, listener.count);

    objects.RemoveListener(&listener);
    setEveryKind(-5.0);
    EXPECT_EQ(4, listener.count);
}

TEST(CInputObjectsTest, ResetToDefaultsBringsAChangedValueBackAndMarksItForTheAudioSide)
{
    CInputKindsFilter const filter(2, 1, 1, 1);
    CInputObjects objects(filter);
    Vela::Audio::DSP::CFilterPropertiesVariations variations;
    variations.SetFilter(filter, 2);
    // Takes the initial values out of the way, so that the flags checked at the end stem from the
    // steps below.
    objects.CollectPending(variations.GetEndProperties());
    variations.CommitEndValues();

    // The reset replaces this value before a collection sees it, yet string 1 must still be
    // collected, as its item is no longer the one committed above.
    objects.GetStrings().GetItem(1).SetValue("changed");
    objects.ResetToDefaults();

    // CreateValue hands out an array that the caller owns, hence the unique_ptr<char[]>.
    std::unique_ptr<char[]> const text(objects.GetStrings().GetItem(1).CreateValue());
    EXPECT_STREQ("default text", text.get());
    EXPECT_TRUE(objects.CollectPending(variations.GetEndProperties()));
    // The untouched string keeps its item: a text equal to the current one is not stored anew.
    Vela::Containers::IVector<Vela::Core::IDirty>& flags =
        variations.GetEndProperties().GetDirtyFlags(Vela::Audio::DSP::kStringsKind);
    EXPECT_FALSE(flags.GetAt(0).IsDirty());
    EXPECT_TRUE(flags.GetAt(1).IsDirty());
}

TEST(CInputObjectsTest, CollectionTakesEachPendingItemOnceWithoutAllocating)
{
    CInputKindsFilter const filter(1, 1, 1, 1);
    CInputObjects objects(filter);
    Vela::Audio::DSP::CFilterPropertiesVariations variations;
    variations.SetFilter(filter, 2);
    Vela::Audio::DSP::IFilterProperties& end = variations.GetEndProperties();

    {
        // The counter is created after SetFilter, so that the allocations of the setup stay out of
        // its count.
        Vela::Testing::CAllocationCounter const counter;
        EXPECT_TRUE(objects.CollectPending(end)) << "every factory starts pending";
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 1}), CountFlags(end));
    EXPECT_NE(nullptr, end.GetStringsValues().GetValue(0));
    variations.CommitEndValues();

    // No value was set since the last collection, so there is nothing to take, and the commit has
    // left no flag set.
    EXPECT_FALSE(objects.CollectPending(end));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), CountFlags(end));

    objects.GetStrings().GetItem(0).SetValue("next");
    {
        Vela::Testing::CAllocationCounter const counter;
        EXPECT_TRUE(objects.CollectPending(end));
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_STREQ("next", end.GetStringsValues().GetValue(0)->GetValue());
}

TEST(CInputObjectsTest, WithoutInputObjectsCollectionFindsNothing)
{
    CInputKindsFilter const filter(0, 0, 0, 0);
    CInputObjects objects(filter);
    Vela::Audio::DSP::CFilterPropertiesVariations variations;
    variations.SetFilter(filter, 2);
    EXPECT_FALSE(objects.CollectPending(variations.GetEndProperties()));
}
}
}
