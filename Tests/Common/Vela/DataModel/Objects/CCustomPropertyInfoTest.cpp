/*
 * Checks how the description of a custom property copies its texts and its default value. The
 * routes differ: building from the interface takes the default value alone, while the copy
 * constructor and assignment take the name too. Either way of building gives the new object its
 * own clone of the default, so the two descriptions share no value.
 */
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"

#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

TEST(CCustomPropertyInfoTest, ANewDescriptionDefaultsToAnEmptyValue)
{
    CCustomPropertyInfo const info;
    EXPECT_STREQ("", info.GetName());
    EXPECT_TRUE(info.GetDefaultValue().IsEqual(CEmptyDynamicPropertyValue()));
}

TEST(CCustomPropertyInfoTest, BuildingFromAnotherClonesOnlyTheDefaultAndAssignmentTakesTheTexts)
{
    CCustomPropertyInfo source;
    source.SetName("Layout");
    // The cast picks the constructor that takes the interface; without it the copy constructor
    // would run and the name would come along.
    CCustomPropertyInfo built(static_cast<IConstCustomPropertyInfo const&>(source));
    EXPECT_STREQ("", built.GetName());
    EXPECT_NE(&source.GetDefaultValue(), &built.GetDefaultValue());
    EXPECT_TRUE(built.GetDefaultValue().IsEqual(source.GetDefaultValue()));

    CNotificationCounter changed(built.GetInfoChangedEventProvider());
    // Assignment replaces several parts but notifies once.
    built = source;
    EXPECT_STREQ("Layout", built.GetName());
    EXPECT_EQ(1, changed.GetCount());
}

TEST(CCustomPropertyInfoTest, CopyingFromItselfKeepsAValidDefault)
{
    CCustomPropertyInfo info;
    info.SetName("Layout");
    CNotificationCounter changed(info.GetInfoChangedEventProvider());
    // The default has to be cloned before the old one is deleted, since here they are the same
    // object.
    info.CopyFrom(info);
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_STREQ("Layout", info.GetName());
    EXPECT_TRUE(info.GetDefaultValue().IsEqual(CEmptyDynamicPropertyValue()));
}

TEST(CCustomPropertyInfoTest, ACopyTakesTheTextsAndItsOwnDefault)
{
    CCustomPropertyInfo source;
    source.SetName("Layout");
    source.SetComment("grid");
    CCustomPropertyInfo const copy(source);
    EXPECT_STREQ("Layout", copy.GetName());
    EXPECT_STREQ("grid", copy.GetComment());
    EXPECT_NE(&source.GetDefaultValue(), &copy.GetDefaultValue());
}
}
}
