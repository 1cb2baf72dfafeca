/*
 * Tests a dictionary that keeps dynamic objects under identifiers, where each entry is either
 * owned by the dictionary or borrowed from the caller. Test objects count their deletions and
 * listeners write a line for each entry added or removed, so a test can compare who deleted an
 * object with what was announced. The fixture keeps one recorder on each of the two events, both
 * writing to the same list, which tests clear after their set-up steps. Other tests cover the
 * message log, the iterators and the dictionary's own destruction.
 */
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"

#include "CRecordingMessageLog.h"
#include "Vela/Core/TIArgCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::Runtime::IDynamicObject;
using Vela::Testing::CRecordingMessageLog;
using CStrings = std::vector<std::string>;

// A named object that counts its deletions.
class CCountingObject : public IDynamicObject
{
public:
    CCountingObject(std::string name, int& deletions)
        : m_Name(std::move(name))
        , m_Deletions(deletions)
    {
    }
    // The counter lives outside the object, so it can still be read after the deletion; it must
    // outlive the object.
    ~CCountingObject() override { ++m_Deletions; }
    void* GetProperty(char const*) override { return nullptr; }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    std::string const& GetName() const { return m_Name; }

private:
    std::string m_Name;
    int& m_Deletions;
};

// Records each entry event as "<tag>:<identifier>", adding "+alive" when the object was not
// deleted yet and "+listed" when the dictionary still finds it. Optionally runs an action.
class CEntryRecorder : public Vela::Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
{
public:
    CEntryRecorder(CDynamicObjectsDictionary& dictionary, std::string tag, CStrings& log, int const& deletions)
        : m_Dictionary(dictionary)
        , m_Tag(std::move(tag))
        , m_Log(log)
        , m_Deletions(deletions)
    {
    }

    void Execute(ISkinDynamicObjectsDictionary::Entry& entry) override
    {
        std::string line = m_Tag + ":" + entry.identifier;
        // The counter is shared by all objects of a test, so this holds only while none has been
        // deleted since it was last set to 0.
        if (m_Deletions == 0)
            line += "+alive";
        // Compares with the entry's own object, so another object under the same identifier would
        // not pass as listed.
        if (m_Dictionary.Find(entry.identifier) == entry.object)
            line += "+listed";
        m_Log.push_back(line);
        // Runs after the line is stored, so events that the action itself causes are logged after
        // this one.
        if (action)
            action(entry);
    }

    std::function<void(ISkinDynamicObjectsDictionary::Entry&)> action;

private:
    CDynamicObjectsDictionary& m_Dictionary;
    std::string m_Tag;
    CStrings& m_Log;
    int const& m_Deletions;
};

// The dictionary holds plain pointers to the recorders. Members are destroyed in reverse order,
// the recorders before the dictionary, so the destructor disconnects them while both sides still
// exist. The counter and the list come first because the recorders refer to them.
class CDynamicObjectsDictionaryTest : public testing::Test
{
protected:
    CDynamicObjectsDictionaryTest()
    {
        dictionary.GetEntryAddedEvent().AddCommand(&added);
        dictionary.GetEntryRemovedEvent().AddCommand(&removed);
    }
    ~CDynamicObjectsDictionaryTest() override
    {
        dictionary.GetEntryAddedEvent().RemoveCommand(&added);
        dictionary.GetEntryRemovedEvent().RemoveCommand(&removed);
    }

    int deletions = 0;
    CStrings events;
    CRecordingMessageLog log;
    CDynamicObjectsDictionary dictionary{&log};
    CEntryRecorder added{dictionary, "added", events, deletions};
    CEntryRecorder removed{dictionary, "removed", events, deletions};
};

