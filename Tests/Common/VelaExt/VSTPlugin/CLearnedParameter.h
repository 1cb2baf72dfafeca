#pragma once

#include "HostedEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "Platform/VST2/VstEvents.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
// The test product's parameter 1 learned on a MIDI controller, as MIDI Learn leaves it, and the
// host's calls for it: the controller's messages come through effProcessEvents, each a gesture of
// its own (begin, value, end) unless another gesture is under way.
// Thread: the test's; Play on the one thread that is the host's audio thread.
class CLearnedParameter
{
public:
    static constexpr int kControlNumber = 7;
    static constexpr int kBlockSize = 64;

    CLearnedParameter()
    {
        std::string error;
        m_Ready = m_Plugin.Create(&VSTPluginMain, error);
        EXPECT_TRUE(m_Ready) << error;
        if (!m_Ready)
            return;
        m_Plugin.Start(48000.0f, kBlockSize);
        EffectOf(m_Plugin).GetEngine().DetachIdleTimer();
        m_Adapter = &InputAdapter(m_Plugin, 1);
        Learn();
    }

    // The controller's setting, again after a load that replaced it.
    void Learn()
    {
        Vela::Audio::Plugin::IMIDICCSetting& setting =
            EffectOf(m_Plugin).GetEngine().GetMIDIController().GetInputSettings().GetAt(1);
        setting.SetMIDIEnabled(true);
        setting.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
        setting.SetChannel(0);
        setting.SetNumber(kControlNumber);
        setting.SetAutomationEnabled(true);
        setting.SetMin(m_Adapter->GetInfo().GetMin());
        setting.SetMax(m_Adapter->GetInfo().GetMax());
    }

    bool IsReady() const { return m_Ready; }
    // The parameter's value at a fraction of its range, as a knob at that position gives it.
    double ValueAt(double fraction) const
    {
        double const min = m_Adapter->GetInfo().GetMin();
        return min + fraction * (m_Adapter->GetInfo().GetMax() - min);
    }
    VSTTestHost::CHostedPlugin& Plugin() { return m_Plugin; }
    CVSTParamAdapter& Adapter() { return *m_Adapter; }

    // One controller message per value (0 to 127) in one effProcessEvents, then a block.
    // Thread: the host's audio thread, always the same one.
    void Play(std::vector<int> const& values)
    {
        std::vector<Platform::VST2::VstMidiEvent> changes;
        for (int const value : values)
        {
            Platform::VST2::VstMidiEvent change{};
            change.type = Platform::VST2::kVstMidiType;
            change.byteSize = sizeof(change);
            change.midiData[0] = static_cast<char>(0xB0);
            change.midiData[1] = static_cast<char>(kControlNumber);
            change.midiData[2] = static_cast<char>(value);
            changes.push_back(change);
        }
        m_Plugin.SendMidiEvents(changes);
        std::vector<float> silence(kBlockSize, 0.0f);
        float* channels[] = {silence.data(), silence.data()};
        m_Plugin.ProcessReplacing(channels, channels, kBlockSize);
    }

    // The host's begins, ends and automation of the parameter, in the order the host heard them.
    std::vector<VSTTestHost::CHostCall> GetEdits()
    {
        std::vector<VSTTestHost::CHostCall> edits;
        for (VSTTestHost::CHostCall const& call : m_Plugin.Host().GetCalls())
        {
            bool const edit = call.opcode == Platform::VST2::audioMasterBeginEdit ||
                              call.opcode == Platform::VST2::audioMasterEndEdit ||
                              call.opcode == Platform::VST2::audioMasterAutomate;
            if (edit && call.index == m_Adapter->GetHostIndex())
                edits.push_back(call);
        }
        return edits;
    }

    // What the host heard wrong, counted: a begin while its edit was open, an end with none
    // open, an automation outside an edit, an edit left open.
    struct CFaults
    {
        int secondBegins = 0;
        int endsWithoutBegin = 0;
        int automationOutside = 0;
        bool leftOpen = false;
        bool operator==(CFaults const& other) const
        {
            return secondBegins == other.secondBegins && endsWithoutBegin == other.endsWithoutBegin &&
                   automationOutside == other.automationOutside && leftOpen == other.leftOpen;
        }
    };
    CFaults FindFaults()
    {
        CFaults faults;
        bool open = false;
        for (VSTTestHost::CHostCall const& call : GetEdits())
        {
            if (call.opcode == Platform::VST2::audioMasterBeginEdit)
            {
                faults.secondBegins += open ? 1 : 0;
                open = true;
            }
            else if (call.opcode == Platform::VST2::audioMasterEndEdit)
            {
                faults.endsWithoutBegin += open ? 0 : 1;
                open = false;
            }
            else
            {
                faults.automationOutside += open ? 0 : 1;
            }
        }
        faults.leftOpen = open;
        return faults;
    }

private:
    VSTTestHost::CHostedPlugin m_Plugin;
    CVSTParamAdapter* m_Adapter = nullptr;
    bool m_Ready = false;
};

inline std::ostream& operator<<(std::ostream& out, CLearnedParameter::CFaults const& faults)
{
    return out << faults.secondBegins << " second begins, " << faults.endsWithoutBegin << " ends without a begin, "
               << faults.automationOutside << " automations outside an edit"
               << (faults.leftOpen ? ", the edit left open" : "");
}
}
