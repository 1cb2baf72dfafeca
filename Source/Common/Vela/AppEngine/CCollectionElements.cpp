/*
 * Turns COLLECTION and FOREACH elements into skin collections over two passes. In both, the
 * opening handler starts a parser recording, so the nested elements are kept as a template, and
 * the closing handler stops it. The pre-parse pass replays that template once to find out which
 * names it refers to; the build pass makes the collection, queues work for the link pass and turns
 * the template into an item factory. m_CurrentCollection and m_CurrentForEach carry the open
 * collection from the opening handler to the closing one, and at most one of them is set.
 */
#include "Vela/AppEngine/CCollectionElements.h"

#include "Vela/AppEngine/CForEachSkinCollection.h"
#include "Vela/AppEngine/CSkinCollection.h"
#include "Vela/AppEngine/CSkinModelCollectionItemFactory.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/AppEngine/TConnectByRefWithIdCommand.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharStringTokenizer.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TReturnCommand.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace Vela::AppEngine
{
namespace
{
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// A COLLECTION's item count, published as a writable integer parameter.
using CCountWrapper = TPublishedProperty<CSkinCollection, int>;
// A FOREACH's item count, published read-only: it follows its sources.
using CConstCountWrapper = TConstPublishedProperty<CForEachSkinCollection, int>;
using CSetCountCommand = Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int>>;
using CConnectSource = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;

// The published name of a collection's count; empty for an unnamed collection, which
// publishes nothing.
std::string CountName(char const* identifier)
{
    // The identifier must not be null, as it is read at once. "knobs" gives "knobs.count".
    return *identifier != '\0' ? std::string(identifier) + ".count" : std::string();
}

// An integer description created real-valued, as every published property's is, so that it
// keeps the value-to-text of a real parameter.
void DescribeCount(CParamInfo& info, std::string const& name, int min, int max, int count)
{
    info.SetName(name.c_str());
    info.SetUnit("");
    info.SetComment("");
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(count);
    info.SetType(DataModel::Objects::kParamTypeInteger);
}

// Calls visit with each ";"-separated identifier of a FOREACH's "collection_id", empty ones
// included.
template <class Visit>
void ForEachSource(char const* sources, Visit visit)
{
    // A null list visits nothing. The replay of a FOREACH without "collection_id" relies on this,
    // since it passes the attribute on unchecked.
    if (sources == nullptr)
        return;
    Core::CCharString const list(sources);
    // For "a;b" visit runs with "a", then with "b". The strings come from locals of this function,
    // so a visitor may use them during its call but must not keep the pointer.
    Core::CCharStringTokenizer source(list, ';');
    for (source.First(); !source.IsEnd(); source.Next())
        visit(source.GetString());
}
}

CCollectionElements::CCollectionElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

CCollectionElements::~CCollectionElements() = default;

void CCollectionElements::RegisterBuildHandlers()
{
    // The handlers work in pairs: the opening one starts a recording that the closing one must
    // stop.
    Register("COLLECTION", &CCollectionElements::OnOpenCollection, &CCollectionElements::OnCloseCollection);
    Register("FOREACH", &CCollectionElements::OnOpenForEach, &CCollectionElements::OnCloseForEach);
}

void CCollectionElements::RegisterPreParseHandlers()
{
    // One opening handler serves both tags, because only the closing step has to know whether
    // there are sources to declare.
    Register("COLLECTION", &CCollectionElements::OnPreParseOpen, &CCollectionElements::OnPreParseCloseCollection);
    Register("FOREACH", &CCollectionElements::OnPreParseOpen, &CCollectionElements::OnPreParseCloseForEach);
}

bool CCollectionElements::SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory)
{
    // The pointer is cleared before use, so one element takes one item factory. If one was set
    // while the element was open, the call from OnCloseCollection finds null and the recorded
    // content does not replace it.
    CSkinCollection* const collection = std::exchange(m_CurrentCollection, nullptr);
    if (collection != nullptr)
        collection->SetItemFactory(std::move(itemFactory));
    return true;
}

