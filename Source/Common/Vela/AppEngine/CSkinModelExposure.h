#pragma once

#include "Vela/AppEngine/ISkinModelExposure.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <string>

namespace Vela::AppEngine
{
// The record of referenced names that every skin model embeds; filled before the model's
// objects are created, only read afterwards.
// Thread: one thread at a time (the model's).
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
    CSkinModelExposure() = default;

    // A null name is ignored.
    void AddReference(char const* name) override;
    int GetParamReferenceFlags(char const* identifier) const override;
    int GetReferenceFlags(char const* identifier) const override;
    int GetCurveReferenceFlags(char const* identifier) const override;
    int GetSurfaceReferenceFlags(char const* identifier) const override;
    // False for a null name.
    bool IsReferenced(char const* name) const override;

private:
    // The bit when the identifier followed by one of the suffixes is referenced; the search
    // stops at the first suffix found.
    int GetSuffixFlag(char const* identifier, std::initializer_list<char const*> suffixes, int flag) const;

    std::set<std::string, std::less<>> m_ReferencedNames;
    // Tried in text order.
    std::set<std::string> m_ReferencePatterns;
};
}
