/*
 * Stores a parameter's type, texts, range and default together with the converter and the position
 * mapper that go with them. A setter stores its value, passes a type or range on to the built-in
 * mapper and then notifies the listeners. Copying from another description takes clones of its
 * converter and mapper, whereas SetValueToText and SetPositionMapper keep the very object they are
 * given, owned or borrowed as the caller says.
 */
#include "Vela/DataModel/Objects/CParamInfo.h"

#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/EParamType.h"

namespace Vela::DataModel::Objects
{
namespace
{
IParamValueToText* MakeDefaultValueToText(int type)
{
    // Values of these types are whole numbers, so they print without decimals: 3 shows as "3",
    // where a real parameter shows "3.00".
    bool const whole = type == kParamTypeBoolean || type == kParamTypeInteger || type == kParamTypeTwoState;
    return new CParamValueToText(whole ? "%.0f" : "%.2f", false, "{value}");
}
}

CParamInfo::CParamInfo()
    : CParamInfo(kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0)
{
}

// The built-in mapper is declared before the mapper holder, so it is already built when its
// address is taken here. The holder owns a mapper that was passed in, but not the built-in one,
// which is a member and must not be deleted.
CParamInfo::CParamInfo(int type, char const* name, char const* unit, char const* comment, IParamValueToText* converter,
                       IParamPositionMapper* mapper, double min, double max, double defaultValue)
    : m_Type(type)
    , m_Name(name)
    , m_Unit(unit)
    , m_Comment(comment)
    , m_Min(min)
    , m_Max(max)
    , m_Default(defaultValue)
    , m_BuiltInMapper(type, min, max)
    , m_ValueToText(converter != nullptr ? converter : MakeDefaultValueToText(type), true)
    , m_PositionMapper(mapper != nullptr ? mapper : &m_BuiltInMapper, mapper != nullptr)
{
}

// The mapper is cloned rather than shared because the other description may be using its built-in
// one, which dies with it.
CParamInfo::CParamInfo(CParamInfo const& other)
    : IConstObjectInfo()
    , IConstParamInfo()
    , IObjectInfo()
    , IParamInfo()
    , m_Type(other.m_Type)
    , m_Name(other.m_Name)
    , m_Unit(other.m_Unit)
    , m_Comment(other.m_Comment)
    , m_Min(other.m_Min)
    , m_Max(other.m_Max)
    , m_Default(other.m_Default)
    , m_BuiltInMapper(other.m_BuiltInMapper)
    , m_ValueToText(other.GetValueToText()->Clone(), true)
    , m_PositionMapper(other.GetPositionMapper()->Clone(), true)
{
}

// The interface does not reveal a built-in mapper, so this one is built afresh from the type and
// the range.
CParamInfo::CParamInfo(IConstParamInfo const& other)
    : m_Type(other.GetType())
    , m_Name(other.GetName())
    , m_Unit(other.GetUnit())
    , m_Comment(other.GetComment())
    , m_Min(other.GetMin())
    , m_Max(other.GetMax())
    , m_Default(other.GetDefault())
    , m_BuiltInMapper(other.GetType(), other.GetMin(), other.GetMax())
    , m_ValueToText(other.GetValueToText()->Clone(), true)
    , m_PositionMapper(other.GetPositionMapper()->Clone(), true)
{
}

CParamInfo::~CParamInfo()
{
    // The holders delete the owned mapper and converter; the built-in mapper outlives the
    // mapper holder, which never deletes it since it does not own it.
}

CParamInfo& CParamInfo::operator=(CParamInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CParamInfo& CParamInfo::operator=(IConstParamInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CParamInfo::GetName() const
{
    return m_Name.Get();
}

char const* CParamInfo::GetComment() const
{
    return m_Comment.Get();
}

Core::IEventProvider& CParamInfo::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

int CParamInfo::GetType() const
{
    return m_Type;
}

char const* CParamInfo::GetUnit() const
{
    return m_Unit.Get();
}

IParamValueToText const* CParamInfo::GetValueToText() const
{
    return m_ValueToText.GetPointer();
}

IParamPositionMapper const* CParamInfo::GetPositionMapper() const
{
    return m_PositionMapper.GetPointer();
}

double CParamInfo::GetMin() const
{
    return m_Min;
}

double CParamInfo::GetDefault() const
{
    return m_Default;
}

double CParamInfo::GetMax() const
{
    return m_Max;
}

void CParamInfo::SetType(int type)
{
    if (type == m_Type)
        return;
    m_Type = type;
    // The built-in mapper is kept in step even while another mapper is installed.
    m_BuiltInMapper.SetType(type);
    NotifyInfoChanged();
}

void CParamInfo::SetName(char const* name)
{
    // Unlike the type and range setters, the text setters do not compare first: setting the same
    // text again still notifies.
    m_Name.Replace(name);
    NotifyInfoChanged();
}

void CParamInfo::SetUnit(char const* unit)
{
    m_Unit.Replace(unit);
    NotifyInfoChanged();
}

void CParamInfo::SetComment(char const* comment)
{
    m_Comment.Replace(comment);
    NotifyInfoChanged();
}

void CParamInfo::SetMin(double min)
{
    // NaN is neither less nor greater than the stored value, so passing NaN counts as no change
    // and it is dropped without a notification.
    if (!(min < m_Min) && !(min > m_Min))
        return;
    m_Min = min;
    m_BuiltInMapper.SetMin(min);
    NotifyInfoChanged();
}

void CParamInfo::SetDefault(double value)
{
    if (!(value < m_Default) && !(value > m_Default))
        return;
    m_Default = value;
    NotifyInfoChanged();
}

void CParamInfo::SetMax(double max)
{
    if (!(max < m_Max) && !(max > m_Max))
        return;
    m_Max = max;
    m_BuiltInMapper.SetMax(max);
    NotifyInfoChanged();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, bool owned)
{
    if (converter == nullptr)
        return;
    // With owned false the caller must keep the converter alive for as long as this description
    // may use it. Later changes to the converter's own settings are not announced through this
    // description's event.
    m_ValueToText.Set(converter, owned);
    NotifyInfoChanged();
}

void CParamInfo::CopyFrom(IConstParamInfo const& other)
{
    // The fields are copied without notifying, so that listeners hear once, at the end, and never
    // see a new range beside an old converter.
    CopyFieldsSilently(other);
    // Clones first: other may be this description, whose converter and mapper are about
    // to be replaced.
    IParamValueToText* const converter = other.GetValueToText()->Clone();
    IParamPositionMapper* const mapper = other.GetPositionMapper()->Clone();
    m_ValueToText.Set(converter, true);
    m_PositionMapper.Set(mapper, true);
    NotifyInfoChanged();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* mapper, bool owned)
{
    if (mapper == nullptr)
        return;
    m_PositionMapper.Set(mapper, owned);
    NotifyInfoChanged();
}

void CParamInfo::CopyFieldsSilently(IConstParamInfo const& other)
{
    m_Comment.Replace(other.GetComment());
    m_Default = other.GetDefault();
    m_Max = other.GetMax();
    // The built-in mapper gets each value right after its field, as the public setters would do
    // it, but without their notifications.
    m_BuiltInMapper.SetMax(m_Max);
    m_Min = other.GetMin();
    m_BuiltInMapper.SetMin(m_Min);
    m_Name.Replace(other.GetName());
    m_Type = other.GetType();
    m_BuiltInMapper.SetType(m_Type);
    m_Unit.Replace(other.GetUnit());
}

void CParamInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}
