/*
 * Checks the pair of property sets that describes one audio block, a start set and an end set, and
 * the rows of per-sample steps computed between them. A block runs in a fixed cycle: changes are
 * written to the end set and flagged, ComputeVariations turns the flagged ones into steps, and
 * CommitEndValues makes the end values the start of the next block. StartOnEndValues is the
 * alternative without ramps, where the changes are flagged in the start set instead. Rows are
 * visible only for kinds that changed, and both sets share string items by reference.
 */
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include "CFakeFilter.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/RefCountItem.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using Vela::Audio::DSP::Testing::CFakeFilter;
using CStringItem = Vela::Core::RefCountItem<char const*, Vela::Core::CCharString>;

// Two parameters (defaults 1.0 and 0.0) and two strings, prepared as the engine does.
class CFilterPropertiesVariationsTest : public testing::Test
{
protected:
    // The order matters: the sets are sized first, then filled with defaults, and the commit
    // clears the flags that the reset leaves in the start set. Each test thus begins with two
    // equal, unflagged sets, and any row it sees comes from its own change.
    CFilterPropertiesVariationsTest()
    {
        filter.AddInputParam(0.0, 4.0, 1.0);
        filter.AddInputParam(0.0, 4.0, 0.0);
        filter.AddInputString("a");
        filter.AddInputString("b");
        variations.SetFilter(filter, 2);
        variations.ResetToDefaults(filter, 2);
        variations.CommitEndValues();
    }

    // Writes the value and sets the flag, since storing a value does not by itself mark it as
    // changed. Only the end set is touched, so the start set keeps the value the ramp begins from.
    void ChangeParam(int index, double value)
    {
        variations.GetEndProperties().GetParamsValues().SetValue(index, value);
        variations.GetEndProperties().GetDirtyFlags(kParamsKind).GetAt(index).SetDirty();
    }

    // The end set takes its own reference to the item. The caller keeps the one it got from new
    // and must release it.
    void ChangeString(int index, IStringItem* item)
    {
        variations.GetEndProperties().GetStringsValues().SetValue(index, item);
        variations.GetEndProperties().GetDirtyFlags(kStringsKind).GetAt(index).SetDirty();
    }

    int RowCount(int kind) const { return variations.GetParamsVariation(kind).GetCount(); }
    // Reads the first row without checking that it exists, so a test asserts a RowCount of 1
    // before calling it.
    double Row0(int kind, int index) const { return variations.GetParamsVariation(kind).GetAt(0).GetValue(index); }

    CFakeFilter filter;
    CFilterPropertiesVariations variations;
};

TEST_F(CFilterPropertiesVariationsTest, AChangedParameterRampsLinearlyOverTheBlock)
{
    ChangeParam(0, 3.0);
    variations.ComputeVariations(4);
    ASSERT_EQ(1, RowCount(kParamsKind));
    // The step is the distance divided by the block length: (3.0 - 1.0) / 4 = 0.5 per sample.
    EXPECT_EQ(0.5, Row0(kParamsKind, 0));
    EXPECT_EQ(0.0, Row0(kParamsKind, 1)) << "an unchanged parameter does not move";
    for (int kind = kStringsKind; kind < kPropertyKindCount; ++kind)
        EXPECT_EQ(0, RowCount(kind)) << kind;
}

TEST_F(CFilterPropertiesVariationsTest, ABlockWithoutChangesShowsNoRows)
{
    variations.ComputeVariations(256);
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
        EXPECT_EQ(0, RowCount(kind)) << kind;
}

TEST_F(CFilterPropertiesVariationsTest, ABlockWhereOnlyOneStringChangedShowsOnlyItsProgressStep)
{
    auto* const item = new CStringItem("new");
    ChangeString(0, item);
    // The test gives up its reference at once, and from here on the item lives through the end set
    // alone.
    item->Release();
    variations.ComputeVariations(8);
    EXPECT_EQ(0, RowCount(kParamsKind));
    ASSERT_EQ(1, RowCount(kStringsKind));
    // A string can't be interpolated, so its step is progress from 0 to 1 over the block: 1 / 8 =
    // 0.125. The unchanged string beside it gets 0.
    EXPECT_EQ(0.125, Row0(kStringsKind, 0));
    EXPECT_EQ(0.0, Row0(kStringsKind, 1));
}