TEST_F(CDynamicObjectsDictionaryTest, RemoveDetachAndClearDeleteOnlyOwnedObjectsAndAnnounceOnlyTakenEntries)
{
    enum EOperation
    {
        kRemove,
        kDetach,
        kClear,
    };
    struct Case
    {
        char const* what;
        EOperation operation;
        bool owned;
        CStrings events;
        int deletions;
    };
    // Both marks are expected: a removal is announced while the entry can still be found and
    // before an owned object is deleted.
    CStrings const announced = {"removed:a+alive+listed"};
    // Detach never deletes, since ownership goes back to the caller. Clear deletes owned objects
    // but announces nothing.
    Case const cases[] = {
        {"remove owned", kRemove, true, announced, 1}, {"remove borrowed", kRemove, false, announced, 0},
        {"detach owned", kDetach, true, announced, 0}, {"detach borrowed", kDetach, false, announced, 0},
        {"clear owned", kClear, true, {}, 1},          {"clear borrowed", kClear, false, {}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        deletions = 0;
        auto object = std::make_unique<CCountingObject>("a", deletions);
        ASSERT_TRUE(dictionary.Add("a", object.get(), c.owned));
        // The dictionary now owns the object, and a unique_ptr that kept it would delete it a
        // second time.
        if (c.owned)
            object.release();
        // Drops the line about the Add, leaving the events of the operation under test.
        events.clear();

        // Starts as the opposite of the expected answer, so the check after Detach shows that the
        // value was really written.
        bool owned = !c.owned;
        if (c.operation == kRemove)
            dictionary.Remove("a");
        else if (c.operation == kClear)
            dictionary.Clear();
        else
        {
            IDynamicObject* const detached = dictionary.Detach("a", owned);
            EXPECT_EQ(c.owned, owned);
            ASSERT_NE(nullptr, detached);
            // An owned object comes back with its ownership and needs an owner again. A borrowed
            // one never left the unique_ptr.
            if (c.owned)
                object.reset(static_cast<CCountingObject*>(detached));
        }
        EXPECT_EQ(c.events, events);
        EXPECT_EQ(c.deletions, deletions);
        EXPECT_EQ(nullptr, dictionary.Find("a"));
        // Comes after the checks because it raises the deletion counter for borrowed and detached
        // objects. Where the dictionary deleted the object, the pointer is already empty.
        object.reset();
    }
}

TEST_F(CDynamicObjectsDictionaryTest, AbsentAndNullIdentifiersFindDetachAndRemoveNothing)
{
    CCountingObject object("a", deletions);
    dictionary.Add("a", &object, false);
    events.clear();
    for (char const* identifier : {static_cast<char const*>(nullptr), "b", "A"})
    {
        SCOPED_TRACE(identifier != nullptr ? identifier : "null");
        // Detach must leave the flag alone when it finds nothing, so true has to survive the call.
        bool owned = true;
        EXPECT_EQ(nullptr, dictionary.Find(identifier));
        EXPECT_EQ(nullptr, dictionary.Detach(identifier, owned));
        EXPECT_TRUE(owned);
        dictionary.Remove(identifier);
    }
    EXPECT_EQ(&object, dictionary.Find("a"));
    EXPECT_EQ(CStrings(), events);
    EXPECT_EQ(CStrings(), log.Take());
}

TEST_F(CDynamicObjectsDictionaryTest, ADuplicateIsRefusedReportedAndDeletedOnlyWhenOwned)
{
    for (bool owned : {true, false})
    {
        SCOPED_TRACE(owned ? "owned" : "borrowed");
        deletions = 0;
        CCountingObject first("first", deletions);
        auto second = std::make_unique<CCountingObject>("second", deletions);
        ASSERT_TRUE(dictionary.Add("a", &first, false));
        events.clear();
        // A refused object that was handed over as owned is deleted by the dictionary. The caller
        // gives up ownership even when Add returns false, hence the release below.
        EXPECT_FALSE(dictionary.Add("a", second.get(), owned));
        if (owned)
            second.release();
        // Counts the second object alone, as the first is borrowed and still alive here.
        EXPECT_EQ(owned ? 1 : 0, deletions);
        EXPECT_EQ(&first, dictionary.Find("a"));
        EXPECT_EQ(CStrings{"0 0 'a' : this object identifier already exists, use another identifier."}, log.Take());
        EXPECT_EQ(CStrings(), events);
        // Frees the identifier for the next pass, whose first Add must succeed.
        dictionary.Remove("a");
    }

    CCountingObject first("first", deletions);
    CCountingObject second("second", deletions);
    // Setting a log returns the one used before. Without a log a duplicate is still refused, but
    // nothing is reported.
    EXPECT_EQ(&log, dictionary.SetMessageLog(nullptr));
    dictionary.Add("b", &first, false);
    EXPECT_FALSE(dictionary.Add("b", &second, false));
    EXPECT_EQ(nullptr, dictionary.GetMessageLog());
    EXPECT_EQ(CStrings(), log.Take());
}

TEST_F(CDynamicObjectsDictionaryTest, ANullIdentifierIsRefusedSilentlyAndItsOwnedObjectDeletedOnce)
{
    // The object is deleted although it was never stored, so the caller has nothing left to free.
    // The second call has no object to delete, which keeps the count at 1.
    EXPECT_FALSE(dictionary.Add(nullptr, new CCountingObject("a", deletions), true));
    EXPECT_FALSE(dictionary.Add("a", nullptr, true));
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(CStrings(), events);
    EXPECT_EQ(CStrings(), log.Take());
    EXPECT_EQ(nullptr, dictionary.Find("a"));
}

TEST_F(CDynamicObjectsDictionaryTest, IdentifiersAreCaseSensitiveAndAnnouncedWithTheStoredCopy)
{
    CCountingObject upper("Gain", deletions);
    CCountingObject lower("gain", deletions);
    std::string identifier = "Gain";
    char const* announced = nullptr;
    added.action = [&announced](ISkinDynamicObjectsDictionary::Entry& entry) { announced = entry.identifier; };
    EXPECT_TRUE(dictionary.Add(identifier.c_str(), &upper, false));
    // Compares addresses, not text: the listener receives the dictionary's own copy of the
    // identifier.
    EXPECT_NE(identifier.c_str(), announced);
    // Overwrites the caller's buffer. The later search for Gain succeeds because the dictionary
    // does not rely on it.
    identifier = "xxxx";
    EXPECT_TRUE(dictionary.Add("gain", &lower, false));
    EXPECT_EQ(&upper, dictionary.Find("Gain"));
    EXPECT_EQ(&lower, dictionary.Find("gain"));
    EXPECT_EQ(nullptr, dictionary.Find("GAIN"));
    EXPECT_EQ((CStrings{"added:Gain+alive+listed", "added:gain+alive+listed"}), events);
}

TEST_F(CDynamicObjectsDictionaryTest, EntryListenersRunInOrderAndOneInItsCallIsSkipped)
{
    CStrings order;
    CEntryRecorder first(dictionary, "first", order, deletions);
    CEntryRecorder second(dictionary, "second", order, deletions);
    CCountingObject a("a", deletions);
    CCountingObject b("b", deletions);
    // Adds b from inside the event for a. While first is still in its call it is skipped for b, so
    // second hears of b at once and of a only after first returns. This gives the order first:a,
    // second:b, second:a, and keeps first from being entered again.
    first.action = [&](ISkinDynamicObjectsDictionary::Entry& entry)
    {
        if (std::string(entry.identifier) == "a")
            dictionary.Add("b", &b, false);
    };
    dictionary.GetEntryAddedEvent().AddCommand(&first);
    dictionary.GetEntryAddedEvent().AddCommand(&second);
    dictionary.Add("a", &a, false);
    // The recorders are locals and the dictionary belongs to the fixture, so they must be
    // disconnected before they go out of scope.
    dictionary.GetEntryAddedEvent().RemoveCommand(&first);
    dictionary.GetEntryAddedEvent().RemoveCommand(&second);
    EXPECT_EQ((CStrings{"first:a+alive+listed", "second:b+alive+listed", "second:a+alive+listed"}), order);
}

TEST_F(CDynamicObjectsDictionaryTest, ObjectAndIdentifierWalksPairEveryObjectWithItsIdentifier)
{
    std::vector<std::unique_ptr<CCountingObject>> objects;
    for (int i = 0; i < 300; ++i)
    {
        // Even numbers end in .max and odd ones in .min, as in dsp.input0.max and dsp.input1.min.
        std::string const name = "dsp.input" + std::to_string(i) + (i % 2 != 0 ? ".min" : ".max");
        objects.push_back(std::make_unique<CCountingObject>(name, deletions));
        ASSERT_TRUE(dictionary.Add(name.c_str(), objects.back().get(), false));
    }
    auto writable = dictionary.CreateIterator();
    auto readable = dictionary.CreateConstIterator();
    auto identifiers = dictionary.CreateIdentifierIterator();
    // A new iterator stands at its end until First is called.
    EXPECT_TRUE(writable->IsEnd());
    EXPECT_TRUE(readable->IsEnd());
    EXPECT_TRUE(identifiers->IsEnd());

    int count = 0;
    writable->First();
    readable->First();
    // Moves the three iterators in step. Each object carries its identifier as its name, so the
    // pairing can be checked without assuming an order for the entries.
    for (identifiers->First(); !identifiers->IsEnd(); identifiers->Next())
    {
        ASSERT_FALSE(writable->IsEnd());
        ASSERT_FALSE(readable->IsEnd());
        auto& object = static_cast<CCountingObject&>(writable->Get());
        EXPECT_EQ(object.GetName(), identifiers->GetValue());
        EXPECT_EQ(&object, &readable->GetCurrent());
        writable->Next();
        readable->Next();
        ++count;
    }
    EXPECT_TRUE(writable->IsEnd());
    EXPECT_TRUE(readable->IsEnd());
    // Together with the end checks this shows that the walks are equally long and leave out none
    // of the 300 entries.
    EXPECT_EQ(300, count);
}

TEST_F(CDynamicObjectsDictionaryTest, AWalkOverAnEmptyDictionaryEndsAtOnce)
{
    auto writable = dictionary.CreateIterator();
    auto identifiers = dictionary.CreateIdentifierIterator();
    writable->First();
    identifiers->First();
    EXPECT_TRUE(writable->IsEnd());
    EXPECT_TRUE(identifiers->IsEnd());
    // Stepping on from the end is allowed and leaves the iterator there.
    writable->Next();
    EXPECT_TRUE(writable->IsEnd());
}

TEST(CDynamicObjectsDictionaryLifetimeTest, DestructionDeletesOwnedObjectsWithoutEvents)
{
    int deletions = 0;
    int calls = 0;
    // A plain counter that, unlike CEntryRecorder, does not call back into the dictionary, which
    // would be in the middle of its destruction here.
    struct CCounter : Vela::Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
    {
        int* calls = nullptr;
        void Execute(ISkinDynamicObjectsDictionary::Entry&) override { ++*calls; }
    } counter;
    counter.calls = &calls;
    CCountingObject borrowed("b", deletions);
    {
        // The inner block ends the dictionary's life before the checks. The counter and the
        // borrowed object are declared outside it and outlive it, so neither has to be taken out
        // first.
        CDynamicObjectsDictionary dictionary;
        dictionary.Add("a", new CCountingObject("a", deletions), true);
        dictionary.Add("b", &borrowed, false);
        dictionary.GetEntryRemovedEvent().AddCommand(&counter);
    }
    // Only the owned a was deleted; the borrowed object lives until the test ends.
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(0, calls);
}
}
}
