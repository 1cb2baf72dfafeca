/*
 * Checks how a CSurfaceInfo provides its default function of x and y. Without a function of its
 * own, it serves a cached constant equal to the z axis default, which must follow changes of that
 * axis. A surface built or copied from another description owns a clone of that description's
 * function instead. The tests compare evaluated values and addresses to tell the two cases apart,
 * and count one notification for each axis change or whole copy.
 */
#include "Vela/DataModel/Objects/CSurfaceInfo.h"

#include "Support/NotificationCounter.h"
#include "Vela/Math/TBinaryFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// Type 2 is the real type that a new surface's axes also report. The range is 0 to 1, so the
// defaults passed by the tests lie inside it.
CParamInfo AxisWithDefault(double value)
{
    return CParamInfo(2, "z", nullptr, nullptr, nullptr, nullptr, 0.0, 1.0, value);
}

// A description that owns f(x, y) = max(x, y), as one built from another description does.
class CMaxSurface : public Vela::DataModel::Objects::IConstSurfaceInfo
{
public:
    using IConstObjectInfo = Vela::DataModel::IConstObjectInfo;
    using IConstParamInfo = Vela::DataModel::Objects::IConstParamInfo;

    char const* GetName() const override { return "max"; }
    char const* GetComment() const override { return nullptr; }
    Vela::Core::IEventProvider& GetInfoChangedEventProvider() const override
    {
        // The surface has no provider of its own and lends the one of its single axis, which also
        // stands in for x, y and z.
        return m_Axis.GetInfoChangedEventProvider();
    }
    IConstParamInfo const& GetXAxisInfo() const override { return m_Axis; }
    IConstObjectInfo const& GetXAxisObjectInfo() const override { return m_Axis; }
    IConstParamInfo const& GetYAxisInfo() const override { return m_Axis; }
    IConstObjectInfo const& GetYAxisObjectInfo() const override { return m_Axis; }
    IConstParamInfo const& GetZAxisInfo() const override { return m_Axis; }
    IConstObjectInfo const& GetZAxisObjectInfo() const override { return m_Axis; }
    Vela::Math::IBinaryFunction const& GetDefaultFunction() const override
    {
        // This is a shared instance returned by reference, so a surface that copies this
        // description has to clone it rather than own it.
        return *Vela::Math::TBinaryFunction<&Vela::Math::FunctionsLibrary::Max>::GetInstance();
    }

private:
    CParamInfo m_Axis;
};

TEST(CSurfaceInfoTest, ANewSurfaceHasThreeEmptyRealAxesAndACachedConstantZeroDefault)
{
    CSurfaceInfo const surface;
    EXPECT_EQ(nullptr, surface.GetName());
    for (auto const* axis : {&surface.GetXAxisInfo(), &surface.GetYAxisInfo(), &surface.GetZAxisInfo()})
    {
        EXPECT_EQ(2, axis->GetType());
        EXPECT_EQ(0.0, axis->GetMin());
        EXPECT_EQ(0.0, axis->GetMax());
    }
    // The parameter view and the object view of an axis must be the same object, not two copies
    // that could drift apart.
    EXPECT_EQ(&surface.GetZAxisInfo(), &surface.GetZAxisObjectInfo());
    EXPECT_EQ(0.0, surface.GetDefaultFunction().Evaluate(2.0, 3.0));
    // Two calls return the same address, so the function is cached and not rebuilt for each call.
    EXPECT_EQ(&surface.GetDefaultFunction(), &surface.GetDefaultFunction());
}

TEST(CSurfaceInfoTest, TheCachedDefaultFollowsTheZAxisDefaultAndTheSurfaceNotifiesOnce)
{
    CSurfaceInfo surface;
    CNotificationCounter changed(surface.GetInfoChangedEventProvider());
    // Reading the default before the axis changes makes sure the constant is already cached.
    // Otherwise the 0.5 below would not prove that the cached one is refreshed.
    EXPECT_EQ(0.0, surface.GetDefaultFunction().Evaluate(1.0, 1.0));

    surface.SetZAxisInfo(AxisWithDefault(0.5));
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(0.5, surface.GetDefaultFunction().Evaluate(1.0, 1.0));
}

TEST(CSurfaceInfoTest, ADescriptionBuiltFromAnotherOwnsACloneOfItsFunctionAndKeepsIt)
{
    CMaxSurface const other;
    CSurfaceInfo built(other);
    EXPECT_STREQ("max", built.GetName());
    // Different addresses show that the surface holds its own clone and does not point into the
    // other description.
    EXPECT_NE(&other.GetDefaultFunction(), &built.GetDefaultFunction());
    // Changing the z default must not replace an owned function: max(1, 3) is still 3, where the
    // constant would give 0.25.
    built.SetZAxisInfo(AxisWithDefault(0.25));
    EXPECT_EQ(3.0, built.GetDefaultFunction().Evaluate(1.0, 3.0));
}

TEST(CSurfaceInfoTest, CopyFromNotifiesOnceAndEvaluatesLikeTheSourceDefault)
{
    CMaxSurface const other;
    CSurfaceInfo surface;
    CNotificationCounter changed(surface.GetInfoChangedEventProvider());
    surface.CopyFrom(other);
    // Name, comment, three axes and function are all replaced, but listeners hear of it once.
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(4.0, surface.GetDefaultFunction().Evaluate(4.0, -1.0));
}

TEST(CSurfaceInfoTest, CopyingFromItselfKeepsAUsableDefault)
{
    CSurfaceInfo surface("Surface", nullptr);
    surface.SetZAxisInfo(AxisWithDefault(0.75));
    // First the cached constant is the default, then the owned clone the first copy took.
    for (char const* round : {"cached default", "owned default"})
    {
        SCOPED_TRACE(round);
        // The function being copied belongs to the object being overwritten, so it has to be
        // cloned before the old one is released. The second round repeats this with an owned clone
        // as the source.
        surface.CopyFrom(surface);
        EXPECT_EQ(0.75, surface.GetDefaultFunction().Evaluate(0.0, 0.0));
        EXPECT_STREQ("Surface", surface.GetName());
    }
}

TEST(CSurfaceInfoTest, SetNameWithNullStoresNull)
{
    CSurfaceInfo surface("name", "comment");
    CNotificationCounter changed(surface.GetInfoChangedEventProvider());
    surface.SetName(nullptr);
    // Passes the surface's own stored comment back in. The text must survive that, and the call
    // counts as a change, which makes two notifications together with SetName.
    surface.SetComment(surface.GetComment());
    EXPECT_EQ(nullptr, surface.GetName());
    EXPECT_STREQ("comment", surface.GetComment());
    EXPECT_EQ(2, changed.GetCount());
}

TEST(CSurfaceInfoTest, AWritableAxisIsTheAxisItselfAndItsChangesMoveTheDefault)
{
    CSurfaceInfo surface;
    CNotificationCounter changed(surface.GetInfoChangedEventProvider());
    // The writable accessor must return the real axis; a copy would take edits that the surface
    // never sees.
    EXPECT_EQ(&surface.GetXAxisInfo(), &surface.GetWritableXAxisInfo());
    EXPECT_EQ(&surface.GetYAxisInfo(), &surface.GetWritableYAxisInfo());
    EXPECT_EQ(&surface.GetZAxisInfo(), &surface.GetWritableZAxisInfo());

    // The edit goes straight to the axis, not through the surface, yet the surface must announce
    // it once and move its default from 0 to 0.25.
    surface.GetWritableZAxisInfo().SetDefault(0.25);
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(0.25, surface.GetDefaultFunction().Evaluate(1.0, 2.0));
}
}
}
