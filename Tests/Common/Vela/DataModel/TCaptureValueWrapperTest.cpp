/*
 * Binds plain getters, setters, gesture functions and events of an ordinary object to a parameter
 * or string wrapper, and checks the conversions and notifications between them. Values go through
 * the wrapper as double: a write is converted to the setter's type, a read widens the getter's
 * result. The wrapper relays the object's events where it was given them and raises its own where
 * it was not. Disconnect cuts both directions, after which reads give the description's default.
 * CSettings is the bound object throughout, with public members so that a test can look past the
 * wrapper.
 */
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include "Support/CAllocationCounter.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/System/CMTEventProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel;
using namespace Vela::DataModel::Objects;
using Vela::Core::CEventProvider;
using Vela::Testing::CNotificationCounter;

// The unsigned base lets kModeHigh hold 4294967280, which is above the largest int. A read that
// went through a signed type would turn it into -16.
enum EMode : unsigned
{
    kModeOff = 0,
    kModeHigh = 0xFFFFFFF0u,
};

// An object that is not a model object: plain members behind getters and setters, with the
// events and gesture functions a wrapper can bind.
class CSettings
{
public:
    bool GetFlag() const { return flag; }
    void SetFlag(bool value) { flag = value; }
    int GetCount() const { return count; }
    void SetCount(int value) { count = value; }
    // Notifies only on a change, like most objects with an event.
    void SetCountNotifying(int value)
    {
        // The equality test makes this setter silent on a repeated value, and the new count is
        // stored before listeners are called.
        if (value == count)
            return;
        count = value;
        changed.Notify();
    }
    float GetGain() const { return gain; }
    void SetGain(float value) { gain = value; }
    double GetRate() const { return rate; }
    void SetRate(double value) { rate = value; }
    EMode GetMode() const { return mode; }
    // Takes an int while the getter returns the enumeration, so the wrapper has to deal with
    // different types for reading and writing. A written -2 is stored as 4294967294 and gives -2
    // again when cast back to int.
    void SetMode(int value) { mode = static_cast<EMode>(value); }
    char const* GetName() const { return name; }
    // Counts the call as well as raising the event, so a test can tell whether the wrapper called
    // the object or merely notified its own listeners.
    void BeginEdit()
    {
        ++beginCalls;
        began.Notify();
    }
    void EndEdit()
    {
        ++endCalls;
        ended.Notify();
    }

    bool flag = false;
    int count = 0;
    float gain = 0.0f;
    double rate = 0.0;
    EMode mode = kModeOff;
    char const* name = "chorus";
    int beginCalls = 0;
    int endCalls = 0;
    CEventProvider changed;
    CEventProvider began;
    CEventProvider ended;
};

using CFlagWrapper = TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, bool, bool, CEventProvider>;
using CCountWrapper = TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, int, int, CEventProvider>;
using CGainWrapper = TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, float, float, CEventProvider>;
using CRateWrapper = TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, double, double, CEventProvider>;
using CModeWrapper = TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, EMode, int, CEventProvider>;
using CNameWrapper = TConstCaptureValueWrapper<CSettings, IConstStringInfo, CStringInfo, char const*, CEventProvider>;

double const kNaN = std::numeric_limits<double>::quiet_NaN();
int const kIntMax = std::numeric_limits<int>::max();
int const kIntMin = std::numeric_limits<int>::min();

// Reads through the base interface, which shows that a wrapper can be passed wherever a double
// parameter object is expected.
double ReadAsParameter(Vela::DataModel::TICaptureObject<double, IConstParamInfo> const& parameter)
{
    return parameter.GetValue();
}

