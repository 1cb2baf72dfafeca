/*
 * Checks how an effect comes into being: when the factory refuses, how often and with which setups
 * the filter is initialised, and what the effect asks of its host. One test calls the factory
 * directly, the others go through the library's entry with a plug-in hosted in this process. Much
 * of the evidence is the fake filter's process-wide log, so a test that reads it clears it first;
 * otherwise calls from earlier tests would be counted too.
 */
#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"
#include "VST24Host.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using Platform::VST2::VstInt32;
using Platform::VST2::VstIntPtr;

VstIntPtr HostWithoutVST2(Platform::VST2::AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    // Answers 0 to whatever is asked, audioMasterVersion included; with a host version of 0 the
    // factory is expected to return null.
    return 0;
}

TEST(CreateVSTPlugTest, NoEffectWithoutAFilterOrForAHostWithoutVST2)
{
    CFakeExtrasFilter::GetInitializeLog().clear();
    Vela::Audio::Plugin::CAudioPluginDescription withoutFilter;
    EXPECT_EQ(nullptr, VelaExt::VSTPlugin::CreateVSTPlug(&VST24Host, kFakeUniqueID, withoutFilter));

    Vela::Audio::Plugin::CAudioPluginDescription description;
    // The filter can live on the stack only because both calls below must refuse: an effect that
    // was created would take it over.
    CFakeExtrasFilter filter;
    description.filter = &filter;
    EXPECT_EQ(nullptr, VelaExt::VSTPlugin::CreateVSTPlug(&HostWithoutVST2, kFakeUniqueID, description));
    EXPECT_EQ(nullptr, VelaExt::VSTPlugin::CreateVSTPlug(nullptr, kFakeUniqueID, description));
    // The filter was never set up: no effect took it over.
    EXPECT_TRUE(CFakeExtrasFilter::GetInitializeLog().empty());
}

TEST(CreateVSTPlugTest, FactoryInitialisesTheFilterBeforeTheEngineDoes)
{
    CFakeExtrasFilter::GetInitializeLog().clear();
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;

    auto const& log = CFakeExtrasFilter::GetInitializeLog();
    // An ASSERT, since log[0] and log[1] are read next. 2 is a lower bound: further
    // initialisations would not fail the test.
    ASSERT_LE(2u, log.size());
    // The factory's call, before any effect exists.
    EXPECT_TRUE(log[0].setup.applyDefaults);
    EXPECT_EQ(-1, log[0].setup.maxBlockSize);
    // This field tells the two calls apart: 2 in the factory's, 1 in the engine's.
    EXPECT_EQ(2, log[0].setup.variationsOrder);
    EXPECT_EQ(-1, log[0].setup.ioConfiguration);
    EXPECT_EQ(-1, log[0].setup.inputChannels);
    EXPECT_EQ(-1, log[0].setup.outputChannels);
    EXPECT_EQ(44100.0, log[0].sampleRate);
    // The engine's, from the effect's construction.
    EXPECT_EQ(1, log[1].setup.variationsOrder);
    EXPECT_EQ(44100.0, log[1].sampleRate);

    EXPECT_EQ(kFakeUniqueID, plugin.GetEffect()->uniqueID);
    // The test product's CreatePluginGUI returns null, so the effect must not announce an editor.
    EXPECT_EQ(0, plugin.GetEffect()->flags & Platform::VST2::effFlagsHasEditor);
    // Once by the library's entry, once by the factory.
    EXPECT_EQ(2u, plugin.Host().GetCalls(Platform::VST2::audioMasterVersion).size());
}

TEST(CreateVSTPlugTest, OpenAsksWhetherTheHostSendsTimeInformation)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    bool asked = false;
    for (auto const& call : plugin.Host().GetCalls(Platform::VST2::audioMasterCanDo))
        asked = asked || call.text == "sendVstTimeInfo";
    EXPECT_TRUE(asked);
}

TEST(CreateVSTPlugTest, ResumeReinitialisesTheEngineForTheHostsRateAndBlockSize)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    // Cleared after Create, not before it, so that the initialisations of the construction drop
    // out and the single entry expected below is the one Start caused.
    CFakeExtrasFilter::GetInitializeLog().clear();
    plugin.Start(48000.0f, 256);
    auto const& log = CFakeExtrasFilter::GetInitializeLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_FALSE(log[0].setup.applyDefaults);
    EXPECT_EQ(256, log[0].setup.maxBlockSize);
    EXPECT_EQ(1, log[0].setup.variationsOrder);
    // The channel counts are definite now, the 2 in and 2 out of the fake's process info, where
    // the factory's call carried -1.
    EXPECT_EQ(2, log[0].setup.inputChannels);
    EXPECT_EQ(2, log[0].setup.outputChannels);
    EXPECT_EQ(48000.0, log[0].sampleRate);
    // The resume asked the host for MIDI input.
    EXPECT_FALSE(plugin.Host().GetCalls(Platform::VST2::audioMasterWantMidi).empty());
}
}
}
