#include "Vela/Audio/Plugin/CMIDICCSetting.h"

#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Vela::Audio::Plugin
{
char const* const MIDICCSettingTypeNames[kMIDICCSettingTypeCount] = {"CC", "NoteOnOff", "Note"};

namespace
{
using Vela::DataModel::Objects::kParamValueCurveCount;
using Vela::DataModel::Objects::kParamValueCurveLinear;
using Vela::DataModel::Objects::ParamValueCurveNames;

// Version 3 split the single "enabled" flag into the MIDI and the automation flags;
// version 2 added the message type.
constexpr std::int32_t kRecordVersion = 3;
constexpr std::int32_t kFirstVersionWithFlags = 3;
constexpr std::int32_t kFirstVersionWithType = 2;

// The values are independent of each other, so no ordering between them is promised.
constexpr auto kRelaxed = std::memory_order_relaxed;

// Channel 0 stands for any channel, 1 to 16 for one; controller and note numbers are 7 bits.
constexpr std::int32_t kHighestChannel = 16;
constexpr std::int32_t kHighestNumber = 127;

// Reads a channel or a number into target as the nearest value of [0, highest], whatever
// number the record holds (a hand-edited "1e30" or "4294967296" too, which no int holds, so
// text streams are read as doubles; typed streams keep ints as ints). A text without a number
// leaves target as it was. False when the key is absent.
bool ReadWithin(Serialization::IReadDataStream const& stream, char const* name, std::int32_t highest,
                std::atomic<std::int32_t>& target)
{
    double wide = std::numeric_limits<double>::quiet_NaN();
    if (stream.ReadDouble(name, wide))
    {
        if (!std::isnan(wide))
            target.store(wide > 0.0 ? static_cast<std::int32_t>(std::min(wide, static_cast<double>(highest))) : 0,
                         kRelaxed);
        return true;
    }
    std::int32_t narrow = 0;
    if (!stream.ReadInt(name, narrow))
        return false;
    target.store(std::clamp(narrow, 0, highest), kRelaxed);
    return true;
}

// The index of the name in the table, or -1.
int FindName(char const* name, char const* const* names, int count)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < count; ++i)
    {
        if (std::strcmp(name, names[i]) == 0)
            return i;
    }
    return -1;
}

// Stores the value and answers true when it differs from the current one.
template <typename Value>
bool StoreIfChanged(std::atomic<Value>& field, Value value)
{
    if (field.load(kRelaxed) == value)
        return false;
    field.store(value, kRelaxed);
    return true;
}

// As above for a limit; an unordered comparison counts as equal, so a NaN is never stored.
bool StoreLimitIfChanged(std::atomic<double>& field, double value)
{
    double const current = field.load(kRelaxed);
    if (std::isnan(value) || std::isnan(current) || value == current)
        return false;
    field.store(value, kRelaxed);
    return true;
}
}

bool CMIDICCSetting::CValues::operator==(CValues const& other) const
{
    return channel == other.channel && number == other.number && midiEnabled == other.midiEnabled &&
           automationEnabled == other.automationEnabled && min == other.min && max == other.max &&
           curve == other.curve && type == other.type;
}

CMIDICCSetting::CMIDICCSetting(bool automationEnabled)
    : m_Channel(0)
    , m_Number(0)
    , m_MIDIEnabled(false)
    , m_AutomationEnabled(automationEnabled)
    , m_DefaultAutomationEnabled(automationEnabled)
    , m_Min(0.0)
    , m_Max(0.0)
    , m_Curve(kParamValueCurveLinear)
    , m_Type(kMIDICCSettingTypeCC)
{
}

CMIDICCSetting::CMIDICCSetting(CMIDICCSetting const& other)
    : CMIDICCSetting(other.m_DefaultAutomationEnabled.load(kRelaxed))
{
    StoreValues(other.LoadValues());
}

CMIDICCSetting::CMIDICCSetting(IMIDICCSetting const& other)
    : CMIDICCSetting(other.IsAutomationEnabled())
{
    CValues values;
    values.channel = other.GetChannel();
    values.number = other.GetNumber();
    values.midiEnabled = other.IsMIDIEnabled();
    values.automationEnabled = other.IsAutomationEnabled();
    values.min = other.GetMin();
    values.max = other.GetMax();
    values.curve = other.GetCurve();
    values.type = other.GetType();
    StoreValues(values);
}

