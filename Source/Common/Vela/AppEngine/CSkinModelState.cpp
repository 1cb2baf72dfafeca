/*
 * Moves the values of a model's persistent objects into six typed lists, between those lists and a
 * data stream, and back onto a model. FillFrom files an object under the first interface it turns
 * out to offer, and ApplyTo finds its targets again by identifier and kind. Counts are applied
 * ahead of values because changing a collection can create the objects that the values belong to.
 * The curve, surface and property lists hold pointers this object owns, so they are emptied
 * through DeleteAll, while the other lists are simply cleared.
 */
#include "Vela/AppEngine/CSkinModelState.h"

#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Serialization/CSerializableNamedElement.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TStdContainerDeSerializer.h"
#include "Vela/Serialization/TStdContainerSerializer.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vela::AppEngine
{
namespace
{
// Key and prefix have to match the ones DeSerializeFrom passes to ReadList for the same list, or a
// written list is not found again.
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

// The entry's object as that interface, or null when the entry does not offer it.
template <class Interface>
Interface const* AsConst(Runtime::IDynamicObject const& entry)
{
    // The identifier asked for and the type cast to come from the same template argument, so the
    // two cannot drift apart.
    return static_cast<Interface const*>(entry.GetConstProperty(kModelObjectKind<Interface>.identifier));
}

template <class Interface>
Interface* As(Runtime::IDynamicObject& entry)
{
    return static_cast<Interface*>(entry.GetProperty(kModelObjectKind<Interface>.identifier));
}

// Sets each element's value on the writable object of its identifier and kind.
template <class Interface, class Element>
void ApplyValues(std::list<Element> const& list, ISkinDynamicObjectsDictionary& persistentObjects)
{
    for (Element const& element : list)
    {
        if (auto* const target = FindModelObject<Interface>(persistentObjects, element.name, true))
            target->SetValue(element.value);
    }
}

// Sets each element's object, when it has one, on the writable object of its identifier and
// kind, which keeps a clone of it.
template <class Interface, class Element>
void ApplyObjects(std::list<Element> const& list, ISkinDynamicObjectsDictionary& persistentObjects)
{
    for (Element const& element : list)
    {
        // The target keeps its present value. AddNames has counted the element's name all the
        // same, so a full restore does not reset that object to its default either.
        if (element.object == nullptr)
            continue;
        if (auto* const target = FindModelObject<Interface>(persistentObjects, element.name, true))
            target->SetValue(*element.object);
    }
}

template <class Element>
void AddNames(std::list<Element> const& list, std::unordered_set<std::string>& names)
{
    for (Element const& element : list)
        names.emplace(element.name.GetString());
}

template <class Element>
void DeleteAll(std::list<Element>& list)
{
    // The objects go first, while the elements that point to them still exist.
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
    // The call stands to the left of && so that it runs even after an earlier failure; with the
    // operands swapped, the first failed write would skip the rest.
    written = WriteList(stream, "params", m_Params, "p") && written;
    written = WriteList(stream, "curves", m_Curves, "c") && written;
    written = WriteList(stream, "surfaces", m_Surfaces, "s") && written;
    // Several lists share a prefix ("s" here and for surfaces, "p" for params and properties); the
    // key is what tells them apart.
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
    // An incremental stream may leave out "version", which would look like version 0 and hide
    // these lists, so it is asked regardless. For a full stream of version 1 both blocks are
    // skipped without counting as a failure, and for version 2 just the properties are.
    if (version >= 2 || incremental)
        read = ReadList(stream, "collectionCounts", m_CollectionCounts, "c") && read;
    if (version >= 3 || incremental)
        read = ReadList(stream, "properties", m_Properties, "p") && read;
    Sort();
    // An incremental stream carries just what it has to, so a list it lacks is not an error.
    return read || incremental;
}

void CSkinModelState::FillFrom(ISkinDynamicObjectsDictionary const& persistentObjects)
{
    Clear();
    auto const entries = persistentObjects.CreateConstIterator();
    auto const identifiers = persistentObjects.CreateIdentifierIterator();
    // Both iterators advance in step: the identifier of an object is the one at the same position,
    // which relies on the dictionary walking both in the same order.
    if (entries && identifiers)
    {
        for (entries->First(), identifiers->First(); !entries->IsEnd() && !identifiers->IsEnd();
             entries->Next(), identifiers->Next())
        {
            Runtime::IDynamicObject const& entry = entries->GetCurrent();
            char const* const identifier = identifiers->GetValue();
            // The first match wins, so an entry that offers a collection is saved by its count
            // alone, whatever else it offers. An entry of none of these kinds is left out.
            if (auto const* const collection = AsConst<DataModel::ICollection>(entry))
                AddCollectionCount(identifier, collection->GetCount());
            else if (auto const* const param = AsConst<ModelObjects::CParam>(entry))
                AddParam(identifier, param->GetValue());
            else if (auto const* const curve = AsConst<ModelObjects::CCurve>(entry))
                AddCurve(identifier, curve->GetValue().Clone());
            else if (auto const* const surface = AsConst<ModelObjects::CSurface>(entry))
                AddSurface(identifier, surface->GetValue().Clone());
            else if (auto const* const string = AsConst<ModelObjects::CString>(entry))
                AddString(identifier, string->GetValue());
            else if (auto const* const property = AsConst<ModelObjects::CCustomProperty>(entry))
                AddProperty(identifier, property->GetValue().Clone());
        }
    }
    Sort();
}

void CSkinModelState::ApplyTo(ISkinDynamicObjectsDictionary& persistentObjects, bool incremental) const
{
    Core::CCharString identifier;
    for (CCollectionCountElement const& element : m_CollectionCounts)
    {
        if (!GetCollectionIdentifier(element, identifier))
            continue;
        auto* const collection = FindModelObject<DataModel::ICollection>(persistentObjects, identifier, true);
        // A collection that already has the right count is left untouched.
        if (collection != nullptr && collection->GetCount() != element.value)
            collection->SetCount(element.value);
    }
    // Runs after the counts so that objects created by a grown collection are in the dictionary
    // and get their defaults too, and before the values so that it cannot undo them.
    if (!incremental)
        ResetUnnamed(persistentObjects);

    ApplyValues<ModelObjects::CParam>(m_Params, persistentObjects);
    ApplyObjects<ModelObjects::CCurve>(m_Curves, persistentObjects);
    ApplyObjects<ModelObjects::CSurface>(m_Surfaces, persistentObjects);
    ApplyValues<ModelObjects::CString>(m_Strings, persistentObjects);
    ApplyObjects<ModelObjects::CCustomProperty>(m_Properties, persistentObjects);
}

void CSkinModelState::ResetUnnamed(ISkinDynamicObjectsDictionary& persistentObjects) const
{
    std::unordered_set<std::string> named;
    AddNames(m_Params, named);
    AddNames(m_Curves, named);
    AddNames(m_Surfaces, named);
    AddNames(m_Strings, named);
    AddNames(m_Properties, named);
    // These names include the suffix: for a collection "voices" the set receives "voices.count",
    // so an object with that identifier is spared from the reset.
    AddNames(m_CollectionCounts, named);

    // Gathered first and looked up again one by one: a value that changes may make its links
    // add or remove objects of this model.
    std::vector<std::string> unnamed;
    if (auto const identifiers = persistentObjects.CreateIdentifierIterator())
    {
        for (identifiers->First(); !identifiers->IsEnd(); identifiers->Next())
        {
            if (named.count(identifiers->GetValue()) == 0)
                unnamed.emplace_back(identifiers->GetValue());
        }
    }
    for (std::string const& identifier : unnamed)
    {
        // An earlier reset may have removed this object in the meantime, in which case it is
        // skipped.
        Runtime::IDynamicObject* const entry = persistentObjects.Find(identifier.c_str());
        if (entry == nullptr)
            continue;
        // An object of none of these kinds keeps its state, as there is no default to take for it
        // here.
        if (auto* const param = As<ModelObjects::CParam>(*entry))
            param->SetValue(param->GetInfo().GetDefault());
        else if (auto* const curve = As<ModelObjects::CCurve>(*entry))
            curve->SetValue(curve->GetInfo().GetDefaultFunction());
        else if (auto* const surface = As<ModelObjects::CSurface>(*entry))
            surface->SetValue(surface->GetInfo().GetDefaultFunction());
        else if (auto* const string = As<ModelObjects::CString>(*entry))
            string->SetValue(string->GetInfo().GetDefault());
        else if (auto* const property = As<ModelObjects::CCustomProperty>(*entry))
            property->SetValue(property->GetInfo().GetDefaultValue());
    }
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
    // std::list sorts by relinking its nodes, so elements are not copied and a held clone keeps
    // its single owner.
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
    // The identifier comes in bare and gets the suffix here; GetCollectionIdentifier takes it off
    // again.
    element.name.Append(kCountSuffix, false);
}

bool CSkinModelState::GetCollectionIdentifier(CCollectionCountElement const& element, Core::CCharString& identifier)
{
    // sizeof counts the terminating null, hence the minus one. For "voices.count" the suffix
    // length is 6 and the name's is 12, so the tail is compared from position 6 and the first 6
    // characters, "voices", are the result.
    int const suffixLength = static_cast<int>(sizeof(kCountSuffix)) - 1;
    int const length = element.name.GetLength();
    // The length test comes first, as a name shorter than the suffix would give a negative
    // position. On false the caller's identifier is left as it was.
    if (length < suffixLength || std::strcmp(element.name.GetStringAt(length - suffixLength), kCountSuffix) != 0)
        return false;
    identifier.AssignLeft(element.name, length - suffixLength, false);
    return true;
}
}
