/*
 * Checks a callback that prepares a new custom-property value for use. Execute asks the value by
 * interface name what it supports: preferences first, if the plug-in model has a global model,
 * then sample rate and audio initialisation, if there is a set-up record. The test value logs each
 * question and each call that acts on it, so comparing whole logs fixes both what happens and in
 * which order. The last test also keeps a proxy made during the call and reads the global model's
 * string through it afterwards.
 */
#include "Vela/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"

#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/DSP/ISampleRate.h"
#include "Vela/Audio/Plugin/IPreferencesConnect.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::CAudioSetup;
using Vela::Audio::Plugin::CCustomPropertyValuePostCreateCallback;
using CConstString = Vela::AppEngine::ModelObjects::CConstString;

// A plug-in model whose global model, if any, the test gives it.
class CPluginModel : public Vela::Audio::Plugin::IAudioPluginModel
{
public:
    // The global model is borrowed and must outlive this object. With the null default the
    // callback skips the preferences and does not even ask the value about them.
    explicit CPluginModel(Vela::AppEngine::ISkinModel* globalModel = nullptr)
        : m_GlobalModel(globalModel)
    {
    }

    bool IsEnabled() const override { return true; }
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override { return m_Events; }
    void SetEnabled(bool) override {}
    Vela::AppEngine::ISkinModel const* GetModel() const override { return nullptr; }
    Vela::AppEngine::ISkinModel* GetModel() override { return nullptr; }
    Vela::AppEngine::ISkinModel const* GetSharedModel() const override { return nullptr; }
    Vela::AppEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    Vela::AppEngine::ISkinModel const* GetGlobalModel() const override { return m_GlobalModel; }
    Vela::AppEngine::ISkinModel* GetGlobalModel() override { return m_GlobalModel; }
    Vela::Core::IEventProvider& GetObjectsChangedEventProvider() override { return m_Events; }
    Vela::Core::IEventProvider& GetParamsChangedEventProvider() override { return m_Events; }

private:
    Vela::AppEngine::ISkinModel* m_GlobalModel;
    // One provider serves all three event getters, as nothing in these tests fires it.
    Vela::Core::CEventProvider m_Events;
};

// A global model holding the string "plugins.folder".
struct CGlobalModel
{
    CGlobalModel()
    {
        folder.SetValue("/opt/vst");
        model.AddString("plugins.folder", &folder, 1, false);
    }

    // The global model's thread is the test's.
    Vela::Testing::CImmediateInvoker thread;
    // Declared before the model, like the thread, so that both outlive it: the model is given
    // their addresses. A later write to this string therefore shows through the model's proxies.
    Vela::DataModel::Objects::CCaptureString folder;
    Vela::AppEngine::CSkinModel model{nullptr, &thread, nullptr};
};

