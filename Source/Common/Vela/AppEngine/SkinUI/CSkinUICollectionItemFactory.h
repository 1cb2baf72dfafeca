#pragma once

#include "Vela/AppEngine/IParsedTemplate.h"
#include "Vela/AppEngine/SkinUI/CSkinReportBoxes.h"
#include "Vela/AppEngine/SkinUI/CSkinUICollectionItem.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/TSkinCollectionItemPlaces.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"

#include <memory>
#include <thread>
#include <vector>

namespace Vela::GUI
{
class CResourcesManager;
class IObject;
}

namespace Vela::AppEngine
{
class ISkinWidgetOpenList;

// Builds the items of a collection in a skin's user interface from the content recorded
// between the COLLECTION (or FOREACH) tags: for each item a fresh parser, started from the
// state of the parser that recorded the content, replays it with the item's variables into
// a fresh skin builder on the item's child skin, which starts where the previous item ended.
// It keeps one builder state more than it has items: state k is where item k starts, state 0
// where the element stood. A count change lays the collection's cell out once, at its end.
// An item whose content logged an error shows the skin parsing report once. Made at the
// closing tag and owned by the collection.
// Thread: GUI, the thread that built the skin (count changes arrive there: skin states are
// applied, and the model's proxies and timers deliver, on it); debug builds stop on another.
class CSkinUICollectionItemFactory final : public TSkinCollectionItemPlaces<CSkinUICollectionItem>
{
public:
    // The parent skin (where the items' model objects and gestures go), the resources manager
    // and the owner (the skin window, which the items' builders hand their built-in actions)
    // are borrowed; the content is taken; the state is where the element stands; the parser's
    // public state is copied now.
    CSkinUICollectionItemFactory(ISkinUI& parentSkin, std::unique_ptr<IParsedTemplate> content,
                                 GUI::CResourcesManager& resources, CSkinUIElementsHandler::CHandlerState const& state,
                                 Serialization::ISerializable const& parserState, GUI::IObject const* owner);

    // Where the items' builders queue the openings of their widgets; null lets each builder
    // open its own in its build step.
    void SetWidgetOpenList(ISkinWidgetOpenList* list) { m_WidgetOpenList = list; }

    // Switches the layout of the collection's cell off until EndCountChange; a positive delta
    // adds as many empty places and starting states.
    void BeginCountChange(int delta) override;
    // Builds the item from its starting state and keeps the state it ends in as the next
    // item's start. An index past the places first adds the places up to it; a negative one
    // is ignored.
    void CreateItem(int index, Containers::IConstNamedAttributes const& variables) override;
    // Withdraws the queued openings of the item's widgets from the open list, then deletes it.
    void DestroyItem(int index) override;
    // Puts the layout of the collection's cell back as it was, which lays it out once; a
    // negative delta removes as many places and states from the end.
    void EndCountChange(int delta) override;

private:
    // Replays the content into the item's child skin with a parser, a builder and a log of
    // their own, dropped afterwards; answers the state the builder ended in.
    CSkinUIElementsHandler::CHandlerState Build(CSkinUICollectionItem& item,
                                                CSkinUIElementsHandler::CHandlerState const& start,
                                                Containers::IConstNamedAttributes const& variables);
    // Adds places (and their starting states) up to the count.
    void Grow(std::size_t places);
    void ExpectGUIThread() const;

    ISkinUI* m_ParentSkin;
    std::unique_ptr<IParsedTemplate> m_Content;
    GUI::CResourcesManager* m_Resources;
    GUI::IObject const* m_Owner;
    Serialization::CMemDataObject m_ParserState;
    bool m_SavedLayoutActive = false;
    ISkinWidgetOpenList* m_WidgetOpenList = nullptr;
    std::vector<CSkinUIElementsHandler::CHandlerState> m_States;
    std::thread::id m_Thread;
    // The reports of the items that logged an error; they close with the collection.
    CSkinReportBoxes m_ReportBoxes;
};
}
