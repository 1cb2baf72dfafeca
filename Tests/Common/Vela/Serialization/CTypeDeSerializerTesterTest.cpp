/*
 * Feeds CTypeDeSerializerTester records with and without null and type entries, and checks which
 * of them it reports. The same record gives different findings depending on whether the stream
 * calls itself incremental.
 */
#include "Vela/Serialization/CTypeDeSerializerTester.h"

#include "Support/CIncrementalView.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

TEST(CTypeDeSerializerTesterTest, LooksIntoIncrementalRecordsOnly)
{
    CMemDataObject typed;
    typed.WriteBool("isNull", false);
    typed.WriteString("type", "{9A2F6D13-7E58-4B0C-A1D4-5F3E8B2C7A92}");
    CMemDataObject nullRecord;
    nullRecord.WriteBool("isNull", true);
    CMemDataObject untyped;
    untyped.WriteInt("size", 2);

    struct Case
    {
        char const* name;
        CMemDataObject const* stream;
        bool incremental;
        bool nullFound;
        bool nullValue;
        bool typeFound;
    };
    // The first and last rows share one record: read as a complete stream, its isNull and type
    // entries must go unreported.
    Case const cases[] = {
        {"typed, incremental", &typed, true, true, false, true},
        {"null, incremental", &nullRecord, true, true, true, false},
        {"content only, incremental", &untyped, true, false, false, false},
        {"typed, complete", &typed, false, false, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTypeDeSerializerTester tester;
        EXPECT_FALSE(tester.IsTested());
        Vela::Testing::CIncrementalView const incremental(*c.stream);
        // The cast gives both branches of the conditional one common type, which two different
        // stream classes would not have.
        IReadDataStream const& stream = c.incremental ? static_cast<IReadDataStream const&>(incremental) : *c.stream;
        // Reading succeeds even when nothing is found, so callers have to ask the flags for the
        // outcome.
        EXPECT_TRUE(tester.DeSerializeFrom(stream));
        EXPECT_TRUE(tester.IsTested());
        EXPECT_EQ(c.incremental, tester.IsIncremental());
        EXPECT_EQ(c.nullFound, tester.IsNullFound());
        EXPECT_EQ(c.nullValue, tester.IsNullValue());
        EXPECT_EQ(c.typeFound, tester.IsTypeFound());
    }
}
}
}
