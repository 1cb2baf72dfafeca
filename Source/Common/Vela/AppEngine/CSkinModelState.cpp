#include "Vela/AppEngine/CSkinModelState.h"

#include "Vela/Serialization/CSerializableNamedElement.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TStdContainerDeSerializer.h"
#include "Vela/Serialization/TStdContainerSerializer.h"

#include <cstring>

namespace Vela::AppEngine
{
namespace
{
template <class Element>
bool WriteList(Serialization::IWriteDataStream& stream, char const* key, std::list<Element> const& list,
               char const* prefix)
{
    return stream.WriteObject(key, Serialization::TStdContainerSerializer<std::list<Element>>(list, prefix));
}

template <class Element>
bool ReadList(Serialization::IReadDataStream const& stream, char const* key, std::list<Element>& list,
              char const* prefix)
{
    Serialization::TStdContainerDeSerializer<Element> reader(list, prefix);
    return stream.ReadObject(key, reader);
}

template <class Element>
void DeleteAll(std::list<Element>& list)
{
    for (Element& element : list)
        DeleteHeldObject(element);
    list.clear();
}
}

CSkinModelState::~CSkinModelState()
{
    Clear();
}

bool CSkinModelState::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", kVersion);
    written = WriteList(stream, "params", m_Params, "p") && written;
    written = WriteList(stream, "curves", m_Curves, "c") && written;
    written = WriteList(stream, "surfaces", m_Surfaces, "s") && written;
    written = WriteList(stream, "strings", m_Strings, "s") && written;
    written = WriteList(stream, "collectionCounts", m_CollectionCounts, "c") && written;
    written = WriteList(stream, "properties", m_Properties, "p") && written;
    return written;
}

bool CSkinModelState::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    std::int32_t version = 0;
    stream.ReadInt("version", version);
    bool read = ReadList(stream, "params", m_Params, "p");
    read = ReadList(stream, "curves", m_Curves, "c") && read;
    read = ReadList(stream, "surfaces", m_Surfaces, "s") && read;
    read = ReadList(stream, "strings", m_Strings, "s") && read;
    if (version >= 2 || incremental)
        read = ReadList(stream, "collectionCounts", m_CollectionCounts, "c") && read;
    if (version >= 3 || incremental)
        read = ReadList(stream, "properties", m_Properties, "p") && read;
    Sort();
    return read || incremental;
}

void CSkinModelState::Clear()
{
    m_Params.clear();
    DeleteAll(m_Curves);
    DeleteAll(m_Surfaces);
    m_Strings.clear();
    m_CollectionCounts.clear();
    DeleteAll(m_Properties);
}

void CSkinModelState::Sort()
{
    m_Params.sort(Serialization::LessByName);
    m_Curves.sort(Serialization::LessByName);
    m_Surfaces.sort(Serialization::LessByName);
    m_Strings.sort(Serialization::LessByName);
    m_CollectionCounts.sort(Serialization::LessByName);
    m_Properties.sort(Serialization::LessByName);
}

void CSkinModelState::AddParam(char const* identifier, double value)
{
    m_Params.emplace_back(identifier, value);
}

void CSkinModelState::AddCurve(char const* identifier, Math::IFunction* clone)
{
    m_Curves.emplace_back(identifier, clone);
}

void CSkinModelState::AddSurface(char const* identifier, Math::IBinaryFunction* clone)
{
    m_Surfaces.emplace_back(identifier, clone);
}

void CSkinModelState::AddProperty(char const* identifier, DataModel::Objects::IDynamicPropertyValue* clone)
{
    m_Properties.emplace_back(identifier, clone);
}

void CSkinModelState::AddString(char const* identifier, char const* text)
{
    m_Strings.emplace_back(identifier, text);
}

void CSkinModelState::AddCollectionCount(char const* identifier, int count)
{
    CCollectionCountElement& element = m_CollectionCounts.emplace_back(identifier, count);
    element.name.Append(kCountSuffix, false);
}

bool CSkinModelState::GetCollectionIdentifier(CCollectionCountElement const& element, Core::CCharString& identifier)
{
    int const suffixLength = static_cast<int>(sizeof(kCountSuffix)) - 1;
    int const length = element.name.GetLength();
    if (length < suffixLength || std::strcmp(element.name.GetStringAt(length - suffixLength), kCountSuffix) != 0)
        return false;
    identifier.AssignLeft(element.name, length - suffixLength, false);
    return true;
}
}
