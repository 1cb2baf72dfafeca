/*
 * Keeps named values in counted cells, so that several snapshots and the differences between them
 * can hold one cell together. A write looks for the same value in the reference and shares that
 * cell, or else stores a new one and lowers the unchanged flag. Because of this sharing,
 * MakeDifference can tell an unchanged value by the address of its cell alone. Child objects
 * repeat the scheme one level down, and Overlay puts the same cells into each table it is applied
 * to, which takes them out of any difference.
 */
#include "Vela/Serialization/CIncrementalMemDataObject.h"

#include "Vela/Core/OwnedPtr.h"
#include "Vela/Core/RefCountItem.h"
#include "Vela/Serialization/CDataBuffer.h"
#include "Vela/Serialization/CIncrementalDataBuffer.h"

#include <memory>
#include <utility>

namespace Vela::Serialization
{
namespace
{
using CCellItem = Core::RefCountItem<CIncrementalDataBuffer*, Core::OwnedPtr<CIncrementalDataBuffer>>;

// A fresh object reserves room for this many entries.
constexpr std::size_t kInitialCapacity = 100;

// A new cell, counted once for the holder that adopts it.
Core::RefCountItemPtr<CIncrementalDataBuffer*> NewCell()
{
    // Released only after holder has taken its own count; the other way round the item could be
    // gone before anyone held it.
    auto* const cell = new CCellItem(new CIncrementalDataBuffer);
    Core::RefCountItemPtr<CIncrementalDataBuffer*> holder(cell);
    cell->Release();
    return holder;
}
}

// Nothing is written yet, so with a reference the flag starts true; a write that cannot share
// lowers it, and only ResetUnchanged can raise it again.
CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject const* reference, bool incremental)
    : m_Reference(reference)
    , m_Unchanged(reference != nullptr)
    , m_Incremental(incremental)
{
    m_Values.reserve(kInitialCapacity);
}

CIncrementalMemDataObject::~CIncrementalMemDataObject() = default;

bool CIncrementalMemDataObject::IsIncremental() const
{
    return m_Incremental;
}

CIncrementalMemDataObject::CCell* CIncrementalMemDataObject::Find(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto const found = m_Values.find(name);
    return found != m_Values.end() ? found->second.Get() : nullptr;
}

CIncrementalDataBuffer const* CIncrementalMemDataObject::FindCell(char const* name) const
{
    CCell* const cell = Find(name);
    return cell != nullptr ? cell->GetValue() : nullptr;
}

CIncrementalMemDataObject::CCell* CIncrementalMemDataObject::FindInReference(char const* name) const
{
    return m_Reference != nullptr ? m_Reference->Find(name) : nullptr;
}

std::size_t CIncrementalMemDataObject::GetCount() const
{
    return m_Values.size();
}

int CIncrementalMemDataObject::GetRefCount(char const* name) const
{
    CCell* const cell = Find(name);
    return cell != nullptr ? cell->GetRefCount() : 0;
}

bool CIncrementalMemDataObject::WriteCell(char const* name, IValueWrite const& write)
{
    if (name == nullptr)
        return false;
    // emplace leaves an existing entry as it is, so a second write of a name takes effect only
    // because the first is removed.
    RemoveValue(name);
    CCell* const shared = FindInReference(name);
    if (shared != nullptr && write.IsHeldBy(*shared->GetValue()))
    {
        m_Values.emplace(name, CCellPtr(shared));
        return true;
    }
    m_Unchanged = false;
    CCellPtr cell = NewCell();
    bool const written = write.FillInto(*cell.Get()->GetValue());
    m_Values.emplace(name, std::move(cell));
    return written;
}

bool CIncrementalMemDataObject::WriteObject(char const* name, ISerialize const& object)
{
    if (name == nullptr)
        return false;
    RemoveValue(name);
    CCell* const shared = FindInReference(name);
    CCellPtr cell = NewCell();
    bool childUnchanged = false;
    // The child is written in full each time; whether it matches the reference's child is known
    // only afterwards, when the new cell may be dropped for the shared one.
    bool const written =
        cell.Get()->GetValue()->SetObject(object, shared != nullptr ? shared->GetValue() : nullptr, childUnchanged);
    m_Unchanged = m_Unchanged && childUnchanged;
    if (!written)
        return false;
    // An unchanged child was written against the reference's child, so the
    // reference cell exists and can stand for the new one whole.
    if (childUnchanged)
        cell = shared;
    m_Values.emplace(name, std::move(cell));
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    m_Values.clear();
}

bool CIncrementalMemDataObject::HoldsNoValue() const
{
    for (auto const& [name, cell] : m_Values)
    {
        CIncrementalMemDataObject const* const child = cell.Get()->GetValue()->GetChild();
        if (child == nullptr || !child->HoldsNoValue())
            return false;
    }
    return true;
}

