/*
 * Keeps a template body as a tree of owned nodes, saves and loads that tree through named stream
 * entries, and turns a node into a running instance on request. Saving hands each child to the
 * stream as a nested object, and loading fills a fresh node for each one. Instantiation is const
 * and leaves the recorded tree as it was.
 */
#include "Vela/AppEngine/CTemplateNode.h"

#include "Vela/AppEngine/CParsedTemplateNodeInstance.h"
#include "Vela/Serialization/CNamedAttributesDeSerializer.h"
#include "Vela/Serialization/CNamedAttributesSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>

namespace Vela::AppEngine
{
CTemplateNode::CTemplateNode(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes)
    : m_Tag(tag)
    , m_Attributes(attributes)
{
}

CTemplateNode::~CTemplateNode() = default;

bool CTemplateNode::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    bool const nameWritten = stream.WriteString("name", m_Tag.GetString());
    bool const attributesWritten =
        stream.WriteObject("attributes", Vela::Serialization::CNamedAttributesSerializer(m_Attributes));
    bool const countWritten = stream.WriteInt("childrenCount", static_cast<std::int32_t>(m_Children.size()));
    Vela::Core::CCharString childName;
    for (std::size_t i = 0; i < m_Children.size(); ++i)
    {
        // DeSerializeFrom builds the same names from the same prefix and index, so both sides must
        // change together.
        Vela::Serialization::MakeItemName("child", static_cast<int>(i), childName);
        stream.WriteObject(childName.GetString(), *m_Children[i]);
    }
    return nameWritten && attributesWritten && countWritten;
}

bool CTemplateNode::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    char* name = nullptr;
    bool const nameRead = stream.ReadString("name", name);
    if (nameRead)
        m_Tag.Attach(name);
    Vela::Serialization::CNamedAttributesDeSerializer attributes(m_Attributes);
    bool const attributesRead = stream.ReadObject("attributes", attributes);
    std::int32_t count = 0;
    bool const countRead = stream.ReadInt("childrenCount", count);
    // All three entries have been attempted by now. A count of 0 passes and skips the loop.
    if (!nameRead || !attributesRead || !countRead || count < 0)
        return false;
    Vela::Core::CCharString childName;
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto child = std::make_unique<CTemplateNode>();
        Vela::Serialization::MakeItemName("child", i, childName);
        if (!stream.ReadObject(childName.GetString(), *child))
            return false;
        // A child joins only after it was read completely. If the second of three fails, the first
        // stays and the call returns false.
        m_Children.push_back(std::move(child));
    }
    return true;
}

std::unique_ptr<CParsedTemplateNodeInstance> CTemplateNode::CreateInstance(
    Vela::Containers::IConstNamedAttributes const& parameters, IParserElementHandler& handler) const
{
    auto instance = std::make_unique<CParsedTemplateNodeInstance>(*this, handler);
    // True means the element is finished, leaving nothing to resume, so the caller gets null.
    if (instance->Continue(parameters))
        instance.reset();
    return instance;
}

void CTemplateNode::AppendChild(std::unique_ptr<CTemplateNode> child)
{
    m_Children.push_back(std::move(child));
}

CTemplateNode const* CTemplateNode::GetChild(int index) const
{
    // Checked while still signed, because -1 would become a huge std::size_t in the cast.
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}
}
