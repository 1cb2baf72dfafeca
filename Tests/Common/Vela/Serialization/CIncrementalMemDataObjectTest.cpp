/*
 * Checks an object that stores named values in counted cells and can be written against a
 * reference object. A value equal to the reference's is shared, which raises the cell's count to
 * 2, while a differing one gets a cell of its own. The tests follow that rule from single values
 * to child objects, then to MakeDifference, which takes two linked objects and collects the values
 * that are not shared. The reference has to be filled before the object that depends on it, since
 * the comparison happens as each value is written.
 */
#include "Vela/Serialization/CIncrementalMemDataObject.h"

#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

using CWrite = std::function<bool(IWriteDataStream&)>;

// A child object that writes whatever its function writes.
struct CChild final : ISerialize
{
    explicit CChild(CWrite write)
        : write(std::move(write))
    {
    }
    // The function's result becomes the child's own, so a function returning false stands for a
    // child that fails to serialize.
    bool SerializeTo(IWriteDataStream& stream) const override { return write(stream); }
    CWrite write;
};

// Reads a child stream by copying it into an object of the same kind, so that a
// test can look at what a child or a child difference holds.
struct CChildProbe final : IDeSerialize
{
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        incremental = stream.IsIncremental();
        // The flag tells a value that is absent from one that was read as 0.0.
        hasGain = stream.ReadDouble("Gain", gain);
        hasRate = stream.ReadDouble("Rate", rate);
        return true;
    }
    bool incremental = false;
    bool hasGain = false;
    bool hasRate = false;
    double gain = 0.0;
    double rate = 0.0;
};

// The child is a temporary that ends with the call, so later reads rely on the stream having taken
// its values by then.
bool WriteChild(IWriteDataStream& stream, double gain, double rate)
{
    return stream.WriteObject("Midi",
                              CChild([=](IWriteDataStream& child)
                                     { return child.WriteDouble("Gain", gain) && child.WriteDouble("Rate", rate); }));
}

// Names of the parameters a chorus-sized state writes.
char const* const kNames[] = {"Gain", "Dry", "Wet", "Delay", "Depth", "Rate", "Phase", "Shape"};

// Writes 0.125, 0.25, ... in name order, except changed under changedName (may be null).
void WriteParameters(IWriteDataStream& stream, double changed, char const* changedName)
{
    double value = 0.0;
    for (char const* name : kNames)
    {
        // Advances for the changed name as well, so the names after it keep their usual values:
        // with Depth written as 0.9 in place of 0.625, Rate is still 0.75.
        value += 0.125;
        bool const isChanged = changedName != nullptr && std::strcmp(name, changedName) == 0;
        stream.WriteDouble(name, isChanged ? changed : value);
    }
}

TEST(CIncrementalMemDataObjectTest, ValuesEqualToTheReferencesAreSharedAndLeaveTheObjectUnchanged)
{
    unsigned char const bytes[] = {9, 8, 7};
    // Covers each kind of value, with null text and a binary of length 0 as edge cases. The chain
    // stops at the first write that fails, which the assertions on its result would show.
    CWrite const writeAll = [&](IWriteDataStream& s)
    {
        return s.WriteBool("Bypass", true) && s.WriteInt("Shape", 1) && s.WriteFloat("Rate", 0.5f) &&
               s.WriteDouble("Gain", -6.0) && s.WriteString("Mode", "Stereo") && s.WriteString("None", nullptr) &&
               s.WriteBinary("Blob", bytes, 3) && s.WriteBinary("Empty", bytes, 0) && WriteChild(s, 0.5, 1.5);
    };
    CIncrementalMemDataObject base(nullptr, false);
    ASSERT_TRUE(writeAll(base));
    EXPECT_FALSE(base.IsUnchanged());

    CIncrementalMemDataObject next(&base, false);
    // With a reference set, an object counts as unchanged before anything is written. It stays so
    // until a write differs.
    EXPECT_TRUE(next.IsUnchanged());
    ASSERT_TRUE(writeAll(next));
    EXPECT_TRUE(next.IsUnchanged());
    for (char const* name : {"Bypass", "Shape", "Rate", "Gain", "Mode", "None", "Blob", "Empty", "Midi"})
    {
        SCOPED_TRACE(name);
        // One hold by base and one by next.
        EXPECT_EQ(2, next.GetRefCount(name));
    }

    // Once the dependent snapshot has gone, the reference owns its cells alone again.
    next.Clear();
    EXPECT_EQ(0u, next.GetCount());
    EXPECT_EQ(1, base.GetRefCount("Gain"));
    EXPECT_EQ(1, base.GetRefCount("Midi"));
}

