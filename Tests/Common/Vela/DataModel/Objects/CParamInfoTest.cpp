/*
 * Checks a parameter description that holds type, texts, range and default along with two helpers,
 * a value-to-text converter and a position mapper. Without helpers from the caller it makes its
 * own, and its built-in mapper follows later changes of range and type. Setters announce changes
 * through one event, copies receive clones of the helpers but no listeners, and a flag given with
 * each replaced helper decides whether the description deletes it. The tests watch these rules
 * through a notification counter, the converted texts and a mapper that counts its own
 * destruction.
 */
#include "Vela/DataModel/Objects/CParamInfo.h"

#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CLinearPositionMapper.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

std::string TextOf(IConstParamInfo const& info, double value)
{
    return Vela::Testing::ValueText(*info.GetValueToText(), value);
}

// Records its own destruction, to show who deletes what.
class CTrackedMapper : public CLinearPositionMapper
{
public:
    explicit CTrackedMapper(int& deletions)
        : CLinearPositionMapper(kParamTypeReal, 0.0, 1.0)
        , m_Deletions(deletions)
    {
    }
    ~CTrackedMapper() override { ++m_Deletions; }

private:
    // Refers to a counter in the test, which must be declared before every mapper that reports to
    // it, since the destructor writes to it.
    int& m_Deletions;
};

TEST(CParamInfoTest, DefaultDescriptionIsAnEmptyRealParameterWithWorkingHelpers)
{
    CParamInfo const info;
    EXPECT_EQ(kParamTypeReal, info.GetType());
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_EQ(nullptr, info.GetUnit());
    EXPECT_EQ(nullptr, info.GetComment());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(0.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefault());
    ASSERT_NE(nullptr, info.GetValueToText());
    ASSERT_NE(nullptr, info.GetPositionMapper());
    EXPECT_EQ("2.00", TextOf(info, 2.0));
    // An empty range maps without dividing by zero.
    EXPECT_EQ(4.0, info.GetPositionMapper()->ValueToPosition(4.0));
}

TEST(CParamInfoTest, DefaultConverterShowsWholeNumbersForDiscreteTypes)
{
    struct Case
    {
        int type;
        char const* expected;
    };
    // The type 17 matches none of the named types listed here and gets the two decimals of a real.
    Case const cases[] = {
        {kParamTypeBoolean, "2"},
        {kParamTypeInteger, "2"},
        {kParamTypeReal, "2.00"},
        {kParamTypeTwoState, "2"},
        {17, "2.00"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.type);
        CParamInfo const info(c.type, "P", nullptr, nullptr, nullptr, nullptr, 0, 10, 0);
        EXPECT_EQ(c.expected, TextOf(info, 2.0));
    }
}

TEST(CParamInfoTest, KeepsRangeAsGivenAndTextsAsPointers)
{
    // The minimum is above the maximum and the default lies outside both; the description neither
    // swaps nor clamps them.
    CParamInfo const info(kParamTypeReal, "Depth", "ms", nullptr, nullptr, nullptr, 5.0, 1.0, 9.0);
    EXPECT_EQ(5.0, info.GetMin());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(9.0, info.GetDefault());
    EXPECT_STREQ("Depth", info.GetName());
    EXPECT_STREQ("ms", info.GetUnit());
    EXPECT_EQ(nullptr, info.GetComment());
}

