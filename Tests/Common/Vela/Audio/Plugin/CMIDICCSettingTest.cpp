/*
 * Checks how a MIDI CC setting is written to and read from a data stream, when it notifies its
 * listeners and what its copies carry over. A version 3 record has nine keys; older ones have a
 * single "enabled" flag, and the reader follows the rules of each version. An incremental record
 * holds just the changed keys and leaves the other values alone. CInputMIDICCSetting starts with
 * automation on, and that default matters when an old record is read. CValues and its helper
 * functions set and compare the eight values of a setting together.
 */
#include "Vela/Audio/Plugin/CMIDICCSetting.h"
#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include "CEventLog.h"
#include "CRecordStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::DataModel::Objects;

// A plain copy of the eight values of a setting. The tests fill it by position, as in {5, 74,
// true, false, ...}, so the order of the fields must not change without them.
struct CValues
{
    int channel;
    int number;
    bool midiEnabled;
    bool automationEnabled;
    int curve;
    double min;
    double max;
    int type;
};

CValues ValuesOf(IMIDICCSetting const& setting)
{
    return CValues{setting.GetChannel(), setting.GetNumber(), setting.IsMIDIEnabled(), setting.IsAutomationEnabled(),
                   setting.GetCurve(),   setting.GetMin(),    setting.GetMax(),        setting.GetType()};
}

void ExpectValues(CValues const& expected, IMIDICCSetting const& setting)
{
    CValues const actual = ValuesOf(setting);
    // Separate checks, so that a failure names the value that differs. EXPECT_DOUBLE_EQ allows a
    // few units in the last place for the two limits.
    EXPECT_EQ(expected.channel, actual.channel);
    EXPECT_EQ(expected.number, actual.number);
    EXPECT_EQ(expected.midiEnabled, actual.midiEnabled);
    EXPECT_EQ(expected.automationEnabled, actual.automationEnabled);
    EXPECT_EQ(expected.curve, actual.curve);
    EXPECT_DOUBLE_EQ(expected.min, actual.min);
    EXPECT_DOUBLE_EQ(expected.max, actual.max);
    EXPECT_EQ(expected.type, actual.type);
}

// A setter that changes its value notifies, so the tests that count events call this before they
// attach a log.
void SetValues(IMIDICCSetting& setting, CValues const& values)
{
    setting.SetChannel(values.channel);
    setting.SetNumber(values.number);
    setting.SetMIDIEnabled(values.midiEnabled);
    setting.SetAutomationEnabled(values.automationEnabled);
    setting.SetCurve(values.curve);
    setting.SetMin(values.min);
    setting.SetMax(values.max);
    setting.SetType(values.type);
}

// Every value away from its default.
CValues const kEdited{5, 74, true, false, kParamValueCurveExp2, 0.25, 7.5, 1};

