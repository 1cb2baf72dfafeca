/*
 * Holds the axes and texts of a description and turns an axis change into an event of its own. One
 * listener command is subscribed to every axis and runs OnAxisInfoChanged, which calls the derived
 * class before the listeners. The subscriptions refer to axes inside the vector, so its size is
 * settled before ConnectAxisListeners runs and stays fixed afterwards.
 */
#include "Vela/DataModel/Objects/CAxesInfoBase.h"

namespace Vela::DataModel::Objects
{
CAxesInfoBase::CAxesInfoBase(std::size_t axisCount, char const* name, char const* comment)
    : m_Axes(axisCount)
    , m_Name(name)
    , m_Comment(comment)
    , m_AxisListener(&CAxesInfoBase::OnAxisInfoChanged, this)
{
    ConnectAxisListeners();
}

CAxesInfoBase::CAxesInfoBase(std::initializer_list<IConstParamInfo const*> axes, IConstObjectInfo const& texts)
    : m_Name(texts.GetName())
    , m_Comment(texts.GetComment())
    , m_AxisListener(&CAxesInfoBase::OnAxisInfoChanged, this)
{
    // Reserved up front: an axis's built-in mapper is referred to from inside it, so the
    // axes are never moved once built.
    m_Axes.reserve(axes.size());
    for (IConstParamInfo const* axis : axes)
        m_Axes.emplace_back(*axis);
    ConnectAxisListeners();
}

char const* CAxesInfoBase::GetName() const
{
    return m_Name.Get();
}

char const* CAxesInfoBase::GetComment() const
{
    return m_Comment.Get();
}

Core::IEventProvider& CAxesInfoBase::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

void CAxesInfoBase::SetName(char const* name)
{
    m_Name.Replace(name);
    NotifyInfoChanged();
}

void CAxesInfoBase::SetComment(char const* comment)
{
    m_Comment.Replace(comment);
    NotifyInfoChanged();
}

CParamInfo& CAxesInfoBase::GetAxis(std::size_t index)
{
    return m_Axes[index];
}

CParamInfo const& CAxesInfoBase::GetAxis(std::size_t index) const
{
    return m_Axes[index];
}

CParamInfo const& CAxesInfoBase::GetValueAxis() const
{
    // Needs at least one axis, since back() on an empty vector is undefined.
    return m_Axes.back();
}

void CAxesInfoBase::CopyAxesAndTexts(std::initializer_list<IConstParamInfo const*> axes, IConstObjectInfo const& texts)
{
    // Silent while copying: one notification per axis would announce half-copied axes.
    m_AxisSubscriptions.clear();
    std::size_t index = 0;
    // Assigns over the existing axes, so the list must not be longer than the axis count fixed at
    // construction; a shorter one leaves the remaining axes unchanged.
    for (IConstParamInfo const* axis : axes)
        m_Axes[index++].CopyFrom(*axis);
    m_Comment.Replace(texts.GetComment());
    m_Name.Replace(texts.GetName());
    ConnectAxisListeners();
}

void CAxesInfoBase::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}

void CAxesInfoBase::OnAxisInfoChanged()
{
    OnAxesChanged();
    NotifyInfoChanged();
}

void CAxesInfoBase::ConnectAxisListeners()
{
    // Appends without clearing, so the list must be empty on entry, or each axis would be
    // subscribed twice.
    for (CParamInfo& axis : m_Axes)
        m_AxisSubscriptions.emplace_back(&axis.GetInfoChangedEventProvider(), &m_AxisListener);
}
}
