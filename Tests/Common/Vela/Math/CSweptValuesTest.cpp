/*
 * Checks a history of timed values held in a ring whose slot count is a power of two. Evaluate
 * takes an offset from the newest time, interpolates linearly between neighbouring points, gives
 * the newest value for offsets of 0 and above, and falls back to the default value before the
 * oldest point. History builds the object under test and Reference gives an independent answer to
 * compare with. The storage tests write a history to a document, some of them spoil a field, and
 * then read it into another object. Sizing has to come before adding, and it discards the points.
 */
#include "Vela/Math/CSweptValues.h"

#include "MathTestSupport.h"
#include "SweptTestSupport.h"

#include "Support/CAllocationCounter.h"
#include "Support/CIncrementalView.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;
using namespace Vela::Serialization;
using Vela::Math::Testing::WriteThroughXmlText;

double const kNaN = std::numeric_limits<double>::quiet_NaN();
// Neither 0 nor within the range of the random values, so an answer that came from the default
// cannot be mistaken for a reset or an interpolated one.
double const kDefault = -7.0;

struct Point
{
    double time;
    double value;
};

// Builds a history and adds the points in the given order. Results of AddValue are not checked
// here, so a test that depends on a point being accepted must look at the points count or the
// answers.
std::unique_ptr<CSweptValues> History(int maxPoints, std::vector<Point> const& points)
{
    auto history = std::make_unique<CSweptValues>();
    history->SetDefaultValue(kDefault);
    // A negative count skips the sizing. That differs from passing 0, which makes a ring of one
    // slot.
    if (maxPoints >= 0)
        history->SetMaxPointsCount(maxPoints);
    for (Point const& point : points)
        history->AddValue(point.time, point.value);
    return history;
}

// Linear interpolation over the points in time order, written independently of the ring.
double Reference(std::vector<Point> const& points, double x, double defaultValue)
{
    if (points.empty())
        return defaultValue;
    if (x >= 0.0)
        return points.back().value;
    // NaN fails the comparison above and has to be caught here: below, every comparison with it
    // would be false and the newest value would be returned. A single point has no segment, so any
    // offset behind it gives the default.
    if (points.size() == 1 || std::isnan(x))
        return defaultValue;
    double const t = points.back().time + x;
    if (t < points.front().time)
        return defaultValue;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        Point const& a = points[i];
        Point const& b = points[i + 1];
        // With points (2, 20) and (3, 40) and x = -0.5, t is 2.5 and the result is 20 + 0.5 * 20 =
        // 30. Times must rise strictly, or the division would be by zero.
        if (t >= a.time && t <= b.time)
            return a.value + (t - a.time) / (b.time - a.time) * (b.value - a.value);
    }
    // Not reached for finite times in rising order, because t then lies inside one of the
    // segments.
    return points.back().value;
}

// A stored list of doubles as the vector writer lays it out, read by hand.
struct CDoubleList final : Vela::Serialization::IDeSerialize
{
    explicit CDoubleList(std::string itemName)
        : item(std::move(itemName))
    {
    }

    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        std::int32_t count = 0;
        // For the item name "time" the keys are "timeCount", "time0", "time1" and so on. A missing
        // key ends the read with false and leaves the elements read so far. The list is appended
        // to and not cleared, so an instance serves for one read.
        if (!stream.ReadInt((item + "Count").c_str(), count))
            return false;
        for (int i = 0; i < count; ++i)
        {
            double element = 0.0;
            if (!stream.ReadDouble((item + std::to_string(i)).c_str(), element))
                return false;
            elements.push_back(element);
        }
        return true;
    }

    std::string item;
    std::vector<double> elements;
};

// The state after a rejected read: no slots, index 0 and a default value of 0. It takes a
// non-const history because it ends by trying to add a point, which must be refused for lack of
// slots.
void ExpectUnsizedAndEmpty(CSweptValues& history)
{
    EXPECT_EQ(0, history.GetHistory().GetSlotCount());
    EXPECT_EQ(0, history.GetHistory().GetCurrentIndex());
    EXPECT_EQ(0, history.GetHistory().GetPointsCount());
    EXPECT_EQ(0.0, history.GetDefaultValue());
    EXPECT_EQ(0.0, history.Evaluate(-0.5));
    EXPECT_FALSE(history.AddValue(100.0, 1.0));
}

