#include "CaptureFactoryKinds.h"

#include "Support/CAllocationCounter.h"
#include "Support/CaptureGesture.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;

template <class Kind>
class TMTRefCountCaptureObjectFactoryTest : public ::testing::Test
{
protected:
    using Factory = typename Kind::RefCountFactory;
    using CItem = typename Factory::CItem;

    TMTRefCountCaptureObjectFactoryTest() { m_Factory.SetLock(&m_Lock); }

    void Set(int n)
    {
        auto const value = Kind::Make(n);
        m_Factory.SetValue(Kind::View(value));
    }

    // What the audio side does: take the current item and a reference to it under the lock.
    CItem* TakeCurrentItem()
    {
        Vela::Core::CAutoLock const lock(&m_Factory);
        CItem* const item = m_Factory.GetCurrentItem();
        item->AddRef();
        m_Factory.ClearPending();
        return item;
    }

    CCountingLock m_Lock;
    Factory m_Factory;
};

using CKinds = ::testing::Types<CCurveKind, CSurfaceKind, CStringKind, CCustomPropertyKind>;
TYPED_TEST_SUITE(TMTRefCountCaptureObjectFactoryTest, CKinds);

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, SetValueMakesANewItemAndNotifiesWithNoLockHeld)
{
    CCountingListener changes(this->m_Factory.GetValueChangedEventProvider(), &this->m_Lock);
    this->Set(1);
    auto* const first = this->m_Factory.GetCurrentItem();
    this->m_Factory.ClearPending();

    this->Set(2);
    auto* const second = this->m_Factory.GetCurrentItem();
    EXPECT_NE(first, second);
    EXPECT_EQ(2, TypeParam::Read(second->GetValue()));
    EXPECT_EQ(1, second->GetRefCount());
    EXPECT_TRUE(this->m_Factory.IsPending());
    EXPECT_EQ(2, changes.Take());
    EXPECT_FALSE(changes.WasNotifiedUnderLock());

    auto* const copy = this->m_Factory.CreateValue();
    EXPECT_EQ(2, TypeParam::ReadCopy(copy));
    TypeParam::Free(copy);
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, HeldValueSetAgainMakesNoItemAndAnnouncesNothing)
{
    this->Set(3);
    this->m_Factory.ClearPending();
    CCountingListener changes(this->m_Factory.GetValueChangedEventProvider());
    auto* const item = this->m_Factory.GetCurrentItem();

    // The very object (or text) that the item holds is equal for every kind.
    this->m_Factory.SetValue(item->GetValue());

    EXPECT_EQ(item, this->m_Factory.GetCurrentItem());
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_FALSE(this->m_Factory.IsPending());
    EXPECT_EQ(0, changes.Take());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, EqualContentCountsAsTheSameValueOnlyWhereTheKindCompares)
{
    this->Set(3);
    auto* const item = this->m_Factory.GetCurrentItem();
    this->Set(3);
    // Texts and custom properties compare their content; functions only their identity.
    EXPECT_EQ(TypeParam::kEqualContentIsSame, item == this->m_Factory.GetCurrentItem());
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, RetiredItemStillHeldSurvivesCleanUpUntilReleased)
{
    this->Set(1);
    auto* const held = this->TakeCurrentItem();
    this->Set(2);
    this->Set(3);
    this->m_Factory.ReleaseUnusedValues();

    // Still readable: the factory's list and the audio side reference it.
    EXPECT_EQ(2, held->GetRefCount());
    EXPECT_EQ(1, TypeParam::Read(held->GetValue()));

    held->Release();
    this->m_Factory.ReleaseUnusedValues();
    // Freed by the clean-up; the sanitizer reports it if it leaked or was freed twice.
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, ItemsHeldWhenTheFactoryGoesOutliveIt)
{
    typename TypeParam::RefCountFactory::CItem* current = nullptr;
    typename TypeParam::RefCountFactory::CItem* retired = nullptr;
    {
        typename TypeParam::RefCountFactory factory;
        auto const first = TypeParam::Make(1);
        factory.SetValue(TypeParam::View(first));
        retired = factory.GetCurrentItem();
        retired->AddRef();
        auto const second = TypeParam::Make(2);
        factory.SetValue(TypeParam::View(second));
        current = factory.GetCurrentItem();
        current->AddRef();
    }
    EXPECT_EQ(1, TypeParam::Read(retired->GetValue()));
    EXPECT_EQ(2, TypeParam::Read(current->GetValue()));
    EXPECT_EQ(1, retired->GetRefCount());
    EXPECT_EQ(1, current->GetRefCount());
    retired->Release();
    current->Release();
}