TEST(TCaptureValueWrapperTest, WrittenValuesAreConvertedUnclampedAndOutOfRangeIntegersSaturate)
{
    CSettings settings;
    CFlagWrapper flag(&settings, &CSettings::GetFlag, &CSettings::SetFlag);
    CCountWrapper count(&settings, &CSettings::GetCount, &CSettings::SetCount);
    CModeWrapper mode(&settings, &CSettings::GetMode, &CSettings::SetMode);
    // The maximum of 16 describes the parameter but does not limit writes: the case with 40
    // arrives as 40.
    count.GetWritableInfo().SetMax(16.0);

    struct Case
    {
        double written;
        bool flag;
        int count;
    };
    // Each number is written to a flag, a count and a mode. Integers drop the fraction toward
    // zero, so 2.9 gives 2 and -2.9 gives -2, while the flag is true for any nonzero number, even
    // 0.5. NaN is expected as false and 0, although a plain C++ conversion of NaN to bool gives
    // true. Beyond the int range a plain cast would be undefined, so 1e12 and infinity have to
    // stop at the largest int and -1e12 at the smallest.
    Case const cases[] = {
        {0.5, true, 0},        {0.0, false, 0},        {kNaN, false, 0},          {-0.0, false, 0},
        {2.9, true, 2},        {-2.9, true, -2},       {40.0, true, 40}, // past the description's 0..16
        {1e12, true, kIntMax}, {-1e12, true, kIntMin}, {INFINITY, true, kIntMax},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.written);
        flag.SetValue(c.written);
        count.SetValue(c.written);
        mode.SetValue(c.written);
        EXPECT_EQ(c.flag, settings.flag);
        EXPECT_EQ(c.count, settings.count);
        EXPECT_EQ(c.count, static_cast<int>(settings.mode));
    }

    CGainWrapper gain(&settings, &CSettings::GetGain, &CSettings::SetGain);
    gain.SetValue(0.1);
    // Compared with the float literal because 0.1 is rounded to the nearest float on the way in
    // and no longer equals the double 0.1.
    EXPECT_EQ(0.1f, settings.gain);
}

TEST(TCaptureValueWrapperTest, ReadingCallsTheGetterEachTimeAndWidensExactly)
{
    CSettings settings;
    CFlagWrapper const flag(&settings, &CSettings::GetFlag, &CSettings::SetFlag);
    CCountWrapper const count(&settings, &CSettings::GetCount, &CSettings::SetCount);
    CGainWrapper const gain(&settings, &CSettings::GetGain, &CSettings::SetGain);
    CRateWrapper const rate(&settings, &CSettings::GetRate, &CSettings::SetRate);
    CModeWrapper const mode(&settings, &CSettings::GetMode, &CSettings::SetMode);
    CNameWrapper const name(&settings, &CSettings::GetName);

    EXPECT_EQ(0.0, flag.GetValue());
    // The members are changed directly, without any setter or event. The wrappers can show the new
    // values only by calling the getters again.
    settings.flag = true;
    settings.count = -7;
    settings.gain = 0.1f;
    settings.rate = 44100.5;
    settings.mode = kModeHigh;
    EXPECT_EQ(1.0, flag.GetValue());
    EXPECT_EQ(-7.0, count.GetValue());
    // The float 0.1f widened to double is about 0.1000000015, so the expected value is widened the
    // same way instead of written as 0.1.
    EXPECT_EQ(static_cast<double>(0.1f), gain.GetValue());
    EXPECT_EQ(44100.5, rate.GetValue());
    // An enumeration reads as unsigned 32-bit, never negative.
    EXPECT_EQ(4294967280.0, mode.GetValue());
    // Compares the pointers, not the letters: the wrapper passes on the very pointer the getter
    // returned.
    EXPECT_EQ(settings.name, name.GetValue());
    EXPECT_EQ(-7.0, ReadAsParameter(count));
}

TEST(TCaptureValueWrapperTest, TheWrapperNotifiesEveryWriteOnlyWhenTheObjectHasNoValueEvent)
{
    CSettings settings;
    CCountWrapper plain(&settings, &CSettings::GetCount, &CSettings::SetCount);
    // Both wrappers share one count. This one is given the object's event and the notifying
    // setter, the other one neither.
    CCountWrapper followed(&settings, &CSettings::GetCount, &CSettings::SetCountNotifying, nullptr, nullptr,
                           &settings.changed);
    CNotificationCounter plainChanges(plain.GetValueChangedEventProvider());
    CNotificationCounter followedChanges(followed.GetValueChangedEventProvider());

    plain.SetValue(3.0);
    plain.SetValue(3.0);
    EXPECT_EQ(2, plainChanges.Take());
    // The plain wrapper's writes went past the notifying setter: the object says nothing.
    EXPECT_EQ(0, followedChanges.Take());

    // The count is already 3 from the plain wrapper's writes, so the setter returns early and
    // nothing is announced. The 4 that follows is a real change and gives one notification.
    followed.SetValue(3.0);
    EXPECT_EQ(0, followedChanges.Take());
    followed.SetValue(4.0);
    EXPECT_EQ(1, followedChanges.Take());

    plain.Disconnect();
    followed.Disconnect();
    // Both writes of 5 go nowhere, which is why the count is still 4 below, but each wrapper still
    // tells its own listeners about the write.
    plain.SetValue(5.0);
    followed.SetValue(5.0);
    EXPECT_EQ(1, plainChanges.Take());
    // Disconnected, the wrapper has no source left and speaks for itself.
    EXPECT_EQ(1, followedChanges.Take());
    EXPECT_EQ(4, settings.count);
    // The object's event now has no path to the wrapper, so the followed counter stays at zero.
    settings.changed.Notify();
    EXPECT_EQ(0, followedChanges.Take());
}

