/*
 * Replays a recorded piece of skin content once per collection item, giving each run its own
 * parser, builder and log. A change runs as a bracket: BeginCountChange freezes the cell and adds
 * room, CreateItem and DestroyItem handle single items, and EndCountChange thaws the cell and
 * trims. The builder states chain the items, since the state one build ends in becomes the start
 * of the next, so new items have to be created in ascending order. The first state also supplies
 * the cell whose layout is switched.
 */
#include "Vela/AppEngine/SkinUI/CSkinUICollectionItemFactory.h"

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ISkinDynamicObjectsDictionary.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/ISkinWidgetOpenList.h"
#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Layout/IGroupLayoutCell.h"

#include <cassert>
#include <cstddef>

namespace Vela::AppEngine
{
CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& parentSkin,
                                                           std::unique_ptr<IParsedTemplate> content,
                                                           GUI::CResourcesManager& resources,
                                                           CSkinUIElementsHandler::CHandlerState const& state,
                                                           Serialization::ISerializable const& parserState,
                                                           GUI::IObject const* owner)
    : m_ParentSkin(&parentSkin)
    , m_Content(std::move(content))
    , m_Resources(&resources)
    , m_Owner(owner)
    , m_States{state}
    , m_Thread(std::this_thread::get_id())
{
    // Kept as a serialized copy, so the recording parser may move on or go; Build reads it back
    // for each item.
    parserState.SerializeTo(m_ParserState);
}

void CSkinUICollectionItemFactory::ExpectGUIThread() const
{
    assert(m_Thread == std::this_thread::get_id() && "a UI collection changes its items on the GUI thread only");
}

void CSkinUICollectionItemFactory::BeginCountChange(int delta)
{
    ExpectGUIThread();
    // Every item's builder leaves this cell's layout off as well: it is laid out once, at the
    // end of the change.
    if (Layout::IGroupLayoutCell* const cell = m_States.front().rootCell)
    {
        // Saved rather than taken to be on: inside a larger build the layout may be off already,
        // and then it has to stay off afterwards.
        m_SavedLayoutActive = cell->IsLayoutActive();
        cell->SetLayoutActive(false);
    }
    // Only growth is handled here. With 2 places and a delta of 3 this grows to 5 places and 6
    // states; a negative delta waits for EndCountChange, when the items are gone.
    if (delta > 0)
        Grow(GetPlaceCount() + static_cast<std::size_t>(delta));
}

void CSkinUICollectionItemFactory::Grow(std::size_t places)
{
    if (places <= GetPlaceCount())
        return;
    GrowPlaces(places);
    // New states are default ones until the item before them is built.
    m_States.resize(places + 1);
}

void CSkinUICollectionItemFactory::CreateItem(int index, Containers::IConstNamedAttributes const& variables)
{
    ExpectGUIThread();
    if (index < 0)
        return;
    auto const place = static_cast<std::size_t>(index);
    // Growing may move the states in memory, so it comes before Build is handed a reference to one
    // of them.
    Grow(place + 1);
    auto item = std::make_unique<CSkinUICollectionItem>(*m_ParentSkin);
    CSkinUIElementsHandler::CHandlerState next = Build(*item, m_States[place], variables);
    // Item 2 starts from state 2 and leaves its end in state 3. An item already at this place is
    // replaced only after the new one is built.
    m_States[place + 1] = std::move(next);
    *FindPlace(index) = std::move(item);
}

CSkinUIElementsHandler::CHandlerState CSkinUICollectionItemFactory::Build(
    CSkinUICollectionItem& item, CSkinUIElementsHandler::CHandlerState const& start,
    Containers::IConstNamedAttributes const& variables)
{
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerializeFrom(m_ParserState);
    CSkinUIElementsHandler builder(&log, parser, item.GetChildSkin(), *m_Resources, m_ParentSkin, m_Owner);
    builder.SetWidgetOpenList(m_WidgetOpenList);
    builder.SetState(start);
    builder.SetLayoutOnBuild(false);
    // The item's identifiers are looked up and filed in the parent's dictionary: what it
    // reports meanwhile is the item's.
    ISkinDynamicObjectsDictionary& parentObjects = m_ParentSkin->GetModel().GetAllObjects();
    // The log is local to this call, so the parent's own has to be put back before returning, or
    // the dictionary would keep a dangling pointer.
    Core::IMessageLog* const parentLog = parentObjects.SetMessageLog(&log);
    builder.OpenItemModel(Containers::CNamedAttributes());
    // Recorded content has no inner-content marker: the replay always runs to its end.
    m_Content->Instantiate(variables, parser);
    builder.BuildWidgets();
    parentObjects.SetMessageLog(parentLog);
    // What the item did build stays, whatever failed; the user hears of it once per item.
    if (log.GetMessagesCountByType(Core::IMessageLog::kError) > 0)
        ShowSkinParsingReport(log, nullptr, true, true, m_ReportBoxes);
    // Read after the build, when the shared cell's insertion point and the table's row stand
    // behind this item.
    return builder.GetState();
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    ExpectGUIThread();
    std::unique_ptr<CSkinUICollectionItem>* const item = FindPlace(index);
    if (item == nullptr)
        return;
    // Its widgets go with it: a queued opening must never run on them.
    if (*item != nullptr && m_WidgetOpenList != nullptr)
        (*item)->GetChildSkin().CloseOpenedWidgets(*m_WidgetOpenList);
    // The place itself remains, empty, until the count change ends.
    item->reset();
}

void CSkinUICollectionItemFactory::EndCountChange(int delta)
{
    ExpectGUIThread();
    if (Layout::IGroupLayoutCell* const cell = m_States.front().rootCell)
        cell->SetLayoutActive(m_SavedLayoutActive);
    // Places go first because the states are sized from them: 5 places and a delta of -2 leave 3
    // places and 4 states, the last being where a new item would start.
    ShrinkPlaces(delta);
    m_States.resize(GetPlaceCount() + 1);
}
}