TEST(CIncrementalMemDataObjectTest, WritesShareTheReferenceCellByTheDataBufferRules)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        char const* what;
        CWrite reference;
        CWrite written;
        // Expected for two things at once: next stays unchanged, and the cell has two holders
        // instead of one.
        bool shared;
    };
    Case const cases[] = {
        {"equal double", [](auto& s) { return s.WriteDouble("V", 0.5); },
         [](auto& s) { return s.WriteDouble("V", 0.5); }, true},
        {"other double", [](auto& s) { return s.WriteDouble("V", 0.5); },
         [](auto& s) { return s.WriteDouble("V", 0.25); }, false},
        // NaN is never less nor greater, so it counts as equal to any double.
        {"NaN over a double", [](auto& s) { return s.WriteDouble("V", 0.5); },
         [&](auto& s) { return s.WriteDouble("V", nan); }, true},
        {"negative zero", [](auto& s) { return s.WriteFloat("V", 0.0f); },
         [](auto& s) { return s.WriteFloat("V", -0.0f); }, true},
        {"int over double", [](auto& s) { return s.WriteDouble("V", 1.0); }, [](auto& s) { return s.WriteInt("V", 1); },
         false},
        {"other bool", [](auto& s) { return s.WriteBool("V", true); }, [](auto& s) { return s.WriteBool("V", false); },
         false},
        {"null text over text", [](auto& s) { return s.WriteString("V", ""); },
         [](auto& s) { return s.WriteString("V", nullptr); }, false},
        {"other name", [](auto& s) { return s.WriteInt("V", 1); }, [](auto& s) { return s.WriteInt("W", 1); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CIncrementalMemDataObject base(nullptr, false);
        c.reference(base);
        CIncrementalMemDataObject next(&base, false);
        EXPECT_TRUE(c.written(next));
        EXPECT_EQ(c.shared, next.IsUnchanged());
        // The "other name" case writes W and no V, so the count is taken from whichever name next
        // holds.
        EXPECT_EQ(c.shared ? 2 : 1, next.GetRefCount(next.HasValue("V") ? "V" : "W"));
    }
}

TEST(CIncrementalMemDataObjectTest, ChangingOneValueStoresOnlyThatValueAndStillReadsTheWholeState)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteParameters(base, 0.0, nullptr);
    CIncrementalMemDataObject next(&base, false);
    WriteParameters(next, 0.9, "Depth");
    EXPECT_FALSE(next.IsUnchanged());
    // Shared cells count as values of next, so all eight names are there although just Depth has a
    // new cell.
    EXPECT_EQ(8u, next.GetCount());
    for (char const* name : kNames)
    {
        SCOPED_TRACE(name);
        bool const changed = std::string(name) == "Depth";
        EXPECT_EQ(changed ? 1 : 2, next.GetRefCount(name));
        double read = -1.0;
        double expected = -1.0;
        EXPECT_TRUE(next.ReadDouble(name, read));
        EXPECT_TRUE(base.ReadDouble(name, expected));
        EXPECT_EQ(changed ? 0.9 : expected, read);
    }
}