TEST(TCaptureValueWrapperTest, CaptureSequencesNotifyAsTheFunctionsAndEventsDecide)
{
    struct Case
    {
        char const* name;
        bool functions;
        bool events;
        char const* steps; // b: BeginCapture, e: EndCapture, B and E: the object's own events
        int begins;
        int ends;
        bool captured;
        int objectCalls;
    };
    // Without events, the wrapper notifies on a change of its captured state: "bb" gives one begin
    // and a lone "e" gives nothing. The object's function is still called for every request, hence
    // two calls for "bb". With events, the object's word is passed on as it comes: "BB" gives two
    // begins, and "E" gives an end although no gesture was running. With both, "be" calls
    // BeginEdit and EndEdit, whose events are relayed once each; the wrapper must not add a
    // notification of its own.
    Case const cases[] = {
        {"two begins on their own", false, false, "bb", 1, 0, true, 0},
        {"an end first", false, false, "e", 0, 0, false, 0},
        {"a whole gesture on its own", false, false, "bbee", 1, 1, false, 0},
        {"functions and events together", true, true, "be", 1, 1, false, 2},
        {"functions without events", true, false, "bb", 1, 0, true, 2},
        {"two begin events from the object", false, true, "BB", 2, 0, true, 0},
        {"an end event while not captured", false, true, "E", 0, 1, false, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSettings settings;
        // A null function leaves the wrapper nothing to call on the object, and a null event
        // leaves it to raise its own. The value event stays null because these steps touch no
        // value.
        CCountWrapper wrapper(&settings, &CSettings::GetCount, &CSettings::SetCount,
                              c.functions ? &CSettings::BeginEdit : nullptr,
                              c.functions ? &CSettings::EndEdit : nullptr, nullptr,
                              c.events ? &settings.began : nullptr, c.events ? &settings.ended : nullptr);
        CNotificationCounter begins(wrapper.GetBeginCaptureEventProvider());
        CNotificationCounter ends(wrapper.GetEndCaptureEventProvider());
        for (char const* step = c.steps; *step != '\0'; ++step)
        {
            if (*step == 'b')
                wrapper.BeginCapture();
            else if (*step == 'e')
                wrapper.EndCapture();
            else if (*step == 'B')
                settings.began.Notify();
            else
                settings.ended.Notify();
        }
        EXPECT_EQ(c.begins, begins.GetCount());
        EXPECT_EQ(c.ends, ends.GetCount());
        EXPECT_EQ(c.captured, wrapper.IsCaptured());
        // The sum covers begin and end calls together: "be" with functions gives 1 + 1, "bb" gives
        // 2 + 0.
        EXPECT_EQ(c.objectCalls, settings.beginCalls + settings.endCalls);
    }
}

TEST(TCaptureValueWrapperTest, DisconnectDuringAGestureEndsItSilentlyAndReadsTheDefault)
{
    CSettings settings;
    settings.count = 9;
    CCountWrapper channel(&settings, &CSettings::GetCount, &CSettings::SetCount, &CSettings::BeginEdit,
                          &CSettings::EndEdit, &settings.changed, &settings.began, &settings.ended);
    // The default 1 differs from the object's count of 9, so the read after Disconnect shows which
    // of the two was used.
    channel.GetWritableInfo().SetDefault(1.0);
    CNameWrapper name(&settings, &CSettings::GetName, &settings.changed);
    name.GetWritableInfo().SetDefault("none");
    CNotificationCounter ends(channel.GetEndCaptureEventProvider());
    CNotificationCounter changes(channel.GetValueChangedEventProvider());

    channel.BeginCapture();
    ASSERT_TRUE(channel.IsCaptured());
    // Disconnecting in mid-gesture clears the captured state without an end notification and
    // without calling EndEdit. Listeners that saw the begin get no matching end, and the object is
    // left with its edit begun.
    channel.Disconnect();
    name.Disconnect();
    EXPECT_FALSE(channel.IsCaptured());
    EXPECT_EQ(0, ends.GetCount());
    EXPECT_EQ(1.0, channel.GetValue());
    EXPECT_STREQ("none", name.GetValue());

    // The object's events no longer reach the wrapper, and the wrapper no longer calls it.
    settings.ended.Notify();
    settings.changed.Notify();
    // A late end from the caller finds no gesture and no object, so it neither notifies nor raises
    // endCalls.
    channel.EndCapture();
    EXPECT_EQ(0, changes.GetCount());
    EXPECT_EQ(0, ends.GetCount());
    EXPECT_EQ(0, settings.endCalls);
    EXPECT_EQ(9, settings.count);
}

TEST(TCaptureValueWrapperTest, ADescriptionStartsEmptyForTheCreatorToFill)
{
    CSettings settings;
    CRateWrapper rate(&settings, &CSettings::GetRate, &CSettings::SetRate);
    // A new description is of the real type with minimum and maximum both 0, even for a rate.
    // Whoever creates the wrapper has to set a range before relying on it.
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeReal, rate.GetInfo().GetType());
    EXPECT_EQ(0.0, rate.GetInfo().GetMin());
    EXPECT_EQ(0.0, rate.GetInfo().GetMax());
    // The name goes in through the writable description and comes out through the general one, so
    // both give access to the same data.
    rate.GetWritableInfo().SetName("dsp.sample_rate");
    EXPECT_STREQ("dsp.sample_rate", rate.GetObjectInfo().GetName());
}