TEST(CMIDICCSettingTest, DefaultSettingsWriteTheVersionThreeRecordInKeyOrder)
{
    struct Case
    {
        char const* name;
        bool input;
    };
    for (Case const& c : {Case{"input", true}, Case{"output", false}})
    {
        SCOPED_TRACE(c.name);
        CInputMIDICCSetting input;
        CMIDICCSetting output;
        IMIDICCSetting& setting = c.input ? static_cast<IMIDICCSetting&>(input) : output;
        CRecordStream stream;
        EXPECT_TRUE(dynamic_cast<CMIDICCSetting&>(setting).SerializeTo(stream));

        using Kind = CRecordStream::EKind;
        struct Key
        {
            char const* name;
            Kind kind;
            double number;
            char const* text;
        };
        // Numbers, flags and texts share one row type: a flag is recorded as 1.0 or 0.0, and a
        // field that the kind does not use stays 0.0 or empty. Input and output differ in
        // "automationEnabled" alone.
        Key const expected[] = {
            {"channel", Kind::kInt, 0.0, ""},
            {"version", Kind::kInt, 3.0, ""},
            {"number", Kind::kInt, 0.0, ""},
            {"midiEnabled", Kind::kBool, 0.0, ""},
            {"automationEnabled", Kind::kBool, c.input ? 1.0 : 0.0, ""},
            {"curve", Kind::kString, 0.0, "Linear"},
            {"min", Kind::kDouble, 0.0, ""},
            {"max", Kind::kDouble, 0.0, ""},
            {"type", Kind::kString, 0.0, "CC"},
        };
        // Has to be an ASSERT: the loop below indexes the entries by position and would run past
        // the end of a shorter record.
        ASSERT_EQ(std::size(expected), stream.GetEntries().size());
        for (std::size_t i = 0; i < std::size(expected); ++i)
        {
            SCOPED_TRACE(expected[i].name);
            CRecordStream::CEntry const& entry = stream.GetEntries()[i];
            EXPECT_EQ(expected[i].name, entry.name);
            EXPECT_EQ(expected[i].kind, entry.kind);
            EXPECT_EQ(expected[i].number, entry.number);
            EXPECT_EQ(expected[i].text, entry.text);
        }
    }
}