TEST(CParamInfoTest, NumericSettersNotifyOnlyRealChangesAndTextSettersAlways)
{
    CParamInfo info(kParamTypeReal, "Gain", "dB", "Output", nullptr, nullptr, -60, 12, 0);
    CNotificationCounter counter(info.GetInfoChangedEventProvider());
    info.SetType(kParamTypeReal);
    info.SetMin(-60);
    info.SetMax(12);
    info.SetDefault(0);
    EXPECT_EQ(0, counter.Take());

    double const nan = std::numeric_limits<double>::quiet_NaN();
    info.SetMin(nan);
    info.SetDefault(nan);
    EXPECT_EQ(0, counter.Take()) << "NaN is never a change";

    info.SetName("Gain");
    info.SetUnit("dB");
    info.SetComment("Output");
    info.SetName(nullptr);
    // Three texts equal to the stored ones and one null make four notifications, because text
    // setters announce without comparing.
    EXPECT_EQ(4, counter.Take());
    EXPECT_EQ(nullptr, info.GetName());

    // Each of these four differs from the stored value, so each one counts.
    info.SetType(kParamTypeInteger);
    info.SetMin(-40);
    info.SetMax(6);
    info.SetDefault(-6);
    EXPECT_EQ(4, counter.Take());

    // Passing true hands the new helper over to the description, which is why the test keeps no
    // pointer to delete.
    info.SetValueToText(new CParamValueToText("%.1f", false, "{value}"), true);
    info.SetPositionMapper(new CLinearPositionMapper(kParamTypeReal, 0, 1), true);
    EXPECT_EQ(2, counter.Take());
}

TEST(CParamInfoTest, NullHelpersAreRefused)
{
    CParamInfo info;
    CNotificationCounter counter(info.GetInfoChangedEventProvider());
    IParamValueToText const* const converter = info.GetValueToText();
    IParamPositionMapper const* const mapper = info.GetPositionMapper();
    // A refused null leaves the current helper in place, even with the ownership flag set, and
    // announces nothing.
    info.SetValueToText(nullptr, true);
    info.SetPositionMapper(nullptr, true);
    EXPECT_EQ(converter, info.GetValueToText());
    EXPECT_EQ(mapper, info.GetPositionMapper());
    EXPECT_EQ(0, counter.GetCount());
}

TEST(CParamInfoTest, RangeSettersMoveTheBuiltInMapper)
{
    CParamInfo info(kParamTypeReal, "Mix", nullptr, nullptr, nullptr, nullptr, 0, 10, 5);
    // Fetched once and used to the end: the setters adjust this same mapper and do not replace it,
    // so the pointer stays valid.
    IParamPositionMapper const* const mapper = info.GetPositionMapper();
    EXPECT_DOUBLE_EQ(0.5, mapper->ValueToPosition(5.0));
    info.SetMax(20);
    // 5 / 20 = 0.25; once the minimum is 10 as well, 15 lies at (15 - 10) / 10 = 0.5.
    EXPECT_DOUBLE_EQ(0.25, mapper->ValueToPosition(5.0));
    info.SetMin(10);
    EXPECT_DOUBLE_EQ(0.5, mapper->ValueToPosition(15.0));
    info.SetType(kParamTypeInteger);
    // 10 + 0.55 * 10 = 15.5, which the integer type rounds to 16.
    EXPECT_DOUBLE_EQ(16.0, mapper->PositionToValue(0.55));
}

TEST(CParamInfoTest, AReplacedMapperKeepsTheRangeItWasInstalledWith)
{
    CParamInfo const source(kParamTypeReal, "Src", nullptr, nullptr, nullptr, nullptr, 0, 10, 0);
    CParamInfo info;
    info.CopyFrom(source);
    info.SetMax(20);
    EXPECT_EQ(20.0, info.GetMax());
    // CopyFrom replaced the built-in mapper with a clone of the source's, which stays at 0 to 10.
    // A mapper that followed SetMax would give 5 / 20 = 0.25.
    EXPECT_DOUBLE_EQ(0.5, info.GetPositionMapper()->ValueToPosition(5.0));

    CParamInfo copy(source);
    copy.SetMin(5);
    // The copy constructor has the same effect: a mapper that followed SetMin(5) would put 5 at
    // position 0.
    EXPECT_DOUBLE_EQ(0.5, copy.GetPositionMapper()->ValueToPosition(5.0));
}

