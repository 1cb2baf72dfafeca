#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CTypeDeSerializerTester.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>
#include <memory>

namespace Vela::Audio::Plugin
{
// What the object lists of the plug-in state need to know of a value kind: the capture-object
// factory list, the registry's interface identifier and the description's default value.
// Object: Math::IFunction, Math::IBinaryFunction or DataModel::Objects::IDynamicPropertyValue.
template <class Object>
struct TInputObjectKind;

template <>
struct TInputObjectKind<Math::IFunction>
{
    using Info = DataModel::Objects::IConstCurveInfo;
    static constexpr char const* kInterfaceId = Runtime::InterfaceGuid::IFunction;
    static Math::IFunction const& DefaultOf(Info const& info) { return info.GetDefaultFunction(); }
};

template <>
struct TInputObjectKind<Math::IBinaryFunction>
{
    using Info = DataModel::Objects::IConstSurfaceInfo;
    static constexpr char const* kInterfaceId = Runtime::InterfaceGuid::IBinaryFunction;
    static Math::IBinaryFunction const& DefaultOf(Info const& info) { return info.GetDefaultFunction(); }
};

template <>
struct TInputObjectKind<DataModel::Objects::IDynamicPropertyValue>
{
    using Info = DataModel::Objects::IConstCustomPropertyInfo;
    static constexpr char const* kInterfaceId = Runtime::InterfaceGuid::IDynamicPropertyValue;
    static DataModel::Objects::IDynamicPropertyValue const& DefaultOf(Info const& info)
    {
        return info.GetDefaultValue();
    }
};

template <class Object>
using TInputObjects =
    Containers::IVector<DataModel::TICaptureObjectFactory<Object const&, typename TInputObjectKind<Object>::Info>>;

// The plug-in state's list of input curves, surfaces or custom properties: "count", then each
// current value as a typed record (see Serialization::CTypeSerializer) under "obj0", "obj1",
// ... An empty list writes nothing. Refers to the list; lives for one write.
// Thread: host or GUI, whichever saves the state; the factories take their own locks.
template <class Object>
class TInputObjectsSerializer : public virtual Serialization::ISerialize
{
public:
    explicit TInputObjectsSerializer(TInputObjects<Object> const& objects)
        : m_Objects(objects)
    {
    }

    // Every record is attempted; true only when all were written.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        int const count = m_Objects.GetCount();
        if (count == 0)
            return true;
        bool written = stream.WriteInt("count", static_cast<std::int32_t>(count));
        Core::CCharString name;
        for (int i = 0; i < count; ++i)
        {
            Serialization::MakeItemName("obj", i, name);
            std::unique_ptr<Object> const value(m_Objects.GetAt(i).CreateValue());
            written = stream.WriteObject(name, Serialization::CTypeSerializer(value.get())) && written;
        }
        return written;
    }

private:
    TInputObjects<Object> const& m_Objects;
};

// Reads the records back over the entries the engine has now. A record of an incremental
// stream that names no class updates a copy of the current value in place; any other record
// makes a new value of its stored class through the registry, which the hook (may be null)
// sees before its content is read. An entry whose record is absent or unreadable gets, from
// a complete stream, a clone of its description's default that the hook has seen too; from
// an incremental stream it stays as it is.
// Thread: host or GUI, whichever restores the state.
template <class Object>
class TInputObjectsDeSerializer : public virtual Serialization::IDeSerialize
{
    using CKind = TInputObjectKind<Object>;
    using CReader = Serialization::TRuntimeDeSerializer<Object, CKind::kInterfaceId>;

public:
    using ICreationHook = typename CReader::ICreationHook;

    TInputObjectsDeSerializer(TInputObjects<Object>& objects, ICreationHook* hook)
        : m_Objects(objects)
        , m_Hook(hook)
    {
    }

    // True when "count" was stored, else the stream's IsIncremental.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
        bool const incremental = stream.IsIncremental();
        Core::CCharString name;
        for (int i = 0; i < m_Objects.GetCount(); ++i)
        {
            Serialization::MakeItemName("obj", i, name);
            ReadEntry(stream, name, incremental, m_Objects.GetAt(i));
        }
        std::int32_t storedCount = 0;
        return stream.ReadInt("count", storedCount) || incremental;
    }

private:
    void ReadEntry(Serialization::IReadDataStream const& stream, char const* name, bool incremental,
                   DataModel::TICaptureObjectFactory<Object const&, typename CKind::Info>& entry)
    {
        Serialization::CTypeDeSerializerTester tester;
        bool const present = stream.ReadObject(name, tester);
        // The factory hands out copies, so an update in place works on a copy of its own.
        std::unique_ptr<Object> const current(present && incremental && !tester.IsTypeFound() ? entry.CreateValue()
                                                                                              : nullptr);
        Object* value = current.get();
        CReader reader(&value, m_Hook);
        bool const read = present && stream.ReadObject(name, reader);
        // A new object belongs to this reader; the copy is freed by its holder above.
        std::unique_ptr<Object> const created(value != current.get() ? value : nullptr);
        if (read && value != nullptr)
            entry.SetValue(*value);
        else if (!incremental)
        {
            std::unique_ptr<Object> const fallback(CKind::DefaultOf(entry.GetInfo()).Clone());
            if (fallback == nullptr)
                return;
            if (m_Hook != nullptr)
                m_Hook->Execute(fallback.get());
            entry.SetValue(*fallback);
        }
    }

    TInputObjects<Object>& m_Objects;
    ICreationHook* m_Hook;
};
}
