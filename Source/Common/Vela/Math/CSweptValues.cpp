/*
 * Answers a function of one variable from a ring of numbers whose times are kept by a history of
 * the same size. Adding a value first asks the history for a slot and then writes the number
 * there; evaluation asks the history where x falls and interpolates between the slots it names.
 * Both rings must have equal slot counts, so sizing and reading treat them as a pair.
 */
#include "Vela/Math/CSweptValues.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cstdint>

namespace Vela::Math
{
CSweptValues::CSweptValues(CSweptValues const& other)
    : m_DefaultValue(other.m_DefaultValue)
    , m_History(other.m_History)
{
    // Copied slot by slot, unused ones included, so the copied history's indices stay valid.
    m_Values.SetCount(other.m_Values.GetCount(), true);
    std::copy_n(other.m_Values.GetData(), other.m_Values.GetCount(), m_Values.GetData());
}

bool CSweptValues::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", 1);
    written = stream.WriteObject("values", Serialization::TVectorSerializer<CValues>(m_Values, "value")) && written;
    written = m_History.WriteTimes(stream) && written;
    written = m_History.WriteFields(stream) && written;
    return stream.WriteDouble("defaultValue", m_DefaultValue) && written;
}

char const* CSweptValues::GetClassGUID() const
{
    return Runtime::ClassGuid::CSweptValues;
}

double CSweptValues::Evaluate(double x) const
{
    int a = 0;
    int b = 0;
    double t = 0.0;
    double const* const values = m_Values.GetData();
    switch (m_History.Find(x, a, b, t))
    {
    case CSweptHistory::ELookup::Newest:
        return values[a];
    case CSweptHistory::ELookup::Between:
    {
        double const timeA = m_History.GetTime(a);
        // With 2 recorded at 4 s and 6 at 5 s, x = -0.25 gives t = 4.75, a fraction of 0.75 and
        // the answer 2 + 0.75 * 4 = 5.
        return values[a] + (t - timeA) / (m_History.GetTime(b) - timeA) * (values[b] - values[a]);
    }
    case CSweptHistory::ELookup::Default:
        break;
    }
    return m_DefaultValue;
}

IFunction* CSweptValues::Clone() const
{
    return new CSweptValues(*this);
}

bool CSweptValues::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    std::int32_t version = 0;
    bool read = stream.ReadInt("version", version);
    Serialization::TDynamicVectorDeSerializer<CValues> values(m_Values, "value", CSweptHistory::kMinStoredSlotCount,
                                                              CSweptHistory::kMaxSlotCount);
    read = stream.ReadObject("values", values) && read;
    bool timesRefused = false;
    read = m_History.ReadTimes(stream, timesRefused) && read;
    read = m_History.ReadFields(stream) && read;
    read = CSweptHistory::ReadNumber(stream, "defaultValue", m_DefaultValue) && read;
    // The lists are read straight into the members, so there is no earlier state to return to and
    // a mismatch empties the object.
    if (values.IsCountRefused() || timesRefused || !m_History.HasStoredShape(m_Values.GetCount()))
    {
        Reject();
        return stream.IsIncremental();
    }
    // A ring of the right shape is kept even when a field was missing: without "duration" a
    // complete stream answers false, yet the points remain usable.
    return read || stream.IsIncremental();
}

void CSweptValues::SetMaxPointsCount(int count)
{
    m_History.Size(count);
    int const slots = m_History.GetSlotCount();
    m_Values.SetCount(0, true);
    m_Values.SetCount(slots, true);
    // Lookups only name recorded slots, so these zeros are not evaluated, but they are written out
    // with the ring.
    std::fill_n(m_Values.GetData(), slots, 0.0);
}

void CSweptValues::SetDuration(double seconds)
{
    m_History.SetDuration(seconds);
}

void CSweptValues::SetDefaultValue(double value)
{
    m_DefaultValue = value;
}

bool CSweptValues::AddValue(double time, double value)
{
    // Once the ring is full, the slot returned is that of the oldest point, whose value is
    // overwritten.
    int const slot = m_History.Append(time);
    if (slot < 0)
        return false;
    m_Values.GetData()[slot] = value;
    return true;
}

// Empties both rings together. The duration and point rate keep what was read, as Clear does not
// touch them.
void CSweptValues::Reject()
{
    m_Values.SetCount(0, true);
    m_History.Clear();
    m_DefaultValue = 0.0;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CSweptValues, IFunction>(
    Runtime::ClassGuid::CSweptValues, Runtime::InterfaceGuid::IFunction);
}
}