TYPED_TEST(TMTRefCountCaptureObjectFactoryTest, ListStartsEachFactoryPendingOnItsDefaultUnderTheGivenLock)
{
    TInfoList<TypeParam> infos(2);
    CCountingLock lock;
    typename TypeParam::RefCountFactories list(infos, &lock);

    ASSERT_EQ(2, list.GetCount());
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        auto& factory = list.GetItem(i);
        EXPECT_STREQ(infos.GetAt(i).GetName(), list.GetAt(i).GetInfo().GetName());
        EXPECT_TRUE(factory.IsPending());
        ASSERT_NE(nullptr, factory.GetCurrentItem());
        auto* const copy = list.GetAt(i).CreateValue();
        EXPECT_NE(nullptr, copy);
        TypeParam::Free(copy);
    }
    // The first value was stored before the lock was set: only the copies above took it.
    EXPECT_EQ(2, lock.GetLockCount());
}

// Counted through the live custom-property values: every item holds exactly one.
TEST(TMTRefCountCaptureObjectFactoryCleanUpTest, CleanUpFreesOnlyRetiredItemsNobodyElseHolds)
{
    int const before = CTestPropertyValue::GetLiveCount();
    {
        CCustomPropertyKind::RefCountFactory factory;
        auto const set = [&factory](int n) { factory.SetValue(CTestPropertyValue(n)); };
        set(1);
        auto* const held = factory.GetCurrentItem();
        held->AddRef();
        set(2);
        set(3);
        // Item 2 went at once; item 1 is held, item 3 is current.
        EXPECT_EQ(before + 2, CTestPropertyValue::GetLiveCount());

        held->Release();
        EXPECT_EQ(before + 2, CTestPropertyValue::GetLiveCount());
        // An equal value stores nothing but still cleans up.
        set(3);
        EXPECT_EQ(before + 1, CTestPropertyValue::GetLiveCount());
    }
    EXPECT_EQ(before, CTestPropertyValue::GetLiveCount());
}

// What the engine does on the audio thread, twice: the first time it takes the first item, the
// second time it swaps to a newer one and lets the first go while the factory still lists it.
TEST(TMTRefCountCaptureObjectFactoryCleanUpTest, AudioSideSwapsItemsWithoutAllocatingOrFreeing)
{
    Vela::System::CCriticalSection inputLock{Platform::Locks::ELock::InputObjects};
    CCustomPropertyKind::RefCountFactory factory;
    factory.SetValue(CTestPropertyValue(1));
    factory.SetLock(&inputLock);
    CCustomPropertyKind::RefCountFactory::CItem* held = nullptr;
    auto const takeValue = [&]
    {
        Vela::Testing::CAllocationCounter const allocations;
        int const live = CTestPropertyValue::GetLiveCount();
        {
            Vela::Core::CAutoLock const lock(&inputLock);
            if (factory.IsPending())
            {
                auto* const item = factory.GetCurrentItem();
                item->AddRef();
                if (held != nullptr)
                    held->Release();
                held = item;
                factory.ClearPending();
            }
        }
        EXPECT_EQ(0, allocations.GetCount());
        EXPECT_EQ(live, CTestPropertyValue::GetLiveCount());
    };

    takeValue();
    factory.SetValue(CTestPropertyValue(2));
    takeValue();
    EXPECT_EQ(2, CTestPropertyValue::ContentOf(held->GetValue()));
    held->Release();
}

TEST(TMTRefCountCaptureObjectFactoryTextTest, NullAndEmptyTextsFollowTheTextComparison)
{
    CStringKind::RefCountFactory factory;
    CCountingListener changes(factory.GetValueChangedEventProvider());

    // Before any value, and after a null one, a copy is a new empty text, never null.
    char* const unset = factory.CreateValue();
    ASSERT_NE(nullptr, unset);
    EXPECT_STREQ("", unset);
    delete[] unset;

    struct Case
    {
        char const* text;
        bool change;
    };
    Case const cases[] = {
        {nullptr, true},
        // A null text is stored as "", against which null compares by pointer: a change again.
        {nullptr, true},
        {"", false},
        {"abc", true},
        {"abc", false},
        {"", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        factory.SetValue(c.text);
        EXPECT_EQ(c.change ? 1 : 0, changes.Take());
        char* const copy = factory.CreateValue();
        ASSERT_NE(nullptr, copy);
        EXPECT_STREQ(c.text != nullptr ? c.text : "", copy);
        delete[] copy;
    }
}

TEST(TMTRefCountCaptureObjectFactoryCaptureTest, CaptureEventsFireOnlyOnAStateChange)
{
    CStringKind::RefCountFactory factory;
    ExpectACaptureIsOneFlagAnnouncedOncePerGesture(factory);
}
}
}
