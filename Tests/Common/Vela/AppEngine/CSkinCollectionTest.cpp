/*
 * Checks what a CSkinCollection announces and builds when its count changes. The listener and the
 * recording item factory write to one shared journal, so a test can compare the exact order of
 * events, item creation, disconnection and destruction. A typical test attaches a factory, sets a
 * count, clears the journal if the setup wrote to it, acts, and compares the whole journal.
 */
#include "Vela/AppEngine/CSkinCollection.h"

#include "RecordingItemFactory.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CJournal;
using Vela::AppEngine::Testing::CRecordingItemFactory;

// Writes "changing <count>" and "changed" to the journal as the collections it listens to
// announce them. It outlives them.
class CCountListener
{
public:
    explicit CCountListener(CJournal& journal)
        : m_Journal(journal)
    {
    }

    void Listen(Vela::DataModel::IConstCollection& collection)
    {
        // The collection is given the addresses of the listener's own command members, so the
        // listener must stay where it is while a collection may still announce. One listener can
        // follow several collections, but its lines do not tell them apart.
        collection.GetCountChangingEvent().AddCommand(&m_OnChanging);
        collection.GetCountChangedEvent().AddCommand(&m_OnChanged);
    }

private:
    void OnChanging(int count) { m_Journal.push_back("changing " + std::to_string(count)); }
    void OnChanged() { m_Journal.push_back("changed"); }

    CJournal& m_Journal;
    Vela::Core::TArgCommand<CCountListener, int> m_OnChanging{&CCountListener::OnChanging, this};
    Vela::Core::TCommand<CCountListener> m_OnChanged{&CCountListener::OnChanged, this};
};

class CSkinCollectionTest : public testing::Test
{
protected:
    CSkinCollectionTest() { listener.Listen(collection); }

    // Attaches a recording factory named "c" and empties the journal.
    CRecordingItemFactory& Attach(CSkinCollection& target)
    {
        // The reference is taken before the move because the unique_ptr is empty afterwards. It
        // stays usable only as long as the collection keeps this factory.
        auto factory = std::make_unique<CRecordingItemFactory>(journal, "c");
        CRecordingItemFactory& attached = *factory;
        target.SetItemFactory(std::move(factory));
        journal.clear();
        return attached;
    }

    // The order of these members matters. They are destroyed in reverse, so a collection that
    // announces its end still finds the listener, and the listener still finds the journal.
    CJournal journal;
    CCountListener listener{journal};
    CSkinCollection collection{"c"};
};

TEST_F(CSkinCollectionTest, GrowingCreatesTheNewItemsInAscendingOrderBetweenTheTwoEvents)
{
    Attach(collection);
    collection.SetCount(2);
    // The number after "begin" and "end" is the signed difference, while "changing" carries the
    // new count. Here both are 2 because the collection starts empty.
    EXPECT_EQ((CJournal{"changing 2", "c begin 2", "c create 0 item_id=c[0]", "c create 1 item_id=c[1]", "c end 2",
                        "changed"}),
              journal);
    EXPECT_EQ(2, collection.GetCount());
}

TEST_F(CSkinCollectionTest, ShrinkingDisconnectsEveryLeavingItemBeforeDestroyingAny)
{
    CRecordingItemFactory& factory = Attach(collection);
    collection.SetCount(5);
    journal.clear();

    collection.SetCount(3);

    // Going from 5 to 3 gives a difference of -2 and lets items 3 and 4 go. Both disconnect before
    // either is destroyed.
    EXPECT_EQ((CJournal{"changing 3", "c begin -2", "c item 3 disconnect", "c item 4 disconnect", "c item 3 destroyed",
                        "c item 4 destroyed", "c end -2", "changed"}),
              journal);
    EXPECT_EQ(3, factory.GetCount());
}

TEST_F(CSkinCollectionTest, ThePresentCountSendsNoEventAndBuildsNothing)
{
    Attach(collection);
    collection.SetCount(3);
    journal.clear();
    collection.SetCount(3);
    EXPECT_EQ(CJournal{}, journal);
}

