/*
 * Checks the placeholder value that stands for a custom property without content. It has no data,
 * so equality depends on the class alone, writing adds nothing to a stream and reading has nothing
 * to fail on. Its one property is the object itself, found under its class identifier. The last
 * test reaches the same class through the object registry, which hands it out for one interface.
 */
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CEmptyDynamicPropertyValue;
using Vela::DataModel::Objects::IDynamicPropertyValue;

char const kClassGuid[] = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";
char const kInterfaceGuid[] = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

// Another class of value: an empty value is never equal to it.
class COtherValue : public IDynamicPropertyValue
{
public:
    void* GetProperty(char const*) override { return nullptr; }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new COtherValue(); }
    bool IsEqual(IDynamicPropertyValue const&) const override { return false; }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
};

TEST(CEmptyDynamicPropertyValueTest, ItsOnlyMemberIsItselfUnderItsClassIdentifier)
{
    CEmptyDynamicPropertyValue value;
    EXPECT_STREQ(kClassGuid, value.GetClassGUID());
    EXPECT_EQ(&value, value.GetProperty(kClassGuid));
    EXPECT_EQ(&value, value.GetConstProperty(kClassGuid));
    // The null needs its cast because the elements of a braced list must agree on one type for the
    // loop to deduce it. The interface identifier is in the list to show that just the class
    // identifier finds the object.
    for (char const* name : {kInterfaceGuid, "", "value", static_cast<char const*>(nullptr)})
    {
        SCOPED_TRACE(name != nullptr ? name : "null");
        EXPECT_EQ(nullptr, value.GetProperty(name));
        EXPECT_EQ(nullptr, value.GetConstProperty(name));
    }
}

TEST(CEmptyDynamicPropertyValueTest, EqualsExactlyOtherEmptyValuesAndClonesToOne)
{
    CEmptyDynamicPropertyValue const value;
    // Clone returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<IDynamicPropertyValue> const clone(value.Clone());
    EXPECT_NE(&value, clone.get());
    EXPECT_TRUE(value.IsEqual(*clone));
    EXPECT_TRUE(clone->IsEqual(value));
    // The empty value is the one asked, so this tests its own check of the other's class and not
    // the fixed answer of COtherValue.
    EXPECT_FALSE(value.IsEqual(COtherValue()));
}

TEST(CEmptyDynamicPropertyValueTest, SerialisingWritesNothingAndReadingSucceedsOnAnyStream)
{
    CEmptyDynamicPropertyValue value;
    Vela::Serialization::CMemDataObject stream;
    EXPECT_TRUE(value.SerializeTo(stream));
    EXPECT_EQ(0u, stream.GetCount());

    // The stream now holds an entry that the value never wrote; reading still succeeds because the
    // value looks for nothing.
    ASSERT_TRUE(stream.WriteDouble("unrelated", 1.5));
    EXPECT_TRUE(value.DeSerializeFrom(stream));
}

TEST(CEmptyDynamicPropertyValueTest, TheRegistryCreatesItOnlyAsACustomPropertyValue)
{
    // The class identifier says what to build and the interface identifier what to return it as;
    // the caller owns the result.
    std::unique_ptr<IDynamicPropertyValue> const created(
        Vela::Runtime::CreateObjectAs<IDynamicPropertyValue>(kClassGuid, kInterfaceGuid));
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ(kClassGuid, created->GetClassGUID());

    // A known class asked for under an interface it is not registered for gives null, and so does
    // its class identifier used in the interface's place.
    EXPECT_EQ(nullptr, Vela::Runtime::CreateObject(kClassGuid, Vela::Runtime::InterfaceGuid::IFunction));
    EXPECT_EQ(nullptr, Vela::Runtime::CreateObject(kClassGuid, kClassGuid));
}
}
}
