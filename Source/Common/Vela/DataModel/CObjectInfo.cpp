/*
 * Keeps a name and a comment and tells listeners after a change. The setters and both assignments
 * notify without comparing, so equal texts notify too. Both assignments go through CopyInfo, which
 * copies silently first and notifies once when both texts are in place.
 */
#include "Vela/DataModel/CObjectInfo.h"

namespace Vela::DataModel
{
CObjectInfo::CObjectInfo(char const* name, char const* comment)
    : m_Name(name)
    , m_Comment(comment)
{
}

// The provider is missing from the initialisers, so the copy starts with a fresh one.
CObjectInfo::CObjectInfo(CObjectInfo const& other)
    : IConstObjectInfo()
    , IObjectInfo()
    , m_Name(other.m_Name)
    , m_Comment(other.m_Comment)
{
}

char const* CObjectInfo::GetName() const
{
    return m_Name.GetString();
}

char const* CObjectInfo::GetComment() const
{
    return m_Comment.GetString();
}

Core::IEventProvider& CObjectInfo::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

void CObjectInfo::SetName(char const* name)
{
    m_Name = name;
    NotifyInfoChanged();
}

void CObjectInfo::SetComment(char const* comment)
{
    m_Comment = comment;
    NotifyInfoChanged();
}

void CObjectInfo::CopyInfo(IConstObjectInfo const& other)
{
    CopyInfoSilently(other);
    NotifyInfoChanged();
}

CObjectInfo& CObjectInfo::operator=(IConstObjectInfo const& other)
{
    CopyInfo(other);
    return *this;
}

// Needed beside the overload for the interface: without it the language would declare its own copy
// assignment, which would be preferred for two CObjectInfo objects and bypass CopyInfo.
CObjectInfo& CObjectInfo::operator=(CObjectInfo const& other)
{
    CopyInfo(other);
    return *this;
}

void CObjectInfo::CopyInfoSilently(IConstObjectInfo const& other)
{
    // CCharString copes with a text that lies inside itself, so copying from this very
    // description is safe.
    m_Name = other.GetName();
    m_Comment = other.GetComment();
}

void CObjectInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}
