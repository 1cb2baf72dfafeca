/*
 * Checks the set of property values that belongs to a filter, with one value list and one list of
 * dirty flags for each property kind. A set is sized with SetFilter or filled with LoadDefaults,
 * after which values and flags are written separately: storing a value in these tests is always
 * paired with an explicit flag where one is wanted. Strings, curves, surfaces and custom
 * properties are reference-counted items, so the tests follow the counts to prove who holds what
 * after a copy, a reload, a release or the destruction of a set.
 */
#include "Vela/Audio/DSP/CFilterProperties.h"

#include "CFakeFilter.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/RefCountItem.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using Vela::Audio::DSP::Testing::CFakeFilter;
using CStringItem = Vela::Core::RefCountItem<char const*, Vela::Core::CCharString>;

// One input of every kind, two parameters.
class CFilterPropertiesTest : public testing::Test
{
protected:
    // The different defaults of the two parameters, 0.25 and 4.0, let a test notice swapped or
    // shifted slots.
    CFilterPropertiesTest()
    {
        filter.AddInputParam(0.0, 1.0, 0.25);
        filter.AddInputParam(0.0, 10.0, 4.0);
        filter.AddInputString("hello");
        filter.AddInputCurve();
        filter.AddInputSurface();
        filter.AddInputCustomProperty();
    }

    // Counts the flags one by one, because IsDirty for a kind would already be satisfied by a
    // single set flag.
    static int CountSetFlags(IConstFilterProperties const& set, int kind)
    {
        int count = 0;
        for (int i = 0; i < set.GetDirtyFlags(kind).GetCount(); ++i)
            count += set.GetDirtyFlags(kind).GetAt(i).IsDirty() ? 1 : 0;
        return count;
    }

    CFakeFilter filter;
};

TEST_F(CFilterPropertiesTest, SetFilterSizesEveryKindWithEmptySlotsAndClearFlags)
{
    CFilterProperties set;
    set.SetFilter(filter);
    // Indexed by kind, so the 2 for the parameters must stay at the position of kParamsKind.
    int const counts[kPropertyKindCount] = {2, 1, 1, 1, 1};
    EXPECT_EQ(2, set.GetParamsValues().GetCount());
    EXPECT_EQ(1, set.GetStringsValues().GetCount());
    EXPECT_EQ(1, set.GetCurvesValues().GetCount());
    EXPECT_EQ(1, set.GetSurfacesValues().GetCount());
    EXPECT_EQ(1, set.GetCustomPropertiesValues().GetCount());
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(counts[kind], set.GetDirtyFlags(kind).GetCount());
        EXPECT_FALSE(IsDirty(set, kind));
    }
    // Sizing alone creates no items: a slot stays null until a value is stored or the defaults are
    // loaded, so readers must be ready for null here.
    EXPECT_EQ(nullptr, set.GetStringsValues().GetValue(0));
    EXPECT_EQ(nullptr, set.GetCustomPropertiesValues().GetValue(0));
}

TEST_F(CFilterPropertiesTest, SetFilterKeepsValuesAndFlagsButClearsFlagsThatComeBackIntoUse)
{
    CFilterProperties set;
    set.SetFilter(filter);
    set.GetParamsValues().SetValue(0, 0.5);
    set.GetDirtyFlags(kParamsKind).GetAt(0).SetDirty();
    set.GetDirtyFlags(kParamsKind).GetAt(1).SetDirty();

    // With one parameter, flag 1 drops out of use while flag 0 stays. Growing back to two must
    // keep flag 0 as it was, but hand out flag 1 cleared, although it was set before the set
    // shrank.
    CFakeFilter smaller;
    smaller.AddInputParam(0.0, 1.0, 0.0);
    set.SetFilter(smaller);
    set.SetFilter(filter);
    EXPECT_EQ(0.5, set.GetParamsValues().GetValue(0));
    EXPECT_TRUE(set.GetDirtyFlags(kParamsKind).GetAt(0).IsDirty());
    EXPECT_FALSE(set.GetDirtyFlags(kParamsKind).GetAt(1).IsDirty()) << "a new flag must be clear";
}