// A custom-property value that answers the interfaces it is told to and logs every call.
class CPreparedValue : public Vela::DataModel::Objects::IDynamicPropertyValue,
                       public Vela::Audio::DSP::ISampleRate,
                       public Vela::Audio::DSP::IAudioInit,
                       public Vela::Audio::Plugin::IPreferencesConnect
{
public:
    CPreparedValue(bool sampleRate, bool audioInit, bool preferences, double rate = 0.0)
        : m_AnswersSampleRate(sampleRate)
        , m_AnswersAudioInit(audioInit)
        , m_AnswersPreferences(preferences)
        , m_Rate(rate)
    {
    }

    // The question is logged before it is answered, so an interface the value refuses still leaves
    // its "ask" entry.
    void* GetProperty(char const* name) override
    {
        m_Log.push_back(std::string("ask ") + name);
        // The cast matters because the result travels as a void pointer: each interface is a
        // separate base with its own address, and a plain this would point the caller at the wrong
        // one.
        if (m_AnswersSampleRate && std::strcmp(name, Vela::Runtime::InterfaceGuid::ISampleRate) == 0)
            return static_cast<Vela::Audio::DSP::ISampleRate*>(this);
        if (m_AnswersAudioInit && std::strcmp(name, Vela::Runtime::InterfaceGuid::IAudioInit) == 0)
            return static_cast<Vela::Audio::DSP::IAudioInit*>(this);
        if (m_AnswersPreferences && std::strcmp(name, Vela::Runtime::InterfaceGuid::IPreferencesConnect) == 0)
            return static_cast<Vela::Audio::Plugin::IPreferencesConnect*>(this);
        return nullptr;
    }
    // Always null and not logged, so a callback that asked through here would miss its expected
    // "ask" entries.
    void const* GetConstProperty(char const*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return nullptr; }
    bool IsEqual(IDynamicPropertyValue const&) const override { return false; }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    void SetSampleRate(double rate) override
    {
        m_Rate = rate;
        m_Log.push_back("set rate");
    }
    // Reading the rate leaves no log entry, so the "same rate" case shows the question alone even
    // though the callback has to compare rates.
    double GetSampleRate() const override { return m_Rate; }
    void InitAudio(CAudioSetup const& setup) override
    {
        m_Setup = setup;
        m_Log.push_back("init audio");
    }
    // Keeps a proxy of the plug-in folder, as a hosted plug-in's value does.
    void ConnectPreferences(Vela::Runtime::INamedObjectsFactory& factory) override
    {
        m_Log.push_back("connect");
        // The factory hands over a raw pointer that the value now owns. The cast relies on the
        // interface name in the request matching CConstString.
        m_Folder.reset(static_cast<CConstString*>(
            factory.CreateObject("plugins.folder", Vela::Runtime::InterfaceGuid::TIConstCaptureObjectString)));
    }
    // No expected log holds this entry, so a callback that disconnected the value again would fail
    // the comparison.
    void DisconnectPreferences() override { m_Log.push_back("disconnect"); }

    std::vector<std::string> const& GetLog() const { return m_Log; }
    double GetRate() const { return m_Rate; }
    CAudioSetup const& GetSetup() const { return m_Setup; }
    CConstString* GetFolder() const { return m_Folder.get(); }

private:
    bool m_AnswersSampleRate;
    bool m_AnswersAudioInit;
    bool m_AnswersPreferences;
    double m_Rate;
    CAudioSetup m_Setup{0.0, 0, 0, 0};
    std::vector<std::string> m_Log;
    std::unique_ptr<CConstString> m_Folder;
};

// These must be built just as GetProperty builds its entries, prefix included, or no log would
// match.
std::string const kAskRate = std::string("ask ") + Vela::Runtime::InterfaceGuid::ISampleRate;
std::string const kAskInit = std::string("ask ") + Vela::Runtime::InterfaceGuid::IAudioInit;
std::string const kAskPreferences = std::string("ask ") + Vela::Runtime::InterfaceGuid::IPreferencesConnect;