bool CCollectionElements::SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory)
{
    // Looks at the open FOREACH alone: while a COLLECTION is open, this attaches nothing and still
    // returns true.
    CForEachSkinCollection* const collection = std::exchange(m_CurrentForEach, nullptr);
    if (collection != nullptr)
        collection->SetItemFactory(std::move(itemFactory));
    return true;
}

bool CCollectionElements::OnOpenCollection(Containers::IConstNamedAttributes const& attributes)
{
    // Recording starts before any check, so that the closing handler has a recording to stop even
    // when this element is refused. The user data is null because the build pass finds its
    // collection through m_CurrentCollection.
    m_Factory->GetParser().StartRecording(nullptr);
    char const* const identifier = attributes.GetValue("id");
    // Only a missing "id" is refused; an empty one makes an unnamed collection.
    if (identifier == nullptr)
    {
        m_Factory->LogMessage(Core::IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    auto* const collection = new CSkinCollection(identifier);
    m_CurrentCollection = collection;
    m_CurrentForEach = nullptr;
    if (char const* const itemName = attributes.GetValue("item_name"))
        collection->SetItemVariableName(itemName);

    // Whether named, unnamed or refused, the model's Clear disconnects the collection, so its
    // items let go of the model's objects before any of them is destroyed.
    ISkinModel& model = m_Factory->GetModel();
    if (*identifier == '\0')
    {
        // There is no name to register under, so the model gets the collection once for
        // disconnecting and once, through the destroy adapter, as an object it owns.
        model.AddDisconnect(collection, false);
        model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));
    }
    else if (!model.AddCollection(identifier, collection, true))
    {
        model.AddDisconnect(collection, false);
    }

    int const min = Containers::GetAttributeAsInt(attributes, "min_count", 0);
    int const max = Containers::GetAttributeAsInt(attributes, "max_count", INT_MAX);
    // The upper limit is applied last and so wins when the limits contradict each other: min_count
    // 5, max_count 3 and count 1 give 5 after the lower limit, then 3. Without the three
    // attributes the count is 0.
    int const count = std::min(std::max(Containers::GetAttributeAsInt(attributes, "count", 0), min), max);
    // A failed publication only changes the return value; the flags are still recorded and the
    // count is still queued.
    bool const result = PublishCount(identifier, *collection, min, max, count);
    m_Factory->RecordObjectFlags(identifier, attributes);

    // Kept apart from count, which has already been published as the parameter's default; only the
    // value for the link pass is lowered.
    int queued = count;
    if (count > CSkinCollection::kMostItems)
    {
        queued = CSkinCollection::kMostItems;
        m_Factory->LogMessage(Core::IMessageLog::kWarning,
                              "Collection '" + std::string(identifier) + "': count " + std::to_string(count) +
                                  " lowered to " + std::to_string(queued) + ", the most items a collection holds.");
    }
    // Items are built in the link pass, before any link command runs.
    m_Factory->AddCollectionCountCommand(std::make_unique<CSetCountCommand>(
        Core::TArgCommand<CSkinCollection, int>(&CSkinCollection::SetCount, collection), queued, false));
    return result;
}

bool CCollectionElements::OnCloseCollection()
{
    // The recording is stopped first and without a condition, because the opening handler starts
    // one even for an element it refuses.
    std::unique_ptr<ISkinCollectionItemFactory> itemFactory = TakeRecordedContent();
    if (itemFactory != nullptr)
        SetCollectionItemFactory(std::move(itemFactory));
    return true;
}

