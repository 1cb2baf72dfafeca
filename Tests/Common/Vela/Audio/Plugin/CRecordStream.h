/*
 * Stores each accepted write as an entry in a vector and answers reads by searching that vector
 * for the name, so a test can write a record, inspect the entries in order and read them back from
 * the same object. Ints, bools and doubles share one number field, with the kind kept beside it to
 * tell them apart. Float, binary and object calls fail in both directions.
 */
#pragma once

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstring>
#include <string>
#include <vector>

// A flat stream for record tests: keeps every write in order (so the key order shows),
// reads back by name, and answers IsIncremental as told, like a difference of the undo
// history would.
class CRecordStream : public Vela::Serialization::IReadDataStream, public Vela::Serialization::IWriteDataStream
{
public:
    enum EKind
    {
        kInt,
        kBool,
        kDouble,
        kString,
    };

    // Bools are kept in number as 1.0 or 0.0, and strings leave it at 0.0. A double represents
    // every 32-bit integer exactly, so ints survive the round trip. Only strings fill text.
    struct CEntry
    {
        std::string name;
        EKind kind;
        double number;
        std::string text;
    };

    explicit CRecordStream(bool incremental = false)
        : m_Incremental(incremental)
    {
    }

    std::vector<CEntry> const& GetEntries() const { return m_Entries; }
    // Makes a write refused, as a full or broken stream would.
    void Refuse(char const* name) { m_Refused = name; }

    bool IsIncremental() const override { return m_Incremental; }

    // As in the other reads, value is left untouched when the name is missing or has another kind,
    // so a caller's default survives.
    bool ReadBool(char const* name, bool& value) const override
    {
        CEntry const* entry = Find(name, kBool);
        if (entry != nullptr)
            value = entry->number != 0.0;
        return entry != nullptr;
    }
    bool ReadInt(char const* name, std::int32_t& value) const override
    {
        CEntry const* entry = Find(name, kInt);
        if (entry != nullptr)
            value = static_cast<std::int32_t>(entry->number);
        return entry != nullptr;
    }
    bool ReadFloat(char const*, float&) const override { return false; }
    bool ReadDouble(char const* name, double& value) const override
    {
        CEntry const* entry = Find(name, kDouble);
        if (entry != nullptr)
            value = entry->number;
        return entry != nullptr;
    }
    bool ReadString(char const* name, char*& value) const override
    {
        CEntry const* entry = Find(name, kString);
        if (entry == nullptr)
            return false;
        // The caller receives a new[] array and must free it with delete[]; the extra char is for
        // the terminator, so "abc" takes 4.
        value = new char[entry->text.size() + 1];
        std::memcpy(value, entry->text.c_str(), entry->text.size() + 1);
        return true;
    }
    bool ReadBinary(char const*, unsigned char*&, std::int32_t&) const override { return false; }
    bool ReadObject(char const*, Vela::Serialization::IDeSerialize&) const override { return false; }

    bool WriteBool(char const* name, bool const& value) override { return Add(name, kBool, value ? 1.0 : 0.0, ""); }
    bool WriteInt(char const* name, std::int32_t const& value) override { return Add(name, kInt, value, ""); }
    bool WriteFloat(char const*, float const&) override { return false; }
    bool WriteDouble(char const* name, double const& value) override { return Add(name, kDouble, value, ""); }
    bool WriteString(char const* name, char const* value) override { return Add(name, kString, 0.0, value); }
    bool WriteBinary(char const*, unsigned char const*, std::int32_t) override { return false; }
    bool WriteObject(char const*, Vela::Serialization::ISerialize const&) override { return false; }

    // Builders for records of older versions.
    CRecordStream& Int(char const* name, int value) { return Put(name, kInt, value, ""); }
    CRecordStream& Bool(char const* name, bool value) { return Put(name, kBool, value ? 1.0 : 0.0, ""); }
    CRecordStream& Double(char const* name, double value) { return Put(name, kDouble, value, ""); }
    CRecordStream& String(char const* name, char const* value) { return Put(name, kString, 0.0, value); }

private:
    // Ignores the result of Add, so the chain goes on after a refused name and that entry is
    // simply absent.
    CRecordStream& Put(char const* name, EKind kind, double number, char const* text)
    {
        Add(name, kind, number, text);
        return *this;
    }

    bool Add(char const* name, EKind kind, double number, char const* text)
    {
        if (m_Refused == name)
            return false;
        // Appends even when the name exists, so a repeated write shows up twice in GetEntries
        // while reads keep finding the first.
        m_Entries.push_back(CEntry{name, kind, number, text});
        return true;
    }

    CEntry const* Find(char const* name, EKind kind) const
    {
        // The first entry with the name decides, even if its kind is wrong: after Bool("a", true)
        // and Int("a", 5), ReadInt("a") fails. The returned pointer holds only until the next Add,
        // which may reallocate the vector.
        for (CEntry const& entry : m_Entries)
        {
            if (entry.name == name)
                return entry.kind == kind ? &entry : nullptr;
        }
        return nullptr;
    }

    bool m_Incremental;
    std::string m_Refused;
    std::vector<CEntry> m_Entries;
};
