/*
 * Checks a history of curves recorded at rising times, held in a ring of slots. Evaluate takes x
 * as an offset from the newest time and y as the argument for the curves, and blends the answers
 * of the two curves around that moment; before the oldest time the default curve answers. Most
 * tests start from the history made by ThreeCurves and compare it with a clone or with one read
 * back from a document. The ownership test counts living CFakeFunction instances instead. A
 * history must be sized before it accepts a curve.
 */
#include "Vela/Math/CSweptCurvesFunction.h"

#include "CFakeFunction.h"
#include "MathTestSupport.h"
#include "SweptTestSupport.h"

#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Math::Testing::WriteThroughXmlText;
namespace FL = Vela::Math::FunctionsLibrary;
using namespace Vela::Math;
using namespace Vela::Serialization;
using CIdentity = Vela::Math::TFunction<&FL::Identity>;
using CSquare = Vela::Math::TFunction<&FL::Square>;

double const kNaN = std::numeric_limits<double>::quiet_NaN();

// Four slots: y at time 0, 10 at time 1, -y at time 3 (a curve of another class each time).
std::unique_ptr<CSweptCurvesFunction> ThreeCurves()
{
    // Sizing comes first because an unsized history refuses curves. The curves are passed as
    // temporaries, which works because the history keeps clones.
    auto history = std::make_unique<CSweptCurvesFunction>();
    history->SetMaxPointsCount(4);
    history->SetDefaultCurve(CSquare());
    history->AddCurve(CIdentity(), 0.0);
    history->AddCurve(CConstantFunction(10.0), 1.0);
    history->AddCurve(Vela::Math::TFunction<&FL::Negate>(), 3.0);
    return history;
}

TEST(CSweptCurvesFunctionTest, EvaluatesTheRecordedCurvesAtYAndTheDefaultCurveElsewhere)
{
    struct Case
    {
        char const* name;
        double x;
        double y;
        double expected;
    };
    // The newest time is 3, so x = -1 means time 2, halfway between the curves at 1 and 3: with y
    // = 4 they give 10 and -4, hence 3. At x = -2.5 the time is 0.5 and the answer is (4 + 10) / 2
    // = 7. At x = -3.5 and for NaN the default curve answers with 3 * 3 = 9.
    Case const cases[] = {
        {"newest curve", 0.0, 4.0, -4.0},
        {"no extrapolation", 2.0, 4.0, -4.0},
        {"halfway between the last two", -1.0, 4.0, 3.0},
        {"on a point", -2.0, 4.0, 10.0},
        {"halfway between the first two", -2.5, 4.0, 7.0},
        {"at the oldest time", -3.0, 4.0, 4.0},
        {"before the oldest time", -3.5, 3.0, 9.0},
        {"NaN", kNaN, 3.0, 9.0},
    };
    auto const history = ThreeCurves();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.expected, history->Evaluate(c.x, c.y));
    }

    // Without a default curve the answer is 0. The default curve set next survives the sizing
    // after it, and once a curve is recorded it still answers for times before that single point.
    CSweptCurvesFunction empty;
    EXPECT_EQ(0.0, empty.Evaluate(0.0, 5.0));
    empty.SetDefaultCurve(CSquare());
    empty.SetMaxPointsCount(2);
    EXPECT_EQ(25.0, empty.Evaluate(0.0, 5.0));
    EXPECT_TRUE(empty.AddCurve(CIdentity(), 1.0));
    EXPECT_EQ(5.0, empty.Evaluate(0.0, 5.0));
    EXPECT_EQ(25.0, empty.Evaluate(-0.1, 5.0));
}

