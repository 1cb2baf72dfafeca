/*
 * Keeps named values in one TinyXML element, in the form the layout chooses: as attributes, as
 * child elements tagged by kind with the name in an attribute, or as child elements that bear the
 * name as their tag. Scalar reads fetch a text through FindValueText and convert it; scalar writes
 * check the name, format the value and end in WriteText, which replaces the old value. Nested
 * objects are child elements in every layout, and each is read or written through a temporary
 * object of this class with the same layout.
 */
#include "Vela/Serialization/CXmlBaseDataObject.h"

#include "Vela/Core/COwnedText.h"
#include "Vela/Core/NumberText.h"
#include "Vela/Serialization/Base64.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>

namespace Vela::Serialization
{
namespace
{
char const kNameAttribute[] = "name";

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads a number the way an input stream in the classic locale extracts one; the
// target keeps its value when the text holds none.
template <class Number>
void ExtractInto(char const* text, Number& value)
{
    Number read{};
    if (Vela::Core::NumberText::Extract(text, read))
        value = read;
}

// A float widens to double for "%.11g", so 0.1f reads "0.10000000149"; a double
// needs "%.20g". Both fit easily: sign, 20 digits, point, exponent.
template <class... Args>
bool FormatNumber(char (&buffer)[64], char const* format, Args... args)
{
    int const length = Vela::Core::NumberText::Format(buffer, sizeof buffer, format, args...);
    // A length that leaves no room for the terminating NUL counts as failure, so a shortened
    // number is never stored.
    return length >= 0 && static_cast<std::size_t>(length) < sizeof buffer;
}
}

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, ELayout layout)
    : m_Element(element)
    , m_Layout(layout)
{
}

CXmlBaseDataObject::~CXmlBaseDataObject() = default;

bool CXmlBaseDataObject::IsXmlName(char const* name)
{
    if (name == nullptr)
        return false;
    // TinyXML's own rule for reading a name back: bytes from 127 up count as letters,
    // so UTF-8 names pass.
    auto const first = static_cast<unsigned char>(name[0]);
    // Digits, "-", "." and ":" are allowed only after the first byte: "item0" passes and "0item"
    // does not. An empty name fails here too, as its first byte is the NUL.
    if (!IsAsciiLetter(first) && first != '_' && first < 127)
        return false;
    for (char const* p = name + 1; *p != '\0'; ++p)
    {
        auto const c = static_cast<unsigned char>(*p);
        bool const allowed =
            IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':' || c >= 127;
        if (!allowed)
            return false;
    }
    return true;
}

bool CXmlBaseDataObject::IsIncremental() const
{
    // A document holds complete content, so readers treat a missing value as an error and not as
    // an unchanged one.
    return false;
}

TiXmlElement* CXmlBaseDataObject::FindChild(char const* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return nullptr;
    for (TiXmlElement* child = m_Element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        // With typed elements the tag tells only the kind, so the name is looked up in the
        // attribute; a child without that attribute is passed over. The first child that fits
        // wins.
        char const* key = m_Layout == ELayout::TypedElements ? child->Attribute(kNameAttribute) : child->Value();
        if (key != nullptr && std::strcmp(key, name) == 0)
            return child;
    }
    return nullptr;
}

char const* CXmlBaseDataObject::FindValueText(char const* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return nullptr;
    // In this layout child elements are nested objects, so they are not searched for scalar text.
    if (m_Layout == ELayout::Attributes)
        return m_Element->Attribute(name);
    TiXmlElement const* child = FindChild(name);
    if (child == nullptr)
        return nullptr;
    TiXmlNode const* first = child->FirstChild();
    // Only the first node inside the child counts; an empty child, or one that starts with a
    // comment or an element, gives null.
    TiXmlText const* text = first != nullptr ? first->ToText() : nullptr;
    return text != nullptr ? text->Value() : nullptr;
}

// Tells an absent value from one without text, which FindValueText both reports as null.
// ReadString and ReadBinary need the difference: an empty element reads as the empty text, an
// absent one as false.
bool CXmlBaseDataObject::HasValue(char const* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return false;
    if (m_Layout == ELayout::Attributes && m_Element->Attribute(name) != nullptr)
        return true;
    return FindChild(name) != nullptr;
}

bool CXmlBaseDataObject::ReadBool(char const* name, bool& value) const
{
    char const* text = FindValueText(name);
    if (text == nullptr)
        return false;
    // The -1 remains when the text holds no number. For "2" or "yes" the caller's value stays as
    // it was, and the result is still true because the name exists.
    int read = -1;
    if (Vela::Core::NumberText::Extract(text, read) && (read == 0 || read == 1))
        value = read == 1;
    return true;
}

