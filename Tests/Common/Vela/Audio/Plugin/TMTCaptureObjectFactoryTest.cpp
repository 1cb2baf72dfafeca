#include "CaptureFactoryKinds.h"

#include "Support/CaptureGesture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;

template <class Kind>
class TMTCaptureObjectFactoryTest : public ::testing::Test
{
protected:
    using Factory = typename Kind::Factory;

    // The copy that CreateValue hands out, read and freed.
    static int ReadCreated(Factory const& factory)
    {
        auto* const copy = factory.CreateValue();
        int const n = Kind::ReadCopy(copy);
        Kind::Free(copy);
        return n;
    }
};

using CKinds = ::testing::Types<CCurveKind, CSurfaceKind, CStringKind, CCustomPropertyKind>;
TYPED_TEST_SUITE(TMTCaptureObjectFactoryTest, CKinds);

TYPED_TEST(TMTCaptureObjectFactoryTest, SetValueStoresACopyThatCreateValueCopiesAgain)
{
    typename TypeParam::Factory factory;
    {
        auto const given = TypeParam::Make(3);
        factory.SetValue(TypeParam::View(given));
    }
    // The given value is gone: the factory answers from its own copy, with a new copy each time.
    auto* const first = factory.CreateValue();
    auto* const second = factory.CreateValue();
    EXPECT_NE(first, second);
    EXPECT_EQ(3, TypeParam::ReadCopy(first));
    EXPECT_EQ(3, TypeParam::ReadCopy(second));
    TypeParam::Free(first);
    TypeParam::Free(second);
}

TYPED_TEST(TMTCaptureObjectFactoryTest, EverySetValueMarksPendingAndNotifiesWithNoLockHeld)
{
    CCountingLock lock;
    typename TypeParam::Factory factory;
    factory.SetLock(&lock);
    CCountingListener changes(factory.GetValueChangedEventProvider(), &lock);
    auto const value = TypeParam::Make(2);

    factory.SetValue(TypeParam::View(value));
    factory.ClearPending();
    EXPECT_FALSE(factory.IsPending());
    // The same value again is still pending and announced, an equal text too.
    factory.SetValue(TypeParam::View(value));

    EXPECT_TRUE(factory.IsPending());
    EXPECT_EQ(2, changes.Take());
    EXPECT_FALSE(changes.WasNotifiedUnderLock());
    EXPECT_EQ(0, lock.GetDepth());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, AttachedValueIsReadInPlaceAndNeverReleasedByTheFactory)
{
    auto const filterValue = TypeParam::Make(4);
    {
        typename TypeParam::Factory factory;
        auto const owned = TypeParam::Make(1);
        factory.SetValue(TypeParam::View(owned));
        factory.ClearPending();
        // The owned copy is released here (the sanitizer reports a leak otherwise).
        factory.AttachValue(TypeParam::View(filterValue));
        EXPECT_TRUE(factory.IsPending());
        EXPECT_EQ(4, this->ReadCreated(factory));
        // Attaching the same value again releases nothing.
        factory.AttachValue(TypeParam::View(filterValue));
        EXPECT_EQ(4, this->ReadCreated(factory));
    }
    // The factory is gone and the filter's value is intact (a double free would be reported).
    EXPECT_EQ(4, TypeParam::Read(TypeParam::View(filterValue)));
}

TYPED_TEST(TMTCaptureObjectFactoryTest, CreateValueCopiesUnderTheObjectLock)
{
    CCountingLock lock;
    typename TypeParam::Factory factory;
    auto const value = TypeParam::Make(5);
    factory.SetValue(TypeParam::View(value));
    factory.SetLock(&lock);

    EXPECT_EQ(5, this->ReadCreated(factory));
    EXPECT_EQ(1, lock.GetLockCount());
    EXPECT_EQ(0, lock.GetDepth());
    {
        // The factory's own lock view holds the object lock for a scope.
        Vela::Core::CAutoLock const scope(&factory);
        EXPECT_EQ(1, lock.GetDepth());
    }
    EXPECT_EQ(0, lock.GetDepth());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, ListAttachesEachFilterValueWithItsDescription)
{
    TInfoList<TypeParam> infos(3);
    TValueList<TypeParam> values;
    for (int n = 1; n <= 3; ++n)
        values.Add(n);
    CCountingLock lock;
    typename TypeParam::Factories const list(infos, values, &lock);

    ASSERT_EQ(3, list.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        auto const& factory = list.GetAt(i);
        EXPECT_STREQ(infos.GetAt(i).GetName(), factory.GetInfo().GetName());
        EXPECT_STREQ(infos.GetAt(i).GetName(), factory.GetObjectInfo().GetName());
        auto* const copy = factory.CreateValue();
        EXPECT_EQ(i + 1, TypeParam::ReadCopy(copy));
        TypeParam::Free(copy);
        EXPECT_TRUE(list.GetItem(i).IsPending());
    }
    EXPECT_EQ(3, lock.GetLockCount());
}

TYPED_TEST(TMTCaptureObjectFactoryTest, ListOfEmptyVectorsIsEmpty)
{
    TInfoList<TypeParam> infos(0);
    TValueList<TypeParam> values;
    typename TypeParam::Factories const list(infos, values, nullptr);
    EXPECT_EQ(0, list.GetCount());
}

// Vectors of differing lengths are a caller's fault; the list keeps to the shorter one rather
// than read past either.
TEST(TMTCaptureObjectFactoryListTest, ListKeepsToTheShorterOfItsTwoVectors)
{
    TInfoList<CStringKind> infos(3);
    TValueList<CStringKind> values;
    values.Add(1);
    CStringKind::Factories const list(infos, values, nullptr);
    EXPECT_EQ(1, list.GetCount());
}

TEST(TMTCaptureObjectFactoryTextTest, NullTextCopiesToNullAndEqualTextStoresNothingNew)
{
    CStringKind::Factory factory;
    EXPECT_EQ(nullptr, factory.CreateValue());

    factory.SetValue("abc");
    factory.SetValue(nullptr);
    EXPECT_EQ(nullptr, factory.CreateValue());

    // "" is a text, not the absence of one.
    factory.SetValue("");
    char* const empty = factory.CreateValue();
    ASSERT_NE(nullptr, empty);
    EXPECT_STREQ("", empty);
    delete[] empty;
}

TEST(TMTCaptureObjectFactoryCaptureTest, CaptureEventsFireOnlyOnAStateChange)
{
    CStringKind::Factory factory;
    ExpectACaptureIsOneFlagAnnouncedOncePerGesture(factory);
}
}
}