TEST_F(CFilterPropertiesTest, LoadDefaultsFillsEverySlotAndSetsEveryFlag)
{
    CFilterProperties set;
    set.LoadDefaults(filter);
    EXPECT_EQ(0.25, set.GetParamsValues().GetValue(0));
    EXPECT_EQ(4.0, set.GetParamsValues().GetValue(1));
    IStringItem* const text = set.GetStringsValues().GetValue(0);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("hello", text->GetValue());
    EXPECT_EQ(1, text->GetRefCount()) << "the set keeps the only reference";
    ASSERT_NE(nullptr, set.GetCurvesValues().GetValue(0));
    EXPECT_EQ(0.0, set.GetCurvesValues().GetValue(0)->GetValue().Evaluate(0.5));
    ASSERT_NE(nullptr, set.GetSurfacesValues().GetValue(0));
    EXPECT_EQ(0.0, set.GetSurfacesValues().GetValue(0)->GetValue().Evaluate(0.5, 0.5));
    ASSERT_NE(nullptr, set.GetCustomPropertiesValues().GetValue(0));
    // Comparing addresses, not contents, shows that the custom property is a separate object from
    // the default held by the filter's info.
    EXPECT_NE(&filter.GetInputCustomPropertiesInfo().GetAt(0).GetDefaultValue(),
              &set.GetCustomPropertiesValues().GetValue(0)->GetValue())
        << "the set owns a clone of the default";
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(set.GetDirtyFlags(kind).GetCount(), CountSetFlags(set, kind));
    }

    // Loading again replaces (and frees) the earlier items.
    set.LoadDefaults(filter);
    EXPECT_EQ(1, set.GetStringsValues().GetValue(0)->GetRefCount());
}

TEST_F(CFilterPropertiesTest, CopyFromSharesItemsAndCopiesFlags)
{
    CFilterProperties source;
    source.LoadDefaults(filter);
    // One cleared flag among set ones shows that the flags are copied individually, not all set as
    // LoadDefaults would do.
    source.GetDirtyFlags(kStringsKind).GetAt(0).ClearDirty();
    IStringItem* const text = source.GetStringsValues().GetValue(0);
    {
        // The inner scope destroys the copy before the last check, which needs the count to fall
        // from 2 back to 1.
        CFilterProperties copy;
        copy.CopyFrom(source);
        EXPECT_EQ(4.0, copy.GetParamsValues().GetValue(1));
        EXPECT_EQ(text, copy.GetStringsValues().GetValue(0));
        EXPECT_EQ(2, text->GetRefCount());
        EXPECT_TRUE(copy.GetDirtyFlags(kParamsKind).GetAt(1).IsDirty());
        EXPECT_FALSE(copy.GetDirtyFlags(kStringsKind).GetAt(0).IsDirty());

        copy.CopyFrom(copy);
        EXPECT_EQ(2, text->GetRefCount()) << "a copy from itself changes nothing";
    }
    EXPECT_EQ(1, text->GetRefCount()) << "a destroyed set releases its references";
}

TEST_F(CFilterPropertiesTest, ReleaseValuesEmptiesTheSlotsButKeepsCountsAndFlags)
{
    CFilterProperties set;
    set.LoadDefaults(filter);
    // The test keeps the reference it got from new, and the set adds another, hence 2. That lets
    // the count still be read after the set lets go, and obliges the test to call Release at the
    // end.
    auto* const probe = new CStringItem("probe");
    set.GetStringsValues().SetValue(0, probe);
    EXPECT_EQ(2, probe->GetRefCount());
    set.ReleaseValues();
    EXPECT_EQ(1, probe->GetRefCount());
    EXPECT_EQ(nullptr, set.GetStringsValues().GetValue(0));
    EXPECT_EQ(nullptr, set.GetCurvesValues().GetValue(0));
    EXPECT_EQ(nullptr, set.GetSurfacesValues().GetValue(0));
    EXPECT_EQ(nullptr, set.GetCustomPropertiesValues().GetValue(0));
    EXPECT_EQ(1, set.GetStringsValues().GetCount());
    EXPECT_TRUE(IsDirty(set, kStringsKind));
    // Parameters are plain numbers with nothing to release, so their values survive.
    EXPECT_EQ(0.25, set.GetParamsValues().GetValue(0));
    probe->Release();
}

TEST_F(CFilterPropertiesTest, IsDirtyTellsWhetherAnyFlagOfTheKindIsSet)
{
    CFilterProperties set;
    EXPECT_FALSE(IsDirty(set, kParamsKind)) << "an empty list has no flag set";
    set.SetFilter(filter);
    // Sets the second flag, not the first, so a check that looked only at index 0 would fail.
    set.GetDirtyFlags(kParamsKind).GetAt(1).SetDirty();
    EXPECT_TRUE(IsDirty(set, kParamsKind));
    EXPECT_FALSE(IsDirty(set, kCurvesKind));
    set.ClearDirty();
    EXPECT_FALSE(IsDirty(set, kParamsKind));
}
}
}
