#include "Vela/AppEngine/CSkinModelCollectionItemFactory.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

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
        GrowPlaces(GetPlaceCount() + static_cast<std::size_t>(delta));
}

void CSkinModelCollectionItemFactory::CreateItem(int index, Containers::IConstNamedAttributes const& variables)
{
    if (index < 0)
        return;
    GrowPlaces(static_cast<std::size_t>(index) + 1);
    // A collection that only counts has empty content: its items need no model and no parse.
    if (m_Content == nullptr || m_Content->IsEmpty())
    {
        *FindPlace(index) = std::make_unique<CEmptyItem>();
        return;
    }
    auto item = std::make_unique<CSkinModelCollectionItem>(*m_LinkModel);
    Build(*item, variables);
    // Found after the replay, which may have moved the places.
    *FindPlace(index) = std::move(item);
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
    if (std::unique_ptr<ISkinCollectionItem>* const place = FindPlace(index))
        place->reset();
}

void CSkinModelCollectionItemFactory::EndCountChange(int delta)
{
    ShrinkPlaces(delta);
}
}