TEST(TCaptureValueWrapperTest, ThreadSafeEventsAreFollowedLikePlainOnes)
{
    CSettings settings;
    Vela::System::CMTEventProvider changed;
    Vela::System::CMTEventProvider began;
    // The last template argument names the event type, here the thread-safe provider. The end
    // event is left out, which shows that the events can be given separately.
    TCaptureValueWrapper<CSettings, IConstParamInfo, CParamInfo, int, int, Vela::System::CMTEventProvider> wrapper(
        &settings, &CSettings::GetCount, &CSettings::SetCount, nullptr, nullptr, &changed, &began);
    CNotificationCounter changes(wrapper.GetValueChangedEventProvider());
    CNotificationCounter begins(wrapper.GetBeginCaptureEventProvider());
    changed.Notify();
    began.Notify();
    EXPECT_EQ(1, changes.GetCount());
    EXPECT_EQ(1, begins.GetCount());
}

TEST(TCaptureValueWrapperTest, NothingIsAllocatedAfterConstruction)
{
    CSettings settings;
    CCountWrapper wrapper(&settings, &CSettings::GetCount, &CSettings::SetCountNotifying, &CSettings::BeginEdit,
                          &CSettings::EndEdit, &settings.changed, &settings.began, &settings.ended);
    CNotificationCounter changes(wrapper.GetValueChangedEventProvider());
    // Counting starts after the wrapper and its listener are set up, so their own allocations are
    // left out. The gesture, the writes, the read and Disconnect all fall inside the count.
    Vela::Testing::CAllocationCounter const allocations;
    wrapper.BeginCapture();
    for (double value = 0.0; value < 100.0; value += 1.0)
        wrapper.SetValue(value);
    wrapper.EndCapture();
    EXPECT_EQ(99.0, wrapper.GetValue());
    wrapper.Disconnect();
    EXPECT_EQ(0, allocations.GetCount());
    // The loop makes 100 writes, 0 to 99, but the first equals the initial count of 0 and is not
    // announced. That leaves 99 notifications.
    EXPECT_EQ(99, changes.GetCount());
}
}
}