TEST(CMIDICCSettingTest, CurveOrTypeOutsideItsTableIsLeftOutAndFailsTheWrite)
{
    struct Case
    {
        char const* name;
        int curve;
        int type;
        char const* missingKey;
    };
    // The names CC, NoteOnOff and Note belong to the types 0 to 2, so 3 is the first index past
    // them and -1 the last before them.
    Case const cases[] = {
        {"curve 13", 13, 0, "curve"},
        {"curve -1", -1, 0, "curve"},
        {"type 3", kParamValueCurveLinear, 3, "type"},
        {"type -1", kParamValueCurveLinear, -1, "type"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMIDICCSetting setting;
        setting.SetCurve(c.curve);
        setting.SetType(c.type);
        CRecordStream stream;
        EXPECT_FALSE(setting.SerializeTo(stream));
        // Nine keys less the one left out: the keys that follow a missing curve are still written.
        EXPECT_EQ(8u, stream.GetEntries().size());
        for (CRecordStream::CEntry const& entry : stream.GetEntries())
            EXPECT_NE(c.missingKey, entry.name);
    }
}

TEST(CMIDICCSettingTest, RefusedWriteFailsTheRecordButTheRestIsWritten)
{
    CMIDICCSetting setting;
    CRecordStream stream;
    // "number" comes third in the record, so the count of eight shows that the six keys after it
    // were still written.
    stream.Refuse("number");
    EXPECT_FALSE(setting.SerializeTo(stream));
    EXPECT_EQ(8u, stream.GetEntries().size());
}

TEST(CMIDICCSettingTest, EveryCurveNameRoundTripsToItsIndex)
{
    for (int curve = 0; curve < kParamValueCurveCount; ++curve)
    {
        SCOPED_TRACE(ParamValueCurveNames[curve]);
        CMIDICCSetting written;
        written.SetCurve(curve);
        CRecordStream stream;
        ASSERT_TRUE(written.SerializeTo(stream));
        CMIDICCSetting read;
        // Starts from another index, 1 for curve 0 and 0 for the rest, so that a read that changed
        // nothing would be noticed.
        read.SetCurve(curve == 0 ? 1 : 0);
        EXPECT_TRUE(read.DeSerializeFrom(stream));
        EXPECT_EQ(curve, read.GetCurve());
    }
}

// A whole record with the one "enabled" flag of the older versions, of that version (none when
// 0): channel 5, number 74, enabled, from 0.25 to 7.5.
CRecordStream RecordWithTheOldFlag(int version, char const* curve, char const* type)
{
    // The type is written even for version 1, so that a test can see the reader ignore it there.
    CRecordStream stream;
    stream.Int("channel", 5);
    if (version != 0)
        stream.Int("version", version);
    stream.Int("number", 74)
        .Bool("enabled", true)
        .String("curve", curve)
        .Double("min", 0.25)
        .Double("max", 7.5)
        .String("type", type);
    return stream;
}

// A record of each version, and a difference of the undo history, read into a setting that
// holds other values.
TEST(CMIDICCSettingTest, ReaderFollowsTheRulesOfEachRecordVersion)
{
    struct Case
    {
        char const* name;
        bool input;
        CRecordStream stream;
        bool result;
        CValues expected;
    };
    // The setting starts from these values, so one that the reader leaves alone shows up in the
    // result: the version 1 record says "CC", which is 0, yet the type 2 from here is expected.
    CValues const start{3, 9, false, false, kParamValueCurveSquare, 1.0, 2.0, 2};
    // A false result does not mean that nothing was read: it reports a missing key, and the keys
    // present are applied all the same. Thus "version 3 with the old flag" lacks "midiEnabled" and
    // "automationEnabled", yet its channel 5 and number 74 are taken over.
    Case cases[] = {
        {"version 3", false,
         CRecordStream()
             .Int("channel", 5)
             .Int("version", 3)
             .Int("number", 74)
             .Bool("midiEnabled", true)
             .Bool("automationEnabled", true)
             .String("curve", "Exp2")
             .Double("min", 0.25)
             .Double("max", 7.5)
             .String("type", "NoteOnOff"),
         true, CValues{5, 74, true, true, kParamValueCurveExp2, 0.25, 7.5, 1}},
        // "enabled" gives MIDI; automation comes from the default flag of an input setting.
        {"version 2 input", true, RecordWithTheOldFlag(2, "Log", "Note"), true,
         CValues{5, 74, true, true, kParamValueCurveLog, 0.25, 7.5, 2}},
        // No "type" in version 1: the type stays.
        {"version 1 output", false, RecordWithTheOldFlag(1, "Exp", "CC"), true,
         CValues{5, 74, true, false, kParamValueCurveExp, 0.25, 7.5, 2}},
        // No "version": the legacy path, and the missing version fails the read.
        {"no version output", false, RecordWithTheOldFlag(0, "Linear", "CC"), false,
         CValues{5, 74, true, false, kParamValueCurveLinear, 0.25, 7.5, 2}},
        // A version 3 record with the old flag: the new flags are missing and stay.
        {"version 3 with the old flag", true, RecordWithTheOldFlag(3, "Linear", "CC"), false,
         CValues{5, 74, false, false, kParamValueCurveLinear, 0.25, 7.5, 0}},
        // A difference holds only what changed; everything else, the curve included, stays.
        {"incremental", true,
         CRecordStream(true).Bool("automationEnabled", true).Double("max", 7.5).String("type", "CC"), false,
         CValues{3, 9, false, true, kParamValueCurveSquare, 1.0, 7.5, 0}},
        {"incremental curve", false, CRecordStream(true).String("curve", "Exp3"), false,
         CValues{3, 9, false, false, kParamValueCurveExp3, 1.0, 2.0, 2}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CInputMIDICCSetting input;
        CMIDICCSetting output;
        IMIDICCSetting& setting = c.input ? static_cast<IMIDICCSetting&>(input) : output;
        // This turns automation off in the input setting too, so the true expected in the version
        // 2 row has to come from its default flag.
        SetValues(setting, start);
        EXPECT_EQ(c.result, dynamic_cast<CMIDICCSetting&>(setting).DeSerializeFrom(c.stream));
        ExpectValues(c.expected, setting);
    }
}

// Undo reads the difference between two snapshots of the history, which holds only the
// changed keys: the curve must not fall back to "Linear" there.
TEST(CMIDICCSettingTest, UndoDifferenceRestoresOnlyWhatChanged)
{
    using Vela::Serialization::CIncrementalMemDataObject;
    CMIDICCSetting setting;
    SetValues(setting, kEdited);
    CIncrementalMemDataObject before(nullptr, false);
    ASSERT_TRUE(setting.SerializeTo(before));
    // The one change: "after" holds 3.0 where "before" holds 0.25, while the curve is equal in
    // both.
    setting.SetMin(3.0);
    CIncrementalMemDataObject after(&before, false);
    ASSERT_TRUE(setting.SerializeTo(after));

    CIncrementalMemDataObject undo(nullptr, false);
    // The difference leads from the first argument to the second, so with the later snapshot first
    // it goes back in time and holds min = 0.25.
    ASSERT_TRUE(CIncrementalMemDataObject::MakeDifference(after, before, undo));
    ASSERT_TRUE(undo.IsIncremental());
    // The result is not checked, because a difference lacks the unchanged keys and reads as false
    // even when it applies.
    setting.DeSerializeFrom(undo);
    ExpectValues(kEdited, setting);
}

TEST(CMIDICCSettingTest, WrittenRecordReadsBackIntoEveryValue)
{
    CMIDICCSetting written;
    SetValues(written, kEdited);
    CRecordStream stream;
    ASSERT_TRUE(written.SerializeTo(stream));
    // An input setting starts with automation on, so the stored false has to override that
    // default.
    CInputMIDICCSetting read;
    EXPECT_TRUE(read.DeSerializeFrom(stream));
    ExpectValues(kEdited, read);
}

TEST(CMIDICCSettingTest, UnknownNamesFallBackAndTheOtherKeysStillApply)
{
    CMIDICCSetting setting;
    // Starting from type 1 shows that an unknown type name, unlike an unknown curve name, leaves
    // the value as it was.
    SetValues(setting, kEdited);
    CRecordStream stream;
    stream.Int("channel", 2)
        .Int("version", 3)
        .Int("number", 11)
        .Bool("midiEnabled", false)
        .Bool("automationEnabled", true)
        .String("curve", "linear")
        .Double("min", 4.0)
        .Double("max", 8.0)
        .String("type", "Aftertouch");
    EXPECT_FALSE(setting.DeSerializeFrom(stream));
    // The curve falls back to "Linear" (names compare case-sensitively), the type stays.
    ExpectValues(CValues{2, 11, false, true, kParamValueCurveLinear, 4.0, 8.0, kEdited.type}, setting);
}

TEST(CMIDICCSettingTest, MissingCurveOfACompleteRecordFallsBackToLinear)
{
    CMIDICCSetting setting;
    setting.SetCurve(kParamValueCurveExp);
    CRecordStream stream;
    // The missing keys make the read fail, but the channel that the record does hold is still
    // applied.
    stream.Int("version", 3).Int("channel", 1);
    EXPECT_FALSE(setting.DeSerializeFrom(stream));
    EXPECT_EQ(kParamValueCurveLinear, setting.GetCurve());
    EXPECT_EQ(1, setting.GetChannel());
}

TEST(CMIDICCSettingTest, NaNLimitOfARecordIsRefused)
{
    CMIDICCSetting setting;
    setting.SetMin(1.0);
    setting.SetMax(2.0);
    CRecordStream stream(true);
    // Each limit is judged by itself: the NaN leaves min at 1.0, while the valid max in the same
    // record is stored.
    stream.Double("min", std::numeric_limits<double>::quiet_NaN()).Double("max", 3.0);
    EXPECT_FALSE(setting.DeSerializeFrom(stream));
    EXPECT_EQ(1.0, setting.GetMin());
    EXPECT_EQ(3.0, setting.GetMax());
}

TEST(CMIDICCSettingTest, InfiniteLimitOfARecordIsRefused)
{
    for (double const limit : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(limit);
        CMIDICCSetting setting;
        setting.SetMin(1.0);
        setting.SetMax(2.0);
        CRecordStream stream(true);
        // An infinite limit is dropped, not replaced by the largest finite double, so 1.0 and 2.0
        // stay.
        stream.Double("min", limit).Double("max", limit);
        EXPECT_FALSE(setting.DeSerializeFrom(stream));
        EXPECT_EQ(1.0, setting.GetMin());
        EXPECT_EQ(2.0, setting.GetMax());
    }
}

TEST(CMIDICCSettingTest, ChannelAndNumberOfADocumentLoadAsTheNearestValueOfTheirRanges)
{
    struct Case
    {
        char const* text;
        int channel;
        int number;
    };
    // A number outside the range loads as its nearest end, with 0 to 16 for the channel and 0 to
    // 127 for the number. 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0,
    // but 16 and 127 are expected. "17" is past the channel's range and inside the number's, so it
    // gives 16 and 17.
    Case const cases[] = {
        {"3", 3, 3},
        {"1e30", 16, 127},
        {"-1e30", 0, 0},
        {"2147483648", 16, 127},
        {"-2147483648", 0, 0},
        {"4294967296", 16, 127},
        {"12345678901234567890123", 16, 127},
        {"17", 16, 17},
        {"128", 16, 127},
        {"-1", 0, 0},
        {"abc", kEdited.channel, kEdited.number}, // no number: the value stays
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string const text =
            std::string("<S version=\"3\" channel=\"") + c.text + "\" number=\"" + c.text + "\" />";
        Vela::Serialization::CXmlDataObject document("S");
        ASSERT_TRUE(document.ParseText(text.c_str(), static_cast<std::int32_t>(text.size())));
        CMIDICCSetting setting;
        // 5 and 74 are the values that the "abc" row has to leave in place.
        SetValues(setting, kEdited);
        setting.DeSerializeFrom(document);
        EXPECT_EQ(c.channel, setting.GetChannel());
        EXPECT_EQ(c.number, setting.GetNumber());
    }

    // The undo history keeps them as ints.
    CMIDICCSetting setting;
    CRecordStream stream(true);
    stream.Int("channel", 99).Int("number", -5);
    setting.DeSerializeFrom(stream);
    EXPECT_EQ(16, setting.GetChannel());
    EXPECT_EQ(0, setting.GetNumber());
}

TEST(CMIDICCSettingTest, ReadingNotifiesOnceAndOnlyWhenSomethingChanged)
{
    CMIDICCSetting written;
    SetValues(written, kEdited);
    CRecordStream stream;
    ASSERT_TRUE(written.SerializeTo(stream));

    CMIDICCSetting setting;
    CEventLog log;
    log.Listen(setting.GetChangedEventProvider(), "changed");
    // The first read changes several values but raises a single event; the second finds them all
    // equal and raises none, so the count stays at 1.
    EXPECT_TRUE(setting.DeSerializeFrom(stream));
    EXPECT_EQ(1u, log.GetEntries().size());
    EXPECT_TRUE(setting.DeSerializeFrom(stream));
    EXPECT_EQ(1u, log.GetEntries().size());
}

TEST(CMIDICCSettingTest, SettersNotifyOnlyOnARealChangeAndNeverStoreNaN)
{
    // NaN is unequal to itself, so a setter that just compared old and new would take it for a
    // change on each call.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    CMIDICCSetting setting;
    CEventLog log;
    log.Listen(setting.GetChangedEventProvider(), "changed");

    struct Case
    {
        char const* name;
        void (*apply)(IMIDICCSetting&, double);
        double value;
        bool notifies;
    };
    // The rows work on one setting and build on each other: "same min" is silent because the row
    // before has stored 0.5.
    Case const cases[] = {
        {"channel", [](IMIDICCSetting& s, double v) { s.SetChannel(static_cast<int>(v)); }, 4, true},
        {"same channel", [](IMIDICCSetting& s, double v) { s.SetChannel(static_cast<int>(v)); }, 4, false},
        {"number", [](IMIDICCSetting& s, double v) { s.SetNumber(static_cast<int>(v)); }, 7, true},
        {"MIDI", [](IMIDICCSetting& s, double v) { s.SetMIDIEnabled(v != 0.0); }, 1, true},
        {"same MIDI", [](IMIDICCSetting& s, double v) { s.SetMIDIEnabled(v != 0.0); }, 1, false},
        {"automation", [](IMIDICCSetting& s, double v) { s.SetAutomationEnabled(v != 0.0); }, 1, true},
        {"curve", [](IMIDICCSetting& s, double v) { s.SetCurve(static_cast<int>(v)); }, 2, true},
        // No range check: a setter stores what it is given.
        {"type out of table", [](IMIDICCSetting& s, double v) { s.SetType(static_cast<int>(v)); }, 9, true},
        {"min", [](IMIDICCSetting& s, double v) { s.SetMin(v); }, 0.5, true},
        {"same min", [](IMIDICCSetting& s, double v) { s.SetMin(v); }, 0.5, false},
        {"NaN min", [](IMIDICCSetting& s, double v) { s.SetMin(v); }, nan, false},
        {"max", [](IMIDICCSetting& s, double v) { s.SetMax(v); }, -3.0, true},
        {"NaN max", [](IMIDICCSetting& s, double v) { s.SetMax(v); }, nan, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.apply(setting, c.value);
        EXPECT_EQ(c.notifies ? 1u : 0u, log.GetEntries().size());
    }
    // The outcome of all rows together: the NaN rows have left 0.5 and -3.0 in place, and a max
    // below the min is stored as it is.
    ExpectValues(CValues{4, 7, true, true, 2, 0.5, -3.0, 9}, setting);
}

TEST(CMIDICCSettingTest, CopiesTakeTheValuesAndNoListeners)
{
    CInputMIDICCSetting source;
    SetValues(source, kEdited);
    CMIDICCSetting assigned;
    CEventLog log;
    log.Listen(source.GetChangedEventProvider(), "source");
    log.Listen(assigned.GetChangedEventProvider(), "assigned");

    CMIDICCSetting copy(source);
    CMIDICCSetting fromInterface(static_cast<IMIDICCSetting const&>(source));
    // The assignment changes the values of assigned but raises no event there, as the empty log at
    // the end shows.
    assigned = source;

    for (CMIDICCSetting* setting : {&copy, &fromInterface, &assigned})
        ExpectValues(kEdited, *setting);
    // These are real changes, from 5 to 1, so a listener copied from the source would add an entry
    // to the log.
    copy.SetChannel(1);
    fromInterface.SetChannel(1);
    EXPECT_TRUE(log.GetEntries().empty());
}

// The default automation flag is seen only when a record older than version 3 is read.
TEST(CMIDICCSettingTest, DefaultAutomationFlagTravelsWithCopiesAndAssignment)
{
    // The record has no "automationEnabled", so the reader has to take that flag from the
    // setting's default.
    CRecordStream legacy;
    legacy.Int("version", 2).Bool("enabled", true);

    CInputMIDICCSetting input;
    // The current flag is now off while the default flag stays on, so the copies show which of the
    // two they took over.
    input.SetAutomationEnabled(false);
    CMIDICCSetting copy(input);
    CMIDICCSetting assigned;
    assigned.Assign(input);
    // The interface does not show the default flag: the current automation flag stands in.
    CMIDICCSetting fromInterface(static_cast<IMIDICCSetting const&>(input));

    struct Case
    {
        char const* name;
        CMIDICCSetting* setting;
        bool automation;
    };
    for (Case const& c :
         {Case{"copy", &copy, true}, Case{"assigned", &assigned, true}, Case{"from interface", &fromInterface, false}})
    {
        SCOPED_TRACE(c.name);
        // Starts from the opposite value, so that the expected one can only come from the read.
        c.setting->SetAutomationEnabled(!c.automation);
        c.setting->DeSerializeFrom(legacy);
        EXPECT_EQ(c.automation, c.setting->IsAutomationEnabled());
    }
}
}
}
