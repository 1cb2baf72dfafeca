#pragma once

#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/ISerializable.h"

#include <map>
#include <memory>
#include <string>

namespace Vela::Core
{
class IMessageLog;
}

namespace Vela::AppEngine
{
// The element definitions of one parse: a defined tag stands for its "base_type"
// element, with the definition's other attributes as defaults. Owned by the skin
// parser, which empties it when a parse ends. Used by one thread at a time.
class CDefineParser : public Vela::Serialization::ISerializable
{
public:
    // The log may be null: then nothing is logged and definitions behave the same.
    explicit CDefineParser(Vela::Core::IMessageLog* log);
    ~CDefineParser() override;
    CDefineParser(CDefineParser const&) = delete;
    CDefineParser& operator=(CDefineParser const&) = delete;

    // Replaces any definition of tag (with a warning) by a new one built from all of
    // attributes, "base_type" included. The old one is dropped first, so a refused
    // redefinition leaves the tag undefined.
    void DefineElement(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes);
    // Stores the definition unless "base_type" is missing or equals tag (an error each).
    void BuildDefinition(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes);
    // Silently removes the definition of tag, if any.
    void UndefineElement(char const* tag);
    // Adds the definition's attributes that attributes lacks (a value set to "" counts
    // as set) and returns the definition's base type; null, with nothing changed, when
    // tag is not defined. The text lives as long as the definition.
    char const* ApplyDefinition(char const* tag, Vela::Containers::INamedAttributes& attributes) const;
    // The base type of tag's definition; null when tag is not defined.
    char const* GetBaseType(char const* tag) const;
    void ClearDefinitionsTable();

    // "itemsCount", then "item<i>" as named pointers ("name", "value" holding the
    // attributes). Stops and fails at the first item refused.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // Adds the definitions read; a tag already defined keeps its definition. Stops and
    // fails at the first item that fails, keeping the earlier ones; a negative count
    // reads none and fails.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

private:
    // False when tag was not defined.
    bool Remove(char const* tag);
    void Log(unsigned type, char const* tag, char const* text) const;

    Vela::Core::IMessageLog* m_Log;
    std::map<std::string, std::unique_ptr<Vela::Containers::CNamedAttributes>, std::less<>> m_Definitions;
};
}
