/*
 * Stores name and value texts in a hash table and exposes them by lookup or through separate
 * iterators over names and values. Copying from another instance of this class copies the table
 * directly, while copying through the read-only interface walks the two iterators together and
 * passes each pair to SetValue.
 */
#include "Vela/Core/Containers/CNamedAttributes.h"

#include "Vela/Core/Containers/TStdConstValueIterator.h"

#include <memory>

namespace Vela::Containers
{
namespace
{
// Room for the attributes of a busy skin element without rehashing.
constexpr std::size_t kInitialBuckets = 100;

// The values iterator walks the same table as the names iterator, so both stay in step.
struct CValueTextAccessor
{
    template <class Entry>
    static char const* Get(Entry const& entry)
    {
        return entry.second.GetString();
    }
};
}

CNamedAttributes::CNamedAttributes()
{
    m_Table.reserve(kInitialBuckets);
}

CNamedAttributes::CNamedAttributes(CNamedAttributes const& other)
    : m_Table(other.m_Table)
{
}

CNamedAttributes::CNamedAttributes(IConstNamedAttributes const& other)
    : CNamedAttributes()
{
    CopyFrom(other);
}

CNamedAttributes& CNamedAttributes::operator=(CNamedAttributes const& other)
{
    if (this != &other)
        m_Table = other.m_Table;
    return *this;
}

CNamedAttributes::~CNamedAttributes() = default;

int CNamedAttributes::GetCount() const
{
    return static_cast<int>(m_Table.size());
}

char const* CNamedAttributes::GetValue(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    // The lookup builds a std::string from name, which must not be null, hence the check above.
    CTable::const_iterator const entry = m_Table.find(name);
    return entry != m_Table.end() ? entry->second.GetString() : nullptr;
}

IConstValueIterator<char const*>* CNamedAttributes::CreateNamesIterator() const
{
    return new TStdConstValueIterator<char const*, CTable, CMapKeyTextAccessor>(m_Table);
}

IConstValueIterator<char const*>* CNamedAttributes::CreateValuesIterator() const
{
    return new TStdConstValueIterator<char const*, CTable, CValueTextAccessor>(m_Table);
}

void CNamedAttributes::SetValue(char const* name, char const* value)
{
    if (name == nullptr || name[0] == '\0')
        return;
    // operator[] inserts a default value for a new name before the assignment, so one line serves
    // both insertion and replacement.
    m_Table[name] = value;
}

void CNamedAttributes::RemoveValue(char const* name)
{
    if (name != nullptr)
        m_Table.erase(name);
}

void CNamedAttributes::Clear()
{
    m_Table.clear();
}

void CNamedAttributes::CopyFrom(IConstNamedAttributes const& other)
{
    // Copying a table onto itself would write to the entries being walked.
    if (&other == this)
        return;
    std::unique_ptr<IConstValueIterator<char const*>> const names(other.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> const values(other.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    // Pairs the n-th name with the n-th value, which relies on both iterators keeping one order.
    // If one ends early, the rest of the other is left out.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        SetValue(names->GetValue(), values->GetValue());
}
}
