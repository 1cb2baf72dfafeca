/*
 * Implements a two-in, two-out effect and the factory that creates it. open() asks the host once
 * whether it sends time info, and processReplacing() reads the stored answer on every block. One
 * gain value, set through setParameter(), scales both channels and is what the display text shows.
 */
#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/PluginEntry.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstTimeInfo.h"
#include "Vela/Core/NumberText.h"

#include <cstring>

namespace
{
using namespace Platform::VST2;

// The smallest real plug-in the tests can build and load: a stereo gain with one
// parameter. It asks for the host's tempo while processing and hands received MIDI
// events straight back, so that a host sees those calls arrive.
class TinyGainEffect : public AudioEffectX
{
public:
    explicit TinyGainEffect(audioMasterCallback audioMaster)
        : AudioEffectX(audioMaster, 1, 1)
        , m_Gain(1.0f)
        , m_HostSendsTime(false)
    {
        setUniqueID(0x546E7947); // 'TnyG'
        setNumInputs(2);
        setNumOutputs(2);
        canProcessReplacing();
    }

    // Only an answer of exactly 1 turns the time request on; until open() runs it stays off.
    void open() override { m_HostSendsTime = canHostDo("sendVstTimeInfo") == 1; }

    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override
    {
        // The returned time info is dropped, since the gain does not depend on tempo.
        if (m_HostSendsTime)
            getTimeInfo(kVstTempoValid);
        // Overwrites the outputs instead of adding to them: at a gain of 0.5, an input of 0.8
        // gives 0.4.
        for (int channel = 0; channel < 2; ++channel)
            for (VstInt32 i = 0; i < sampleFrames; ++i)
                outputs[channel][i] = inputs[channel][i] * m_Gain;
    }

    VstInt32 processEvents(VstEvents* events) override
    {
        sendVstEventsToHost(events);
        return 1;
    }

    // The index is ignored because there is one parameter. The value is stored unclamped, so
    // anything above 1 amplifies.
    void setParameter(VstInt32, float value) override { m_Gain = value; }

    float getParameter(VstInt32) override { return m_Gain; }

    void getParameterName(VstInt32, char* text) override { std::strcpy(text, "Gain"); }

    void getParameterLabel(VstInt32, char* text) override { std::strcpy(text, "x"); }

    void getParameterDisplay(VstInt32, char* text) override
    {
        Vela::Core::NumberText::Format(text, 24, "%.2f", static_cast<double>(m_Gain));
    }

    bool getEffectName(char* text) override
    {
        std::strcpy(text, "Tiny Gain");
        return true;
    }

    bool getVendorString(char* text) override
    {
        std::strcpy(text, "Vela Tests");
        return true;
    }

    bool getProductString(char* text) override
    {
        std::strcpy(text, "Tiny Gain Effect");
        return true;
    }

    VstInt32 getVendorVersion() override { return 1000; }

private:
    float m_Gain;
    bool m_HostSendsTime;
};
}

AudioEffect* Platform::VST2::createEffectInstance(audioMasterCallback audioMaster)
{
    return new TinyGainEffect(audioMaster);
}
