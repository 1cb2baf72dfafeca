#include "Vela/DataModel/Objects/CCurveInfo.h"

#include "Vela/DataModel/Objects/InfoText.h"
#include "Vela/Math/CConstantFunction.h"

namespace Vela::DataModel::Objects
{
CCurveInfo::CCurveInfo(char const* name, char const* comment)
    : m_Name(InfoText::Copy(name))
    , m_Comment(InfoText::Copy(comment))
    , m_AxisListener(&CCurveInfo::OnAxisInfoChanged, this)
{
    ConnectAxisListeners();
}

CCurveInfo::CCurveInfo(IConstCurveInfo const& other)
    : m_XAxis(other.GetXAxisInfo())
    , m_YAxis(other.GetYAxisInfo())
    , m_Name(InfoText::Copy(other.GetName()))
    , m_Comment(InfoText::Copy(other.GetComment()))
    , m_AxisListener(&CCurveInfo::OnAxisInfoChanged, this)
    , m_DefaultFunction(other.GetDefaultFunction().Clone())
{
    ConnectAxisListeners();
}

CCurveInfo::CCurveInfo(CCurveInfo const& other)
    : CCurveInfo(static_cast<IConstCurveInfo const&>(other))
{
}

CCurveInfo::~CCurveInfo()
{
    DisconnectAxisListeners();
    delete m_CachedDefault;
    delete m_DefaultFunction;
    delete[] m_Comment;
    delete[] m_Name;
}

CCurveInfo& CCurveInfo::operator=(IConstCurveInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(CCurveInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CCurveInfo::GetName() const
{
    return m_Name;
}

char const* CCurveInfo::GetComment() const
{
    return m_Comment;
}

Core::IEventProvider& CCurveInfo::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

IConstParamInfo const& CCurveInfo::GetXAxisInfo() const
{
    return m_XAxis;
}

IConstObjectInfo const& CCurveInfo::GetXAxisObjectInfo() const
{
    return m_XAxis;
}

IConstParamInfo const& CCurveInfo::GetYAxisInfo() const
{
    return m_YAxis;
}

IConstObjectInfo const& CCurveInfo::GetYAxisObjectInfo() const
{
    return m_YAxis;
}

Math::IFunction const& CCurveInfo::GetDefaultFunction() const
{
    if (m_DefaultFunction != nullptr)
        return *m_DefaultFunction;
    if (m_CachedDefault == nullptr)
        m_CachedDefault = new Math::CConstantFunction(m_YAxis.GetDefault());
    return *m_CachedDefault;
}

void CCurveInfo::SetXAxisInfo(IConstParamInfo const& info)
{
    m_XAxis.CopyFrom(info);
}

void CCurveInfo::SetYAxisInfo(IConstParamInfo const& info)
{
    m_YAxis.CopyFrom(info);
}

void CCurveInfo::SetName(char const* name)
{
    InfoText::Replace(m_Name, name);
    NotifyInfoChanged();
}

void CCurveInfo::SetComment(char const* comment)
{
    InfoText::Replace(m_Comment, comment);
    NotifyInfoChanged();
}

void CCurveInfo::CopyFrom(IConstCurveInfo const& other)
{
    // The clone comes first: other may be this description, whose default function (owned
    // or cached) is released below.
    Math::IFunction* const defaultFunction = other.GetDefaultFunction().Clone();
    DisconnectAxisListeners();
    m_XAxis.CopyFrom(other.GetXAxisInfo());
    m_YAxis.CopyFrom(other.GetYAxisInfo());
    InfoText::Replace(m_Comment, other.GetComment());
    InfoText::Replace(m_Name, other.GetName());
    delete m_CachedDefault;
    m_CachedDefault = nullptr;
    delete m_DefaultFunction;
    m_DefaultFunction = defaultFunction;
    ConnectAxisListeners();
    NotifyInfoChanged();
}

void CCurveInfo::OnAxisInfoChanged()
{
    delete m_CachedDefault;
    m_CachedDefault = nullptr;
    NotifyInfoChanged();
}

void CCurveInfo::ConnectAxisListeners()
{
    m_XAxis.GetInfoChangedEventProvider().AddCommand(&m_AxisListener);
    m_YAxis.GetInfoChangedEventProvider().AddCommand(&m_AxisListener);
}

void CCurveInfo::DisconnectAxisListeners()
{
    m_XAxis.GetInfoChangedEventProvider().RemoveCommand(&m_AxisListener);
    m_YAxis.GetInfoChangedEventProvider().RemoveCommand(&m_AxisListener);
}

void CCurveInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}
