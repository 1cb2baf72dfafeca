/*
 * Checks that CopyFrom makes a CGUIConnections point at the same objects and hold the same option
 * flags as its source, and that a null source brings back null pointers and the default flags.
 */
#include "Vela/Audio/Plugin/CGUIConnections.h"

#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Core/TValue.h"
#include "Vela/System/CMTEventProvider.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CGUIConnections;
using Vela::Audio::Plugin::CPackageInfo;

// Stops at the first of the five flags that differs; the array reference makes the compiler insist
// on five expected values.
bool FlagsAre(CGUIConnections const& connections, bool const (&expected)[5])
{
    for (int i = 0; i < 5; ++i)
    {
        if (connections.GetOptions().flags[i] != expected[i])
            return false;
    }
    return true;
}

TEST(CGUIConnectionsTest, CopyFromCopiesEveryEntryNullsIncludedAndNullClearsThemAll)
{
    CPackageInfo const package("Maker", "Family", "Mono");
    Vela::Core::TValue<double, Vela::System::CMTEventProvider> rate(44100.0);
    Vela::Core::TValue<bool, Vela::System::CMTEventProvider> useDefault(true);
    CGUIConnections source;
    source.packageInfo = &package;
    source.sampleRate = &rate;
    source.midiOutputDefault = &useDefault;
    // Both flags are set against their defaults, so the copy's true, true, false can only come
    // from the source.
    source.options.flags[0] = true;
    source.options.flags[2] = false;

    CGUIConnections copy;
    // Filled beforehand because the source has null here: a copy that skipped nulls would leave
    // this pointer standing.
    copy.maxBlockSize = &rate;
    copy.CopyFrom(&source);
    EXPECT_EQ(&package, copy.GetPackageInfo());
    EXPECT_EQ(&rate, copy.GetSampleRate());
    EXPECT_EQ(&useDefault, copy.GetMIDIOutputDefault());
    EXPECT_EQ(nullptr, copy.GetMaxBlockSize());
    EXPECT_EQ(nullptr, copy.GetProductInfo());
    EXPECT_TRUE(FlagsAre(copy, {true, true, false, false, false}));

    copy.CopyFrom(nullptr);
    EXPECT_EQ(nullptr, copy.GetPackageInfo());
    EXPECT_EQ(nullptr, copy.GetSampleRate());
    EXPECT_EQ(nullptr, copy.GetMIDIOutputDefault());
    EXPECT_TRUE(FlagsAre(copy, {false, true, true, false, false}));
}
}
}