TEST(CSweptCurvesFunctionTest, KeepsClonesAndDeletesWhatItOverwritesOrDrops)
{
    CFakeFunction const original(1.0);
    // Taken after the original was made, so the differences below count just the clones that the
    // history owns.
    int const before = CFakeFunction::s_Living;
    {
        CSweptCurvesFunction history;
        // The history has no slots yet; the refused curve must not leave a clone behind.
        EXPECT_FALSE(history.AddCurve(original, 0.0));
        EXPECT_EQ(before, CFakeFunction::s_Living);
        history.SetMaxPointsCount(4);
        // Six curves go into four slots, so the last two overwrite the first two, whose clones
        // must be deleted.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(history.AddCurve(original, i));
        // Time 5 equals the newest time, and a point must be strictly later to be accepted.
        EXPECT_FALSE(history.AddCurve(original, 5.0));
        EXPECT_EQ(before + 4, CFakeFunction::s_Living);
        history.SetDefaultCurve(original);
        EXPECT_EQ(before + 5, CFakeFunction::s_Living);
        // Resizing drops the four recorded curves but keeps the default curve, which is the one
        // clone left.
        history.SetMaxPointsCount(2);
        EXPECT_EQ(before + 1, CFakeFunction::s_Living);
        history.AddCurve(original, 0.0);
    }
    EXPECT_EQ(before, CFakeFunction::s_Living);
}

TEST(CSweptCurvesFunctionTest, ACloneOutlivesItsSource)
{
    auto history = ThreeCurves();
    std::unique_ptr<IBinaryFunction> const clone(history->Clone());
    // The answers are collected before the source is destroyed. Offsets 0 to -3 in steps of 0.5
    // cover the whole recorded span, so each recorded curve of the clone is used after the source
    // is gone.
    double expected[7];
    for (int i = 0; i < 7; ++i)
        expected[i] = history->Evaluate(-0.5 * i, 3.0);
    history.reset();
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], clone->Evaluate(-0.5 * i, 3.0));
    }
}

TEST(CSweptCurvesFunctionTest, IsRegisteredAsABinaryFunction)
{
    std::unique_ptr<IBinaryFunction> const created(Vela::Runtime::CreateObjectAs<IBinaryFunction>(
        Vela::Runtime::ClassGuid::CSweptCurvesFunction, Vela::Runtime::InterfaceGuid::IBinaryFunction));
    // Fatal on failure, since the next line dereferences the created object.
    ASSERT_NE(nullptr, dynamic_cast<CSweptCurvesFunction*>(created.get()));
    EXPECT_STREQ(Vela::Runtime::ClassGuid::CSweptCurvesFunction, created->GetClassGUID());
}

TEST(CSweptCurvesFunctionTest, ComesBackThroughXmlTextWithItsEmptySlotsAndDefaultCurve)
{
    auto const history = ThreeCurves();
    CXmlDataObject document("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*history, document));

    CSweptCurvesFunction read;
    ASSERT_TRUE(read.DeSerializeFrom(document));
    ASSERT_EQ(4, read.GetHistory().GetSlotCount());
    // Three curves in four slots leave slot 3 empty, and it must come back as null and not as some
    // default object.
    EXPECT_EQ(nullptr, read.GetSlotCurve(3));
    EXPECT_EQ(16.0, read.GetDefaultCurve().Evaluate(4.0));
    // Steps of 0.25 are exact in binary, so x lands on the recorded times and on 0 itself. The
    // range starts before the oldest time and ends ahead of the newest.
    for (double x = -4.0; x <= 0.5; x += 0.25)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(history->Evaluate(x, 3.0), read.Evaluate(x, 3.0));
    }
}