TEST(CCustomPropertyValuePostCreateCallbackTest, ValueGetsTheRateWhenItDiffersAndTheWholeSetUp)
{
    CPluginModel model;
    CAudioSetup const setup{48000.0, 512, 2, 1};
    CCustomPropertyValuePostCreateCallback callback(&model, &setup);

    struct Case
    {
        char const* name;
        bool sampleRate;
        bool audioInit;
        double rate;
        std::vector<std::string> log;
    };
    // NaN is unequal to every number, so it counts as differing from 48000. A test of the form
    // "difference above a tolerance" would be false for it and leave the rate unset.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Both questions appear in every row, whatever the answers. A rate of 44100 differs from the
    // set-up's 48000 and gives "set rate"; a rate of 48000 does not, yet "init audio" still
    // follows.
    Case const cases[] = {
        {"answers nothing", false, false, 0.0, {kAskRate, kAskInit}},
        {"only audio init", false, true, 0.0, {kAskRate, kAskInit, "init audio"}},
        {"other rate", true, false, 44100.0, {kAskRate, "set rate", kAskInit}},
        {"same rate", true, true, 48000.0, {kAskRate, kAskInit, "init audio"}},
        // A value that knows no rate yet is told one.
        {"no rate yet", true, false, nan, {kAskRate, "set rate", kAskInit}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // It answers the preferences too, which stay unconnected while no global model exists.
        CPreparedValue value(c.sampleRate, c.audioInit, true, c.rate);
        callback.Execute(&value);
        EXPECT_EQ(c.log, value.GetLog());
        // A value that does not answer the interface keeps the rate it was built with, so there is
        // nothing to compare.
        if (c.sampleRate)
        {
            EXPECT_EQ(48000.0, value.GetRate());
        }
        if (c.audioInit)
        {
            // The fields 48000, 512, 2 and 1 all differ, so a mix-up such as swapped input and
            // output counts would show.
            EXPECT_EQ(48000.0, value.GetSetup().sampleRate);
            EXPECT_EQ(512, value.GetSetup().maxBlockSize);
            EXPECT_EQ(2, value.GetSetup().inputCount);
            EXPECT_EQ(1, value.GetSetup().outputCount);
        }
    }
}

TEST(CCustomPropertyValuePostCreateCallbackTest, NullValueOrMissingSetUpDoesNothing)
{
    CPluginModel model;
    CAudioSetup const setup{44100.0, 0, 2, 2};
    CCustomPropertyValuePostCreateCallback callback(&model, &setup);
    // There is nothing to compare here: the test passes this step if the call returns.
    callback.Execute(nullptr);

    CCustomPropertyValuePostCreateCallback withoutSetUp(&model, nullptr);
    // The value answers all three interfaces, so an empty log means it was not even asked: there
    // is neither a global model nor a set-up record.
    CPreparedValue value(true, true, true, 0.0);
    withoutSetUp.Execute(&value);
    EXPECT_TRUE(value.GetLog().empty());
}

TEST(CCustomPropertyValuePostCreateCallbackTest, ValueThatKeepsPreferencesKeepsProxiesOfTheGlobalModel)
{
    // Outlives every value made in the loop, so each kept proxy is destroyed before the model it
    // reads from.
    CGlobalModel global;
    CAudioSetup const setup{48000.0, 512, 2, 1};
    struct Case
    {
        char const* name;
        bool globalModel;
        bool preferences;
        bool setUp;
        std::vector<std::string> log;
    };
    // The two halves are independent: without a set-up record the preferences are still connected,
    // and without a global model the audio questions are still asked.
    Case const cases[] = {
        {"connected before the set-up", true, true, true, {kAskPreferences, "connect", kAskRate, kAskInit}},
        {"without a set-up record", true, true, false, {kAskPreferences, "connect"}},
        {"answers nothing", true, false, true, {kAskPreferences, kAskRate, kAskInit}},
        {"no global model", false, true, true, {kAskRate, kAskInit}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPluginModel model(c.globalModel ? &global.model : nullptr);
        CCustomPropertyValuePostCreateCallback callback(&model, c.setUp ? &setup : nullptr);
        // Supports neither rate nor audio initialisation, so those two show up in the logs as
        // questions only.
        CPreparedValue value(false, false, c.preferences);
        callback.Execute(&value);
        EXPECT_EQ(c.log, value.GetLog());
        if (c.globalModel && c.preferences)
        {
            // The proxy outlives the factory, which lived for the call only, and follows the
            // global model's string.
            ASSERT_NE(nullptr, value.GetFolder());
            EXPECT_STREQ("/opt/vst", value.GetFolder()->GetValue());
            // Written to the string itself, not through the proxy, so the next check fails if the
            // proxy had merely copied the text when it was made.
            global.folder.SetValue("/home/user/vst");
            EXPECT_STREQ("/home/user/vst", value.GetFolder()->GetValue());
            // The cases share one global model, and the next one that connects expects the first
            // text again.
            global.folder.SetValue("/opt/vst");
        }
        else
        {
            EXPECT_EQ(nullptr, value.GetFolder());
        }
    }
}
}
}
