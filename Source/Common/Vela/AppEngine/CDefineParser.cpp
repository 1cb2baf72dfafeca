/*
 * Keeps a table of defined element names, each with a copy of the attributes it was defined with,
 * among them the "base_type" it stands for. Applying a definition fills in the attributes an
 * element left out and returns that base type. One call resolves one level, so a base type that is
 * itself defined takes a further call. The table can also be written to a stream and merged back
 * from one.
 */
#include "Vela/AppEngine/CDefineParser.h"

#include "Vela/AppEngine/NamedTableStorage.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Serialization/CSerializableNamedAttributes.h"

#include <string_view>

namespace Vela::AppEngine
{
namespace
{
constexpr char kBaseType[] = "base_type";
}

CDefineParser::CDefineParser(Vela::Core::IMessageLog* log)
    : m_Log(log)
{
}

CDefineParser::~CDefineParser() = default;

void CDefineParser::DefineElement(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes)
{
    if (tag == nullptr)
        return;
    // The old definition goes before the new one is checked, so a redefinition that
    // BuildDefinition refuses leaves the tag undefined.
    bool const replaced = Remove(tag);
    BuildDefinition(tag, attributes);
    if (replaced)
        Log(Vela::Core::IMessageLog::kWarning, tag,
            ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::BuildDefinition(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes)
{
    if (tag == nullptr)
        return;
    char const* const baseType = attributes.GetValue(kBaseType);
    if (baseType == nullptr)
    {
        Log(Vela::Core::IMessageLog::kError, tag,
            ": invalid definition, the mandatory 'base_type' attribute is not defined");
        return;
    }
    // A tag naming itself as its base would resolve to itself again at each lookup.
    if (Vela::Core::CCharString::AreEqual(baseType, tag))
    {
        Log(Vela::Core::IMessageLog::kError, tag, ": base_type cannot be the same as the defined element name.");
        return;
    }
    // The whole attribute set is copied, "base_type" included, because the lookups read the base
    // type back from it.
    m_Definitions[tag] = std::make_unique<Vela::Containers::CNamedAttributes>(attributes);
}

void CDefineParser::UndefineElement(char const* tag)
{
    Remove(tag);
}

char const* CDefineParser::ApplyDefinition(char const* tag, Vela::Containers::INamedAttributes& attributes) const
{
    // Must come before the lookup, as a string view cannot be made from a null pointer.
    if (tag == nullptr)
        return nullptr;
    auto const found = m_Definitions.find(std::string_view(tag));
    if (found == m_Definitions.end())
        return nullptr;
    Vela::Containers::CNamedAttributes const& definition = *found->second;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(definition.CreateNamesIterator());
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const values(definition.CreateValuesIterator());
    // Names and values come from the same definition and advance in step, so each name meets its
    // own value.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        // The element's own values win. A definition with color "red" and size "10", applied to an
        // element with size "20", adds the color and leaves the size at "20".
        if (attributes.GetValue(names->GetValue()) == nullptr)
            attributes.SetValue(names->GetValue(), values->GetValue());
    }
    // The text belongs to the stored definition, so it must not be used after that definition is
    // replaced, removed or cleared.
    return definition.GetValue(kBaseType);
}

char const* CDefineParser::GetBaseType(char const* tag) const
{
    if (tag == nullptr)
        return nullptr;
    auto const found = m_Definitions.find(std::string_view(tag));
    // The same lookup as in ApplyDefinition, for callers that want the base type without changing
    // any attributes.
    return found != m_Definitions.end() ? found->second->GetValue(kBaseType) : nullptr;
}

void CDefineParser::ClearDefinitionsTable()
{
    m_Definitions.clear();
}

bool CDefineParser::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    return WriteNamedTable(stream, m_Definitions,
                           [](Vela::Containers::CNamedAttributes& definition)
                           { return Vela::Serialization::CSerializableNamedAttributes(definition); });
}

bool CDefineParser::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    return ReadNamedTable<Vela::Containers::CNamedAttributes>(
        stream,
        [](Vela::Containers::CNamedAttributes& definition)
        { return Vela::Serialization::CSerializableNamedAttributes(definition); },
        [this](char const* tag, std::unique_ptr<Vela::Containers::CNamedAttributes> definition)
        { m_Definitions.try_emplace(tag, std::move(definition)); });
}

bool CDefineParser::Remove(char const* tag)
{
    if (tag == nullptr)
        return false;
    // The result tells DefineElement whether it is replacing something; UndefineElement ignores
    // it, so undefining an unknown tag passes silently.
    auto const found = m_Definitions.find(std::string_view(tag));
    if (found == m_Definitions.end())
        return false;
    m_Definitions.erase(found);
    return true;
}

void CDefineParser::Log(unsigned type, char const* tag, char const* text) const
{
    // Without a log the messages are dropped, and the definitions work the same.
    if (m_Log == nullptr)
        return;
    // The tag comes first and the text brings its own separator, as in "knob: invalid definition".
    Vela::Core::CCharString message(tag);
    message.Append(text, false);
    m_Log->AddMessage(type, message.GetString(), 0);
}
}