TEST(CIncrementalMemDataObjectTest, ChildObjectsAreSharedWholeWhenEveryValueIsUnchanged)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteChild(base, 0.5, 1.5);
    CIncrementalMemDataObject same(&base, false);
    WriteChild(same, 0.5, 1.5);
    EXPECT_TRUE(same.IsUnchanged());
    // The child's cell itself is shared, not just the values inside it, because both of them
    // matched.
    EXPECT_EQ(2, base.GetRefCount("Midi"));

    CIncrementalMemDataObject changed(&base, false);
    WriteChild(changed, 0.5, 2.5);
    EXPECT_FALSE(changed.IsUnchanged());
    EXPECT_EQ(1, changed.GetRefCount("Midi"));
    CChildProbe probe;
    ASSERT_TRUE(changed.ReadObject("Midi", probe));
    // A snapshot's child reads as complete even where it shares cells: Gain comes back as 0.5
    // although only Rate was written anew.
    EXPECT_FALSE(probe.incremental);
    EXPECT_EQ(0.5, probe.gain);
    EXPECT_EQ(2.5, probe.rate);
}

TEST(CIncrementalMemDataObjectTest, FewerValuesKeepTheObjectUnchangedAndReadsNeverReachTheReference)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteParameters(base, 0.0, nullptr);
    CIncrementalMemDataObject next(&base, false);
    // Dry is the second name, so base holds 2 * 0.125 = 0.25 and the write is shared. The seven
    // names left unwritten do not count as a change.
    next.WriteDouble("Dry", 0.25);
    EXPECT_TRUE(next.IsUnchanged());
    double value = -1.0;
    // Gain exists in base but was not written to next, so the read fails and leaves the caller's
    // variable as it was.
    EXPECT_FALSE(next.ReadDouble("Gain", value));
    EXPECT_EQ(-1.0, value);
    std::int32_t asInt = -1;
    // Dry holds a double, and reading it as an int fails rather than converting it.
    EXPECT_FALSE(next.ReadInt("Dry", asInt));
    EXPECT_FALSE(next.WriteDouble(nullptr, 1.0));
    EXPECT_FALSE(next.ReadDouble(nullptr, value));
}

TEST(CIncrementalMemDataObjectTest, AFailedChildWriteLeavesTheNameAbsent)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteChild(base, 0.5, 1.5);
    CIncrementalMemDataObject next(&base, false);
    // Puts a value under the name first, so the failed child write below must also remove what was
    // there before.
    next.WriteInt("Midi", 3);
    EXPECT_FALSE(next.WriteObject("Midi", CChild(
                                              [](IWriteDataStream& s)
                                              {
                                                  s.WriteDouble("Gain", 0.5);
                                                  return false;
                                              })));
    EXPECT_FALSE(next.HasValue("Midi"));
    // The half-written child had matched Gain, but after the failure nothing still holds base's
    // child.
    EXPECT_EQ(1, base.GetRefCount("Midi"));
}

TEST(CIncrementalMemDataObjectTest, ANewReferenceEndsUnchangedUntilTheObjectIsReset)
{
    CIncrementalMemDataObject base(nullptr, false);
    CIncrementalMemDataObject next(&base, false);
    // Passing the very same reference still ends the unchanged state, as nothing is compared
    // again.
    next.SetReference(&base);
    EXPECT_FALSE(next.IsUnchanged());
    EXPECT_EQ(&base, next.GetReference());
    next.ResetUnchanged();
    EXPECT_TRUE(next.IsUnchanged());
    next.SetReference(nullptr);
    // Without a reference there is nothing to be unchanged against, so the reset gives false.
    next.ResetUnchanged();
    EXPECT_FALSE(next.IsUnchanged());
}

