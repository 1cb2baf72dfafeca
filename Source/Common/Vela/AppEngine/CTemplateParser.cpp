/*
 * Turns a stream of open and close calls into named template trees. OpenDefinition creates a root
 * through AddTemplate and puts it on m_OpenNodes; each inner element is then appended to the node
 * on top and becomes the new top until it closes. EndsDefinition has to be asked before a close is
 * applied, since it judges by the stack and nesting count of that moment. The stack only borrows
 * its nodes, while the templates map owns the roots and, through them, everything below.
 */
#include "Vela/AppEngine/CTemplateParser.h"

#include "Vela/AppEngine/CTemplateContentNode.h"
#include "Vela/AppEngine/NamedTableStorage.h"
#include "Vela/Core/IMessageLog.h"

#include <string_view>

namespace Vela::AppEngine
{
CTemplateParser::CTemplatesMap::CTemplatesMap() = default;

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

IParsedTemplate* CTemplateParser::CTemplatesMap::GetTemplate(char const* name) const
{
    return Find(name);
}

std::unique_ptr<IParsedTemplate> CTemplateParser::CTemplatesMap::DetachTemplate(char const* name)
{
    // A std::string_view must not be built from a null pointer.
    if (name == nullptr)
        return nullptr;
    auto const found = m_Templates.find(std::string_view(name));
    if (found == m_Templates.end())
        return nullptr;
    // Ownership leaves the map before the erase, which then destroys only an empty pointer and
    // frees the name.
    std::unique_ptr<IParsedTemplate> detached = std::move(found->second);
    m_Templates.erase(found);
    return detached;
}

bool CTemplateParser::CTemplatesMap::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    return WriteNamedTable(stream, m_Templates, [](CTemplateRootNode& root) -> CTemplateRootNode& { return root; });
}

bool CTemplateParser::CTemplatesMap::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    // The callback drops the result of Add, so a duplicate name is not reported as a failure.
    return ReadNamedTable<CTemplateRootNode>(
        stream, [](CTemplateRootNode& root) -> CTemplateRootNode& { return root; },
        [this](char const* name, std::unique_ptr<CTemplateRootNode> root) { Add(name, std::move(root)); });
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Find(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto const found = m_Templates.find(std::string_view(name));
    return found != m_Templates.end() ? found->second.get() : nullptr;
}

bool CTemplateParser::CTemplatesMap::Add(char const* name, std::unique_ptr<CTemplateRootNode> root)
{
    if (name == nullptr)
        return false;
    // When the name exists, try_emplace does not move from its argument, so the refused root is
    // destroyed with the parameter.
    return m_Templates.try_emplace(name, std::move(root)).second;
}

void CTemplateParser::CTemplatesMap::Clear()
{
    m_Templates.clear();
}

CTemplateParser::CTemplateParser(char const* definitionTag, char const* innerContentTag, Vela::Core::IMessageLog* log)
    : m_Log(log)
    , m_DefinitionTag(definitionTag)
    , m_InnerContentTag(innerContentTag)
{
}

CTemplateParser::~CTemplateParser() = default;

bool CTemplateParser::OpenDefinition(Vela::Containers::IConstNamedAttributes const& attributes)
{
    char const* const id = attributes.GetValue("id");
    if (id == nullptr)
    {
        // Accepted without a root being pushed: while m_OpenNodes is empty, the body's elements
        // are dropped.
        if (m_Log == nullptr)
            return true;
        m_Log->AddMessage(Vela::Core::IMessageLog::kError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (m_Templates.Find(id) != nullptr)
    {
        if (m_Log == nullptr)
            return true;
        Vela::Core::CCharString message("'");
        message.Append(id, false);
        message.Append("': template already defined.", false);
        m_Log->AddMessage(Vela::Core::IMessageLog::kError, message.GetString(), 0);
        return false;
    }
    AddTemplate(id, attributes);
    return true;
}

bool CTemplateParser::CloseDefinition()
{
    // The stack can be empty here, after a definition that was accepted without being recorded.
    if (!m_OpenNodes.empty())
        m_OpenNodes.pop_back();
    // The next template may have a marker of its own.
    m_InnerContentUsed = false;
    return true;
}

void CTemplateParser::OpenInnerElement(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes)
{
    // Counted even when nothing is being recorded, so that the decrement in CloseInnerElement
    // stays balanced.
    if (m_DefinitionTag == tag)
        ++m_NestingCount;
    if (m_OpenNodes.empty())
        return;
    std::unique_ptr<CTemplateNode> node;
    // A marker inside a nested definition belongs to that definition, recorded as body.
    if (m_InnerContentTag.GetLength() > 0 && m_InnerContentTag == tag && m_NestingCount == 0)
    {
        if (!m_InnerContentUsed || m_Log == nullptr)
        {
            node = std::make_unique<CTemplateContentNode>(tag, attributes);
            m_InnerContentUsed = true;
        }
        else
        {
            Vela::Core::CCharString message(m_InnerContentTag);
            message.Append(": cannot be used multiple times within a TEMPLATE", false);
            m_Log->AddMessage(Vela::Core::IMessageLog::kWarning, message.GetString(), 0);
        }
    }
    // Ordinary elements arrive here, and so does a repeated marker after its warning. It still
    // gets a node, so its close has an entry to pop.
    if (node == nullptr)
        node = std::make_unique<CTemplateNode>(tag, attributes);
    // The pointer stays valid after the move, because the parent's vector may relocate its
    // unique_ptrs but not the nodes.
    CTemplateNode* const added = node.get();
    m_OpenNodes.back()->AppendChild(std::move(node));
    m_OpenNodes.push_back(added);
}

void CTemplateParser::CloseInnerElement(char const* tag)
{
    if (!m_OpenNodes.empty())
        m_OpenNodes.pop_back();
    if (m_DefinitionTag == tag)
        --m_NestingCount;
}

bool CTemplateParser::AddTemplate(char const* name, Vela::Containers::IConstNamedAttributes const& attributes)
{
    auto root = std::make_unique<CTemplateRootNode>(name, attributes);
    CTemplateRootNode* const added = root.get();
    if (!m_Templates.Add(name, std::move(root)))
        return false;
    m_OpenNodes.push_back(added);
    return true;
}

bool CTemplateParser::EndsDefinition(char const* tag) const
{
    // With a definition tag nested directly in the root, the stack holds 2 and the count is 1, so
    // the inner close gives false. After it they are 1 and 0, and the next close gives true.
    return m_OpenNodes.size() == 1 || (m_DefinitionTag == tag && m_NestingCount < 1);
}

void CTemplateParser::Reset()
{
    m_Templates.Clear();
    // These pointers lead into the templates just deleted, so they have to go too.
    m_OpenNodes.clear();
    m_InnerContentUsed = false;
    m_NestingCount = 0;
}
}