TEST_F(CFilterPropertiesVariationsTest, ABlockOfNoSamplesHasARowOfZeros)
{
    ChangeParam(1, 2.0);
    auto* const item = new CStringItem("new");
    ChangeString(1, item);
    item->Release();
    // Dividing by a block length of 0 would give no usable step. The changed kinds still show
    // their row, but with zeros in it.
    variations.ComputeVariations(0);
    ASSERT_EQ(1, RowCount(kParamsKind));
    EXPECT_EQ(0.0, Row0(kParamsKind, 1));
    ASSERT_EQ(1, RowCount(kStringsKind));
    EXPECT_EQ(0.0, Row0(kStringsKind, 1));
}

TEST_F(CFilterPropertiesVariationsTest, ResetToDefaultsLeavesOnlyTheStartSetFlagged)
{
    CFilterPropertiesVariations fresh;
    fresh.SetFilter(filter, 2);
    fresh.ResetToDefaults(filter, 2);
    // The flags sit in the start set because a filter applies flagged start values before the
    // first sample. The end set holds the same defaults unflagged, so nothing ramps toward them.
    EXPECT_TRUE(IsDirty(fresh.GetStartProperties(), kParamsKind));
    EXPECT_TRUE(IsDirty(fresh.GetStartProperties(), kStringsKind));
    EXPECT_FALSE(IsDirty(fresh.GetEndProperties(), kParamsKind));
    EXPECT_EQ(1.0, fresh.GetEndProperties().GetParamsValues().GetValue(0));
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
        EXPECT_EQ(0, fresh.GetParamsVariation(kind).GetCount()) << kind;

    fresh.CommitEndValues();
    EXPECT_FALSE(IsDirty(fresh.GetStartProperties(), kParamsKind));
    EXPECT_FALSE(IsDirty(fresh.GetEndProperties(), kParamsKind));
}

TEST_F(CFilterPropertiesVariationsTest, CommitCarriesTheEndValuesOverAndSwapsTheSets)
{
    ChangeParam(0, 3.0);
    auto* const item = new CStringItem("new");
    ChangeString(1, item);
    variations.ComputeVariations(4);
    // Remembers the object, not its values, because the commit exchanges the roles of the two
    // sets. A reference to the end set taken before a commit refers to the start set afterwards.
    IConstFilterProperties const* const formerEnd = &variations.GetEndProperties();
    IStringItem* const formerStartItem = variations.GetStartProperties().GetStringsValues().GetValue(1);

    variations.CommitEndValues();
    // The cast selects the const interface, through which the start set is read.
    EXPECT_EQ(formerEnd, &static_cast<IConstFilterPropertiesVariations const&>(variations).GetStartProperties());
    for (IConstFilterProperties const* set : {&variations.GetStartProperties(), &variations.GetEndProperties()})
    {
        EXPECT_EQ(3.0, set->GetParamsValues().GetValue(0));
        EXPECT_EQ(0.0, set->GetParamsValues().GetValue(1));
        EXPECT_EQ(item, set->GetStringsValues().GetValue(1));
        for (int kind = 0; kind < kPropertyKindCount; ++kind)
            EXPECT_FALSE(IsDirty(*set, kind)) << kind;
    }
    EXPECT_NE(formerStartItem, variations.GetStartProperties().GetStringsValues().GetValue(1));
    // One reference from new, one taken by the end set in ChangeString, and one added when the
    // commit carried the item to the other set.
    EXPECT_EQ(3, item->GetRefCount()) << "both sets and this test hold it; it moved by reference";
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
        EXPECT_EQ(0, RowCount(kind)) << kind;

    variations.ComputeVariations(4);
    EXPECT_EQ(0, RowCount(kParamsKind)) << "a block after the commit ramps nothing";
    item->Release();
}

