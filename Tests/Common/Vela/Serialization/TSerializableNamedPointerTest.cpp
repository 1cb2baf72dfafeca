/*
 * Checks the round trip of a name together with the object it belongs to, using an attribute table
 * as the object. Reading fills the table the caller supplied, and a missing name fails the read
 * without holding back the value.
 */
#include "Vela/Serialization/TSerializableNamedPointer.h"

#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CSerializableNamedAttributes.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;
using Vela::Containers::CNamedAttributes;
using CNamedTable = Vela::Serialization::TSerializableNamedPointer<CSerializableNamedAttributes>;

// The record of a table named BIG holding base_type = KNOB.
void WriteKnobTable(CMemDataObject& data)
{
    CNamedAttributes written;
    written.SetValue("base_type", "KNOB");
    CSerializableNamedAttributes writtenValue(written);
    ASSERT_TRUE(CNamedTable("BIG", &writtenValue).SerializeTo(data));
}

TEST(TSerializableNamedPointerTest, NameAndObjectWrittenAreReadBackIntoTheObjectGiven)
{
    CMemDataObject data;
    // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(WriteKnobTable(data));

    CNamedAttributes read;
    // Reading must replace the table's content, not merge into it: the count of 1 below shows that
    // this entry is gone.
    read.SetValue("stale", "1");
    CSerializableNamedAttributes readValue(read);
    CNamedTable item(nullptr, &readValue);

    EXPECT_TRUE(item.DeSerializeFrom(data));
    EXPECT_STREQ("BIG", item.GetName());
    EXPECT_EQ(1, read.GetCount());
    EXPECT_STREQ("KNOB", read.GetValue("base_type"));
}

TEST(TSerializableNamedPointerTest, ValueIsReadEvenWithoutANameButTheReadFails)
{
    CMemDataObject data;
    ASSERT_NO_FATAL_FAILURE(WriteKnobTable(data));
    data.RemoveValue("name");

    CNamedAttributes read;
    CSerializableNamedAttributes readValue(read);
    CNamedTable item("kept", &readValue);

    EXPECT_FALSE(item.DeSerializeFrom(data));
    EXPECT_STREQ("kept", item.GetName());
    EXPECT_STREQ("KNOB", read.GetValue("base_type"));
}
}
}
