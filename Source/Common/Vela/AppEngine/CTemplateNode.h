#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/ISerializable.h"

#include <memory>
#include <vector>

namespace Vela::AppEngine
{
class CParsedTemplateNodeInstance;
class IParserElementHandler;

// One recorded element of a template body, with its attributes as written (references
// not substituted) and its children in document order, which it owns.
class CTemplateNode : public Vela::Serialization::ISerializable
{
public:
    CTemplateNode() = default;
    CTemplateNode(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes);
    ~CTemplateNode() override;
    CTemplateNode(CTemplateNode const&) = delete;
    CTemplateNode& operator=(CTemplateNode const&) = delete;

    // "name", "attributes", "childrenCount" and "child<i>". True when the first three
    // were written; the children's results do not count.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // Replaces the tag and attributes and appends the children read, all as plain
    // nodes. Reading stops at the first child that fails, so a corrupt count costs one
    // lookup; a negative count reads none and fails. True when everything was read.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

    // Emits this element into handler, its attribute values substituted from
    // parameters. Null when the element was closed; otherwise the instance waits at
    // an inner-content marker below it.
    virtual std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(
        Vela::Containers::IConstNamedAttributes const& parameters, IParserElementHandler& handler) const;

    void AppendChild(std::unique_ptr<CTemplateNode> child);
    char const* GetTag() const { return m_Tag.GetString(); }
    Vela::Containers::IConstNamedAttributes const& GetAttributes() const { return m_Attributes; }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    // Null outside [0, count).
    CTemplateNode const* GetChild(int index) const;

protected:
    Vela::Core::CCharString m_Tag;
    Vela::Containers::CNamedAttributes m_Attributes;

private:
    std::vector<std::unique_ptr<CTemplateNode>> m_Children;
};
}
