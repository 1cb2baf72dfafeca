/*
 * Checks a cell that can hold a number, text, bytes or a child object. The first test fills pairs
 * of fresh cells from a table and compares them both ways. The others follow one cell as its
 * content is replaced by another kind, and write children against the child of a reference cell.
 * That last link is what lets two children share the cells of equal values, so the reference cell
 * is filled before the cells written against it.
 */
#include "Vela/Serialization/CIncrementalDataBuffer.h"

#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// Writes one double under one name, so whether two children match depends on that number alone.
struct CGain final : ISerialize
{
    explicit CGain(double value)
        : gain(value)
    {
    }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("Gain", gain); }
    double gain;
};

TEST(CIncrementalDataBufferTest, WholeCellsAreEqualOnlyForTheSameKindAndTheSameBytes)
{
    using CFill = std::function<void(CIncrementalDataBuffer&)>;
    unsigned char const bytes[] = {1, 2, 3};
    unsigned char const otherBytes[] = {1, 2, 4};
    // NaN never equals itself under ==, so the case that expects equality passes only if the bytes
    // are compared.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        char const* what;
        CFill a;
        CFill b;
        bool equal;
    };
    Case const cases[] = {
        {"both empty", [](auto&) {}, [](auto&) {}, true},
        {"same int", [](auto& c) { c.SetInt(7); }, [](auto& c) { c.SetInt(7); }, true},
        {"other int", [](auto& c) { c.SetInt(7); }, [](auto& c) { c.SetInt(8); }, false},
        {"int and double", [](auto& c) { c.SetInt(1); }, [](auto& c) { c.SetDouble(1.0); }, false},
        {"same NaN bytes", [&](auto& c) { c.SetDouble(nan); }, [&](auto& c) { c.SetDouble(nan); }, true},
        // The value rule calls these equal; the bytes differ.
        {"signed zeros", [](auto& c) { c.SetDouble(0.0); }, [](auto& c) { c.SetDouble(-0.0); }, false},
        {"same text", [](auto& c) { c.SetString("Sine"); }, [](auto& c) { c.SetString("Sine"); }, true},
        {"null text and text", [](auto& c) { c.SetString(nullptr); }, [](auto& c) { c.SetString(""); }, false},
        {"same bytes", [&](auto& c) { c.SetBinary(bytes, 3); }, [&](auto& c) { c.SetBinary(bytes, 3); }, true},
        {"other bytes", [&](auto& c) { c.SetBinary(bytes, 3); }, [&](auto& c) { c.SetBinary(otherBytes, 3); }, false},
        {"shorter bytes", [&](auto& c) { c.SetBinary(bytes, 3); }, [&](auto& c) { c.SetBinary(bytes, 2); }, false},
        // Two children written alike are still two children.
        {"two children",
         [](auto& c)
         {
             bool u = false;
             c.SetObject(CGain(1.0), nullptr, u);
         },
         [](auto& c)
         {
             // Each child is written with no reference, so nothing links the two even though both
             // hold 1.0.
             bool u = false;
             c.SetObject(CGain(1.0), nullptr, u);
         },
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CIncrementalDataBuffer a;
        CIncrementalDataBuffer b;
        c.a(a);
        c.b(b);
        EXPECT_EQ(c.equal, a.Equals(b));
        EXPECT_EQ(c.equal, b.Equals(a));
        // Holds for the child case too: two alike children differ, but a cell holding one child
        // equals itself.
        EXPECT_TRUE(a.Equals(a));
    }
}

TEST(CIncrementalDataBufferTest, SettingAnotherKindReplacesTheChildOrTheValue)
{
    CIncrementalDataBuffer cell;
    EXPECT_EQ(CDataBuffer::kNothing, cell.GetType());
    // Starts as true so that the false expected below must have been written by the call.
    bool unchanged = true;
    EXPECT_TRUE(cell.SetObject(CGain(0.5), nullptr, unchanged));
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(CDataBuffer::kObject, cell.GetType());
    ASSERT_NE(nullptr, cell.GetChild());

    EXPECT_TRUE(cell.SetInt(3));
    EXPECT_EQ(CDataBuffer::kInt, cell.GetType());
    EXPECT_EQ(nullptr, cell.GetChild());
    std::int32_t value = 0;
    EXPECT_TRUE(cell.GetInt(value));
    EXPECT_EQ(3, value);

    // The cell takes ownership of the child, and the 3 set before is gone: neither GetInt nor
    // EqualsInt may still find it.
    cell.Attach(std::make_unique<CIncrementalMemDataObject>(nullptr, true));
    EXPECT_EQ(CDataBuffer::kObject, cell.GetType());
    EXPECT_FALSE(cell.GetInt(value));
    EXPECT_FALSE(cell.EqualsInt(3));
}

TEST(CIncrementalDataBufferTest, ChildIsWrittenAgainstTheReferenceCellsChild)
{
    CIncrementalDataBuffer reference;
    bool unchanged = true;
    reference.SetObject(CGain(0.5), nullptr, unchanged);

    CIncrementalDataBuffer same;
    EXPECT_TRUE(same.SetObject(CGain(0.5), &reference, unchanged));
    EXPECT_TRUE(unchanged);
    ASSERT_NE(nullptr, same.GetChild());
    EXPECT_EQ(reference.GetChild(), same.GetChild()->GetReference());
    // Two holders: the reference's child and the child of same both use one cell for the equal
    // Gain.
    EXPECT_EQ(2, reference.GetChild()->GetRefCount("Gain"));

    CIncrementalDataBuffer changed;
    EXPECT_TRUE(changed.SetObject(CGain(0.25), &reference, unchanged));
    EXPECT_FALSE(unchanged);

    // A reference cell holding no child gives the child no reference.
    CIncrementalDataBuffer scalar;
    scalar.SetDouble(0.5);
    // The scalar is also 0.5, yet the write is not unchanged, because a plain number offers no
    // child to compare with.
    EXPECT_TRUE(changed.SetObject(CGain(0.5), &scalar, unchanged));
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(nullptr, changed.GetChild()->GetReference());
}
}
}
