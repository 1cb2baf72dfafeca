/*
 * Checks when a value holder stores a new value and when it tells its listeners. Doubles, other
 * scalars and texts notify on a change, each with its own idea of what a change is, while objects
 * are cloned and notify on every set. The tables run their steps in order on one holder and give
 * running totals, so a step depends on those before it. Texts and objects are also checked for
 * ownership: the holder keeps its own copy, even when it is set from what it already holds.
 */
#include "Vela/Core/TValue.h"
#include "Vela/Core/CEventProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

struct CCounter : INotify
{
    void OnNotify() override { ++count; }
    int count = 0;
};

// A cloneable object value that tells copies apart.
class CShape
{
public:
    explicit CShape(int id, int& live)
        : m_Id(id)
        , m_Live(live)
    {
        // Counts the living shapes, so a leaked or doubly deleted clone shows in the total.
        ++m_Live;
    }
    virtual ~CShape() { --m_Live; }
    // The caller owns the clone. It shares the counter of the original, so both appear in one
    // total.
    virtual CShape* Clone() const { return new CShape(m_Id, m_Live); }
    int GetId() const { return m_Id; }

private:
    int m_Id;
    // A reference, so the counter must outlive every shape and clone that refers to it.
    int& m_Live;
};

enum class EState
{
    Off,
    On,
};

TEST(TValueTest, DoubleNotifiesOnlyRealChangesAndNaNIsNeverAChange)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    TValue<double, CEventProvider> value(1.0);
    CCounter counter;
    value.GetValueChangedEventProvider().AddListener(&counter);

    struct Step
    {
        double set;
        double expected;
        int notifications;
    };
    // The NaN step leaves 2.0 in place. EXPECT_EQ takes both zeros as equal, so it is the
    // unchanged total of 2 that shows 0.0 was no change after -0.0.
    Step const steps[] = {
        {1.0, 1.0, 0},
        {2.0, 2.0, 1},
        {nan, 2.0, 1},
        {-0.0, -0.0, 2},
        {0.0, -0.0, 2}, // 0 and -0 are neither below nor above each other
        {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 3},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.set);
        value.SetValue(step.set);
        EXPECT_EQ(step.expected, value.GetValue());
        EXPECT_EQ(step.notifications, counter.count);
    }

    // A NaN given at construction can never be replaced through SetValue.
    TValue<double, CEventProvider> stuck(nan);
    stuck.GetValueChangedEventProvider().AddListener(&counter);
    // 5.0 is neither below nor above NaN, so it does not count as a change and is not stored.
    stuck.SetValue(5.0);
    EXPECT_TRUE(std::isnan(stuck.GetValue()));
    EXPECT_EQ(3, counter.count);
}

TEST(TValueTest, OtherScalarsNotifyOnInequality)
{
    CCounter counter;
    TValue<int, CEventProvider> number(3);
    TValue<bool, CEventProvider> flag(false);
    TValue<EState, CEventProvider> state(EState::Off);
    number.GetValueChangedEventProvider().AddListener(&counter);
    flag.GetValueChangedEventProvider().AddListener(&counter);
    state.GetValueChangedEventProvider().AddListener(&counter);

    number.SetValue(3);
    flag.SetValue(false);
    state.SetValue(EState::Off);
    // Setting the values already held is silent; the three real changes below then add one call
    // each.
    EXPECT_EQ(0, counter.count);
    number.SetValue(4);
    flag.SetValue(true);
    state.SetValue(EState::On);
    EXPECT_EQ(3, counter.count);
    EXPECT_EQ(4, number.GetValue());
    EXPECT_TRUE(flag.GetValue());
    EXPECT_EQ(EState::On, state.GetValue());
}

TEST(TValueTest, TextNotifiesWhenTheTextDiffersAndKeepsNullApartFromEmpty)
{
    TValue<char const*, CEventProvider> text;
    CCounter counter;
    text.GetValueChangedEventProvider().AddListener(&counter);
    EXPECT_EQ(nullptr, text.GetValue());

    // Holds the same text as the literal "a" at another address, so the third step shows that the
    // characters are compared, not the pointers.
    std::string source = "a";
    struct Step
    {
        char const* set;
        char const* expected;
        int notifications;
    };
    // Null and the empty text are different values: going from "" to null and back to "" notifies
    // both times.
    Step const steps[] = {
        {nullptr, nullptr, 0}, {source.c_str(), "a", 1}, {"a", "a", 1}, {"", "", 2}, {nullptr, nullptr, 3}, {"", "", 4},
        {"b", "b", 5},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.set != nullptr ? step.set : "(null)");
        text.SetValue(step.set);
        EXPECT_EQ(step.notifications, counter.count);
        if (step.expected == nullptr)
            EXPECT_EQ(nullptr, text.GetValue());
        else
            EXPECT_STREQ(step.expected, text.GetValue());
    }

    // The value holds its own copy.
    text.SetValue(source.c_str());
    // Changes the caller's buffer after the set; a holder that kept the pointer would now read
    // "z".
    source[0] = 'z';
    EXPECT_STREQ("a", text.GetValue());

    // Setting the held text itself is no change and must not free it.
    text.SetValue(text.GetValue());
    EXPECT_STREQ("a", text.GetValue());
}

TEST(TValueTest, ObjectValueHoldsAFreshCloneAndNotifiesOnEverySet)
{
    int live = 0;
    {
        CShape first(1, live);
        TValue<CShape const&, CEventProvider> value(first);
        CCounter counter;
        value.GetValueChangedEventProvider().AddListener(&counter);
        EXPECT_NE(&first, &value.GetValue());
        EXPECT_EQ(1, value.GetValue().GetId());

        CShape second(2, live);
        value.SetValue(second);
        // The same object again still notifies, since objects are not compared.
        value.SetValue(second);
        EXPECT_EQ(2, counter.count);
        EXPECT_NE(&second, &value.GetValue());
        // The two shapes here plus one held clone: the clones of the earlier sets are gone.
        EXPECT_EQ(3, live);
        EXPECT_EQ(2, value.GetValue().GetId());

        // Setting the held object itself clones it before the old one goes.
        value.SetValue(value.GetValue());
        EXPECT_EQ(2, value.GetValue().GetId());
        EXPECT_EQ(3, counter.count);
        EXPECT_EQ(3, live);
    }
    // The holder has deleted its last clone too. The counter is declared outside the block because
    // the destructors still write to it.
    EXPECT_EQ(0, live);
}
}
}
