#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

#include <cstdint>

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

namespace Vela::Math
{
// The time side of a history recorded over time: a ring of slot times, the newest slot, the
// number of points, the swept duration and the point rate. CSweptValues and
// CSweptCurvesFunction hold one each and keep their values in a ring of the same size.
// Not synchronised: its owner's.
class CSweptHistory
{
public:
    // A ring never has more slots: over 14 hours of points every 50 ms.
    static constexpr int kMaxSlotCount = 1 << 20;
    // A stored ring has at least this many slots.
    static constexpr int kMinStoredSlotCount = 2;

    using CTimes = Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    // Where a time offset falls.
    enum class ELookup
    {
        Default,
        Newest,
        Between
    };

    CSweptHistory() = default;
    CSweptHistory(CSweptHistory const& other);
    CSweptHistory& operator=(CSweptHistory const&) = delete;

    // The slots of a ring sized for count points: count itself when it is a power of two of at
    // least 2, otherwise 2 raised to its number of significant bits (0 gives 1, 1 gives 2, 5
    // gives 8); negative counts count as 0 and no ring exceeds kMaxSlotCount.
    static int SlotCountFor(int count);

    // Sizes the ring for count points (see SlotCountFor), every time 0, and empties it.
    void Size(int count);
    // No slot, mask 0, newest slot 0, no point: what a rejected reading leaves.
    void Clear();

    // The slot of a new point at time, or -1 when refused: the ring has no slot, time is NaN or
    // not strictly later than the newest. The point count and rate follow.
    int Append(double time);

    // Finds the time offset x (seconds, relative to the newest point). Newest: slotA holds the
    // answer. Between: time lies from slotA's time (included) to slotB's. Default otherwise
    // (no point, one point and x < 0, NaN, before the oldest point).
    ELookup Find(double x, int& slotA, int& slotB, double& time) const;

    double GetTime(int slot) const { return m_Times.GetData()[slot]; }
    int GetSlotCount() const { return m_Times.GetCount(); }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    int GetPointsCount() const { return m_PointsCount; }
    double GetPointsPerSecond() const { return m_PointsPerSecond; }
    double GetDuration() const { return m_Duration; }
    void SetDuration(double seconds) { m_Duration = seconds; }

    // "times" through the vector writer.
    bool WriteTimes(Serialization::IWriteDataStream& stream) const;
    // "currentIndex", "mask", "pointsCount", "duration", "pointsPerSecond".
    bool WriteFields(Serialization::IWriteDataStream& stream) const;
    // "times"; a stored count outside kMinStoredSlotCount ... kMaxSlotCount fails before
    // anything is allocated and sets countRefused.
    bool ReadTimes(Serialization::IReadDataStream const& stream, bool& countRefused);
    // The fields that WriteFields writes, each missing one 0 (kept on incremental streams).
    bool ReadFields(Serialization::IReadDataStream const& stream);
    // Whether what was read makes a ring whose value ring holds valueCount slots: equal counts,
    // mask + 1 slots, a power of two of at least 2, the newest slot within the ring (or -1
    // without points) and no more points than slots.
    bool HasStoredShape(int valueCount) const;

    // A number under name; a missing one becomes 0 unless the stream is incremental.
    static bool ReadNumber(Serialization::IReadDataStream const& stream, char const* name, std::int32_t& value);
    static bool ReadNumber(Serialization::IReadDataStream const& stream, char const* name, double& value);

private:
    double TimeAt(int index) const { return m_Times.GetData()[index & m_Mask]; }

    CTimes m_Times;
    std::int32_t m_CurrentIndex = -1;
    std::int32_t m_Mask = 0;
    std::int32_t m_PointsCount = 0;
    double m_Duration = 0.0;
    double m_PointsPerSecond = 0.0;
};
}
