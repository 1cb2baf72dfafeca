/*
 * Exercises writing a dynamic vector or collection as a count plus numbered children, and reading
 * it back. The reader never resizes its target: the target's own length decides which children are
 * looked for, so it has to be set before the read. A child missing from a complete stream makes
 * the read fail, while an incremental stream may leave out whatever has not changed.
 */
#include "Vela/Serialization/TVectorSerializer.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/TVectorDeSerializer.h"

#include "CNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

using CNumbers = Vela::Core::TDynamicVector<CNumber, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>;
using CNumberCollection = Vela::CoreUtilities::TDynamicCollection<CNumber, CNumber, Vela::Containers::IVector<CNumber>>;

template <typename Vector>
void Fill(Vector& vector, int count)
{
    // The elements have to exist before ItemAt can reach them. A count of 3 then gives the values
    // 10, 20 and 30.
    vector.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        ItemAt(vector, i).value = 10 * (i + 1);
}

std::string Text(CXmlDataObject const& document)
{
    char* text = nullptr;
    EXPECT_TRUE(document.PrintText(text));
    // The text is copied before the buffer is freed, and a null result becomes an empty string,
    // since std::string cannot be built from a null pointer.
    std::string const result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// Refuses every write, to show that the serialiser keeps going after a failure.
class CRefusingStream : public IWriteDataStream
{
public:
    int writes = 0;

    bool WriteBool(char const*, bool const&) override { return Refuse(); }
    bool WriteInt(char const*, std::int32_t const&) override { return Refuse(); }
    bool WriteFloat(char const*, float const&) override { return Refuse(); }
    bool WriteDouble(char const*, double const&) override { return Refuse(); }
    bool WriteString(char const*, char const*) override { return Refuse(); }
    bool WriteBinary(char const*, unsigned char const*, std::int32_t) override { return Refuse(); }
    bool WriteObject(char const*, ISerialize const&) override { return Refuse(); }

private:
    // Each override ends here, so writes counts the attempts whatever their kind.
    bool Refuse()
    {
        ++writes;
        return false;
    }
};

TEST(TVectorSerializerTest, WritesTheCountThenEachElementUnderTheKeyAndItsIndex)
{
    CNumbers numbers;
    Fill(numbers, 3);
    CXmlDataObject document("List");
    ASSERT_TRUE(TVectorSerializer<CNumbers>(numbers, "item").SerializeTo(document));

    std::int32_t count = 0;
    EXPECT_TRUE(document.ReadInt("itemCount", count));
    EXPECT_EQ(3, count);
    std::string const text = Text(document);
    // Only the start of the tag is searched for, so anything the element writes after its "v"
    // attribute does not affect the test.
    EXPECT_NE(std::string::npos, text.find("<item0 v=\"10\""));
    EXPECT_NE(std::string::npos, text.find("<item2 v=\"30\""));
    // Indices start at 0, so three elements end at item2 and an item3 would be one too many.
    EXPECT_EQ(std::string::npos, text.find("<item3"));
}

TEST(TVectorSerializerTest, AnEmptyListWritesOnlyItsCount)
{
    CNumberCollection numbers;
    CXmlDataObject document("List");
    ASSERT_TRUE(TVectorSerializer<CNumberCollection>(numbers, "setting").SerializeTo(document));
    // Starts at -1 so that the 0 expected below can only have come from the stream.
    std::int32_t count = -1;
    EXPECT_TRUE(document.ReadInt("settingCount", count));
    EXPECT_EQ(0, count);
}

TEST(TVectorSerializerTest, AttemptsEveryWriteAfterAFailure)
{
    CNumbers numbers;
    Fill(numbers, 4);
    CRefusingStream stream;
    EXPECT_FALSE(TVectorSerializer<CNumbers>(numbers, "item").SerializeTo(stream));
    // One write for the count and four for the elements, although the very first one was refused.
    EXPECT_EQ(5, stream.writes);
}

TEST(TVectorDeSerializerTest, ReadsTheListAtItsCurrentLengthWhateverTheStoredCount)
{
    CNumbers stored;
    Fill(stored, 3);
    CXmlDataObject document("List");
    ASSERT_TRUE(TVectorSerializer<CNumbers>(stored, "item").SerializeTo(document));

    struct Case
    {
        // The length given to the list before reading; the stream holds three elements in each
        // case.
        int length;
        bool result;
    };
    Case const cases[] = {
        {2, true}, // stored elements beyond the list are ignored
        {3, true},
        {4, false}, // the fourth element is missing and keeps its value
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.length);
        CNumberCollection numbers;
        numbers.SetCount(c.length, true);
        EXPECT_EQ(c.result, TVectorDeSerializer<CNumberCollection>(numbers, "item").DeSerializeFrom(document));
        // The length stays as it was set, even where the stored count of 3 says otherwise, and
        // also when the read fails.
        EXPECT_EQ(c.length, numbers.GetCount());
        // With length 4, the first three elements read 10, 20 and 30, and the fourth still has the
        // -1 that an unread element holds here.
        for (int i = 0; i < c.length; ++i)
            EXPECT_EQ(i < 3 ? 10 * (i + 1) : -1, numbers.GetItem(i).value);
    }
}

TEST(TVectorDeSerializerTest, AnIncrementalStreamMayHoldOnlyTheChangedElements)
{
    CIncrementalMemDataObject difference(nullptr, true);
    CNumber changed;
    changed.value = 7;
    // Only the second element is written, without an itemCount entry, so the read below succeeds
    // without needing a count.
    ASSERT_TRUE(difference.WriteObject("item1", changed));

    CNumbers numbers;
    Fill(numbers, 3);
    EXPECT_TRUE(TVectorDeSerializer<CNumbers>(numbers, "item").DeSerializeFrom(difference));
    // Elements 0 and 2 have no entry in the stream and keep 10 and 30 from Fill; only element 1
    // changes, from 20 to 7.
    EXPECT_EQ(10, ItemAt(numbers, 0).value);
    EXPECT_EQ(7, ItemAt(numbers, 1).value);
    EXPECT_EQ(30, ItemAt(numbers, 2).value);
}
}
}
