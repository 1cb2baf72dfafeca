#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"

#include <gtest/gtest.h>

namespace Platform::VST2
{
namespace
{
// Inline: the entry point below, outside it, counts and logs in it.
inline namespace VELA_TEST_FILE
{
int g_Creations = 0;
bool g_CreateNothing = false;
std::vector<Testing::CCall> g_EffectLog;
}
}

// The test executable's own plug-in: a recording effect.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    ++g_Creations;
    return g_CreateNothing ? nullptr : new Testing::CRecordingEffect(audioMaster, g_EffectLog);
}

namespace Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class PluginEntryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Creations = 0;
        g_CreateNothing = false;
    }

    std::vector<CCall> m_Log;
    CFakeHost m_Host{m_Log};
};

TEST_F(PluginEntryTest, HostAnsweringVersionZeroGetsNoEffect)
{
    EXPECT_EQ(nullptr, VSTPluginMain(CFakeHost::Callback));
    EXPECT_EQ(nullptr, main_macho(CFakeHost::Callback));

    EXPECT_EQ(0, g_Creations);
    std::vector<CCall> const expected = {{"host " + std::to_string(audioMasterVersion)},
                                         {"host " + std::to_string(audioMasterVersion)}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(PluginEntryTest, NoHostCallbackGetsNoEffect)
{
    EXPECT_EQ(nullptr, VSTPluginMain(nullptr));
    EXPECT_EQ(0, g_Creations);
}

TEST_F(PluginEntryTest, BothEntriesAnswerTheRecordOfANewEffect)
{
    m_Host.SetAnswer(audioMasterVersion, 2400);

    for (VSTPluginMainProc entry : {&VSTPluginMain, &main_macho})
    {
        AEffect* const record = entry(CFakeHost::Callback);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(kEffectMagic, record->magic);
        EXPECT_EQ(1, record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f));
    }
    EXPECT_EQ(2, g_Creations);
}

TEST_F(PluginEntryTest, EffectThatCannotBeMadeGivesNoRecord)
{
    m_Host.SetAnswer(audioMasterVersion, 2400);
    g_CreateNothing = true;

    EXPECT_EQ(nullptr, VSTPluginMain(CFakeHost::Callback));
    EXPECT_EQ(1, g_Creations);
}
}
}
}
}