TEST(CSweptValuesTest, SizesToAPowerOfTwoOfAtLeastTwoAndCapsTheRing)
{
    struct Case
    {
        int count;
        int slots;
    };
    // Counts from 1 up are rounded to the next power of two, with two slots as the least: 3 gives
    // 4, 5 gives 8. Counts of 0 and below give a single slot. The largest int has no power of two
    // above it that fits an int, so the cap matters there too.
    Case const cases[] = {
        {0, 1},
        {1, 2},
        {2, 2},
        {3, 4},
        {4, 4},
        {5, 8},
        {1000, 1024},
        {1024, 1024},
        {-5, 1},
        {1 << 20, 1 << 20},
        {(1 << 20) + 1, 1 << 20}, // never above 2^20 slots
        {std::numeric_limits<int>::max(), 1 << 20},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        CSweptValues history;
        history.SetMaxPointsCount(c.count);
        EXPECT_EQ(c.slots, history.GetHistory().GetSlotCount());
        // An index of -1 says that no slot holds a newest point yet.
        EXPECT_EQ(-1, history.GetHistory().GetCurrentIndex());
        EXPECT_EQ(0, history.GetHistory().GetPointsCount());
    }
}

TEST(CSweptValuesTest, EvaluatesTheEdgeCasesOfTheHistory)
{
    std::vector<Point> const four = {{0.0, 0.0}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}};
    struct Case
    {
        char const* name;
        int maxPoints; // -1: never sized
        std::vector<Point> points;
        double x;
        double expected;
    };
    // The newest time in the list of four is 3, so x = -0.5 means 2.5, halfway from 20 to 40. An
    // offset of -1e-300 vanishes when added to 3 and gives the newest value. With five points the
    // newest time is 4: x = -0.25 means 3.75, and 40 + 0.75 * 40 is 70.
    Case const cases[] = {
        {"never sized", -1, {}, -1.0, kDefault},
        {"never sized at 0", -1, {}, 0.0, kDefault},
        {"sized without points", 4, {}, 0.0, kDefault},
        {"sized without points, NaN", 4, {}, kNaN, kDefault},
        {"one point at 0", 4, {{1.0, 5.0}}, 0.0, 5.0},
        {"one point ahead", 4, {{1.0, 5.0}}, 2.0, 5.0},
        {"one point behind", 4, {{1.0, 5.0}}, -0.1, kDefault},
        {"newest at 0", 4, four, 0.0, 40.0},
        {"no extrapolation", 4, four, 5.0, 40.0},
        {"between", 4, four, -0.5, 30.0},
        {"on a point", 4, four, -1.0, 20.0},
        {"at the oldest time", 4, four, -3.0, 0.0},
        {"before the oldest time", 4, four, -3.001, kDefault},
        {"far before", 4, four, -1e300, kDefault},
        {"NaN", 4, four, kNaN, kDefault},
        {"just below 0", 4, four, -1e-300, 40.0},
        // The fifth point replaces the first: the history reaches back to the second only.
        {"full ring, second point", 4, {{0.0, 0.0}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}, {4.0, 80.0}}, -3.0, 10.0},
        {"full ring, first point gone",
         4,
         {{0.0, 0.0}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}, {4.0, 80.0}},
         -3.5,
         kDefault},
        {"full ring, newest segment", 4, {{0.0, 0.0}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 40.0}, {4.0, 80.0}}, -0.25, 70.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.expected, History(c.maxPoints, c.points)->Evaluate(c.x));
    }
}

