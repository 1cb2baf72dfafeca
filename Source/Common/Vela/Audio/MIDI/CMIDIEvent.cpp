/*
 * Plain storage behind the event interfaces: each setter stores its argument as given, so whoever
 * sets the size keeps it within the four bytes held.
 */
#include "Vela/Audio/MIDI/CMIDIEvent.h"

namespace Vela::Audio::MIDI
{
CMIDIEvent::CMIDIEvent()
    : m_Data{0, 0, 0, 0}
    , m_Size(3)
    , m_Time(0.0)
{
}

int CMIDIEvent::GetSize() const
{
    return m_Size;
}

void CMIDIEvent::SetSize(int size)
{
    m_Size = size;
}

unsigned char const* CMIDIEvent::GetData() const
{
    return m_Data;
}

unsigned char* CMIDIEvent::GetData()
{
    return m_Data;
}

double CMIDIEvent::GetTime() const
{
    return m_Time;
}

void CMIDIEvent::SetTime(double time)
{
    m_Time = time;
}
}
