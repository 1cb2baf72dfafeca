#pragma once

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/System/IThreadInvoker.h"

#include "CFakeValue.h"
#include "FindLoadAction.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Audio::PluginHost::Testing
{
// The names the load-plug-in action's tests speak in.
namespace VST2 = Platform::VST2;
using Vela::Tests::CFakeVSTEffect;
using CStrings = std::vector<std::string>;
using CParam = CLoadAudioPluginAction::CParam;
using CString = CLoadAudioPluginAction::CString;
using CProperty = CLoadAudioPluginAction::CProperty;

// An effect with an editor of 100 by 200 and two parameters, "Time" and "Mix".
inline CFakeVSTEffect::SScript FakeDelayScript()
{
    CFakeVSTEffect::SScript script;
    script.m_EffectName = "Fake Delay";
    script.m_Flags = VST2::effFlagsHasEditor;
    script.m_Rect = VST2::ERect{0, 0, 100, 200};
    script.m_Params = {{"Time", "", "", 0.0f}, {"Mix", "", "", 0.0f}};
    return script;
}

// The errors and warnings a model's parse or an action's link reported.
class CLog : public Vela::Core::IMessageLog
{
public:
    void AddMessage(unsigned type, char const* text, unsigned) override
    {
        if (type != kInformation)
            m_Lines.emplace_back(text);
    }
    std::vector<std::string> Take() { return std::exchange(m_Lines, {}); }

private:
    std::vector<std::string> m_Lines;
};

// The skin's capture: counts its begins and knows its depth.
class CCapture : public Vela::Core::ICapture
{
public:
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_Begin; }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_End; }
    bool IsCaptured() const override { return m_Depth > 0; }
    void BeginCapture() override
    {
        ++m_Depth;
        ++m_Begins;
    }
    void EndCapture() override { --m_Depth; }

    int m_Depth = 0;
    int m_Begins = 0;

private:
    Vela::Core::CEventProvider m_Begin;
    Vela::Core::CEventProvider m_End;
};

// The GUI thread's queue: posts from any thread, run by the test's thread.
class CLockedQueue : public Vela::System::IThreadInvoker
{
public:
    ~CLockedQueue() override { Pump(); }

    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override { return Post(command, deleteAfter); }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        m_Pending.emplace_back(command, deleteAfter);
        return true;
    }
    void Pump()
    {
        std::vector<std::pair<Vela::Core::ICommand*, bool>> due;
        {
            std::lock_guard<std::mutex> const lock(m_Mutex);
            due.swap(m_Pending);
        }
        for (auto const& [command, deleteAfter] : due)
            Vela::Testing::RunCommand(command, deleteAfter);
    }

private:
    std::mutex m_Mutex;
    std::vector<std::pair<Vela::Core::ICommand*, bool>> m_Pending;
};

// The property takes a value holding the fake effect, whose host calls then reach the
// hosted parameters.
inline void SetFakePlugin(CLoadAudioPluginAction::CProperty& property, Vela::Tests::CFakeVSTEffect& fake)
{
    CFakeValue value;
    value.SetPlugin(new Vela::Audio::VSTHost::CVSTPluginAdapter(fake.GetEffect(), nullptr, "Fake"));
    auto* const plugin =
        static_cast<Vela::Audio::Plugin::IAudioPlugin*>(value.GetProperty(Vela::Runtime::InterfaceGuid::IAudioPlugin));
    fake.SetParamsAdapter(
        dynamic_cast<Vela::Audio::VSTHost::CVSTHostParamsAdapter*>(&plugin->GetAudioProcessor().GetParams()));
    property.SetValue(value);
}
}
