#include "Vela/DataModel/Objects/CSurfaceInfo.h"

#include "Vela/DataModel/Objects/InfoText.h"
#include "Vela/Math/CConstantBinaryFunction.h"

namespace Vela::DataModel::Objects
{
CSurfaceInfo::CSurfaceInfo(char const* name, char const* comment)
    : m_Name(InfoText::Copy(name))
    , m_Comment(InfoText::Copy(comment))
    , m_AxisListener(&CSurfaceInfo::OnAxisInfoChanged, this)
{
    ConnectAxisListeners();
}

CSurfaceInfo::CSurfaceInfo(IConstSurfaceInfo const& other)
    : m_XAxis(other.GetXAxisInfo())
    , m_YAxis(other.GetYAxisInfo())
    , m_ZAxis(other.GetZAxisInfo())
    , m_Name(InfoText::Copy(other.GetName()))
    , m_Comment(InfoText::Copy(other.GetComment()))
    , m_AxisListener(&CSurfaceInfo::OnAxisInfoChanged, this)
    , m_DefaultFunction(other.GetDefaultFunction().Clone())
{
    ConnectAxisListeners();
}

CSurfaceInfo::CSurfaceInfo(CSurfaceInfo const& other)
    : CSurfaceInfo(static_cast<IConstSurfaceInfo const&>(other))
{
}

CSurfaceInfo::~CSurfaceInfo()
{
    DisconnectAxisListeners();
    delete m_CachedDefault;
    delete m_DefaultFunction;
    delete[] m_Comment;
    delete[] m_Name;
}

CSurfaceInfo& CSurfaceInfo::operator=(IConstSurfaceInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(CSurfaceInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CSurfaceInfo::GetName() const
{
    return m_Name;
}

char const* CSurfaceInfo::GetComment() const
{
    return m_Comment;
}

Core::IEventProvider& CSurfaceInfo::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

IConstParamInfo const& CSurfaceInfo::GetXAxisInfo() const
{
    return m_XAxis;
}

IConstObjectInfo const& CSurfaceInfo::GetXAxisObjectInfo() const
{
    return m_XAxis;
}

IConstParamInfo const& CSurfaceInfo::GetYAxisInfo() const
{
    return m_YAxis;
}

IConstObjectInfo const& CSurfaceInfo::GetYAxisObjectInfo() const
{
    return m_YAxis;
}

IConstParamInfo const& CSurfaceInfo::GetZAxisInfo() const
{
    return m_ZAxis;
}

IConstObjectInfo const& CSurfaceInfo::GetZAxisObjectInfo() const
{
    return m_ZAxis;
}

Math::IBinaryFunction const& CSurfaceInfo::GetDefaultFunction() const
{
    if (m_DefaultFunction != nullptr)
        return *m_DefaultFunction;
    if (m_CachedDefault == nullptr)
        m_CachedDefault = new Math::CConstantBinaryFunction(m_ZAxis.GetDefault());
    return *m_CachedDefault;
}

void CSurfaceInfo::SetXAxisInfo(IConstParamInfo const& info)
{
    m_XAxis.CopyFrom(info);
}

void CSurfaceInfo::SetYAxisInfo(IConstParamInfo const& info)
{
    m_YAxis.CopyFrom(info);
}

void CSurfaceInfo::SetZAxisInfo(IConstParamInfo const& info)
{
    m_ZAxis.CopyFrom(info);
}

void CSurfaceInfo::SetName(char const* name)
{
    InfoText::Replace(m_Name, name);
    NotifyInfoChanged();
}

void CSurfaceInfo::SetComment(char const* comment)
{
    InfoText::Replace(m_Comment, comment);
    NotifyInfoChanged();
}

void CSurfaceInfo::CopyFrom(IConstSurfaceInfo const& other)
{
    // The clone comes first: other may be this description, whose default function (owned
    // or cached) is released below.
    Math::IBinaryFunction* const defaultFunction = other.GetDefaultFunction().Clone();
    DisconnectAxisListeners();
    m_XAxis.CopyFrom(other.GetXAxisInfo());
    m_YAxis.CopyFrom(other.GetYAxisInfo());
    m_ZAxis.CopyFrom(other.GetZAxisInfo());
    InfoText::Replace(m_Comment, other.GetComment());
    InfoText::Replace(m_Name, other.GetName());
    delete m_CachedDefault;
    m_CachedDefault = nullptr;
    delete m_DefaultFunction;
    m_DefaultFunction = defaultFunction;
    ConnectAxisListeners();
    NotifyInfoChanged();
}

void CSurfaceInfo::OnAxisInfoChanged()
{
    delete m_CachedDefault;
    m_CachedDefault = nullptr;
    NotifyInfoChanged();
}

void CSurfaceInfo::ConnectAxisListeners()
{
    m_XAxis.GetInfoChangedEventProvider().AddCommand(&m_AxisListener);
    m_YAxis.GetInfoChangedEventProvider().AddCommand(&m_AxisListener);
    m_ZAxis.GetInfoChangedEventProvider().AddCommand(&m_AxisListener);
}

void CSurfaceInfo::DisconnectAxisListeners()
{
    m_XAxis.GetInfoChangedEventProvider().RemoveCommand(&m_AxisListener);
    m_YAxis.GetInfoChangedEventProvider().RemoveCommand(&m_AxisListener);
    m_ZAxis.GetInfoChangedEventProvider().RemoveCommand(&m_AxisListener);
}

void CSurfaceInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}
