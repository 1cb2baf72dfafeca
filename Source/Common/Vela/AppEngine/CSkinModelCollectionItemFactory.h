#pragma once

#include "Vela/AppEngine/CSkinModelCollectionItem.h"
#include "Vela/AppEngine/IParsedTemplate.h"
#include "Vela/AppEngine/TSkinCollectionItemPlaces.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"

#include <memory>

namespace Vela::AppEngine
{
// Builds the items of a collection of model objects from the content recorded between the
// COLLECTION (or FOREACH) tags: for each item a fresh parser, started from the state of the
// parser that recorded the content, replays it with the item's variables into a model
// factory that builds the item's sub model and links it into the link model. What the
// replay logs is dropped with the item's private log; clashes in the link model are reported
// by its own dictionary. Made at the closing tag and owned by the collection.
// Thread: the one that owns the models; no lock.
class CSkinModelCollectionItemFactory final : public TSkinCollectionItemPlaces<ISkinCollectionItem>
{
public:
    // The link model (the model that holds the collection, or its second model) is borrowed;
    // the content is taken; the parser's public state is copied now.
    CSkinModelCollectionItemFactory(ISkinModel& linkModel, std::unique_ptr<IParsedTemplate> content,
                                    Serialization::ISerializable const& parserState);

    // A positive delta adds as many empty places.
    void BeginCountChange(int delta) override;
    // Builds the item: OpenModel, the replay, then the link pass of CloseModel; for empty
    // content an item without a model. An index past the places first adds the places up to
    // it; a negative one is ignored.
    void CreateItem(int index, Containers::IConstNamedAttributes const& variables) override;
    void DestroyItem(int index) override;
    // A negative delta removes as many places from the end.
    void EndCountChange(int delta) override;

private:
    // Replays the content into the item's sub model with a parser, a factory and a log of
    // their own, dropped afterwards.
    void Build(CSkinModelCollectionItem& item, Containers::IConstNamedAttributes const& variables);

    ISkinModel* m_LinkModel;
    std::unique_ptr<IParsedTemplate> m_Content;
    Serialization::CMemDataObject m_ParserState;
};
}