// A block that starts on its end values: the start set holds the changed values and items with
// their flags, which a filter applies before the first sample, and only them; no row ramps.
TEST_F(CFilterPropertiesVariationsTest, StartingOnTheEndValuesFlagsTheChangesInTheStartSetWithoutRows)
{
    ChangeParam(0, 3.0);
    auto* const item = new CStringItem("new");
    ChangeString(1, item);
    variations.ComputeVariations(4);
    // Called after ComputeVariations, so it also has to hide the parameter and string rows that
    // were just computed.
    variations.StartOnEndValues();

    IConstFilterProperties const& start =
        static_cast<IConstFilterPropertiesVariations const&>(variations).GetStartProperties();
    EXPECT_EQ(3.0, start.GetParamsValues().GetValue(0));
    EXPECT_EQ(item, start.GetStringsValues().GetValue(1));
    EXPECT_TRUE(start.GetDirtyFlags(kParamsKind).GetAt(0).IsDirty());
    EXPECT_FALSE(start.GetDirtyFlags(kParamsKind).GetAt(1).IsDirty()) << "an unchanged parameter is not applied";
    EXPECT_FALSE(start.GetDirtyFlags(kStringsKind).GetAt(0).IsDirty());
    EXPECT_TRUE(start.GetDirtyFlags(kStringsKind).GetAt(1).IsDirty());
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
        EXPECT_EQ(0, RowCount(kind)) << kind;

    // The commit must still work after the start set was given the end values: the flags go, and
    // no extra reference to the item remains.
    variations.CommitEndValues();
    for (IConstFilterProperties const* set : {&variations.GetStartProperties(), &variations.GetEndProperties()})
    {
        EXPECT_EQ(3.0, set->GetParamsValues().GetValue(0));
        EXPECT_EQ(item, set->GetStringsValues().GetValue(1));
        for (int kind = 0; kind < kPropertyKindCount; ++kind)
            EXPECT_FALSE(IsDirty(*set, kind)) << kind;
    }
    EXPECT_EQ(3, item->GetRefCount()) << "both sets and this test hold it";
    item->Release();
}

TEST_F(CFilterPropertiesVariationsTest, AnOrderBelowOneStillReservesTheRowThatIsWritten)
{
    // The row is written whatever the order, so 0 and -3 must reserve as much as 1 does. The row
    // is as long as the parameter list, which is 2 here.
    for (int order : {0, -3, 1})
    {
        SCOPED_TRACE(order);
        CFilterPropertiesVariations prepared;
        prepared.SetFilter(filter, order);
        prepared.GetEndProperties().GetParamsValues().SetValue(0, 2.0);
        prepared.GetEndProperties().GetDirtyFlags(kParamsKind).GetAt(0).SetDirty();
        prepared.ComputeVariations(2);
        ASSERT_EQ(1, prepared.GetParamsVariation(kParamsKind).GetCount());
        EXPECT_EQ(2, prepared.GetParamsVariation(kParamsKind).GetAt(0).GetCount());
    }
}

TEST_F(CFilterPropertiesVariationsTest, CopyFromTakesBothSetsAndTheVisibleRows)
{
    ChangeParam(1, 2.0);
    variations.ComputeVariations(4);
    // The copy is never given a filter, so CopyFrom has to size both sets and the rows by itself.
    CFilterPropertiesVariations copy;
    copy.CopyFrom(variations);
    EXPECT_EQ(2.0, copy.GetEndProperties().GetParamsValues().GetValue(1));
    EXPECT_EQ(0.0, copy.GetStartProperties().GetParamsValues().GetValue(1));
    EXPECT_TRUE(copy.GetEndProperties().GetDirtyFlags(kParamsKind).GetAt(1).IsDirty());
    EXPECT_EQ(variations.GetStartProperties().GetStringsValues().GetValue(0),
              copy.GetStartProperties().GetStringsValues().GetValue(0));
    ASSERT_EQ(1, copy.GetParamsVariation(kParamsKind).GetCount());
    // The row is copied with its contents: (2.0 - 0.0) / 4 = 0.5.
    EXPECT_EQ(0.5, copy.GetParamsVariation(kParamsKind).GetAt(0).GetValue(1));
    EXPECT_EQ(0, copy.GetParamsVariation(kStringsKind).GetCount());

    // The stereo wrapper rewrites one parameter of its copy; the source stays as it was.
    copy.GetEndProperties().GetParamsValues().SetValue(1, -1.0);
    EXPECT_EQ(2.0, variations.GetEndProperties().GetParamsValues().GetValue(1));
}

TEST_F(CFilterPropertiesVariationsTest, ReleaseValuesLetsGoOfEveryItemOfBothSets)
{
    auto* const item = new CStringItem("held");
    ChangeString(0, item);
    // The commit puts the item into both sets, so that the release below has two references to
    // drop: 3 falls to 1, the test's own.
    variations.CommitEndValues();
    EXPECT_EQ(3, item->GetRefCount());
    variations.ReleaseValues();
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(nullptr, variations.GetStartProperties().GetStringsValues().GetValue(0));
    EXPECT_EQ(nullptr, variations.GetEndProperties().GetStringsValues().GetValue(1));
    item->Release();
}
}
}