bool CIncrementalMemDataObject::HoldsNoValueBut(CIncrementalMemDataObject const& names) const
{
    // A plain value passes only where names holds a plain value of that name. With names holding A
    // and C{X}, a difference of A and C{X} passes, while C{Y} fails, and so does a plain C. A
    // child that names does not hold as a child must itself hold no value.
    for (auto const& [name, cell] : m_Values)
    {
        CIncrementalMemDataObject const* const child = cell.Get()->GetValue()->GetChild();
        CCell* const named = names.Find(name.c_str());
        CIncrementalMemDataObject const* const namedChild = named != nullptr ? named->GetValue()->GetChild() : nullptr;
        if (child == nullptr)
        {
            if (named == nullptr || namedChild != nullptr)
                return false;
        }
        else if (namedChild != nullptr ? !child->HoldsNoValueBut(*namedChild) : !child->HoldsNoValue())
        {
            return false;
        }
    }
    return true;
}

void CIncrementalMemDataObject::Overlay(CIncrementalMemDataObject const& values)
{
    // Own values A=1, C{X=1} overlaid with A=2, C{Y=3} become A=2, C{X=1, Y=3}; A now uses the
    // very cell that values holds.
    for (auto const& [name, cell] : values.m_Values)
    {
        CIncrementalMemDataObject const* const child = cell.Get()->GetValue()->GetChild();
        CCell* const own = Find(name.c_str());
        CIncrementalMemDataObject* const ownChild = own != nullptr ? own->GetValue()->GetChild() : nullptr;
        // A child that other snapshots share takes the values for all of them alike.
        if (child != nullptr && ownChild != nullptr)
            ownChild->Overlay(*child);
        else
            m_Values.insert_or_assign(name, cell);
    }
}

bool CIncrementalMemDataObject::RemoveValue(char const* name)
{
    if (name != nullptr)
        m_Values.erase(name);
    return true;
}

void CIncrementalMemDataObject::SetReference(CIncrementalMemDataObject const* reference)
{
    m_Reference = reference;
    m_Unchanged = false;
}

CIncrementalMemDataObject const* CIncrementalMemDataObject::GetReference() const
{
    return m_Reference;
}

void CIncrementalMemDataObject::ResetUnchanged()
{
    // The table is not looked at, so it must be cleared first, as UpdateCurrentState does; values
    // left in it would pass as unchanged.
    m_Unchanged = m_Reference != nullptr;
}

bool CIncrementalMemDataObject::IsUnchanged() const
{
    return m_Unchanged;
}

bool CIncrementalMemDataObject::MakeDifference(CIncrementalMemDataObject const& from,
                                               CIncrementalMemDataObject const& to, CIncrementalMemDataObject& out)
{
    // Emptying out must not empty one of the snapshots it is made from.
    if (&out == &from || &out == &to)
        return false;
    out.Clear();
    out.m_Incremental = false;
    // Either direction will do: an undo goes from a snapshot to its reference, a redo the other
    // way.
    if (to.m_Reference != &from && from.m_Reference != &to)
        return false;

    bool complete = true;
    for (auto const& [name, cell] : to.m_Values)
    {
        CCell* const before = from.Find(name.c_str());
        // With from holding A, B, C{X, Y}, and to sharing A and Y but with new cells for B and X,
        // out gets B and C{X}. A is skipped here, which makes out incremental.
        if (before == cell.Get())
        {
            complete = false;
            continue;
        }
        CIncrementalMemDataObject const* const beforeChild =
            before != nullptr ? before->GetValue()->GetChild() : nullptr;
        CIncrementalMemDataObject const* const afterChild = cell.Get()->GetValue()->GetChild();
        if (beforeChild != nullptr && afterChild != nullptr)
        {
            auto childDifference = std::make_unique<CIncrementalMemDataObject>(nullptr, false);
            // Children stop being linked when a snapshot is written again in place
            // (the history's UpdateCurrentState); the whole child then stands in for
            // the difference, which a reader takes as a complete state.
            if (MakeDifference(*beforeChild, *afterChild, *childDifference))
            {
                // A child with something left out makes this level incomplete too, so the outer
                // flag also tells a reader that values are missing further down.
                complete = complete && !childDifference->IsIncremental();
                CCellPtr difference = NewCell();
                difference.Get()->GetValue()->Attach(std::move(childDifference));
                out.m_Values.emplace(name, std::move(difference));
                continue;
            }
        }
        // Reached for a new name, a changed value, and a value that turned into a child or back;
        // the cell is shared, not copied.
        out.m_Values.emplace(name, cell);
    }
    out.m_Incremental = !complete;
    return true;
}
}
