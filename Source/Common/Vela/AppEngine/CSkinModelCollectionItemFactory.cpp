#include "Vela/AppEngine/CSkinModelCollectionItemFactory.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <algorithm>
#include <cstddef>

namespace Vela::AppEngine
{
namespace
{
// The item of a collection whose content is empty: it has nothing to publish or to let go.
class CEmptyItem final : public ISkinCollectionItem
{
public:
    void Disconnect() override {}
};
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& linkModel,
                                                                 std::unique_ptr<IParsedTemplate> content,
                                                                 Serialization::ISerializable const& parserState)
    : m_LinkModel(&linkModel)
    , m_Content(std::move(content))
{
    parserState.SerializeTo(m_ParserState);
}

void CSkinModelCollectionItemFactory::BeginCountChange(int delta)
{
    if (delta > 0)
        m_Items.resize(m_Items.size() + static_cast<std::size_t>(delta));
}

void CSkinModelCollectionItemFactory::CreateItem(int index, Containers::IConstNamedAttributes const& variables)
{
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_Items.size())
        m_Items.resize(static_cast<std::size_t>(index) + 1);
    // A collection that only counts has empty content: its items need no model and no parse.
    if (m_Content == nullptr || m_Content->IsEmpty())
    {
        m_Items[static_cast<std::size_t>(index)] = std::make_unique<CEmptyItem>();
        return;
    }
    auto item = std::make_unique<CSkinModelCollectionItem>(*m_LinkModel);
    Build(*item, variables);
    m_Items[static_cast<std::size_t>(index)] = std::move(item);
}

void CSkinModelCollectionItemFactory::Build(CSkinModelCollectionItem& item,
                                            Containers::IConstNamedAttributes const& variables)
{
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerializeFrom(m_ParserState);
    CSkinModelFactory factory(&log, parser, item.GetSubModel(), m_LinkModel);
    factory.OpenModel(Containers::CNamedAttributes());
    // Recorded content has no inner-content marker: the replay always runs to its end.
    m_Content->Instantiate(variables, parser);
    factory.CloseModel();
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_Items.size())
        m_Items[static_cast<std::size_t>(index)].reset();
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size())
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)].get();
}

void CSkinModelCollectionItemFactory::EndCountChange(int delta)
{
    if (delta >= 0)
        return;
    std::size_t const removed = std::min(m_Items.size(), static_cast<std::size_t>(-static_cast<long long>(delta)));
    m_Items.resize(m_Items.size() - removed);
}
}
