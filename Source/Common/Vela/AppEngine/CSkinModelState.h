#pragma once

#include "Vela/AppEngine/ISkinDynamicObjectsDictionary.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/TSerializableNamedTypedPointer.h"
#include "Vela/Serialization/TSerializableNamedValue.h"

#include <cstdint>
#include <list>

namespace Vela::AppEngine
{
// A snapshot of a skin model's saved state: the values of its persistent writable objects and
// the item counts of its persistent collections, one list per kind, each sorted by identifier
// once filled. It owns the clones of the functions and property values it holds. The skin
// model fills it (GetState) and applies it (SetState); the skin window keeps snapshots.
// Thread: its user's, one call at a time.
class CSkinModelState : public virtual Serialization::ISerializable
{
public:
    using CParamElement = Serialization::TSerializableNamedValue<double>;
    using CCurveElement =
        Serialization::TSerializableNamedTypedPointer<Math::IFunction, Runtime::InterfaceGuid::IFunction>;
    using CSurfaceElement =
        Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction, Runtime::InterfaceGuid::IBinaryFunction>;
    using CStringElement = Serialization::TSerializableNamedValue<char*>;
    using CPropertyElement =
        Serialization::TSerializableNamedTypedPointer<DataModel::Objects::IDynamicPropertyValue,
                                                      Runtime::InterfaceGuid::IDynamicPropertyValue>;
    // Named after the collection followed by kCountSuffix.
    using CCollectionCountElement = Serialization::TSerializableNamedValue<int>;

    // The version written; older states lack the lists that later versions added.
    static constexpr std::int32_t kVersion = 3;
    static constexpr char kCountSuffix[] = ".count";

    CSkinModelState() = default;
    ~CSkinModelState() override;
    CSkinModelState(CSkinModelState const&) = delete;
    CSkinModelState& operator=(CSkinModelState const&) = delete;

    // "version", then the lists "params", "curves", "surfaces", "strings", "collectionCounts"
    // and "properties". Every write is attempted; true only when all succeeded.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // A state without "version" is of version 0. "collectionCounts" is read from version 2 on
    // and "properties" from version 3 on, both always from an incremental stream. The lists
    // are sorted afterwards. True when every list read was read, otherwise the stream's
    // IsIncremental answer; what was read is kept either way.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Empties the state, then takes the item count of every collection and the value of every
    // writable object of the persistent objects given (a clone for curves, surfaces and custom
    // properties), and sorts the lists. Read-only objects are not saved.
    void FillFrom(ISkinDynamicObjectsDictionary const& persistentObjects);
    // Restores the persistent objects given: first the collection counts, so that the objects
    // of new items are there for the values; then, unless incremental, every object the state
    // does not name goes back to its description's default; then the values, the kinds in the
    // order of the lists. An element whose identifier is missing or of another kind, and a null
    // clone, are skipped.
    void ApplyTo(ISkinDynamicObjectsDictionary& persistentObjects, bool incremental) const;

    // Empties every list and deletes the clones.
    void Clear();
    // Sorts every list by name, equal names keeping their order.
    void Sort();

    void AddParam(char const* identifier, double value);
    // The state takes over the clone, which may be null.
    void AddCurve(char const* identifier, Math::IFunction* clone);
    void AddSurface(char const* identifier, Math::IBinaryFunction* clone);
    void AddProperty(char const* identifier, DataModel::Objects::IDynamicPropertyValue* clone);
    void AddString(char const* identifier, char const* text);
    // The element is named identifier followed by kCountSuffix.
    void AddCollectionCount(char const* identifier, int count);

    std::list<CParamElement> const& GetParams() const { return m_Params; }
    std::list<CCurveElement> const& GetCurves() const { return m_Curves; }
    std::list<CSurfaceElement> const& GetSurfaces() const { return m_Surfaces; }
    std::list<CStringElement> const& GetStrings() const { return m_Strings; }
    std::list<CCollectionCountElement> const& GetCollectionCounts() const { return m_CollectionCounts; }
    std::list<CPropertyElement> const& GetProperties() const { return m_Properties; }

    // The collection a count element names: its name without kCountSuffix. False for a name
    // that does not end in the suffix, which a broken or foreign state may hold.
    static bool GetCollectionIdentifier(CCollectionCountElement const& element, Core::CCharString& identifier);

private:
    // Back to the default of its description for each persistent writable object that no
    // element names.
    void ResetUnnamed(ISkinDynamicObjectsDictionary& persistentObjects) const;

    std::list<CParamElement> m_Params;
    std::list<CCurveElement> m_Curves;
    std::list<CSurfaceElement> m_Surfaces;
    std::list<CStringElement> m_Strings;
    std::list<CCollectionCountElement> m_CollectionCounts;
    std::list<CPropertyElement> m_Properties;
};
}
