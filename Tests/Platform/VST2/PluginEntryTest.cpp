#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
// What a creation does as it sets the new effect up (nothing when empty).
std::function<void()> g_OnCreate;
}
}

// The test executable's own plug-in: a recording effect.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    ++g_Creations;
    if (g_OnCreate)
        g_OnCreate();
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

// The notifications that a thread held of an effect (B) in another effect's call (an editor's
// control of B moved in A's idle, whose pass runs every editor's events) reach B's host inside
// none of the host's calls that make a new effect or close another one, also where those take and
// let go of a lock that holds host calls (an engine's defaults loaded at its construction, an
// editor released at its effect's close), and all of them, in order, inside B's own next call.
TEST_F(PluginEntryTest, AnotherEffectsHeldCallsReachItsHostInsideNeitherACreationNorACloseButInItsOwnNextCall)
{
    m_Host.SetAnswer(audioMasterVersion, 2400);
    auto const holdAndLetGo = []
    {
        SetHoldingHostCalls(true);
        SetHoldingHostCalls(false);
        // What the plug-in's release hook does as the thread lets the lock go.
        AudioEffect::DeliverHeldHostCalls();
    };
    struct Case
    {
        char const* what;
        std::function<void(AEffect* idled)> call;
        bool closesIdled;
    };
    Case const cases[] = {
        {"the library's entry making an effect",
         [&](AEffect*)
         {
             g_OnCreate = holdAndLetGo;
             AEffect* const made = VSTPluginMain(CFakeHost::Callback);
             g_OnCreate = nullptr;
             ASSERT_NE(nullptr, made);
             made->dispatcher(made, effClose, 0, 0, nullptr, 0.0f);
         },
         false},
        {"another effect's close with its editor open",
         [&](AEffect* idled)
         {
             static_cast<CRecordingEffect*>(static_cast<AudioEffect*>(idled->object))->m_OnClose = holdAndLetGo;
             idled->dispatcher(idled, effClose, 0, 0, nullptr, 0.0f);
         },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<CCall> idledLog;
        auto* const idled = new CRecordingEffect(CFakeHost::Callback, idledLog);
        auto* const idledEditor = new CRecordingEditor(idled, idledLog);
        idled->setEditor(idledEditor);
        std::vector<CCall> heldLog;
        CRecordingEffect held(CFakeHost::Callback, heldLog);
        held.setEditor(new CRecordingEditor(&held, heldLog));
        idledEditor->m_OnIdle = [&]
        {
            SetHoldingHostCalls(true);
            held.beginEdit(1);
            held.automate(1, 0.5f);
            held.endEdit(1);
            SetHoldingHostCalls(false);
            AudioEffect::DeliverHeldHostCalls();
        };
        AEffect* const idledRecord = idled->getAeffect();
        idledRecord->dispatcher(idledRecord, effEditIdle, 0, 0, nullptr, 0.0f);
        m_Log.clear();

        c.call(idledRecord);
        std::vector<CCall> const versionOnly = {{"host " + std::to_string(audioMasterVersion)}};
        EXPECT_TRUE(m_Log.empty() || m_Log == versionOnly) << ::testing::PrintToString(m_Log);

        m_Log.clear();
        AEffect* const heldRecord = held.getAeffect();
        heldRecord->dispatcher(heldRecord, effEditIdle, 0, 0, nullptr, 0.0f);
        auto const host = [](VstInt32 opcode, float opt = 0.0f) {
            return CCall{"host " + std::to_string(opcode), 1, 0, nullptr, opt};
        };
        std::vector<CCall> const heard = {host(audioMasterBeginEdit), host(audioMasterAutomate, 0.5f),
                                          host(audioMasterEndEdit)};
        EXPECT_EQ(heard, m_Log);
        if (!c.closesIdled)
            idledRecord->dispatcher(idledRecord, effClose, 0, 0, nullptr, 0.0f);
    }
}
}
}
}
}
