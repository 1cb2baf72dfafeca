#pragma once

#include "Vela/Serialization/IReadWriteDataStream.h"

#include <cstdint>

namespace Vela::Serialization
{
class IDeSerialize;

// The reads and the value writes of a data object that keeps one cell per name, shared by
// the plain and the incremental memory objects. The derived object finds the cell of a name
// and stores the cell of a value write; it writes child objects itself.
// Cell: the cell type, with GetBool … GetObject, SetBool … SetBinary and EqualsBool …
//       EqualsBinary.
// Thread: one thread at a time.
template <class Cell>
class TCellDataObject : public virtual IReadWriteDataStream
{
public:
    // Reads look in this object's own cells only.
    bool ReadBool(char const* name, bool& value) const override { return Read(name, &Cell::GetBool, value); }
    bool ReadInt(char const* name, std::int32_t& value) const override { return Read(name, &Cell::GetInt, value); }
    bool ReadFloat(char const* name, float& value) const override { return Read(name, &Cell::GetFloat, value); }
    bool ReadDouble(char const* name, double& value) const override { return Read(name, &Cell::GetDouble, value); }
    bool ReadString(char const* name, char*& value) const override { return Read(name, &Cell::GetString, value); }
    bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const override
    {
        return Read(name, &Cell::GetBinary, data, count);
    }
    bool ReadObject(char const* name, IDeSerialize& object) const override
    {
        return Read(name, &Cell::GetObject, object);
    }

    bool HasValue(char const* name) const { return FindCell(name) != nullptr; }

    // A write replaces whatever the name held, whatever its kind; false for a null name.
    bool WriteBool(char const* name, bool const& value) override
    {
        return WriteValue(name, &Cell::EqualsBool, &Cell::SetBool, value);
    }
    bool WriteInt(char const* name, std::int32_t const& value) override
    {
        return WriteValue(name, &Cell::EqualsInt, &Cell::SetInt, value);
    }
    bool WriteFloat(char const* name, float const& value) override
    {
        return WriteValue(name, &Cell::EqualsFloat, &Cell::SetFloat, value);
    }
    bool WriteDouble(char const* name, double const& value) override
    {
        return WriteValue(name, &Cell::EqualsDouble, &Cell::SetDouble, value);
    }
    bool WriteString(char const* name, char const* value) override
    {
        return WriteValue(name, &Cell::EqualsString, &Cell::SetString, value);
    }
    bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) override
    {
        return WriteValue(name, &Cell::EqualsBinary, &Cell::SetBinary, data, count);
    }

protected:
    // One value write, as the derived object stores it.
    class IValueWrite
    {
    public:
        // Whether the cell holds the value already, by the cell's equality rules.
        virtual bool IsHeldBy(Cell const& cell) const = 0;
        // Puts the value into a new cell; false when the cell refuses it.
        virtual bool FillInto(Cell& cell) const = 0;

    protected:
        ~IValueWrite() = default;
    };

private:
    // The cell of the name; null when it is absent, and for a null name.
    virtual Cell const* FindCell(char const* name) const = 0;
    // Replaces whatever the name held by the cell of the write; false for a null name and
    // when the write fails.
    virtual bool WriteCell(char const* name, IValueWrite const& write) = 0;

    template <class Holds, class Fill>
    class TValueWrite final : public IValueWrite
    {
    public:
        TValueWrite(Holds const& holds, Fill const& fill)
            : m_Holds(holds)
            , m_Fill(fill)
        {
        }
        bool IsHeldBy(Cell const& cell) const override { return m_Holds(cell); }
        bool FillInto(Cell& cell) const override { return m_Fill(cell); }

    private:
        Holds const& m_Holds;
        Fill const& m_Fill;
    };

    template <class Get, class... Targets>
    bool Read(char const* name, Get get, Targets&... targets) const
    {
        Cell const* const cell = FindCell(name);
        return cell != nullptr && (cell->*get)(targets...);
    }

    template <class Equals, class Set, class... Values>
    bool WriteValue(char const* name, Equals equals, Set set, Values... values)
    {
        auto const holds = [&](Cell const& cell) { return (cell.*equals)(values...); };
        auto const fill = [&](Cell& cell) { return (cell.*set)(values...); };
        return WriteCell(name, TValueWrite<decltype(holds), decltype(fill)>(holds, fill));
    }
};
}
