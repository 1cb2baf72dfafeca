/*
 * Keeps the times of a ring buffer and translates a time offset into the slots to read. Append
 * advances the newest index, wraps it with the mask and updates the point rate; Find uses that
 * rate to guess a segment and then scans to the right one. The mask only works because slot counts
 * are powers of two. The values live with the owner, which stores them under the slot numbers
 * handed out here. After a reading, HasStoredShape has to pass before either Append or Find is
 * used.
 */
#include "Vela/Math/CSweptHistory.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cmath>

namespace Vela::Math
{
namespace
{
// The member pointer lets one body serve both integers and doubles. A missing number answers false
// even on an incremental stream; the owners allow for that in their final result.
template <class Number>
bool ReadNumberOrZero(Serialization::IReadDataStream const& stream, char const* name, Number& value,
                      bool (Serialization::IReadDataStream::*read)(char const*, Number&) const)
{
    if ((stream.*read)(name, value))
        return true;
    if (!stream.IsIncremental())
        value = 0;
    return false;
}
}

CSweptHistory::CSweptHistory(CSweptHistory const& other)
    : m_CurrentIndex(other.m_CurrentIndex)
    , m_Mask(other.m_Mask)
    , m_PointsCount(other.m_PointsCount)
    , m_Duration(other.m_Duration)
    , m_PointsPerSecond(other.m_PointsPerSecond)
{
    m_Times.SetCount(other.GetSlotCount(), true);
    std::copy_n(other.m_Times.GetData(), other.GetSlotCount(), m_Times.GetData());
}

int CSweptHistory::SlotCountFor(int count)
{
    if (count >= kMaxSlotCount)
        return kMaxSlotCount;
    if (count >= 2 && (count & (count - 1)) == 0)
        return count;
    // One doubling per significant bit: 100 has 7 bits and gives 128. The early return above keeps
    // the shift within 20 places.
    int slots = 1;
    for (int rest = std::max(count, 0); rest > 0; rest >>= 1)
        slots <<= 1;
    return slots;
}

void CSweptHistory::Size(int count)
{
    int const slots = SlotCountFor(count);
    m_Times.SetCount(0, true);
    m_Times.SetCount(slots, true);
    std::fill_n(m_Times.GetData(), slots, 0.0);
    m_Mask = slots - 1;
    // -1 sends the first point to slot 0 and spares it the comparison with a newest time. The old
    // rate may stay, since Find needs two points before it uses the rate and the second Append
    // recomputes it.
    m_CurrentIndex = -1;
    m_PointsCount = 0;
}

void CSweptHistory::Clear()
{
    m_Times.SetCount(0, true);
    m_Mask = 0;
    m_CurrentIndex = 0;
    m_PointsCount = 0;
}

int CSweptHistory::Append(double time)
{
    // NaN needs its own test because the first point is not compared with anything.
    if (GetSlotCount() == 0 || std::isnan(time) || (m_CurrentIndex != -1 && !(time > TimeAt(m_CurrentIndex))))
        return -1;
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    m_PointsCount = std::min(m_PointsCount + 1, GetSlotCount());
    m_Times.GetData()[m_CurrentIndex] = time;
    // There is one interval fewer than points: times 0, 0.5 and 1 give 2 / 1 = 2 points per
    // second. In a full ring the new point has already replaced the oldest, so the span starts at
    // the next one.
    if (m_PointsCount >= 2)
        m_PointsPerSecond = (m_PointsCount - 1) / (time - TimeAt(m_CurrentIndex + 1 - m_PointsCount));
    return m_CurrentIndex;
}

CSweptHistory::ELookup CSweptHistory::Find(double x, int& slotA, int& slotB, double& time) const
{
    if (m_PointsCount <= 0)
        return ELookup::Default;
    if (x >= 0.0)
    {
        slotA = m_CurrentIndex & m_Mask;
        return ELookup::Newest;
    }
    if (m_PointsCount == 1)
        return ELookup::Default;
    // May be negative, which the mask resolves: in a full ring of 8 with the newest at 2, the
    // oldest is -5, and -5 & 7 is slot 3.
    int const oldest = m_CurrentIndex - m_PointsCount + 1;
    time = TimeAt(m_CurrentIndex) + x;
    // The guess only shortens the scans. It stays a double until it lies within the recorded
    // segments, since NaN, a very negative x or a stored rate of any size do not fit an int.
    double guess = std::trunc(x * m_PointsPerSecond + 0.5);
    if (!(guess >= oldest - m_CurrentIndex))
        guess = oldest - m_CurrentIndex;
    // A segment starts at the point before the newest at the latest, so a time that rounds to
    // the newest one still lands on the last segment instead of past the ring's end.
    if (guess > -1.0)
        guess = -1.0;
    int index = m_CurrentIndex + static_cast<int>(guess);
    // Can overshoot by one segment, which the backward scan then corrects.
    while (index < m_CurrentIndex - 1 && time > TimeAt(index))
        ++index;
    // Written as a negation so that a NaN time walks down past the oldest point and ends as
    // Default.
    while (!(time >= TimeAt(index)))
    {
        --index;
        if (index < oldest)
            return ELookup::Default;
    }
    slotA = index & m_Mask;
    slotB = (index + 1) & m_Mask;
    return ELookup::Between;
}

bool CSweptHistory::WriteTimes(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("times", Serialization::TVectorSerializer<CTimes>(m_Times, "time"));
}

bool CSweptHistory::WriteFields(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("currentIndex", m_CurrentIndex);
    written = stream.WriteInt("mask", m_Mask) && written;
    written = stream.WriteInt("pointsCount", m_PointsCount) && written;
    written = stream.WriteDouble("duration", m_Duration) && written;
    return stream.WriteDouble("pointsPerSecond", m_PointsPerSecond) && written;
}

bool CSweptHistory::ReadTimes(Serialization::IReadDataStream const& stream, bool& countRefused)
{
    Serialization::TDynamicVectorDeSerializer<CTimes> times(m_Times, "time", kMinStoredSlotCount, kMaxSlotCount);
    bool const read = stream.ReadObject("times", times);
    // Reported apart from the result so that the owner can tell a refused count from a list that
    // could not be read.
    countRefused = times.IsCountRefused();
    return read;
}

// Nothing is range-checked here, so the index, mask and count are not usable until HasStoredShape
// accepts them.
bool CSweptHistory::ReadFields(Serialization::IReadDataStream const& stream)
{
    bool read = ReadNumber(stream, "currentIndex", m_CurrentIndex);
    read = ReadNumber(stream, "mask", m_Mask) && read;
    read = ReadNumber(stream, "pointsCount", m_PointsCount) && read;
    read = ReadNumber(stream, "duration", m_Duration) && read;
    return ReadNumber(stream, "pointsPerSecond", m_PointsPerSecond) && read;
}

bool CSweptHistory::HasStoredShape(int valueCount) const
{
    int const count = GetSlotCount();
    // The mask must be exactly one below the count, 7 for 8 slots, so that masking reaches each
    // slot and nothing beyond.
    if (valueCount != count || count < kMinStoredSlotCount || (count & (count - 1)) != 0 || m_Mask != count - 1)
        return false;
    // Appending and evaluation trust these: out of range they would index past the ring or
    // scan it round more than once.
    if (m_CurrentIndex < -1 || m_CurrentIndex > m_Mask || m_PointsCount < 0 || m_PointsCount > count)
        return false;
    // An index of -1 means that nothing was recorded, so it cannot go with a positive point count.
    return m_CurrentIndex != -1 || m_PointsCount == 0;
}

bool CSweptHistory::ReadNumber(Serialization::IReadDataStream const& stream, char const* name, std::int32_t& value)
{
    return ReadNumberOrZero(stream, name, value, &Serialization::IReadDataStream::ReadInt);
}

bool CSweptHistory::ReadNumber(Serialization::IReadDataStream const& stream, char const* name, double& value)
{
    return ReadNumberOrZero(stream, name, value, &Serialization::IReadDataStream::ReadDouble);
}
}
