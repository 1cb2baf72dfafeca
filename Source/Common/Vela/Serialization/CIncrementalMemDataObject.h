#pragma once

#include "Vela/Core/IRefCountItem.h"
#include "Vela/Core/RefCountItemPtr.h"
#include "Vela/Serialization/CIncrementalDataBuffer.h"
#include "Vela/Serialization/TCellDataObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Vela::Serialization
{
// One level of named values in memory, written against a reference snapshot: a
// value equal to the reference's value of that name (by the data buffer's rules),
// and a child object whose values all are, is not stored again but shares the
// reference's cell. Every snapshot still reads as the complete state written into
// it; only what changed costs memory. The undo history keeps its states in these,
// and MakeDifference turns two neighbouring snapshots into the incremental stream
// of what differs.
// A snapshot must outlive the snapshots written against it, or they must be cut
// from it with SetReference(nullptr) first. Cells are counted with plain integers.
// Thread: one thread at a time, for every snapshot and difference sharing cells.
class CIncrementalMemDataObject : public TCellDataObject<CIncrementalDataBuffer>
{
public:
    // reference may be null; it is not owned.
    CIncrementalMemDataObject(CIncrementalMemDataObject const* reference, bool incremental);
    ~CIncrementalMemDataObject() override;
    CIncrementalMemDataObject(CIncrementalMemDataObject const&) = delete;
    CIncrementalMemDataObject& operator=(CIncrementalMemDataObject const&) = delete;

    bool IsIncremental() const override;
    std::size_t GetCount() const;
    // How many tables and differences hold the cell of that name; 0 when absent.
    int GetRefCount(char const* name) const;

    // When the object's own write fails the name is left absent and the result is false.
    bool WriteObject(char const* name, ISerialize const& object) override;

    void Clear();
    // True when it holds no value but child objects that hold none: a difference that changes
    // nothing.
    bool HoldsNoValue() const;
    // True when every value it holds is one that names holds as well (a child's values within
    // names' child of that name; the values of names themselves do not count): a difference
    // that changes only those.
    bool HoldsNoValueBut(CIncrementalMemDataObject const& names) const;
    // Takes every value of values in place of its own, sharing their cells, as if it had
    // been written with them: a child object of values is laid over this object's child of
    // the same name, or taken whole where this object holds no child there. The reference
    // and the unchanged flag stay.
    void Overlay(CIncrementalMemDataObject const& values);
    // True also when the name was absent.
    bool RemoveValue(char const* name);

    // Clears the unchanged flag: what was written so far was compared with another reference.
    void SetReference(CIncrementalMemDataObject const* reference);
    CIncrementalMemDataObject const* GetReference() const;
    // Before the object is written again from scratch: unchanged while nothing new is written.
    void ResetUnchanged();
    // True while every value written was shared with the reference; false without one.
    bool IsUnchanged() const;

    // Fills out (emptied first) with the values of to that differ from from, sharing
    // their cells; child objects present in both become child differences. out is
    // incremental when something was left out. Values present only in from are not
    // told. The two must be linked (either is the other's reference), else the result
    // is false and out is left empty and not incremental. out must be a third object:
    // given one of the two, the result is false and nothing changes.
    static bool MakeDifference(CIncrementalMemDataObject const& from, CIncrementalMemDataObject const& to,
                               CIncrementalMemDataObject& out);

private:
    using CCell = Core::IRefCountItem<CIncrementalDataBuffer*>;
    using CCellPtr = Core::RefCountItemPtr<CIncrementalDataBuffer*>;

    CCell* Find(char const* name) const;
    CIncrementalDataBuffer const* FindCell(char const* name) const override;
    CCell* FindInReference(char const* name) const;
    // Writes one scalar, text or bytes: shares the reference's cell when it holds the
    // value already, else stores a new cell filled by the write.
    bool WriteCell(char const* name, IValueWrite const& write) override;

    CIncrementalMemDataObject const* m_Reference;
    std::unordered_map<std::string, CCellPtr> m_Values;
    bool m_Unchanged;
    bool m_Incremental;
};

}