TEST(CIncrementalMemDataObjectTest, DifferenceHoldsExactlyTheValuesWrittenAnewInEitherDirection)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteParameters(base, 0.0, nullptr);
    WriteChild(base, 0.5, 1.5);
    CIncrementalMemDataObject next(&base, false);
    WriteParameters(next, 0.9, "Rate");
    WriteChild(next, 0.5, 2.5);

    struct Case
    {
        char const* what;
        CIncrementalMemDataObject const& from;
        CIncrementalMemDataObject const& to;
        double rate;
        double childRate;
    };
    // Only next was written against base, yet that one link serves both directions. Undo expects
    // base's values: Rate is the sixth name, 6 * 0.125 = 0.75, and the child's rate is 1.5.
    Case const cases[] = {{"redo", base, next, 0.9, 2.5}, {"undo", next, base, 0.75, 1.5}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Made anew in each pass and destroyed at its end, which the counts checked after the loop
        // depend on.
        CIncrementalMemDataObject difference(nullptr, false);
        ASSERT_TRUE(CIncrementalMemDataObject::MakeDifference(c.from, c.to, difference));
        EXPECT_TRUE(difference.IsIncremental());
        // Rate and the Midi child. The other seven parameters are shared and left out.
        EXPECT_EQ(2u, difference.GetCount());
        double rate = 0.0;
        EXPECT_TRUE(difference.ReadDouble("Rate", rate));
        EXPECT_EQ(c.rate, rate);
        // The difference does not copy the value: it shares the cell with the object it leads to.
        EXPECT_EQ(2, difference.GetRefCount("Rate"));
        CChildProbe probe;
        ASSERT_TRUE(difference.ReadObject("Midi", probe));
        EXPECT_TRUE(probe.incremental);
        // The child is reduced in the same way, so its equal Gain is missing and the stream
        // reports itself as incremental.
        EXPECT_FALSE(probe.hasGain);
        EXPECT_EQ(c.childRate, probe.rate);
    }
    // The differences are gone: their shared cells are back to their snapshots alone.
    EXPECT_EQ(1, next.GetRefCount("Rate"));
    EXPECT_EQ(1, base.GetRefCount("Rate"));
}

TEST(CIncrementalMemDataObjectTest, DifferenceIsCompleteOnlyWhenNothingWasShared)
{
    CIncrementalMemDataObject base(nullptr, false);
    base.WriteDouble("Gain", 0.5);
    CIncrementalMemDataObject same(&base, false);
    same.WriteDouble("Gain", 0.5);
    CIncrementalMemDataObject changed(&base, false);
    changed.WriteDouble("Gain", 0.25);

    CIncrementalMemDataObject difference(nullptr, false);
    ASSERT_TRUE(CIncrementalMemDataObject::MakeDifference(base, same, difference));
    EXPECT_EQ(0u, difference.GetCount());
    // Empty, but still incremental: a reader must take the missing Gain as unchanged, not reset
    // it.
    EXPECT_TRUE(difference.IsIncremental());

    // The same target is used again, and its earlier content and incremental flag are replaced.
    ASSERT_TRUE(CIncrementalMemDataObject::MakeDifference(base, changed, difference));
    EXPECT_EQ(1u, difference.GetCount());
    // The one value changed and nothing was left out, so the difference is the whole state.
    EXPECT_FALSE(difference.IsIncremental());

    // Siblings written against the same reference are not linked to each other.
    EXPECT_FALSE(CIncrementalMemDataObject::MakeDifference(same, changed, difference));
    // A failed call also clears what the target held from the call before.
    EXPECT_EQ(0u, difference.GetCount());
    EXPECT_FALSE(difference.IsIncremental());

    // The target may not be one of the two objects compared. The call refuses and leaves the
    // object's value in place.
    EXPECT_FALSE(CIncrementalMemDataObject::MakeDifference(base, changed, changed));
    EXPECT_EQ(1u, changed.GetCount());
}

TEST(CIncrementalMemDataObjectTest, ChildrenNoLongerLinkedAreHandedOverWhole)
{
    CIncrementalMemDataObject base(nullptr, false);
    WriteChild(base, 0.5, 1.5);
    CIncrementalMemDataObject next(&base, false);
    WriteChild(next, 0.5, 2.5);
    // Writing the reference again in place gives it a new child that next's child
    // was never written against.
    base.Clear();
    WriteChild(base, 0.25, 1.5);

    CIncrementalMemDataObject difference(nullptr, false);
    // The two objects are still linked, but their children are not, so no value of the child can
    // be left out as shared. Both arrive, including the Rate of 1.5 that the rewrite did not
    // alter.
    ASSERT_TRUE(CIncrementalMemDataObject::MakeDifference(next, base, difference));
    CChildProbe probe;
    ASSERT_TRUE(difference.ReadObject("Midi", probe));
    EXPECT_FALSE(probe.incremental);
    EXPECT_EQ(0.25, probe.gain);
    EXPECT_EQ(1.5, probe.rate);
}
}
}