TEST(CSweptValuesTest, MatchesLinearInterpolationOverAWrappedRingWithUnevenTimes)
{
    std::mt19937 random(7);
    // The step is never 0, so each time is later than the one before and each point must be
    // accepted.
    std::uniform_real_distribution<double> step(0.0005, 0.2);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    CSweptValues history;
    history.SetDefaultValue(kDefault);
    history.SetMaxPointsCount(16);
    std::vector<Point> points;
    double time = 3.0;
    // 53 points go three times round the 16 slots and five further, so the newest ends in slot 4
    // and the oldest kept one in slot 5. The search therefore has to work across the end of the
    // slot array.
    for (int i = 0; i < 53; ++i)
    {
        time += step(random);
        points.push_back({time, value(random)});
        ASSERT_TRUE(history.AddValue(time, points.back().value));
    }
    // The ring can hold no more than the last 16 points, so the reference gets just those.
    std::vector<Point> const kept(points.end() - 16, points.end());
    double const span = kept.back().time - kept.front().time;
    // Reaches a fifth of the span beyond the oldest point and a little ahead of the newest, so
    // that the default and the newest value are met as well as the segments.
    std::uniform_real_distribution<double> offset(-span * 1.2, 0.1);
    for (int i = 0; i < 2000; ++i)
    {
        double const x = offset(random);
        SCOPED_TRACE(x);
        // A tolerance is needed because the two sides may round differently.
        EXPECT_NEAR(Reference(kept, x, kDefault), history.Evaluate(x), 1e-9);
    }
}

TEST(CSweptValuesTest, RefusesPointsThatAreNotLaterAndPointsIntoAnUnsizedHistory)
{
    CSweptValues unsized;
    EXPECT_FALSE(unsized.AddValue(1.0, 2.0));
    EXPECT_EQ(0, unsized.GetHistory().GetPointsCount());

    auto const history = History(4, {{1.0, 5.0}});
    // An equal time, an earlier time and NaN are all refused. The value 6 differs from the stored
    // 5, so a refused point that overwrote the newest one would show.
    EXPECT_FALSE(history->AddValue(1.0, 6.0));
    EXPECT_FALSE(history->AddValue(0.5, 6.0));
    EXPECT_FALSE(history->AddValue(kNaN, 6.0));
    EXPECT_EQ(1, history->GetHistory().GetPointsCount());
    EXPECT_EQ(5.0, history->Evaluate(0.0));
    EXPECT_TRUE(history->AddValue(1.001, 6.0));
    EXPECT_EQ(2, history->GetHistory().GetPointsCount());
    EXPECT_EQ(6.0, history->Evaluate(0.0));
}

TEST(CSweptValuesTest, RatesThePointsOverTheWholeRecordedSpan)
{
    auto const history = History(4, {{0.0, 0.0}, {1.0, 0.0}, {3.0, 0.0}});
    // The rate counts intervals and not points: three points from time 0 to 3 make 2 / 3.
    EXPECT_DOUBLE_EQ(2.0 / 3.0, history->GetHistory().GetPointsPerSecond());
    history->AddValue(4.0, 0.0);
    history->AddValue(10.0, 0.0);
    EXPECT_EQ(4, history->GetHistory().GetPointsCount());
    // The fifth point pushed out the one at time 0. The ring now holds 1, 3, 4 and 10, which is
    // three intervals over 9 seconds.
    EXPECT_DOUBLE_EQ(3.0 / 9.0, history->GetHistory().GetPointsPerSecond());
}

TEST(CSweptValuesTest, ResizingEmptiesThePointsAndKeepsDurationAndDefault)
{
    auto const history = History(4, {{0.0, 1.0}, {1.0, 2.0}});
    history->SetDuration(2.5);
    history->SetMaxPointsCount(8);
    EXPECT_EQ(8, history->GetHistory().GetSlotCount());
    EXPECT_EQ(-1, history->GetHistory().GetCurrentIndex());
    // Offset 0 would give the newest value if a point were left, so the default proves the ring
    // empty.
    EXPECT_EQ(kDefault, history->Evaluate(0.0));
    EXPECT_EQ(2.5, history->GetHistory().GetDuration());
    EXPECT_EQ(kDefault, history->GetDefaultValue());
}

TEST(CSweptValuesTest, AppendingAllocatesNothing)
{
    auto const history = History(1024, {});
    // Made after the history, so the memory taken by sizing the ring is not counted. The 3000
    // points go round the 1024 slots more than twice, which covers overwriting as well as filling.
    Vela::Testing::CAllocationCounter const counter;
    for (int i = 0; i < 3000; ++i)
        history->AddValue(i * 0.05, i);
    EXPECT_EQ(0, counter.GetCount());
}

TEST(CSweptValuesTest, IsRegisteredAsAFunction)
{
    std::unique_ptr<IFunction> const created(Vela::Runtime::CreateObjectAs<IFunction>(
        Vela::Runtime::ClassGuid::CSweptValues, Vela::Runtime::InterfaceGuid::IFunction));
    ASSERT_NE(nullptr, dynamic_cast<CSweptValues*>(created.get()));
    EXPECT_STREQ(Vela::Runtime::ClassGuid::CSweptValues, created->GetClassGUID());
}