bool CXmlBaseDataObject::ReadInt(char const* name, std::int32_t& value) const
{
    char const* text = FindValueText(name);
    if (text == nullptr)
        return false;
    // True means that the name has a text, not that it was a number: "abc" leaves the caller's
    // value alone.
    ExtractInto(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadFloat(char const* name, float& value) const
{
    char const* text = FindValueText(name);
    if (text == nullptr)
        return false;
    ExtractInto(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadDouble(char const* name, double& value) const
{
    char const* text = FindValueText(name);
    if (text == nullptr)
        return false;
    ExtractInto(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadString(char const* name, char*& value) const
{
    if (!HasValue(name))
        return false;
    char const* text = FindValueText(name);
    // Release passes the new text to the caller, who has to free it.
    value = Core::COwnedText(text != nullptr ? text : "").Release();
    return true;
}

bool CXmlBaseDataObject::ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const
{
    if (!HasValue(name))
        return false;
    char const* text = FindValueText(name);
    if (text == nullptr || text[0] == '\0')
    {
        // An empty text stands for no bytes and succeeds with null and 0, so callers must not take
        // a null pointer for a failure.
        data = nullptr;
        count = 0;
        return true;
    }
    std::int32_t decodedCount = 0;
    // Decoded into locals first, so that a text that is not valid leaves the caller's pointer and
    // count unchanged.
    unsigned char* decoded = Base64Decode(text, decodedCount);
    if (decoded == nullptr)
        return false;
    data = decoded;
    count = decodedCount;
    return true;
}

bool CXmlBaseDataObject::ReadObject(char const* name, IDeSerialize& object) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    CXmlBaseDataObject const childObject(child, m_Layout);
    // False can mean that the child is absent or that the object refused its content; the object
    // may have changed in the second case.
    return object.DeSerializeFrom(childObject);
}

bool CXmlBaseDataObject::IsWritableName(char const* name) const
{
    if (m_Element == nullptr || name == nullptr)
        return false;
    // Typed elements keep the name in an attribute value, where any text is escaped.
    return m_Layout == ELayout::TypedElements || IsXmlName(name);
}

// Callers check IsWritableName first; that also rules out a null element, which is used here
// unchecked.
bool CXmlBaseDataObject::WriteText(char const* name, char const* text, char const* kindTag)
{
    // FindChild returns the first match and new children go to the end, so an old value left in
    // place would hide the new one.
    RemoveValue(name);
    if (m_Layout == ELayout::Attributes)
    {
        m_Element->SetAttribute(name, text);
        return true;
    }
    // WriteInt("Count", 5) gives an INTEGER element with the name attribute "Count" under
    // TypedElements, and otherwise an element called Count; both hold the text 5. The Attributes
    // layout has already returned with an attribute Count.
    auto child = std::make_unique<TiXmlElement>(m_Layout == ELayout::TypedElements ? kindTag : name);
    if (m_Layout == ELayout::TypedElements)
        child->SetAttribute(kNameAttribute, name);
    child->LinkEndChild(new TiXmlText(text));
    // The parent takes over the child here, hence the release; until then the smart pointer frees
    // it.
    m_Element->LinkEndChild(child.release());
    return true;
}

bool CXmlBaseDataObject::WriteBool(char const* name, bool const& value)
{
    if (!IsWritableName(name))
        return false;
    return WriteText(name, value ? "1" : "0", "BOOL");
}

bool CXmlBaseDataObject::WriteInt(char const* name, std::int32_t const& value)
{
    char text[64];
    if (!IsWritableName(name) || !FormatNumber(text, "%d", static_cast<int>(value)))
        return false;
    return WriteText(name, text, "INTEGER");
}

bool CXmlBaseDataObject::WriteFloat(char const* name, float const& value)
{
    char text[64];
    if (!IsWritableName(name) || !FormatNumber(text, "%.11g", static_cast<double>(value)))
        return false;
    return WriteText(name, text, "FLOAT");
}

bool CXmlBaseDataObject::WriteDouble(char const* name, double const& value)
{
    char text[64];
    if (!IsWritableName(name) || !FormatNumber(text, "%.20g", value))
        return false;
    return WriteText(name, text, "DOUBLE");
}

bool CXmlBaseDataObject::WriteString(char const* name, char const* value)
{
    if (!IsWritableName(name))
        return false;
    // Null is stored as the empty text and so reads back as "", not as an absent value.
    return WriteText(name, value != nullptr ? value : "", "STRING");
}

bool CXmlBaseDataObject::WriteBinary(char const* name, unsigned char const* data, std::int32_t count)
{
    if (!IsWritableName(name))
        return false;
    // Encoding comes before WriteText removes anything, so a failure here keeps the old value.
    std::unique_ptr<char[]> const text(Base64Encode(data, count));
    if (text == nullptr)
        return false;
    return WriteText(name, text.get(), "DATA");
}

bool CXmlBaseDataObject::WriteObject(char const* name, ISerialize const& object)
{
    if (!IsWritableName(name))
        return false;
    // The old value goes before the object is asked to write. When the object then fails, its new
    // child stays with what was written so far.
    RemoveValue(name);
    auto child = std::make_unique<TiXmlElement>(m_Layout == ELayout::TypedElements ? "OBJECT" : name);
    if (m_Layout == ELayout::TypedElements)
        child->SetAttribute(kNameAttribute, name);
    TiXmlElement* linked = m_Element->LinkEndChild(child.release())->ToElement();
    CXmlBaseDataObject childObject(linked, m_Layout);
    return object.SerializeTo(childObject);
}

// True also when nothing had that name; false only without an element or a name.
bool CXmlBaseDataObject::RemoveValue(char const* name)
{
    if (m_Element == nullptr || name == nullptr)
        return false;
    // An attribute and a nested object can bear the same name in this layout, so both are looked
    // for.
    if (m_Layout == ELayout::Attributes)
        m_Element->RemoveAttribute(name);
    if (TiXmlElement* child = FindChild(name))
        m_Element->RemoveChild(child);
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (m_Element == nullptr)
        return;
    // TinyXML's Clear deletes the child nodes but keeps the attributes. Outside the Attributes
    // layout that is wanted: a typed element's own name is an attribute and must survive.
    m_Element->Clear();
    if (m_Layout != ELayout::Attributes)
        return;
    while (TiXmlAttribute const* attribute = m_Element->FirstAttribute())
    {
        // The name is copied because the attribute that owns it is deleted by the call below.
        // Taking the first attribute anew each turn avoids stepping on from a deleted one.
        std::string const attributeName = attribute->Name();
        m_Element->RemoveAttribute(attributeName.c_str());
    }
}
}
