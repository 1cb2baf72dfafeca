/*
 * Saves the list of input texts to a stream and reads it back. Both directions build the item
 * names with MakeItemName from the same key and the entry's index, so a change to either must be
 * made on both sides. Reading walks the entries that exist now and never sizes the list from the
 * stream.
 */
#include "Vela/Audio/Plugin/CInputStringsSerializer.h"

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>
#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kStringCountName[] = "count";
constexpr char kStringItemKey[] = "s";
}

CInputStringsSerializer::CInputStringsSerializer(IPluginGUIConnections::CInputStrings const& strings)
    : m_Strings(strings)
{
}

bool CInputStringsSerializer::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    int const count = m_Strings.GetCount();
    if (count == 0)
        return true;
    bool written = stream.WriteInt(kStringCountName, static_cast<std::int32_t>(count));
    Core::CCharString name;
    for (int i = 0; i < count; ++i)
    {
        Serialization::MakeItemName(kStringItemKey, i, name);
        // CreateValue hands over an array, held here until the stream has written it.
        std::unique_ptr<char[]> const text(m_Strings.GetAt(i).CreateValue());
        // The write stands left of && so that it still runs after a failure: if "s0" fails, "s1"
        // is attempted and the result stays false.
        written = stream.WriteString(name, text.get()) && written;
    }
    return written;
}

CInputStringsDeSerializer::CInputStringsDeSerializer(IPluginGUIConnections::CInputStrings& strings)
    : m_Strings(strings)
{
}

bool CInputStringsDeSerializer::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    Core::CCharString name;
    // With three entries, a stored "s3" is ignored; an absent "s2" takes its default from a
    // complete stream.
    for (int i = 0; i < m_Strings.GetCount(); ++i)
    {
        DataModel::TICaptureObjectFactory<char const*, DataModel::Objects::IConstStringInfo>& entry =
            m_Strings.GetAt(i);
        Serialization::MakeItemName(kStringItemKey, i, name);
        char* stored = nullptr;
        if (stream.ReadString(name, stored))
        {
            // A successful read leaves the array to the caller; it is freed when this block ends.
            std::unique_ptr<char[]> const text(stored);
            // A text stored as null is the empty text: an entry always holds a text.
            entry.SetValue(text != nullptr ? text.get() : "");
        }
        else if (!incremental)
            entry.SetValue(entry.GetInfo().GetDefault());
    }
    std::int32_t storedCount = 0;
    return stream.ReadInt(kStringCountName, storedCount) || incremental;
}
}