CMIDICCSetting& CMIDICCSetting::Assign(CMIDICCSetting const& other)
{
    if (this != &other)
    {
        StoreValues(other.LoadValues());
        m_DefaultAutomationEnabled.store(other.m_DefaultAutomationEnabled.load(kRelaxed), kRelaxed);
    }
    return *this;
}

CMIDICCSetting& CMIDICCSetting::operator=(CMIDICCSetting const& other)
{
    return Assign(other);
}

void CMIDICCSetting::SetMIDIEnabled(bool enabled)
{
    if (StoreIfChanged(m_MIDIEnabled, enabled))
        NotifyChanged();
}

bool CMIDICCSetting::IsMIDIEnabled() const
{
    return m_MIDIEnabled.load(kRelaxed);
}

int CMIDICCSetting::GetType() const
{
    return m_Type.load(kRelaxed);
}

void CMIDICCSetting::SetType(int type)
{
    if (StoreIfChanged(m_Type, type))
        NotifyChanged();
}

int CMIDICCSetting::GetChannel() const
{
    return m_Channel.load(kRelaxed);
}

void CMIDICCSetting::SetChannel(int channel)
{
    if (StoreIfChanged(m_Channel, channel))
        NotifyChanged();
}

int CMIDICCSetting::GetNumber() const
{
    return m_Number.load(kRelaxed);
}

void CMIDICCSetting::SetNumber(int number)
{
    if (StoreIfChanged(m_Number, number))
        NotifyChanged();
}

void CMIDICCSetting::SetAutomationEnabled(bool enabled)
{
    if (StoreIfChanged(m_AutomationEnabled, enabled))
        NotifyChanged();
}

bool CMIDICCSetting::IsAutomationEnabled() const
{
    return m_AutomationEnabled.load(kRelaxed);
}

int CMIDICCSetting::GetCurve() const
{
    return m_Curve.load(kRelaxed);
}

void CMIDICCSetting::SetCurve(int curve)
{
    if (StoreIfChanged(m_Curve, curve))
        NotifyChanged();
}

double CMIDICCSetting::GetMin() const
{
    return m_Min.load(kRelaxed);
}

void CMIDICCSetting::SetMin(double min)
{
    if (StoreLimitIfChanged(m_Min, min))
        NotifyChanged();
}

double CMIDICCSetting::GetMax() const
{
    return m_Max.load(kRelaxed);
}

void CMIDICCSetting::SetMax(double max)
{
    if (StoreLimitIfChanged(m_Max, max))
        NotifyChanged();
}

Core::IEventProvider& CMIDICCSetting::GetChangedEventProvider() const
{
    return m_Changed;
}

void CMIDICCSetting::BeginLearning()
{
    m_Learners.fetch_add(1);
}

void CMIDICCSetting::EndLearning()
{
    if (m_Learners.fetch_sub(1) == 1)
        AnnounceLearnt();
}

void CMIDICCSetting::Learn(int channel, int number)
{
    if (m_Learners.load() <= 0 || channel < 1 || channel > kHighestChannel || number < 0 || number > kHighestNumber)
        return;
    // Number first, as a learner writes them.
    bool const numberChanged = StoreIfChanged(m_Number, static_cast<std::int32_t>(number));
    bool const channelChanged = StoreIfChanged(m_Channel, static_cast<std::int32_t>(channel));
    if (numberChanged || channelChanged)
        m_LearntUnannounced.store(true);
}

void CMIDICCSetting::AnnounceLearnt()
{
    if (m_LearntUnannounced.exchange(false))
        NotifyChanged();
}

bool CMIDICCSetting::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    CValues const values = LoadValues();
    bool result = stream.WriteInt("channel", values.channel);
    result &= stream.WriteInt("version", kRecordVersion);
    result &= stream.WriteInt("number", values.number);
    result &= stream.WriteBool("midiEnabled", values.midiEnabled);
    result &= stream.WriteBool("automationEnabled", values.automationEnabled);
    if (values.curve >= 0 && values.curve < kParamValueCurveCount)
        result &= stream.WriteString("curve", ParamValueCurveNames[values.curve]);
    else
        result = false;
    result &= stream.WriteDouble("min", values.min);
    result &= stream.WriteDouble("max", values.max);
    if (values.type >= 0 && values.type < kMIDICCSettingTypeCount)
        result &= stream.WriteString("type", MIDICCSettingTypeNames[values.type]);
    else
        result = false;
    return result;
}

