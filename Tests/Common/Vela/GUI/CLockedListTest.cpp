/*
 * Checks who owns the adapters in a live-object list, by comparing the full order in which they
 * log their detach and deletion. The list destroys what it holds in the order added, detaching an
 * object before deleting it, while RemoveLiveObject gives an object up without touching it. The
 * adapters call back into the list from Detach and from their destructors, so it has to bear
 * changes while it is being emptied. The log must outlive the list and the adapters, since
 * destructors write to it.
 */
#include "Vela/GUI/CLockedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An adapter that logs its detach and deletion, and may remove itself or another from
// the list as a widget adapter does.
class CLoggingAdapter : public Vela::GUI::IObjectAdapter
{
public:
    CLoggingAdapter(std::string name, std::vector<std::string>& log, Vela::GUI::CLockedList& list)
        : m_Name(std::move(name))
        , m_Log(log)
        , m_List(list)
    {
    }
    ~CLoggingAdapter() override
    {
        // Logged before the removals below, so the entry stands even where the list changes in the
        // middle of a deletion.
        m_Log.push_back("delete " + m_Name);
        // The list is called with an object already being destroyed, so it may compare the pointer
        // but not use the object.
        if (m_RemoveSelfOnDelete)
            m_List.RemoveLiveObject(this);
        if (m_RemoveOnDelete != nullptr)
            m_List.RemoveLiveObject(m_RemoveOnDelete);
    }

    void Detach() override
    {
        m_Log.push_back("detach " + m_Name);
        // Removing itself here gives the adapter back to the test: the list must not delete it
        // afterwards.
        if (m_RemoveSelfOnDetach)
            m_List.RemoveLiveObject(this);
    }

    bool m_RemoveSelfOnDelete = false;
    bool m_RemoveSelfOnDetach = false;
    // Another adapter to take out of the list when this one is deleted; null for none.
    Vela::GUI::IObjectAdapter* m_RemoveOnDelete = nullptr;

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
    Vela::GUI::CLockedList& m_List;
};

TEST(CLockedListTest, RemovingAnObjectListedTwiceRemovesBothEntries)
{
    std::vector<std::string> log;
    Vela::GUI::CLockedList list;
    auto* const a = new CLoggingAdapter("a", log, list);
    auto* const b = new CLoggingAdapter("b", log, list);
    list.AddLiveObject(a);
    list.AddLiveObject(b);
    list.AddLiveObject(a);
    // Null leaves no trace in the log below and must not be followed when the list is emptied.
    list.AddLiveObject(nullptr);
    list.RemoveLiveObject(a);
    // One removal took out both entries, so the list holds no pointer to this object when it is
    // emptied. Its missing detach in the log shows that the list had let go of it.
    delete a;
    list.DestroyAllLiveObjects();
    EXPECT_EQ((std::vector<std::string>{"delete a", "detach b", "delete b"}), log);
}

TEST(CLockedListTest, DestroyingAllDetachesAndDeletesEachObjectOnceWhileDestructorsRemoveObjects)
{
    std::vector<std::string> log;
    Vela::GUI::CLockedList list;
    auto* const selfRemoving = new CLoggingAdapter("self-removing", log, list);
    selfRemoving->m_RemoveSelfOnDelete = true;
    auto* const twice = new CLoggingAdapter("twice", log, list);
    twice->m_RemoveSelfOnDelete = true;
    // Its detach gives it up: the list no longer owns it.
    auto* const leaving = new CLoggingAdapter("leaving", log, list);
    leaving->m_RemoveSelfOnDetach = true;
    auto* const removed = new CLoggingAdapter("removed", log, list);
    auto* const remover = new CLoggingAdapter("remover", log, list);
    // The removed object is listed after its remover, so it disappears from the list before its
    // turn comes.
    remover->m_RemoveOnDelete = removed;
    auto* const last = new CLoggingAdapter("last", log, list);

    for (Vela::GUI::IObjectAdapter* object :
         {static_cast<Vela::GUI::IObjectAdapter*>(selfRemoving), static_cast<Vela::GUI::IObjectAdapter*>(twice),
          static_cast<Vela::GUI::IObjectAdapter*>(leaving), static_cast<Vela::GUI::IObjectAdapter*>(remover),
          static_cast<Vela::GUI::IObjectAdapter*>(twice), static_cast<Vela::GUI::IObjectAdapter*>(removed),
          static_cast<Vela::GUI::IObjectAdapter*>(last)})
        list.AddLiveObject(object);
    // The second entry of the twice-listed object is gone once the first is handled, so it is
    // destroyed once. The removed one is neither detached nor deleted.
    list.DestroyAllLiveObjects();
    EXPECT_EQ(
        (std::vector<std::string>{"detach self-removing", "delete self-removing", "detach twice", "delete twice",
                                  "detach leaving", "detach remover", "delete remover", "detach last", "delete last"}),
        log);
    // These two left the list alive, one through its own detach and one through the remover, so
    // the test has to delete them.
    delete leaving;
    delete removed;

    // The list is empty: nothing is destroyed twice.
    log.clear();
    list.DestroyAllLiveObjects();
    EXPECT_TRUE(log.empty());
}

TEST(CLockedListTest, AListDestroysWhatItStillHoldsWhenItEnds)
{
    // Outside the inner scope, because the list's destructor still causes entries.
    std::vector<std::string> log;
    {
        Vela::GUI::CLockedList list;
        auto* const adapter = new CLoggingAdapter("kept", log, list);
        adapter->m_RemoveSelfOnDelete = true;
        list.AddLiveObject(adapter);
    }
    // The end of the list does the same as destroying all by hand: detach first, then delete,
    // once.
    EXPECT_EQ((std::vector<std::string>{"detach kept", "delete kept"}), log);
}
}
}
}