bool CCollectionElements::OnOpenForEach(Containers::IConstNamedAttributes const& attributes)
{
    m_Factory->GetParser().StartRecording(nullptr);
    char const* const sources = attributes.GetValue("collection_id");
    if (sources == nullptr)
    {
        m_Factory->LogMessage(Core::IMessageLog::kError,
                              "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    // Unlike a COLLECTION, a FOREACH may lack its "id"; it then counts as unnamed and publishes no
    // count.
    char const* identifier = attributes.GetValue("id");
    if (identifier == nullptr)
        identifier = "";
    auto* const collection = new CForEachSkinCollection(identifier);
    m_CurrentForEach = collection;
    m_CurrentCollection = nullptr;
    if (char const* const itemName = attributes.GetValue("item_name"))
        collection->SetItemVariableName(itemName);

    // Registered as a constant collection, since its items follow its sources and are not set
    // through the model.
    ISkinModel& model = m_Factory->GetModel();
    if (*identifier == '\0')
        model.AddDisconnect(collection, true);
    else if (!model.AddConstCollection(identifier, collection, true))
        model.AddDisconnect(collection, false);

    bool const result = PublishCount(identifier, *collection);
    ForEachSource(sources,
                  [this, collection](char const* source)
                  {
                      // One command is queued per identifier, in list order, so "a;b" gives two.
                      // The source is connected only when the command runs, which allows it to be
                      // declared after this element.
                      m_Factory->AddPreLinkCommand(
                          std::make_unique<CConnectSource>(m_Factory->GetLookupDictionary(), *collection,
                                                           &CForEachSkinCollection::AddSourceCollection, source));
                  });
    return result;
}

bool CCollectionElements::OnCloseForEach()
{
    std::unique_ptr<ISkinCollectionItemFactory> itemFactory = TakeRecordedContent();
    if (itemFactory != nullptr)
        SetForEachItemFactory(std::move(itemFactory));
    return true;
}

bool CCollectionElements::OnPreParseOpen(Containers::IConstNamedAttributes const& attributes)
{
    // The attributes are copied because the closing handler receives none. Each copy has its own
    // heap allocation, so the address given to the parser stays valid when the vector grows.
    m_RecordedElements.push_back(std::make_unique<Containers::CNamedAttributes>(attributes));
    m_Factory->GetParser().StartRecording(m_RecordedElements.back().get());
    return true;
}

bool CCollectionElements::OnPreParseCloseCollection()
{
    ReplayForReferences(false);
    return true;
}

bool CCollectionElements::OnPreParseCloseForEach()
{
    // True adds one item variable per source, which a COLLECTION does not have.
    ReplayForReferences(true);
    return true;
}

void CCollectionElements::Register(char const* tag, COpenHandler open, CCloseHandler close)
{
    // The commands call back through a plain pointer to this object, so it must live for as long
    // as the parser may run them.
    CSkinParser& parser = m_Factory->GetParser();
    parser.RegisterOpenElementHandler(
        tag,
        std::make_unique<Core::TArgReturnCommand<CCollectionElements, bool, Containers::IConstNamedAttributes const&>>(
            open, this));
    parser.RegisterCloseElementHandler(tag,
                                       std::make_unique<Core::TReturnCommand<CCollectionElements, bool>>(close, this));
}

std::unique_ptr<ISkinCollectionItemFactory> CCollectionElements::TakeRecordedContent() const
{
    CSkinParser& parser = m_Factory->GetParser();
    std::unique_ptr<IParsedTemplate> content = parser.StopRecording();
    if (content == nullptr)
        return nullptr;
    // Items are built against the second model when the factory has one, else against its main
    // model. The parser's public state goes along because the items are built after this element
    // has closed.
    ISkinModel* const linkModel = m_Factory->GetSecondModel();
    return std::make_unique<CSkinModelCollectionItemFactory>(linkModel != nullptr ? *linkModel : m_Factory->GetModel(),
                                                             std::move(content), parser.GetPublicState());
}

bool CCollectionElements::PublishCount(char const* identifier, CSkinCollection& collection, int min, int max,
                                       int count) const
{
    std::string const name = CountName(identifier);
    // Flags of zero mean that nothing refers to the count. That is a success and not an error: no
    // wrapper is made and the result is true.
    int const flags = name.empty() ? 0 : m_Factory->GetReferences().GetParamReferenceFlags(name.c_str());
    if (flags == 0)
        return true;
    // Reads go to GetCount and writes to SetCount, while the event tells listeners of changes that
    // did not come through the parameter. The wrapper works on the collection by pointer and does
    // not own it.
    auto* const wrapper = new CCountWrapper(&collection, &CSkinCollection::GetCount, &CSkinCollection::SetCount,
                                            nullptr, nullptr, &collection.GetCountChangedEvent());
    // The description is filled in before the model receives the wrapper, so the parameter is
    // registered with its final name, range and type.
    DescribeCount(wrapper->GetWritableInfo(), name, min, max, count);
    return m_Factory->GetModel().AddParamWrapper(name.c_str(), wrapper, flags, true);
}

bool CCollectionElements::PublishCount(char const* identifier, CForEachSkinCollection& collection) const
{
    std::string const name = CountName(identifier);
    int const flags = name.empty() ? 0 : m_Factory->GetReferences().GetParamReferenceFlags(name.c_str());
    if (flags == 0)
        return true;
    // No setter is passed, which is what makes this count read-only.
    auto* const wrapper =
        new CConstCountWrapper(&collection, &CForEachSkinCollection::GetCount, &collection.GetCountChangedEvent());
    // The sources are queued after this call, so the default is the count of a collection that has
    // none yet. The upper limit stays open because the sources decide the count.
    DescribeCount(wrapper->GetWritableInfo(), name, 0, INT_MAX, collection.GetCount());
    return m_Factory->GetModel().AddConstParamWrapper(name.c_str(), wrapper, flags, true);
}

void CCollectionElements::ReplayForReferences(bool forEach)
{
    CSkinParser& parser = m_Factory->GetParser();
    void* userData = nullptr;
    std::unique_ptr<IParsedTemplate> const content = parser.StopRecording(&userData);
    // The user data is the address of the attributes stored by OnPreParseOpen, so the search finds
    // the element this recording belongs to, whatever else is pending.
    auto const recorded = std::find_if(m_RecordedElements.begin(), m_RecordedElements.end(),
                                       [userData](auto const& element) { return element.get() == userData; });
    std::unique_ptr<Containers::CNamedAttributes> attributes;
    if (recorded != m_RecordedElements.end())
    {
        // The attributes leave the vector before the replay below, because nested COLLECTION and
        // FOREACH elements can come back to these handlers and change the vector meanwhile.
        attributes = std::move(*recorded);
        m_RecordedElements.erase(recorded);
    }
    // Checked only after the removal, so an element without content leaves no attributes behind.
    if (content == nullptr || attributes == nullptr)
        return;

    char const* itemName = attributes->GetValue("item_name");
    if (itemName == nullptr)
        itemName = "item_id";
    char const* const identifier = attributes->GetValue("id");
    Containers::CNamedAttributes variables;
    // With id "knobs" and no "item_name", the variable "item_id" becomes "knobs[*]"; without an id
    // it is just "[*]".
    variables.SetValue(itemName, (std::string(identifier != nullptr ? identifier : "") + "[*]").c_str());
    std::string const suffix = std::string("_") + itemName;
    char const* const sources = attributes->GetValue("collection_id");
    // Each source gets a variable of its own: "a;b" with the default item name sets "a_item_id" to
    // "a[*]" and "b_item_id" to "b[*]".
    if (forEach)
        ForEachSource(sources, [&variables, &suffix](char const* source)
                      { variables.SetValue((source + suffix).c_str(), (std::string(source) + "[*]").c_str()); });
    // The content runs through the same parser, so its elements reach the handlers of the
    // pre-parse pass and declare their references there.
    content->Instantiate(variables, parser);
}
}
