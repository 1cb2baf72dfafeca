/*
 * Checks how lists of MIDI CC settings are copied and resized. Fill gives a list recognisable
 * values, CopyMIDICCSettings or CopyFrom carries them into a second list, and Matches turns the
 * comparison of two settings into eight digits. An event log that records these digits at each
 * change notification shows both how many notifications a copy sends and in which order the values
 * arrive.
 */
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include "CEventLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

// Element i gets values that tell it apart from element j and from a default setting.
void Fill(CMIDICCSettings& list, int firstNumber)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        IMIDICCSetting& setting = list.GetAt(i);
        setting.SetType(1);
        setting.SetChannel(3);
        setting.SetMIDIEnabled(true);
        setting.SetAutomationEnabled(true);
        setting.SetNumber(firstNumber + i);
        setting.SetCurve(Vela::DataModel::Objects::kParamValueCurveExp1);
        setting.SetMax(10.0);
        setting.SetMin(-1.0);
    }
}

// Which of the values, in the copy order, equal the other setting's.
std::string Matches(IMIDICCSetting const& setting, IMIDICCSetting const& other)
{
    // This order must stay that of the copy: the notification test expects the ones to fill in
    // from left to right.
    bool const equal[] = {
        setting.GetType() == other.GetType(),
        setting.GetChannel() == other.GetChannel(),
        setting.IsMIDIEnabled() == other.IsMIDIEnabled(),
        setting.IsAutomationEnabled() == other.IsAutomationEnabled(),
        setting.GetNumber() == other.GetNumber(),
        setting.GetCurve() == other.GetCurve(),
        setting.GetMax() == other.GetMax(),
        setting.GetMin() == other.GetMin(),
    };
    std::string text;
    for (bool e : equal)
        text += e ? '1' : '0';
    return text;
}

TEST(MIDICCSettingsListsTest, CopyCoversOnlyTheShorterList)
{
    struct Case
    {
        char const* name;
        int sourceCount;
        int destinationCount;
    };
    for (Case const& c : {Case{"10 into 8", 10, 8}, Case{"8 into 10", 8, 10}})
    {
        SCOPED_TRACE(c.name);
        CMIDICCSettings source(c.sourceCount);
        CMIDICCSettings destination(c.destinationCount);
        Fill(source, 20);
        Fill(destination, 60);
        CopyMIDICCSettings(source, destination);
        ASSERT_EQ(c.destinationCount, destination.GetCount());
        for (int i = 0; i < c.destinationCount; ++i)
        {
            SCOPED_TRACE(i);
            // A number from 20 up marks a copied element, one from 60 up an untouched one. With 8
            // into 10, elements 0 to 7 read 20 to 27 while elements 8 and 9 keep 68 and 69.
            EXPECT_EQ(i < c.sourceCount ? 20 + i : 60 + i, destination.GetAt(i).GetNumber());
        }
    }
}

TEST(MIDICCSettingsListsTest, CopyNotifiesOncePerChangedValueInTheCopyOrder)
{
    CMIDICCSettings source(1);
    Fill(source, 5);
    CInputMIDICCSettings destination(1);
    // Automation is already on in an input setting: that step changes nothing.
    CEventLog log;
    log.Listen(destination.GetAt(0).GetChangedEventProvider(), "changed",
               [&] { return Matches(destination.GetAt(0), source.GetAt(0)); });
    CopyMIDICCSettings(source, destination);
    // The first entry already has two ones, the type just copied and automation, which matched
    // from the start. That is why eight values give only seven entries.
    std::vector<std::string> const expected = {
        "changed 10010000", "changed 11010000", "changed 11110000", "changed 11111000",
        "changed 11111100", "changed 11111110", "changed 11111111",
    };
    EXPECT_EQ(expected, log.GetEntries());

    // Both settings are equal by now, so a second copy has nothing to announce.
    log.Clear();
    CopyMIDICCSettings(source, destination);
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST(MIDICCSettingsListsTest, CopyFromResizesToTheSource)
{
    CMIDICCSettings source(3);
    Fill(source, 30);
    // Starts longer than the source: CopyMIDICCSettings would leave the count at 5, CopyFrom has
    // to bring it down to 3.
    CMIDICCSettings collection(5);
    CopyFrom(collection, source);
    ASSERT_EQ(3, collection.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ("11111111", Matches(collection.GetAt(i), source.GetAt(i)));
    }
}

// Shrinking by one keeps the array (step 1), so the same settings can be watched.
TEST(MIDICCSettingsListsTest, CopyFromNotifiesNoListenerOfTheCollection)
{
    CMIDICCSettings source(4);
    Fill(source, 30);
    CMIDICCSettings collection(5);
    CEventLog log;
    // Listens only to elements 0 to 3, the ones that remain after the shrink from 5 to 4.
    for (int i = 0; i < 4; ++i)
        log.Listen(collection.GetAt(i).GetChangedEventProvider(), "changed");
    CopyFrom(collection, source);
    ASSERT_EQ(4, collection.GetCount());
    // Shows that values did arrive, so the empty log below means a silent copy and not a missing
    // one.
    EXPECT_EQ("11111111", Matches(collection.GetAt(3), source.GetAt(3)));
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST(MIDICCSettingsListsTest, GrowingAListKeepsItsSettingsAndAddsDefaultOnes)
{
    CInputMIDICCSettings list(3);
    for (int i = 0; i < 3; ++i)
        list.GetAt(i).SetNumber(40 + i);
    list.SetCount(5, true);
    ASSERT_EQ(5, list.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(40 + i, list.GetAt(i).GetNumber());
    for (int i = 3; i < 5; ++i)
    {
        // The old elements hold 40 to 42, so 0 can only come from a fresh setting, and automation
        // is on because the list holds input settings.
        EXPECT_EQ(0, list.GetAt(i).GetNumber());
        EXPECT_TRUE(list.GetAt(i).IsAutomationEnabled());
    }
}
}
}
