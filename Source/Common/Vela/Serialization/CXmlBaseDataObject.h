#pragma once

#include "Vela/Serialization/IReadWriteDataStream.h"

#include <cstdint>

class TiXmlElement;

namespace Vela::Serialization
{
// The named values of one XML element: the stream level behind every preset, settings
// file, state chunk and clipboard text. It never owns its element; a child object is
// read and written through a temporary one on the child element. Used by one thread
// at a time.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    // How one level maps onto its element. Every document the system keeps uses
    // Attributes; a child object always uses the layout of its parent.
    enum class ELayout : std::int32_t
    {
        // A value is attribute N; a child object is child element <N>.
        Attributes = 0,
        // A value is child element <N> holding the text; a child object is <N>.
        NamedElements = 1,
        // A value is <BOOL|INTEGER|FLOAT|DOUBLE|STRING|DATA name="N"> holding the
        // text; a child object is <OBJECT name="N">. Reads ignore the kind's tag.
        TypedElements = 2,
    };

    // A null element gives an object on which every read and write fails.
    CXmlBaseDataObject(TiXmlElement* element, ELayout layout);
    ~CXmlBaseDataObject() override;
    CXmlBaseDataObject(CXmlBaseDataObject const&) = delete;
    CXmlBaseDataObject& operator=(CXmlBaseDataObject const&) = delete;

    bool IsIncremental() const override;
    // A number or boolean whose text holds no number of the target's type (or one
    // out of its range) leaves the target as it is and still reads as true: the value
    // was there. A boolean accepts only 0 and 1.
    bool ReadBool(char const* name, bool& value) const override;
    bool ReadInt(char const* name, std::int32_t& value) const override;
    bool ReadFloat(char const* name, float& value) const override;
    bool ReadDouble(char const* name, double& value) const override;
    // A name that is a child object rather than a value reads as the empty text.
    bool ReadString(char const* name, char*& value) const override;
    // False, both targets untouched, for text that is not Base64; the empty text
    // gives null and 0.
    bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const override;
    bool ReadObject(char const* name, IDeSerialize& object) const override;

    // In Attributes, a value or a child object of that name; elsewhere a child element.
    bool HasValue(char const* name) const;

    // A write replaces what the name held, value or child object, and puts the new
    // value last. Names must be XML names (IsXmlName) in Attributes and
    // NamedElements: anything else is refused, since the document could not be read back.
    bool WriteBool(char const* name, bool const& value) override;
    bool WriteInt(char const* name, std::int32_t const& value) override;
    bool WriteFloat(char const* name, float const& value) override;
    bool WriteDouble(char const* name, double const& value) override;
    // A null text is written as the empty text.
    bool WriteString(char const* name, char const* value) override;
    bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) override;
    // The child element stays even when the object fails to write itself.
    bool WriteObject(char const* name, ISerialize const& object) override;

    // True also when nothing of that name was there; false without an element.
    bool RemoveValue(char const* name);
    // Removes every child node and, in Attributes, every attribute.
    void Clear();

    ELayout GetLayout() const { return m_Layout; }

    // A letter or '_' first, then letters, digits, '_', '-', '.', ':'; bytes from 127
    // up count as letters. False for null and the empty text.
    static bool IsXmlName(char const* name);

protected:
    TiXmlElement* GetElement() const { return m_Element; }
    void SetElement(TiXmlElement* element) { m_Element = element; }

private:
    // The first child element that carries the name (its tag, or in TypedElements its
    // "name" attribute); null when there is none.
    TiXmlElement* FindChild(char const* name) const;
    // The text of a value: the attribute in Attributes, otherwise the first child node
    // of the found child when that node is text. Null when there is none.
    char const* FindValueText(char const* name) const;
    bool IsWritableName(char const* name) const;
    // Replaces the name's value by the text, stored under the kind's tag in TypedElements.
    bool WriteText(char const* name, char const* text, char const* kindTag);

    TiXmlElement* m_Element;
    ELayout m_Layout;
};
}
