/*
 * Records the names a model file refers to and answers, as bit flags, how an identifier is
 * referenced. Names with wildcards go into a set of their own, so a lookup tries the exact names
 * first and walks the patterns only on a miss. The parameter, curve and surface queries all join
 * the object bit with bits for suffixed names.
 */
#include "Vela/AppEngine/CSkinModelExposure.h"

#include "Vela/Core/CCharString.h"

namespace Vela::AppEngine
{
void CSkinModelExposure::AddReference(char const* name)
{
    if (name == nullptr)
        return;
    if (Core::CCharString::HasWildcard(name))
        m_ReferencePatterns.insert(name);
    else
        m_ReferencedNames.insert(name);
}

int CSkinModelExposure::GetParamReferenceFlags(char const* identifier) const
{
    // Each suffixed name is looked up on its own: with only "gain.min" recorded, "gain" gives
    // kReferenceMin without kReferenceObject. Callers that test for a non-zero result therefore
    // still see "gain" as referenced.
    return GetReferenceFlags(identifier) | GetSuffixFlag(identifier, {".info"}, kReferenceInfo) |
           GetSuffixFlag(identifier, {".default"}, kReferenceDefault) |
           GetSuffixFlag(identifier, {".min"}, kReferenceMin) | GetSuffixFlag(identifier, {".max"}, kReferenceMax);
}

int CSkinModelExposure::GetReferenceFlags(char const* identifier) const
{
    return IsReferenced(identifier) ? kReferenceObject : 0;
}

int CSkinModelExposure::GetCurveReferenceFlags(char const* identifier) const
{
    return GetReferenceFlags(identifier) | GetSuffixFlag(identifier, {".x_info", ".y_info"}, kReferenceInfo);
}

int CSkinModelExposure::GetSurfaceReferenceFlags(char const* identifier) const
{
    return GetReferenceFlags(identifier) | GetSuffixFlag(identifier, {".x_info", ".y_info", ".z_info"}, kReferenceInfo);
}

bool CSkinModelExposure::IsReferenced(char const* name) const
{
    if (name == nullptr)
        return false;
    if (m_ReferencedNames.find(name) != m_ReferencedNames.end())
        return true;
    for (std::string const& pattern : m_ReferencePatterns)
    {
        if (Core::CCharString::MatchWildcard(name, pattern.c_str(), true))
            return true;
    }
    return false;
}

int CSkinModelExposure::GetSuffixFlag(char const* identifier, std::initializer_list<char const*> suffixes,
                                      int flag) const
{
    if (identifier == nullptr)
        return 0;
    for (char const* suffix : suffixes)
    {
        if (IsReferenced((std::string(identifier) + suffix).c_str()))
            return flag;
    }
    return 0;
}
}
