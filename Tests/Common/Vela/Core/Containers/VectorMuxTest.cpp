/*
 * Checks that a mux presents two separate vectors as one index range, the first source's elements
 * followed by the second's. The tests on objects compare addresses, which proves that the mux
 * hands out the sources' own elements and not copies. Sources are resized, swapped or replaced
 * after the mux is built, and the next call must already reflect the change. The sources are
 * locals declared before the mux that points to them, so they outlive it.
 */
#include "Vela/Core/CDirty.h"
#include "Vela/Core/Containers/TConstValueVectorMux.h"
#include "Vela/Core/Containers/TConstVectorMux.h"
#include "Vela/Core/Containers/TVectorMux.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;
using namespace Vela::Core;
using CFlags = Vela::CoreUtilities::TDynamicCollection<CDirty, IDirty, IVector<IDirty>>;
using CFlagsMux = Vela::Containers::TVectorMux<IDirty, IVector<IDirty>>;
using CNumbers = Vela::Containers::ValueVector<int, int>;
using CNumbersMux = Vela::Containers::TConstValueVectorMux<int, IConstValueVector<int>>;

// Replaces the whole content. The count is set first so that every index written exists, and a
// shorter list shrinks the vector: {30} after {10, 11, 12} leaves one number.
void Fill(CNumbers& numbers, std::initializer_list<int> values)
{
    numbers.SetCount(static_cast<int>(values.size()));
    int i = 0;
    for (int value : values)
        numbers.SetValue(i++, value);
}

TEST(VectorMuxTest, ElementsOfTheFirstSourceComeBeforeThoseOfTheSecond)
{
    CFlags first(3);
    CFlags second(2);
    CFlagsMux mux(&first, &second);
    ASSERT_EQ(5, mux.GetCount());
    struct Case
    {
        int index;
        IDirty const* element;
    };
    // Indexes 2 and 3 sit on either side of the seam: 2 is the last element of the first source,
    // and 3 minus its 3 elements gives index 0 of the second.
    Case const cases[] = {
        {0, &first.GetAt(0)},
        {2, &first.GetAt(2)},
        {3, &second.GetAt(0)},
        {4, &second.GetAt(1)},
    };
    Vela::Containers::IConstVector<IDirty> const& readOnly = mux;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.element, &readOnly.GetAt(c.index));
        EXPECT_EQ(c.element, &mux.GetAt(c.index)) << "both views must hand out the same element";
    }

    mux.GetAt(3).SetDirty();
    EXPECT_TRUE(second.GetAt(0).IsDirty());
}

TEST(VectorMuxTest, CountAndIndexingFollowTheSourcesAtEveryCall)
{
    CFlags first;
    CFlags second(2);
    Vela::Containers::TConstVectorMux<IDirty, IVector<IDirty>> mux(&first, &second);
    EXPECT_EQ(2, mux.GetCount());
    EXPECT_EQ(&second.GetAt(0), &mux.GetAt(0)) << "an empty first source passes straight to the second";

    // Growing the first source from 0 to 1 moves the second's element 0 from mux index 0 to 1,
    // without the mux being told.
    first.SetCount(1, false);
    EXPECT_EQ(3, mux.GetCount());
    EXPECT_EQ(&first.GetAt(0), &mux.GetAt(0));
    EXPECT_EQ(&second.GetAt(0), &mux.GetAt(1));
}

TEST(VectorMuxTest, SwapPutsTheSecondSourceFirstInBothViews)
{
    CFlags first(1);
    CFlags second(2);
    CFlagsMux mux(&first, &second);
    mux.Swap();
    Vela::Containers::IConstVector<IDirty> const& readOnly = mux;
    EXPECT_EQ(&second.GetAt(0), &readOnly.GetAt(0));
    EXPECT_EQ(&second.GetAt(0), &mux.GetAt(0));
    // The two elements of the second source now take indexes 0 and 1, which leaves 2 for the first
    // source's only element.
    EXPECT_EQ(&first.GetAt(0), &mux.GetAt(2));

    mux.Swap();
    EXPECT_EQ(&first.GetAt(0), &readOnly.GetAt(0));
    EXPECT_EQ(&first.GetAt(0), &mux.GetAt(0));
}

TEST(VectorMuxTest, ValueMuxReadsBothSourcesAndCanBeRepointed)
{
    CNumbers first;
    CNumbers second;
    Fill(first, {10, 11, 12});
    Fill(second, {20, 21});
    CNumbersMux mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ(12, mux.GetValue(2));
    EXPECT_EQ(20, mux.GetValue(3));

    Fill(first, {30});
    EXPECT_EQ(3, mux.GetCount());
    // With one number left in the first source, index 2 maps to 2 - 1 = 1 in the second, which
    // holds 21.
    EXPECT_EQ(21, mux.GetValue(2));

    mux.SetSources(&second, &first);
    EXPECT_EQ(20, mux.GetValue(0));
    EXPECT_EQ(30, mux.GetValue(2));
}
}
}