TEST(CSweptCurvesFunctionTest, ReadsSlotsInPlaceReplacesOtherClassesAndKeepsCurvesOfNullSlots)
{
    auto const history = ThreeCurves();
    CXmlDataObject document("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*history, document));

    CSweptCurvesFunction read;
    // The target is filled to meet each situation: slot 0 has the class of the stored curve, slots
    // 1 and 2 have other classes, and slot 3 holds a curve where the document stores none.
    read.SetMaxPointsCount(4);
    read.AddCurve(CIdentity(), 0.0);
    read.AddCurve(CSquare(), 1.0);
    read.AddCurve(CIdentity(), 2.0);
    read.AddCurve(CConstantFunction(-1.0), 3.0);
    IFunction const* const sameClass = read.GetSlotCurve(0);
    IFunction const* const heldByNull = read.GetSlotCurve(3);
    ASSERT_TRUE(read.DeSerializeFrom(document));
    // The same address proves that the curve was read in place and not made anew.
    EXPECT_EQ(sameClass, read.GetSlotCurve(0));
    EXPECT_EQ(10.0, read.GetSlotCurve(1)->Evaluate(4.0));
    EXPECT_EQ(-4.0, read.GetSlotCurve(2)->Evaluate(4.0));
    EXPECT_EQ(heldByNull, read.GetSlotCurve(3));
}

TEST(CSweptCurvesFunctionTest, ASlotThatCannotBeReadChangesNoSlot)
{
    auto const history = ThreeCurves();
    CXmlDataObject document("Preset");
    ASSERT_TRUE(history->SerializeTo(document));
    // Slot 1 holds a curve of a class nobody registered; slot 0 is made anew before it.
    CFakeFunction const unknown(3.0);
    // Replaces the stored list of curves while the other ring fields stay valid, so the unreadable
    // curve is what makes the read fail.
    document.WriteObject("values",
                         CHandWrittenObject(
                             [&unknown](IWriteDataStream& stream)
                             {
                                 CConstantFunction const first(2.0);
                                 return stream.WriteInt("valueCount", 4) &&
                                        stream.WriteObject("value0", Vela::Serialization::CTypeSerializer(&first)) &&
                                        stream.WriteObject("value1", Vela::Serialization::CTypeSerializer(&unknown));
                             }));
    CSweptCurvesFunction read;
    read.SetMaxPointsCount(4);
    read.AddCurve(CIdentity(), 0.0);
    // An identity curve sits where the document has a constant, so reading slot 0 calls for a new
    // object. The unchanged address below shows that new curves are not put into the slots until
    // the whole list has been read.
    IFunction const* const kept = read.GetSlotCurve(0);
    EXPECT_FALSE(read.DeSerializeFrom(document));
    EXPECT_EQ(kept, read.GetSlotCurve(0));
    EXPECT_EQ(nullptr, read.GetSlotCurve(1));
}

TEST(CSweptCurvesFunctionTest, ARejectedRingIsUnsizedWithAZeroDefaultCurve)
{
    struct Case
    {
        char const* name;
        std::function<void(CXmlDataObject&)> change;
    };
    Case const cases[] = {
        {"newest slot beyond the mask", [](CXmlDataObject& d) { d.WriteInt("currentIndex", 7); }},
        {"more points than slots", [](CXmlDataObject& d) { d.WriteInt("pointsCount", 9); }},
        {"huge value count",
         [](CXmlDataObject& d)
         {
             // Announces 2147483647 curves but stores none, so the count has to be refused before
             // any slots are made for it.
             d.WriteObject("values", CHandWrittenObject([](IWriteDataStream& s)
                                                        { return s.WriteInt("valueCount", 0x7fffffff); }));
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXmlDataObject document("Preset");
        ASSERT_TRUE(ThreeCurves()->SerializeTo(document));
        c.change(document);
        // The target starts filled, which shows that a rejected read also clears what was there
        // before, default curve included.
        auto const read = ThreeCurves();
        EXPECT_FALSE(read->DeSerializeFrom(document));
        EXPECT_EQ(0, read->GetHistory().GetSlotCount());
        // A rejected ring has index 0 and no slots, unlike a freshly sized one, whose index is -1.
        EXPECT_EQ(0, read->GetHistory().GetCurrentIndex());
        EXPECT_EQ(0, read->GetHistory().GetPointsCount());
        EXPECT_EQ(0.0, read->Evaluate(-1.0, 3.0));
        EXPECT_EQ(0.0, read->GetDefaultCurve().Evaluate(3.0));
        // Time 10 is later than any recorded time, so the refusal comes from the missing slots.
        EXPECT_FALSE(read->AddCurve(CIdentity(), 10.0));
    }
}
}
}