TEST(CParamInfoTest, CopyFromTakesEveryFieldAndNotifiesOnce)
{
    CParamInfo const source(kParamTypeInteger, "Shape", "form", "LFO", new CEnumToText("Sine;Triangle", 0), nullptr, 0,
                            1, 1);
    CParamInfo info;
    CNotificationCounter counter(info.GetInfoChangedEventProvider());
    info.CopyFrom(source);
    EXPECT_EQ(1, counter.Take());
    EXPECT_EQ(kParamTypeInteger, info.GetType());
    EXPECT_STREQ("Shape", info.GetName());
    EXPECT_STREQ("form", info.GetUnit());
    EXPECT_STREQ("LFO", info.GetComment());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(1.0, info.GetDefault());
    EXPECT_EQ("Triangle", TextOf(info, 1.0));
    // Different addresses show that the helpers were cloned; sharing them would leave two
    // descriptions depending on one object.
    EXPECT_NE(source.GetValueToText(), info.GetValueToText());
    EXPECT_NE(source.GetPositionMapper(), info.GetPositionMapper());

    // Identical content still notifies exactly once; so does assignment.
    info.CopyFrom(source);
    info = source;
    // Goes through the interface's assignment, which must also copy everything and notify once,
    // for a total of three.
    static_cast<IParamInfo&>(info) = static_cast<IConstParamInfo const&>(source);
    EXPECT_EQ(3, counter.Take());

    // From itself: texts and helpers survive being replaced by their own copies.
    info.CopyFrom(info);
    EXPECT_STREQ("Shape", info.GetName());
    EXPECT_EQ("Triangle", TextOf(info, 1.0));
}

TEST(CParamInfoTest, CopiesOwnClonesAndNoListeners)
{
    // Created on the heap so that the test can destroy it while the copies live on.
    auto* const source = new CParamInfo(kParamTypeReal, "Rate", "Hz", nullptr,
                                        new CParamValueToText("%.3f", false, "{value}"), nullptr, 0, 20, 0.4);
    CParamInfo copy(*source);
    CParamInfo fromInterface(static_cast<IConstParamInfo const&>(*source));
    {
        // The inner block ends the counter's life before its source is deleted. Renaming the
        // copies must not reach the source's listeners.
        CNotificationCounter counter(source->GetInfoChangedEventProvider());
        copy.SetName("Other");
        fromInterface.SetName("Other");
        EXPECT_EQ(0, counter.GetCount());
    }
    // The copies keep working once the source and its helpers are gone.
    delete source;
    for (CParamInfo const* info : {&copy, &fromInterface})
    {
        EXPECT_STREQ("Hz", info->GetUnit());
        EXPECT_EQ("0.400", TextOf(*info, 0.4));
        // 10 / 20 = 0.5, worked out by the copy's own mapper after the source's is gone.
        EXPECT_DOUBLE_EQ(0.5, info->GetPositionMapper()->ValueToPosition(10.0));
    }
}

TEST(CParamInfoTest, OwnedHelpersAreDeletedOnceAndBorrowedOnesNever)
{
    int deletions = 0;
    CTrackedMapper borrowed(deletions);
    {
        CParamInfo info(kParamTypeReal, "P", nullptr, nullptr, nullptr, new CTrackedMapper(deletions), 0, 1, 0);
        // Passing false lends the mapper: the description uses it, but the test's local variable
        // keeps ownership.
        info.SetPositionMapper(&borrowed, false);
        EXPECT_EQ(1, deletions); // the owned one it replaced
        info.SetPositionMapper(&borrowed, false);
        // Setting the same borrowed mapper again must not delete it, which would raise the count
        // to 2.
        EXPECT_EQ(1, deletions);
    }
    // The description is destroyed by now and has left the borrowed mapper alone; that one reports
    // its end only after the last check.
    EXPECT_EQ(1, deletions);

    {
        CParamInfo info(kParamTypeReal, "P", nullptr, nullptr, nullptr, new CTrackedMapper(deletions), 0, 1, 0);
    }
    // This time the mapper was still installed and owned, so the description's destructor deleted
    // it and added one.
    EXPECT_EQ(2, deletions);
}
}
}
