#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Audio::Plugin
{
// The message types a setting names; the engine's MIDI input acts only on "CC".
enum EMIDICCSettingType : int
{
    kMIDICCSettingTypeCC = 0,
    kMIDICCSettingTypeNoteOnOff = 1,
    kMIDICCSettingTypeNote = 2,
};

constexpr int kMIDICCSettingTypeCount = 3;

// How one parameter follows MIDI and host automation: whether MIDI drives it, by which
// message type, channel and controller number, whether the host may automate it, and the
// stretch of its range (min to max, in the parameter's own units) that the controller
// sweeps through a response curve. min above max sweeps the range downwards.
// Thread: any. Each value is read and written whole, but a reader may combine the values
// of two concurrent updates; setters notify on the writing thread.
class IMIDICCSetting
{
public:
    virtual void SetMIDIEnabled(bool enabled) = 0;
    virtual bool IsMIDIEnabled() const = 0;
    // 0 "CC", 1 "NoteOnOff", 2 "Note".
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    // 1 to 16; 0 means any channel on the input side.
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    // The controller number, 0 to 127.
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetAutomationEnabled(bool enabled) = 0;
    virtual bool IsAutomationEnabled() const = 0;
    // A Vela::DataModel::Objects::EParamValueCurve code.
    virtual int GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;
    virtual double GetMin() const = 0;
    virtual void SetMin(double min) = 0;
    virtual double GetMax() const = 0;
    virtual void SetMax(double max) = 0;
    // Notified once per setter call that changed its value. Setters check no range.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
    virtual ~IMIDICCSetting() = default;
};
}