bool CMIDICCSetting::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    CValues const before = LoadValues();

    std::int32_t version = 0;
    bool result = stream.ReadInt("version", version);
    result &= ReadWithin(stream, "channel", kHighestChannel, m_Channel);
    result &= ReadWithin(stream, "number", kHighestNumber, m_Number);

    result &= ReadFlags(stream, version);
    result &= ReadCurve(stream);
    result &= ReadLimit(stream, "min", m_Min);
    result &= ReadLimit(stream, "max", m_Max);
    if (version >= kFirstVersionWithType || stream.IsIncremental())
        result &= ReadType(stream);

    // The values were written directly, so this is the one notification of the record.
    if (!(LoadValues() == before))
        NotifyChanged();
    return result;
}

CMIDICCSetting::CValues CMIDICCSetting::LoadValues() const
{
    CValues values;
    values.channel = m_Channel.load(kRelaxed);
    values.number = m_Number.load(kRelaxed);
    values.midiEnabled = m_MIDIEnabled.load(kRelaxed);
    values.automationEnabled = m_AutomationEnabled.load(kRelaxed);
    values.min = m_Min.load(kRelaxed);
    values.max = m_Max.load(kRelaxed);
    values.curve = m_Curve.load(kRelaxed);
    values.type = m_Type.load(kRelaxed);
    return values;
}

void CMIDICCSetting::StoreValues(CValues const& values)
{
    m_Channel.store(values.channel, kRelaxed);
    m_Number.store(values.number, kRelaxed);
    m_MIDIEnabled.store(values.midiEnabled, kRelaxed);
    m_AutomationEnabled.store(values.automationEnabled, kRelaxed);
    m_Min.store(values.min, kRelaxed);
    m_Max.store(values.max, kRelaxed);
    m_Curve.store(values.curve, kRelaxed);
    m_Type.store(values.type, kRelaxed);
}

void CMIDICCSetting::NotifyChanged() const
{
    m_Changed.Notify();
}

bool CMIDICCSetting::ReadFlags(Serialization::IReadDataStream const& stream, std::int32_t version)
{
    bool flag = false;
    if (version >= kFirstVersionWithFlags || stream.IsIncremental())
    {
        bool found = stream.ReadBool("midiEnabled", flag);
        if (found)
            m_MIDIEnabled.store(flag, kRelaxed);
        bool result = found;
        found = stream.ReadBool("automationEnabled", flag);
        if (found)
            m_AutomationEnabled.store(flag, kRelaxed);
        return result && found;
    }
    // Older records had one flag, for MIDI; automation was always at the setting's default.
    bool const found = stream.ReadBool("enabled", flag);
    if (found)
        m_MIDIEnabled.store(flag, kRelaxed);
    m_AutomationEnabled.store(m_DefaultAutomationEnabled.load(kRelaxed), kRelaxed);
    return found;
}

bool CMIDICCSetting::ReadCurve(Serialization::IReadDataStream const& stream)
{
    // A difference of the undo history holds only changed keys: there an absent curve is an
    // unchanged one, and falling back to "Linear" would change it on every undo.
    if (!stream.IsIncremental())
        m_Curve.store(kParamValueCurveLinear, kRelaxed);
    char* name = nullptr;
    if (!stream.ReadString("curve", name))
        return false;
    int const curve = FindName(name, ParamValueCurveNames, kParamValueCurveCount);
    delete[] name;
    m_Curve.store(curve >= 0 ? curve : kParamValueCurveLinear, kRelaxed);
    return curve >= 0;
}

bool CMIDICCSetting::ReadLimit(Serialization::IReadDataStream const& stream, char const* name,
                               std::atomic<double>& limit)
{
    double value = 0.0;
    if (!stream.ReadDouble(name, value))
        return false;
    // A stored NaN would make every later change of the limit compare as equal, and an
    // infinite limit maps every controller value to one end or to no number at all.
    if (!std::isfinite(value))
        return false;
    limit.store(value, kRelaxed);
    return true;
}

bool CMIDICCSetting::ReadType(Serialization::IReadDataStream const& stream)
{
    char* name = nullptr;
    if (!stream.ReadString("type", name))
        return false;
    int const type = FindName(name, MIDICCSettingTypeNames, kMIDICCSettingTypeCount);
    delete[] name;
    if (type < 0)
        return false;
    m_Type.store(type, kRelaxed);
    return true;
}
}
