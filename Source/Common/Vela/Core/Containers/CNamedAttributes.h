#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <string>
#include <unordered_map>

namespace Vela::Containers
{
// The named-attributes table: the skin parser hands each element's attributes to its
// handlers in one, and skin variables and definitions live in them. Names compare
// byte by byte; iteration follows the table's own order (neither sorted nor in
// insertion order). Not synchronised: one thread at a time.
class CNamedAttributes : public INamedAttributes
{
public:
    CNamedAttributes();
    CNamedAttributes(CNamedAttributes const& other);
    explicit CNamedAttributes(IConstNamedAttributes const& other);
    CNamedAttributes& operator=(CNamedAttributes const& other);
    ~CNamedAttributes() override;

    int GetCount() const override;
    char const* GetValue(char const* name) const override;
    IConstValueIterator<char const*>* CreateNamesIterator() const override;
    IConstValueIterator<char const*>* CreateValuesIterator() const override;
    void SetValue(char const* name, char const* value) override;
    void RemoveValue(char const* name) override;
    void Clear() override;

    // Sets every pair of other here; names that other lacks keep their values.
    void CopyFrom(IConstNamedAttributes const& other);

private:
    using CTable = std::unordered_map<std::string, Vela::Core::CCharString>;
    CTable m_Table;
};
}