TEST(CSweptValuesTest, WritesEverySlotInSlotOrder)
{
    // Six points in four slots: the newest sits in slot 1.
    auto const history = History(4, {{0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}, {4.0, 4.0}, {5.0, 5.0}});
    history->SetDuration(0.2);
    CXmlDataObject stored("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*history, stored));

    struct Field
    {
        char const* name;
        std::int32_t value;
    };
    // The sixth point has running number 5, and 5 & 3 is slot 1. The mask is the slot count less
    // one, and the points count stops at the slot count.
    for (Field const& field :
         {Field{"version", 1}, Field{"currentIndex", 1}, Field{"mask", 3}, Field{"pointsCount", 4}})
    {
        SCOPED_TRACE(field.name);
        std::int32_t value = 0;
        EXPECT_TRUE(stored.ReadInt(field.name, value));
        EXPECT_EQ(field.value, value);
    }
    double duration = 0.0;
    double defaultValue = 0.0;
    EXPECT_TRUE(stored.ReadDouble("duration", duration));
    // 0.2 has no exact binary form, so exact equality here means the text carries enough digits to
    // restore the same double.
    EXPECT_EQ(0.2, duration);
    EXPECT_TRUE(stored.ReadDouble("defaultValue", defaultValue));
    EXPECT_EQ(kDefault, defaultValue);

    CDoubleList values("value");
    CDoubleList times("time");
    ASSERT_TRUE(stored.ReadObject("values", values));
    ASSERT_TRUE(stored.ReadObject("times", times));
    // Points 4 and 5 have overwritten slots 0 and 1, while 2 and 3 are still in their places. The
    // lists follow the slots and not the times.
    EXPECT_EQ((std::vector<double>{4.0, 5.0, 2.0, 3.0}), values.elements);
    EXPECT_EQ((std::vector<double>{4.0, 5.0, 2.0, 3.0}), times.elements);
}

TEST(CSweptValuesTest, ComesBackThroughXmlTextAndAnswersAsTheOriginal)
{
    auto const history = History(8, {{0.0, 1.0}, {0.25, -2.0}, {0.5, 4.0}, {1.5, 3.5}});
    history->SetDuration(1.5);
    CXmlDataObject document("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*history, document));

    CSweptValues read;
    ASSERT_TRUE(read.DeSerializeFrom(document));
    EXPECT_EQ(8, read.GetHistory().GetSlotCount());
    EXPECT_EQ(1.5, read.GetHistory().GetDuration());
    EXPECT_EQ(kDefault, read.GetDefaultValue());
    // The step is 1/16 and exact in binary. The oldest point lies at -1.5, so the range also
    // covers the default before it and the newest value from 0 up.
    for (double x = -2.0; x <= 0.5; x += 0.0625)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(history->Evaluate(x), read.Evaluate(x));
    }
    // The restored ring must go on accepting points; 2.0 is later than the newest stored time of
    // 1.5.
    EXPECT_TRUE(read.AddValue(2.0, 0.0));
}

// Stored forms that the writer never produces; each leaves an unsized history with a zero
// default and a false result.
TEST(CSweptValuesTest, RejectsStoredRingsOfTheWrongShape)
{
    // Makes a list whose announced count is independent of the number of elements really written,
    // so that a count can be wrong while the stored elements look normal.
    auto const values = [](std::int32_t count, int elements)
    {
        return CHandWrittenObject(
            [count, elements](IWriteDataStream& stream)
            {
                bool written = stream.WriteInt("valueCount", count);
                for (int i = 0; i < elements; ++i)
                    written = stream.WriteDouble(("value" + std::to_string(i)).c_str(), i) && written;
                return written;
            });
    };
    struct Case
    {
        char const* name;
        std::function<void(CXmlDataObject&)> change;
    };
    int const maxInt = std::numeric_limits<int>::max();
    // The document being changed describes four slots with three points: mask 3 and newest slot 2.
    // Each entry breaks one of these facts or the length of one list. Index -1 belongs to an empty
    // ring and contradicts the three points that are still announced.
    Case const cases[] = {
        {"values count differs from times", [&](CXmlDataObject& d) { d.WriteObject("values", values(8, 8)); }},
        {"count differs from mask + 1", [](CXmlDataObject& d) { d.WriteInt("mask", 7); }},
        {"newest slot beyond the mask", [](CXmlDataObject& d) { d.WriteInt("currentIndex", 7); }},
        {"negative newest slot", [](CXmlDataObject& d) { d.WriteInt("currentIndex", -2); }},
        {"no newest slot but points", [](CXmlDataObject& d) { d.WriteInt("currentIndex", -1); }},
        {"more points than slots", [](CXmlDataObject& d) { d.WriteInt("pointsCount", 9); }},
        {"negative points count", [](CXmlDataObject& d) { d.WriteInt("pointsCount", -1); }},
        {"negative value count", [&](CXmlDataObject& d) { d.WriteObject("values", values(-4, 0)); }},
        {"one value", [&](CXmlDataObject& d) { d.WriteObject("values", values(1, 1)); }},
        {"2^20 + 1 values", [&](CXmlDataObject& d) { d.WriteObject("values", values((1 << 20) + 1, 4)); }},
        // Would ask for 16 GiB if the count were trusted.
        {"huge value count", [&](CXmlDataObject& d) { d.WriteObject("values", values(maxInt, 4)); }},
        {"huge time count",
         [](CXmlDataObject& d)
         {
             d.WriteObject("times",
                           CHandWrittenObject([](IWriteDataStream& s) { return s.WriteInt("timeCount", 0x7fffffff); }));
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from a newly written valid document, so changes do not add up from one
        // case to the next.
        auto const history = History(4, {{0.0, 1.0}, {1.0, 2.0}, {2.0, 3.0}});
        CXmlDataObject document("Preset");
        ASSERT_TRUE(history->SerializeTo(document));
        c.change(document);
        CSweptValues read;
        // The target is sized and given a default other than 0, so that the reset to an unsized
        // history is visible.
        read.SetMaxPointsCount(4);
        read.SetDefaultValue(3.0);
        EXPECT_FALSE(read.DeSerializeFrom(document));
        ExpectUnsizedAndEmpty(read);
    }
}

TEST(CSweptValuesTest, ARingOfOneSlotComesBackUnsized)
{
    // Sizing to 0 gives one slot. Such a ring can be written, but the reader refuses it and resets
    // the target.
    auto const history = History(0, {{1.0, 2.0}});
    CXmlDataObject document("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*history, document));
    CSweptValues read;
    EXPECT_FALSE(read.DeSerializeFrom(document));
    ExpectUnsizedAndEmpty(read);
}

TEST(CSweptValuesTest, MissingFieldsAreZeroOnACompleteStreamAndKeptOnAnIncrementalOne)
{
    auto const history = History(4, {{0.0, 1.0}, {1.0, 2.0}});
    CXmlDataObject document("Preset");
    // Keeps two fields out of the document while the ring itself is stored whole.
    CDroppingWriter writer(document, {"duration", "defaultValue"});
    ASSERT_TRUE(history->SerializeTo(writer));

    CSweptValues complete;
    complete.SetDuration(9.0);
    complete.SetDefaultValue(5.0);
    // The result is false, yet the points are read: a missing plain field does not discard the
    // ring, unlike a ring of the wrong shape.
    EXPECT_FALSE(complete.DeSerializeFrom(document));
    EXPECT_EQ(0.0, complete.GetHistory().GetDuration());
    EXPECT_EQ(0.0, complete.GetDefaultValue());
    EXPECT_EQ(2.0, complete.Evaluate(0.0));

    CSweptValues incremental;
    incremental.SetDuration(9.0);
    incremental.SetDefaultValue(5.0);
    // The same document seen as incremental: a missing field now means unchanged, so 9 and 5 stay
    // and the read succeeds.
    EXPECT_TRUE(incremental.DeSerializeFrom(Vela::Testing::CIncrementalView(document)));
    EXPECT_EQ(9.0, incremental.GetHistory().GetDuration());
    EXPECT_EQ(5.0, incremental.GetDefaultValue());
    // Halfway between the values 1 and 2, which shows that the stored points arrived here too.
    EXPECT_EQ(1.5, incremental.Evaluate(-0.5));
}
}
}
