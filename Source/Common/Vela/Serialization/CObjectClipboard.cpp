/*
 * Carries serialised objects over the system clipboard as XML text. Copying builds a format name
 * from prefix, scope and kind, writes the object into a document and stores the printed text under
 * that name. Queries and pasting go the other way: FindFormat takes the format names apart to
 * choose one, and only then is the document under it parsed. The clipboard is asked anew in each
 * call, so an earlier answer about availability does not bind a later paste.
 */
#include "Vela/Serialization/CObjectClipboard.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ITypeSerializable.h"
#include "Vela/System/IClipboard.h"

#include <cstring>
#include <limits>
#include <memory>

namespace Vela::Serialization
{
namespace
{
struct FormatName
{
    std::string m_Scope;
    std::string m_Kind;
};

constexpr char kPrefix[] = "_HarrowAudio_-[";
constexpr char kScopeEnd[] = "]-";
constexpr char kRootName[] = "ClipboardData";
constexpr char kDataTypeName[] = "DataType";
constexpr char kDataName[] = "Data";

// The scope and kind of a format of ours; false for any other name. The first "]-" after the
// prefix ends the scope, whatever the scope copied held.
bool ReadFormatName(char const* name, FormatName& read)
{
    // sizeof counts the terminating NUL of the literal, hence the 1 taken off here and for
    // kScopeEnd below.
    std::size_t const prefixLength = sizeof kPrefix - 1;
    if (name == nullptr || std::strncmp(name, kPrefix, prefixLength) != 0)
        return false;
    std::string const rest(name + prefixLength);
    std::size_t const end = rest.find(kScopeEnd);
    if (end == std::string::npos)
        return false;
    read.m_Scope = rest.substr(0, end);
    // For the rest "Mixer]-Track" the end is 5 and the separator is 2 long, so the scope is
    // "Mixer" and the kind starts at 7 with "Track".
    read.m_Kind = rest.substr(end + sizeof kScopeEnd - 1);
    return true;
}

// A null scope accepts every scope; an empty one accepts only formats whose scope is empty, which
// is how a null scope is copied.
bool FitsScope(FormatName const& name, char const* scope)
{
    return scope == nullptr || name.m_Scope == scope;
}

bool IsRegisteredUnder(std::string const& classId, char const* interfaceId)
{
    return Vela::Runtime::IsObjectRegistered(classId.c_str(), interfaceId);
}

// The kind in a format may be a class identifier, as when an object was copied without a kind.
// Asking the registry lets a caller who knows only the interface find such a format. A null kind
// matches all.
bool MatchesKind(std::string const& name, char const* kind)
{
    return kind == nullptr || name == kind || IsRegisteredUnder(name, kind);
}
}

CObjectClipboard::CObjectClipboard(Vela::System::IClipboard& clipboard)
    : m_Clipboard(clipboard)
{
}

bool CObjectClipboard::Clear()
{
    return m_Clipboard.Clear();
}

bool CObjectClipboard::CopyObject(ITypeSerializable const& object, char const* kind, char const* scope)
{
    // The class identifier serves twice: it is stored as "DataType" and names the format when kind
    // is null.
    return Copy(object, object.GetClassGUID(), kind, scope);
}

bool CObjectClipboard::CopyData(ISerialize const& object, char const* kind, char const* scope)
{
    // Without a data type no "DataType" is written, so CreatePastedObject makes nothing from such
    // a copy, while PasteData can still read it.
    return Copy(object, nullptr, kind, scope);
}

bool CObjectClipboard::Copy(ISerialize const& object, char const* dataType, char const* kind, char const* scope)
{
    std::string format = kPrefix;
    format += scope != nullptr ? scope : "";
    format += kScopeEnd;
    char const* const named = kind != nullptr ? kind : dataType;
    format += named != nullptr ? named : "";

    CXmlDataObject document(kRootName, CXmlDataObject::ELayout::Attributes);
    // Each failure up to the SetData call returns before the clipboard is touched, so its former
    // content stays.
    if (dataType != nullptr && !document.WriteString(kDataTypeName, dataType))
        return false;
    if (!document.WriteObject(kDataName, object))
        return false;
    char* printed = nullptr;
    if (!document.PrintText(printed))
        return false;
    std::unique_ptr<char[]> const text(printed);
    std::size_t const size = std::strlen(text.get()) + 1;
    // SetData takes a 32-bit size, so the length is checked before the narrowing cast.
    if (size > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    return m_Clipboard.SetData(text.get(), static_cast<std::int32_t>(size), format.c_str());
}

bool CObjectClipboard::FindFormat(char const* kind, char const* scope, std::string& format)
{
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const formats =
        m_Clipboard.CreateFormatsIterator();
    if (formats == nullptr)
        return false;
    // The first match in the clipboard's own order wins, even when a later format would match the
    // kind exactly.
    for (formats->First(); !formats->IsEnd(); formats->Next())
    {
        FormatName name;
        if (ReadFormatName(formats->GetValue(), name) && FitsScope(name, scope) && MatchesKind(name.m_Kind, kind))
        {
            format = formats->GetValue();
            return true;
        }
    }
    return false;
}

bool CObjectClipboard::IsDataAvailable(char const* kind, char const* scope)
{
    std::string format;
    return FindFormat(kind, scope, format);
}

bool CObjectClipboard::IsObjectAvailable(char const* interfaceId, char const* scope)
{
    std::string format;
    FormatName name;
    if (interfaceId == nullptr || !FindFormat(interfaceId, scope, format) || !ReadFormatName(format.c_str(), name))
        return false;
    // When the kind is itself a registered class the format name is answer enough, and no document
    // has to be parsed.
    if (IsRegisteredUnder(name.m_Kind, interfaceId))
        return true;
    // Data named by the interface itself tells its class only inside.
    std::string dataType;
    return ReadDataType(format, dataType) && IsRegisteredUnder(dataType, interfaceId);
}

bool CObjectClipboard::ReadDocument(std::string const& format, CXmlDataObject& document)
{
    std::unique_ptr<Vela::Core::IConstBuffer> const data = m_Clipboard.GetFormatData(format.c_str());
    if (data == nullptr || data->GetBytes() == nullptr || data->GetSize() <= 0)
        return false;
    // Another program may have put anything there: the text ends at its NUL or with the data.
    return document.ParseText(static_cast<char const*>(data->GetBytes()), data->GetSize());
}

bool CObjectClipboard::ReadDataType(std::string const& format, std::string& dataType)
{
    CXmlDataObject document("Root", CXmlDataObject::ELayout::Attributes);
    char* text = nullptr;
    // The stream hands out the text as a new array, which the owner below frees on each way out.
    if (!ReadDocument(format, document) || !document.ReadString(kDataTypeName, text))
        return false;
    std::unique_ptr<char[]> const owned(text);
    if (text == nullptr)
        return false;
    dataType = text;
    return true;
}

bool CObjectClipboard::PasteData(IDeSerialize& object, char const* kind, char const* scope)
{
    std::string format;
    CXmlDataObject document("Root", CXmlDataObject::ELayout::Attributes);
    // The order of the chain matters: the object is first touched when a format has been found and
    // its document parsed.
    return FindFormat(kind, scope, format) && ReadDocument(format, document) && document.ReadObject(kDataName, object);
}

void* CObjectClipboard::CreatePastedObject(char const* interfaceId, char const* scope)
{
    std::string format;
    std::string dataType;
    if (interfaceId == nullptr || !FindFormat(interfaceId, scope, format) || !ReadDataType(format, dataType))
        return nullptr;
    // Only makes an object of the copied class. The values under "Data" are not read here;
    // PasteData does that.
    return Vela::Runtime::CreateObject(dataType.c_str(), interfaceId);
}
}
