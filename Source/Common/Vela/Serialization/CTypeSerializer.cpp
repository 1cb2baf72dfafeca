/*
 * Writes and reads an object together with the class identifier needed to recreate it. Both
 * directions get the content's key from NewContentName, so a change there makes stored records
 * unreadable under the new key. The values are written in the order a reader needs them: null
 * flag, class, content.
 */
#include "Vela/Serialization/CTypeSerializer.h"

#include "Vela/Serialization/Base64.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ITypeSerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace Vela::Serialization
{
namespace
{
constexpr char kContentPrefix[] = "content";
}

CTypeSerializer::CTypeSerializer(ITypeSerializable const* object)
    : m_Object(object)
{
}

bool CTypeSerializer::SerializeTo(IWriteDataStream& stream) const
{
    bool const isNull = m_Object == nullptr;
    if (!stream.WriteBool("isNull", isNull))
        return false;
    if (isNull)
        return true;
    char const* const classId = m_Object->GetClassGUID();
    if (classId == nullptr)
        return true;
    if (!stream.WriteString("type", classId))
        return false;
    std::unique_ptr<char[]> const contentName(NewContentName(classId));
    if (!contentName)
        return false;
    ISerialize const& content = *m_Object;
    return stream.WriteObject(contentName.get(), content);
}

char* CTypeSerializer::NewContentName(char const* classId)
{
    if (classId == nullptr)
        return nullptr;
    std::string const text = std::string(kContentPrefix) + classId;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    // "content" and a 38-character identifier make 45 bytes, a multiple of 3, so the 60 characters
    // end without "=" padding, which an XML name could not hold.
    return Base64Encode(reinterpret_cast<unsigned char const*>(text.data()), static_cast<std::int32_t>(text.size()));
}

bool CTypeSerializer::ReadContent(IReadDataStream const& stream, char const* classId, IDeSerialize& content)
{
    std::unique_ptr<char[]> const contentName(NewContentName(classId));
    // False covers both an absent object and one whose own reading failed, so the plain name is
    // tried in either case.
    if (contentName && stream.ReadObject(contentName.get(), content))
        return true;
    return stream.ReadObject(kContentPrefix, content);
}
}