TEST_F(CSkinCollectionTest, WithoutAFactoryOnlyTheCountIsKeptUntilOneIsAttached)
{
    collection.SetCount(3);
    // Even the listener hears nothing yet: without a factory the count is stored silently.
    EXPECT_EQ(CJournal{}, journal);
    EXPECT_EQ(3, collection.GetCount());

    collection.SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "c"));

    // Attaching the factory plays the whole change from 0 to 3, including the two events held back
    // before.
    EXPECT_EQ((CJournal{"changing 3", "c begin 3", "c create 0 item_id=c[0]", "c create 1 item_id=c[1]",
                        "c create 2 item_id=c[2]", "c end 3", "changed"}),
              journal);
}

TEST_F(CSkinCollectionTest, CountsAreBoundedToWhatACollectionHolds)
{
    struct Case
    {
        int count;
        int items;
    };
    // The rows run on one collection, so each starts from the previous count. Values are clamped
    // to 0 through 100000: -3 gives 0 and 100001 gives 100000. The last row shows that the
    // collection still shrinks normally after a clamped request.
    Case const cases[] = {
        {4, 4}, {-3, 0}, {INT_MIN, 0}, {100000, 100000}, {100001, 100000}, {INT_MAX, 100000}, {1, 1},
    };
    auto factory = std::make_unique<CRecordingItemFactory>(journal, "c", true);
    CRecordingItemFactory const& items = *factory;
    collection.SetItemFactory(std::move(factory));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        collection.SetCount(c.count);
        EXPECT_EQ(c.items, collection.GetCount());
        EXPECT_EQ(c.items, items.GetCount());
    }
}

TEST_F(CSkinCollectionTest, ItemsSeeTheirVariableUnderTheNameSet)
{
    struct Case
    {
        char const* identifier;
        char const* itemName;
        char const* created;
    };
    Case const cases[] = {
        {"c", nullptr, "c create 1 item_id=c[1]"},
        {"c", "slot", "c create 1 slot=c[1]"},
        {"", nullptr, "c create 1 item_id=[1]"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.created);
        CSkinCollection named(c.identifier);
        if (c.itemName != nullptr)
            named.SetItemVariableName(c.itemName);
        // The count is set before the factory is attached, so the items are created only after the
        // variable name is in place.
        named.SetCount(2);
        journal.clear();
        named.SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "c"));
        // Nobody listens to this collection, so the journal holds just begin, create 0, create 1
        // and end. Index 2 is therefore the second item.
        ASSERT_EQ(4u, journal.size());
        EXPECT_EQ(c.created, journal[2]);
    }
}

TEST_F(CSkinCollectionTest, DestroyingACollectionWithItemsAnnouncesTheCountOfNone)
{
    auto owned = std::make_unique<CSkinCollection>("d");
    listener.Listen(*owned);
    owned->SetCount(2);
    owned->SetItemFactory(std::make_unique<CRecordingItemFactory>(journal, "d"));
    journal.clear();

    // The destructor runs a full change from 2 to 0, with both events around it.
    owned.reset();

    EXPECT_EQ((CJournal{"changing 0", "d begin -2", "d item 0 disconnect", "d item 1 disconnect", "d item 0 destroyed",
                        "d item 1 destroyed", "d end -2", "changed"}),
              journal);
}

TEST_F(CSkinCollectionTest, ACountAskedForDuringAChangeIsAppliedOnceTheChangeIsDone)
{
    CRecordingItemFactory& factory = Attach(collection);
    // Asks for 1 while the change to 2 is still running. The request waits until "changed" has
    // been sent, then runs as a complete second change that removes item 1.
    factory.onCreate = [this](int) { collection.SetCount(1); };

    collection.SetCount(2);

    EXPECT_EQ(
        (CJournal{"changing 2", "c begin 2", "c create 0 item_id=c[0]", "c create 1 item_id=c[1]", "c end 2", "changed",
                  "changing 1", "c begin -1", "c item 1 disconnect", "c item 1 destroyed", "c end -1", "changed"}),
        journal);
    EXPECT_EQ(1, collection.GetCount());
    EXPECT_EQ(1, factory.GetCount());
}

TEST_F(CSkinCollectionTest, DisconnectLetsEveryItemGoAndKeepsThem)
{
    CRecordingItemFactory& factory = Attach(collection);
    collection.SetCount(2);
    journal.clear();

    collection.Disconnect();

    // No event and no "destroyed" line appears, so disconnecting alters neither the count nor the
    // lifetime of the items.
    EXPECT_EQ((CJournal{"c item 0 disconnect", "c item 1 disconnect"}), journal);
    EXPECT_EQ(2, factory.GetCount());
}
}
}
