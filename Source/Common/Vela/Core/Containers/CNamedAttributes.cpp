#include "Vela/Core/Containers/CNamedAttributes.h"

#include <memory>

namespace Vela::Containers
{
namespace
{
// Room for the attributes of a busy skin element without rehashing.
constexpr std::size_t kInitialBuckets = 100;
}

// Walks the table's entries, yielding either their names or their values, so that a
// names iterator and a values iterator of one table stay in step.
class CNamedAttributes::CIterator final : public IConstValueIterator<char const*>
{
public:
    CIterator(CTable const& table, bool names) : m_table(table), m_current(table.end()), m_names(names) {}

    bool IsEnd() const override { return m_current == m_table.end(); }
    void Reset() override { m_current = m_table.end(); }
    void First() override { m_current = m_table.begin(); }
    void Next() override
    {
        if (m_current != m_table.end())
            ++m_current;
    }
    char const* GetValue() const override
    {
        if (m_current == m_table.end())
            return nullptr;
        return m_names ? m_current->first.c_str() : m_current->second.GetString();
    }

private:
    CTable const& m_table;
    CTable::const_iterator m_current;
    bool const m_names;
};

CNamedAttributes::CNamedAttributes()
{
    m_table.reserve(kInitialBuckets);
}

CNamedAttributes::CNamedAttributes(CNamedAttributes const& other) : m_table(other.m_table)
{
}

CNamedAttributes::CNamedAttributes(IConstNamedAttributes const& other) : CNamedAttributes()
{
    CopyFrom(other);
}

CNamedAttributes& CNamedAttributes::operator=(CNamedAttributes const& other)
{
    if (this != &other)
        m_table = other.m_table;
    return *this;
}

CNamedAttributes::~CNamedAttributes() = default;

int CNamedAttributes::GetCount() const
{
    return static_cast<int>(m_table.size());
}

char const* CNamedAttributes::GetValue(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    CTable::const_iterator const entry = m_table.find(name);
    return entry != m_table.end() ? entry->second.GetString() : nullptr;
}

IConstValueIterator<char const*>* CNamedAttributes::CreateNamesIterator() const
{
    return new CIterator(m_table, true);
}

IConstValueIterator<char const*>* CNamedAttributes::CreateValuesIterator() const
{
    return new CIterator(m_table, false);
}

void CNamedAttributes::SetValue(char const* name, char const* value)
{
    if (name == nullptr || name[0] == '\0')
        return;
    m_table[name] = value;
}

void CNamedAttributes::RemoveValue(char const* name)
{
    if (name != nullptr)
        m_table.erase(name);
}

void CNamedAttributes::Clear()
{
    m_table.clear();
}

void CNamedAttributes::CopyFrom(IConstNamedAttributes const& other)
{
    if (&other == this)
        return;
    std::unique_ptr<IConstValueIterator<char const*>> const names(other.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> const values(other.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        SetValue(names->GetValue(), values->GetValue());
}
}
