#pragma once

#include "Vela/AppEngine/CTemplateRootNode.h"
#include "Vela/AppEngine/IParsedTemplatesMap.h"
#include "Vela/Core/CCharString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vela::Core
{
class IMessageLog;
}

namespace Vela::AppEngine
{
// Records element bodies into templates: the skin parser routes the elements between a
// definition's start and end here, and keeps the templates until its parse ends.
// Used by one thread at a time.
class CTemplateParser
{
public:
    // The recorded templates by name, in byte order of the names.
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        CTemplatesMap();
        ~CTemplatesMap() override;

        IParsedTemplate* GetTemplate(char const* name) const override;
        std::unique_ptr<IParsedTemplate> DetachTemplate(char const* name) override;
        // "itemsCount", then "item<i>" as named pointers ("name", "value"). Stops and
        // fails at the first item refused.
        bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
        // Adds the templates read to those held; a name already held keeps its template
        // (an instance of it may be running). Stops and fails at the first item that
        // fails, keeping the earlier ones; a negative count reads none and fails.
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

        CTemplateRootNode* Find(char const* name) const;
        // False, with nothing stored, when the name is null or in use.
        bool Add(char const* name, std::unique_ptr<CTemplateRootNode> root);
        void Clear();

    private:
        std::map<std::string, std::unique_ptr<CTemplateRootNode>, std::less<>> m_Templates;
    };

    // definitionTag: the element that starts a definition ("TEMPLATE"); innerContentTag:
    // the marker of the instantiating element's content, empty for none. The log may
    // be null: definitions are then never refused.
    CTemplateParser(char const* definitionTag, char const* innerContentTag, Vela::Core::IMessageLog* log);
    ~CTemplateParser();
    CTemplateParser(CTemplateParser const&) = delete;
    CTemplateParser& operator=(CTemplateParser const&) = delete;

    // Starts recording a template named by "id". False, with an error and nothing
    // recorded, when "id" is missing or names an existing template.
    bool OpenDefinition(Vela::Containers::IConstNamedAttributes const& attributes);
    bool CloseDefinition();
    // Records one element of the body, as written; dropped when no definition is open.
    void OpenInnerElement(char const* tag, Vela::Containers::IConstNamedAttributes const& attributes);
    void CloseInnerElement(char const* tag);
    // Creates the template and opens it for recording; it exists from now on. False,
    // with nothing opened, when the name is null or in use.
    bool AddTemplate(char const* name, Vela::Containers::IConstNamedAttributes const& attributes);
    // True for the closing tag that ends the definition rather than an element of its
    // body: the one closing the template's root, or a definition tag nested in nothing.
    bool EndsDefinition(char const* tag) const;
    // Deletes every template and forgets the open definition.
    void Reset();

    IParsedTemplatesMap& GetTemplatesMap() { return m_Templates; }

private:
    CTemplatesMap m_Templates;
    Vela::Core::IMessageLog* m_Log;
    std::vector<CTemplateNode*> m_OpenNodes;
    Vela::Core::CCharString m_DefinitionTag;
    Vela::Core::CCharString m_InnerContentTag;
    bool m_InnerContentUsed = false;
    // Definition tags open inside the body being recorded.
    int m_NestingCount = 0;
};
}
