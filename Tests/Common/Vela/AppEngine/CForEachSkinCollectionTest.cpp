/*
 * Checks that a foreach collection keeps as many items as its smallest source and that creation,
 * disconnection and destruction happen in a fixed order between it and its sources. Factories for
 * both sources and for the foreach write to one shared journal, so a single list shows how their
 * steps interleave. A test follows the sources, empties the journal, changes a count and compares
 * what was written.
 */
#include "Vela/AppEngine/CForEachSkinCollection.h"

#include "RecordingItemFactory.h"
#include "Vela/AppEngine/CSkinCollection.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CJournal;
using Vela::AppEngine::Testing::CRecordingItemFactory;

// Sources a (3 items) and b (5 items), and the foreach f, each recording to one journal.
class CForEachSkinCollectionTest : public testing::Test
{
protected:
    CForEachSkinCollectionTest()
    {
        // Factories come before the counts, so the items made by SetCount are built by them and
        // recorded.
        a.SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "a"));
        b.SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "b"));
        a.SetCount(3);
        b.SetCount(5);
    }

    // Follows a and b and builds its items; the journal starts empty afterwards.
    void FollowBoth()
    {
        foreach
            .AddSourceCollection("a", a);
        foreach
            .AddSourceCollection("b", b);
        foreach
            .SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "f"));
        journal.clear();
    }

    // Declared first and so destroyed last: the factories of all three collections write to it.
    // The foreach is destroyed before its sources.
    CJournal journal;
    CSkinCollection a{"a"};
    CSkinCollection b{"b"};
    CForEachSkinCollection foreach{"f"};
};

TEST_F(CForEachSkinCollectionTest, CountsTheItemsOfItsSmallestSource)
{
    EXPECT_EQ(0, foreach.GetCount());
    foreach
        .AddSourceCollection("b", b);
    EXPECT_EQ(5, foreach.GetCount());
    foreach
        .AddSourceCollection("a", a);
    EXPECT_EQ(3, foreach.GetCount());
    // Emptying one source empties the foreach, although b still has 5 items.
    a.SetCount(0);
    EXPECT_EQ(0, foreach.GetCount());
}

TEST_F(CForEachSkinCollectionTest, ItemsSeeTheirOwnVariableAndTheItemOfEachSource)
{
    foreach
        .AddSourceCollection("a", a);
    foreach
        .AddSourceCollection("b", b);
    journal.clear();
    foreach
        .SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "f"));
    ASSERT_LE(3u, journal.size());
    // Entry 0 is the begin record, so the first creation stands at 1.
    EXPECT_EQ("f create 0 a_item_id=a[0] b_item_id=b[0] item_id=f[0]", journal[1]);
}

TEST_F(CForEachSkinCollectionTest, ItsItemsLetGoOfASourcesLeavingItemsBeforeTheSourceDestroysThem)
{
    FollowBoth();

    b.SetCount(2);

    // The smallest count drops from 3 to 2. Item 2 of f lets go before b starts removing, and
    // disconnects again when f itself shrinks.
    EXPECT_EQ((CJournal{"f item 2 disconnect", "b begin -3", "b item 2 disconnect", "b item 3 disconnect",
                        "b item 4 disconnect", "b item 2 destroyed", "b item 3 destroyed", "b item 4 destroyed",
                        "b end -3", "f begin -1", "f item 2 disconnect", "f item 2 destroyed", "f end -1"}),
              journal);
    EXPECT_EQ(2, foreach.GetCount());
}

TEST_F(CForEachSkinCollectionTest, ItsNewItemsComeAfterTheNewItemsOfTheSource)
{
    FollowBoth();

    a.SetCount(5);

    // Both sources now have 5 items, so f grows from 3 to 5.
    EXPECT_EQ((CJournal{"a begin 2", "a create 3 item_id=a[3]", "a create 4 item_id=a[4]", "a end 2", "f begin 2",
                        "f create 3 a_item_id=a[3] b_item_id=b[3] item_id=f[3]",
                        "f create 4 a_item_id=a[4] b_item_id=b[4] item_id=f[4]", "f end 2"}),
              journal);
}

TEST_F(CForEachSkinCollectionTest, DisconnectLetsGoOfItsItemsAndItsSources)
{
    FollowBoth();

    foreach
        .Disconnect();
    a.SetCount(1);

    EXPECT_EQ((CJournal{"f item 0 disconnect", "f item 1 disconnect", "f item 2 disconnect", "a begin -2",
                        "a item 1 disconnect", "a item 2 disconnect", "a item 1 destroyed", "a item 2 destroyed",
                        "a end -2"}),
              journal);
    // No longer following a, f keeps its count of 3 although a is down to 1.
    EXPECT_EQ(3, foreach.GetCount());
}
}
}
