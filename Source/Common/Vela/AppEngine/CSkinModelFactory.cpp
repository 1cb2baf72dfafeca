/*
 * Drives a skin parser over a model file in one or two passes and fills a skin model from it. The
 * pre-parse handlers only add to the reference record; the build handlers queue commands in three
 * lists and collect persistence and exposure names, which the closing MODEL tag works off in a
 * fixed order. Most elements are left to helper builders that register their own handlers. The
 * Expose methods publish an object's property as a parameter only when its dotted name is
 * referenced. With a second model, lookups and references use that one, and the objects are filed
 * there too.
 */
#include "Vela/AppEngine/CSkinModelFactory.h"

#include "Vela/AppEngine/CCollectionElements.h"
#include "Vela/AppEngine/CCustomActionParser.h"
#include "Vela/AppEngine/CFormulaElements.h"
#include "Vela/AppEngine/CLinkElements.h"
#include "Vela/AppEngine/CModelObjectElements.h"
#include "Vela/AppEngine/CMultiLinkElements.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/CTimeDrivenElements.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharStringTokenizer.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/THolder.h"
#include "Vela/Core/TReturnCommand.h"
#include "Vela/DataModel/Objects/CCaptureParamConnection.h"
#include "Vela/DataModel/Objects/CCaptureParamLink.h"
#include "Vela/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Runtime/Guids.h"

#include <string>

namespace Vela::AppEngine
{
namespace
{
using Core::IMessageLog;

// The model's own enable state, published as the read-only parameter "alive".
using CAliveWrapper = TConstPublishedProperty<Core::IConstEnable, bool>;

// A published refresh time, written through to the object.
using CRefreshTimeWrapper = TPublishedProperty<Core::IRefreshTime, int>;

// Appends a list entry, with ";" first unless the list is empty.
void AppendToList(Core::CCharString& list, char const* entry)
{
    // The entry may itself be a list: "a" followed by "b;c" gives "a;b;c", which the tokenizers of
    // ApplyPersistence and ApplyExposure later split at each ";".
    if (list.GetLength() > 0)
        list.Append(";", false);
    list.Append(entry, false);
}

// A flag attribute is on only for exactly "true".
bool IsOn(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    return Containers::AttributeEquals(attributes, name, "true");
}

// The description of a published property: only the type, the range and the default differ.
void Describe(DataModel::Objects::CParamInfo& info, std::string const& name, int type, double max, double defaultValue)
{
    // Unit and comment are cleared and the minimum is always 0, so a caller that wants another
    // unit has to set it after this call, as ExposeRefreshTime does with "ms".
    info.SetType(type);
    info.SetName(name.c_str());
    info.SetUnit("");
    info.SetComment("");
    info.SetMin(0.0);
    info.SetMax(max);
    info.SetDefault(defaultValue);
}

// The published name of an element's property: "id" + "." + attribute, or empty when the
// element has no "id".
std::string PublishedName(Containers::IConstNamedAttributes const& attributes, std::string const& attribute)
{
    // An empty "id" counts like a missing one. The empty result tells the publishing code to skip
    // the property; "osc1" with "reverse" gives "osc1.reverse".
    char const* const identifier = attributes.GetValue("id");
    if (identifier == nullptr || *identifier == '\0')
        return std::string();
    return std::string(identifier) + "." + attribute;
}

template <class Object>
using TSwitchWrapper = TPublishedProperty<Object, bool>;

// IEnable reads its state through its virtual base, which a member pointer of IEnable cannot
// reach: the published wrapper calls the object through this forwarder, which it carries.
class CEnableForwarder
{
public:
    explicit CEnableForwarder(Core::IEnable& object)
        : m_Object(&object)
    {
    }
    bool IsEnabled() const { return m_Object->IsEnabled(); }
    void SetEnabled(bool enabled) { m_Object->SetEnabled(enabled); }

private:
    // Borrowed: the object has to live as long as the published wrapper that carries this
    // forwarder.
    Core::IEnable* m_Object;
};

// The holder is the first base on purpose: bases are built in the order listed, so the forwarder
// exists before the property wrapper receives it. Swapping the two would hand over a forwarder
// that is not built yet. The change event comes from the real object, so that enabling it
// elsewhere is announced too.
class CEnableWrapper : private Core::THolder<CEnableForwarder, 0>, public TSwitchWrapper<CEnableForwarder>
{
public:
    explicit CEnableWrapper(Core::IEnable& object)
        : THolder(object)
        , TSwitchWrapper<CEnableForwarder>(THolder::Get(), &CEnableForwarder::IsEnabled, &CEnableForwarder::SetEnabled,
                                           nullptr, nullptr, &object.GetEnableChangedEventProvider())
    {
    }
};

// Publishes a boolean property when its name is referenced (Make: () → a new wrapper).
template <class Make>
bool PublishSwitch(ISkinModel& model, ISkinModelExposure const& references, std::string const& name, bool state,
                   char const* states, Make make)
{
    // The empty name is tested apart because the "*" pattern that Parse may record would match it,
    // or at least ".info", and an element without an "id" would then be published under an empty
    // name.
    int const flags = name.empty() ? 0 : references.GetParamReferenceFlags(name.c_str());
    // An unreferenced property is no failure: false is kept for a model that refuses the
    // parameter.
    if (flags == 0)
        return true;
    // Made only after the reference test, so an unreferenced property costs no wrapper.
    auto* const wrapper = make();
    DataModel::Objects::CParamInfo& info = wrapper->GetWritableInfo();
    // The default is the state at publishing time. ExposeEnable and ExposeReverse apply the
    // attribute first, so an element with reverse="true" is published with a default of 1.
    Describe(info, name, DataModel::Objects::kParamTypeBoolean, 1.0, state ? 1.0 : 0.0);
    info.SetValueToText(new DataModel::Objects::CEnumToText(states, 0), true);
    return model.AddParamWrapper(name.c_str(), wrapper, flags, true);
}

// Publishes the paused state of a history over time (OverTime: a TOverTimeCapture class). The
// object announces no pause: the wrapper notifies its own writes only.
template <class OverTime>
bool PublishPaused(ISkinModel& model, ISkinModelExposure const& references, OverTime& object,
                   Containers::IConstNamedAttributes const& attributes)
{
    // The object is captured by reference, which holds because PublishSwitch calls the lambda
    // before it returns. The wrapper keeps the object's address, so the object must outlive it.
    return PublishSwitch(model, references, PublishedName(attributes, "paused"), object.IsPaused(), "running;paused",
                         [&object]
                         { return new TSwitchWrapper<OverTime>(&object, &OverTime::IsPaused, &OverTime::SetPaused); });
}
}

// The base starts with the model's own exposure; SetSecondModel then picks the final references
// and fills the lookup dictionary, which is null until that call. The element builders get a
// reference to a factory still under construction and must exist before RegisterBuildHandlers,
// which calls each of them.
CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model,
                                     ISkinModel* secondModel)
    : CElementAttributeDecoders(log, parser, model.GetExposure())
    , m_Model(&model)
    , m_ObjectElements(std::make_unique<CModelObjectElements>(*this))
    , m_FormulaElements(std::make_unique<CFormulaElements>(*this))
    , m_LinkElements(std::make_unique<CLinkElements>(*this))
    , m_MultiLinkElements(std::make_unique<CMultiLinkElements>(*this))
    , m_TimeDrivenElements(std::make_unique<CTimeDrivenElements>(*this))
    , m_CollectionElements(std::make_unique<CCollectionElements>(*this))
{
    SetSecondModel(secondModel);
    RegisterBuildHandlers();
}

// The reset has to happen in the body: the members, and with them the element builders, are
// destroyed only after it, so the parser drops its handlers while their targets still exist.
CSkinModelFactory::~CSkinModelFactory()
{
    Clear();
    // The parser outlives the factory (a skin window's, or one that parses models one after
    // the other): the handlers it holds point into the factory's element builders.
    GetParser().ResetElementHandlers();
}

void CSkinModelFactory::SetSecondModel(ISkinModel* secondModel)
{
    // Dictionary and references change together, so that an identifier is looked up in the same
    // model whose references decided whether it gets built. Changing only one of them would let
    // links search where their ends were never filed.
    m_SecondModel = secondModel;
    ISkinModel& lookup = secondModel != nullptr ? *secondModel : *m_Model;
    m_LookupDictionary = &lookup.GetAllObjects();
    SetReferences(lookup.GetExposure());
}

bool CSkinModelFactory::PreParse(char const* path)
{
    // Drops the build handlers that the constructor registered; otherwise this pass would already
    // create objects and queue commands.
    PrepareParser();
    LogMessage(IMessageLog::kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    DefineVariables();
    // The flag holds until Clear, which the closing MODEL tag also calls. After a failed pass it
    // is false, so a later Parse may pre-parse again; references recorded before the failure stay.
    m_PreParsed = GetParser().ParseFile(path);
    return m_PreParsed;
}

bool CSkinModelFactory::Parse(char const* path, bool preParse)
{
    // Two cases reference every name through the "*" pattern: no pre-parse pass is wanted, or a
    // separate PreParse call has already succeeded. Only Parse(path, true) without such a call
    // runs the pre-parse pass here and builds from the names it recorded.
    if (m_PreParsed || !preParse)
    {
        GetReferences().AddReference("*");
    }
    else if (!PreParse(path))
    {
        LogMessage(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    LogMessage(IMessageLog::kInformation, "Parsing the model...");
    // The same file may just have been read with the recording handlers, so these are dropped
    // before the building ones go in.
    PrepareParser();
    RegisterBuildHandlers();
    DefineVariables();
    // Objects built before a failure stay in the model, and commands still queued then wait until
    // Clear or the destructor deletes them.
    if (!GetParser().ParseFile(path))
    {
        LogMessage(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    return true;
}

void CSkinModelFactory::RegisterBuildHandlers()
{
    RegisterOpenHandler("MODEL", &CSkinModelFactory::OpenModel);
    RegisterCloseHandler("MODEL", &CSkinModelFactory::CloseModel);
    // Both spellings share one handler, which accepts either attribute name for the list.
    RegisterOpenHandler("PERSISTENT_PARAMS", &CSkinModelFactory::OnPersistentObjects);
    RegisterOpenHandler("PERSISTENT_OBJECTS", &CSkinModelFactory::OnPersistentObjects);
    RegisterOpenHandler("EXPOSED_OBJECTS", &CSkinModelFactory::OnExposedObjects);
    m_ObjectElements->RegisterBuildHandlers();
    m_FormulaElements->RegisterBuildHandlers();
    m_LinkElements->RegisterBuildHandlers();
    m_MultiLinkElements->RegisterBuildHandlers();
    m_TimeDrivenElements->RegisterBuildHandlers();
    m_CollectionElements->RegisterBuildHandlers();
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    // The reader of the two ends is a template argument, so one handler body serves links and
    // connections. A new link-like element needs only a line here with the reader that fits its
    // attributes.
    RegisterOpenHandler("PARAM_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    RegisterOpenHandler("PARAM_TO_STRING_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    RegisterOpenHandler("PARAM_CONNECTION", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadConnectionEnds>);
    RegisterOpenHandler("CURVE_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    RegisterOpenHandler("STRING_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    RegisterOpenHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    RegisterOpenHandler("PROPERTY_LINK", &CSkinModelFactory::OnPreParseEnds<&CSkinModelFactory::ReadLinkEnds>);
    // A plain object names no source, so only its own identifier can matter here, and only when it
    // is marked persistent or exposed.
    RegisterOpenHandler("PARAM", &CSkinModelFactory::OnPreParseOwnIdentifier);
    RegisterOpenHandler("PARAM_ANIMATOR", &CSkinModelFactory::OnPreParseParamSource);
    RegisterOpenHandler("CURVE", &CSkinModelFactory::OnPreParseOwnIdentifier);
    RegisterOpenHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OnPreParseParamSource);
    RegisterOpenHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::OnPreParseCurveValueSources);
    RegisterOpenHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OnPreParseCurveSource);
    RegisterOpenHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::OnPreParseSurfaceValueSources);
    RegisterOpenHandler("STRING", &CSkinModelFactory::OnPreParseOwnIdentifier);
    RegisterOpenHandler("PROPERTY", &CSkinModelFactory::OnPreParseOwnIdentifier);
    RegisterOpenHandler("PERSISTENT_PARAMS", &CSkinModelFactory::OnPreParseIdentifierLists);
    RegisterOpenHandler("PERSISTENT_OBJECTS", &CSkinModelFactory::OnPreParseIdentifierLists);
    RegisterOpenHandler("EXPOSED_OBJECTS", &CSkinModelFactory::OnPreParseIdentifierLists);
    // Only four of the six builders have a step in this pass; the link and time-driven builders
    // are not called, and this class itself handles the link and over-time elements registered
    // above.
    m_ObjectElements->RegisterPreParseHandlers();
    m_FormulaElements->RegisterPreParseHandlers();
    m_MultiLinkElements->RegisterPreParseHandlers();
    m_CollectionElements->RegisterPreParseHandlers();
}

void CSkinModelFactory::DefineVariables()
{
    // Names and values come from two iterators walked in step, so both must run in the same order;
    // the loop ends with the shorter one.
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const names(m_Variables.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> const values(m_Variables.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        GetParser().SetVariable(names->GetValue(), values->GetValue());
}

bool CSkinModelFactory::OpenModel(Containers::IConstNamedAttributes const& attributes)
{
    int const defaultTime = Containers::GetAttributeAsInt(attributes, "refresh_time_ms", -1);
    ISkinDynamicObjectsDictionary& objects = m_Model->GetAllObjects();
    auto const entries = objects.CreateIterator();
    auto const identifiers = objects.CreateIdentifierIterator();
    // Covers only the objects the model holds when the element opens; what the file itself creates
    // afterwards is not touched here.
    for (entries->First(), identifiers->First(); !entries->IsEnd() && !identifiers->IsEnd();
         entries->Next(), identifiers->Next())
    {
        // The cast checks nothing, so an object must answer this identifier with an IRefreshTime
        // pointer or with null. Null marks an object without a period, which is passed over.
        auto* const refreshTime =
            static_cast<Core::IRefreshTime*>(entries->Get().GetProperty(Runtime::InterfaceGuid::IRefreshTime));
        if (refreshTime == nullptr)
            continue;
        // The object's own attribute wins over the common one: with refresh_time_ms="50" and
        // clock_refresh_time="10", "clock" gets 10 and the other timed objects get 50. With
        // neither attribute an object keeps its period.
        std::string const name = std::string(identifiers->GetValue()) + "_refresh_time";
        // -1 stands for no time given; 0 is a time like any other.
        int const time = Containers::GetAttributeAsInt(attributes, name.c_str(), -1);
        if (time != -1)
            refreshTime->SetRefreshTime(time);
        else if (defaultTime != -1)
            refreshTime->SetRefreshTime(defaultTime);
    }

    char const* const name = attributes.GetValue("id");
    // A MODEL element without an "id" resets the name to the empty text, so the last one opened
    // decides the name.
    m_Model->SetName(name != nullptr ? name : "");

    // A skin opens its model twice, with the SKIN element and with a MODEL element inside it.
    if (m_SecondModel == nullptr && GetReferences().GetParamReferenceFlags("alive") != 0 &&
        m_Model->GetAllObjects().Find("alive") == nullptr)
    {
        // A model that has a second one gets no "alive": PublishInSecondModel would otherwise file
        // the parameter of every collection item under the same name in the enclosing model. The
        // search by name keeps a second opening from adding it again.
        auto* const alive =
            new CAliveWrapper(m_Model, &Core::IConstEnable::IsEnabled, &m_Model->GetEnableChangedEventProvider());
        DataModel::Objects::CParamInfo& info = alive->GetWritableInfo();
        Describe(info, "alive", DataModel::Objects::kParamTypeBoolean, 1.0, 0.0);
        info.SetValueToText(new DataModel::Objects::CEnumToText("asleep;alive", 0), true);
        m_Model->AddConstParamWrapper("alive", alive, 7, true);
    }
    return true;
}

// The order matters. The objects go into the second model first, because the commands look
// identifiers up there. The collection commands run before the link commands, so that links find
// the items' objects. The persistence and exposure lists follow, when all named objects exist, and
// the model is enabled last, once everything is connected.
bool CSkinModelFactory::CloseModel()
{
    bool result = PublishInSecondModel();
    LogMessage(IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    // The call stands left of && so that the commands run even after an earlier failure; the other
    // way round, one refused object would leave the whole model unlinked.
    result = RunCommands(m_PreLinkCommands) && result;
    LogMessage(IMessageLog::kInformation, "Setting up collections count...");
    // Taken out first: the commands build collection items, which may queue commands of
    // their own.
    auto countCommands = std::move(m_CollectionCountCommands);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Link commands
    // that these commands queue go into their own list, which is taken only further down, and so
    // still run in this pass.
    m_CollectionCountCommands.clear();
    for (std::unique_ptr<Core::ICommand>& command : countCommands)
    {
        // These commands give no result, so a collection cannot turn the result of the closing tag
        // to false by itself.
        command->Execute();
        command.reset();
    }
    LogMessage(IMessageLog::kInformation, "Linking objects...");
    result = RunCommands(m_LinkCommands) && result;
    LogMessage(IMessageLog::kInformation, "Storing objects information...");
    // Neither list affects the result: a name the model refuses is only logged as a warning.
    ApplyPersistence();
    ApplyExposure();
    LogMessage(IMessageLog::kInformation, "Cleaning...");
    // Leaves the factory ready for another file: without it the names of this model would be
    // applied again, and the pre-parsed flag would keep the next Parse from running a pre-parse
    // pass.
    Clear();
    // Does not look at the result: a model with a failed link is enabled as well, and the caller
    // learns of the failure only from the return value.
    if (m_EnableAfterLink)
        m_Model->SetEnabled(true);
    return result;
}

void CSkinModelFactory::Clear()
{
    // The commands are deleted without being run. Variables, custom actions and recorded
    // references are left alone, so the references of one file still count for the next one built
    // into the same model.
    m_PreLinkCommands.clear();
    m_CollectionCountCommands.clear();
    m_LinkCommands.clear();
    m_PersistentIds.Clear(true);
    m_ExposedIds.Clear(true);
    m_PreParsed = false;
}

void CSkinModelFactory::AddReferencedId(Containers::IConstNamedAttributes const& attributes, char const* name)
{
    if (char const* const identifier = attributes.GetValue(name))
        GetReferences().AddReference(identifier);
}

void CSkinModelFactory::AddPersistentId(char const* identifier)
{
    // Added without a test for duplicates; a name listed twice leads to a warning in
    // ApplyPersistence when the model refuses the second request.
    AppendToList(m_PersistentIds, identifier);
}

void CSkinModelFactory::RecordObjectFlags(char const* identifier, Containers::IConstNamedAttributes const& attributes)
{
    // The two flags are independent, so an object can stand in both lists.
    if (IsOn(attributes, "persistent"))
        AppendToList(m_PersistentIds, identifier);
    if (IsOn(attributes, "exposed"))
        AppendToList(m_ExposedIds, identifier);
}

void CSkinModelFactory::AddPreLinkCommand(std::unique_ptr<Core::TIReturnCommand<bool>> command)
{
    // Null is dropped here because the link pass calls each queued command without a test.
    if (command != nullptr)
        m_PreLinkCommands.push_back(std::move(command));
}

void CSkinModelFactory::AddCollectionCountCommand(std::unique_ptr<Core::ICommand> command)
{
    if (command != nullptr)
        m_CollectionCountCommands.push_back(std::move(command));
}

void CSkinModelFactory::AddLinkCommand(std::unique_ptr<Core::TIReturnCommand<bool>> command)
{
    if (command != nullptr)
        m_LinkCommands.push_back(std::move(command));
}

bool CSkinModelFactory::ExposeEnable(Core::IEnable& object, Containers::IConstNamedAttributes const& attributes,
                                     char const* prefix)
{
    // The prefix tells apart several switches of one element: "x_" reads the attribute "x_enabled"
    // and publishes id + ".x_enabled", while null gives plain "enabled".
    std::string const attribute = std::string(prefix != nullptr ? prefix : "") + "enabled";
    object.SetEnabled(!Containers::AttributeEquals(attributes, attribute.c_str(), "false"));
    // The state is read back from the object, so the published default shows what the object
    // accepted rather than what the attribute asked for.
    return PublishSwitch(*m_Model, GetReferences(), PublishedName(attributes, attribute), object.IsEnabled(),
                         "disabled;enabled", [&object] { return new CEnableWrapper(object); });
}

bool CSkinModelFactory::ExposeReverse(DataModel::IReverse& object, Containers::IConstNamedAttributes const& attributes,
                                      char const* prefix)
{
    std::string const attribute = std::string(prefix != nullptr ? prefix : "") + "reverse";
    // Written in every case: without the attribute, an object that was reversed before is set back
    // to normal.
    object.SetReverse(IsOn(attributes, attribute.c_str()));
    return PublishSwitch(*m_Model, GetReferences(), PublishedName(attributes, attribute), object.IsReversed(),
                         "normal;reverse",
                         [&object]
                         {
                             // The object's own change event is passed along, so a reversal made
                             // elsewhere reaches the users of the parameter as well.
                             return new TSwitchWrapper<DataModel::IReverse>(
                                 &object, &DataModel::IReverse::IsReversed, &DataModel::IReverse::SetReverse, nullptr,
                                 nullptr, &object.GetReverseChangedEventProvider());
                         });
}

bool CSkinModelFactory::ExposeRefreshTime(Core::IRefreshTime& object,
                                          Containers::IConstNamedAttributes const& attributes,
                                          char const* attributeName)
{
    std::string const attribute = attributeName != nullptr ? attributeName : "refresh_time_ms";
    // Serves twice: as the fallback, so that a missing attribute writes the present period back
    // unchanged, and as the published default. An object at 100 with the attribute at 40 runs at
    // 40 and is published with the default 100.
    int const before = object.GetRefreshTime();
    object.SetRefreshTime(Containers::GetAttributeAsInt(attributes, attribute.c_str(), before));
    std::string const name = PublishedName(attributes, attribute);
    // The same rule as in PublishSwitch, repeated here because that template publishes only
    // booleans.
    int const flags = name.empty() ? 0 : GetReferences().GetParamReferenceFlags(name.c_str());
    if (flags == 0)
        return true;
    // The object announces no period change: the wrapper notifies its own writes only.
    auto* const wrapper =
        new CRefreshTimeWrapper(&object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime);
    DataModel::Objects::CParamInfo& info = wrapper->GetWritableInfo();
    // The range ends at 1000000 ms, which is 1000 seconds. The unit is set afterwards because
    // Describe clears it.
    Describe(info, name, DataModel::Objects::kParamTypeInteger, 1000000.0, before);
    info.SetUnit("ms");
    return m_Model->AddParamWrapper(name.c_str(), wrapper, flags, true);
}

bool CSkinModelFactory::ExposeMode(DataModel::Objects::CCaptureParamLink& link,
                                   Containers::IConstNamedAttributes const& attributes)
{
    using CLink = DataModel::Objects::CCaptureParamLink;
    // No attribute sets the mode here; the attributes only supply the "id". The link must already
    // be in its initial mode, since the present one becomes the published default.
    return PublishSwitch(*m_Model, GetReferences(), PublishedName(attributes, "mode"), link.IsDiffMode(), "normal;diff",
                         [&link] { return new TSwitchWrapper<CLink>(&link, &CLink::IsDiffMode, &CLink::SetDiffMode); });
}

bool CSkinModelFactory::ExposeMode(DataModel::Objects::CCaptureParamConnection& connection,
                                   Containers::IConstNamedAttributes const& attributes)
{
    using CConnection = DataModel::Objects::CCaptureParamConnection;
    // A separate overload, because the member pointers name the concrete class.
    return PublishSwitch(
        *m_Model, GetReferences(), PublishedName(attributes, "mode"), connection.IsDiffMode(), "normal;diff",
        [&connection]
        { return new TSwitchWrapper<CConnection>(&connection, &CConnection::IsDiffMode, &CConnection::SetDiffMode); });
}

bool CSkinModelFactory::ExposePaused(DataModel::Objects::CCurveFromParamOverTime& curve,
                                     Containers::IConstNamedAttributes const& attributes)
{
    // As with the mode, the present state is published and nothing is applied from the attributes.
    return PublishPaused(*m_Model, GetReferences(), curve, attributes);
}

bool CSkinModelFactory::ExposePaused(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface,
                                     Containers::IConstNamedAttributes const& attributes)
{
    return PublishPaused(*m_Model, GetReferences(), surface, attributes);
}

template <class Kind>
bool CSkinModelFactory::AddFormulaReferencedIds(char const* identifier,
                                                Math::TIParametrizedFunction<Kind> const* formula)
{
    // The identifier is used only for this message; a valid formula is referenced by its parameter
    // names alone.
    if (formula == nullptr)
    {
        LogMessage(IMessageLog::kError, std::string(identifier) + ": cannot create object (invalid formula)");
        return false;
    }
    // All three name lists are read whatever Kind is. A name missed here would stay unreferenced,
    // and the build pass would not create the object that the formula needs.
    for (auto const& names : {formula->GetConstantParameterNames(), formula->GetFunctionParameterNames(),
                              formula->GetBinaryFunctionParameterNames()})
    {
        for (names->First(); !names->IsEnd(); names->Next())
            GetReferences().AddReference(names->GetValue());
    }
    return true;
}

// The template's body is visible only in this source, so other sources can use just the kinds
// instantiated here; a new kind needs a line of its own.
template bool CSkinModelFactory::AddFormulaReferencedIds(char const*,
                                                         Math::TIParametrizedFunction<Math::IConstant> const*);
template bool CSkinModelFactory::AddFormulaReferencedIds(char const*,
                                                         Math::TIParametrizedFunction<Math::IFunction> const*);
template bool CSkinModelFactory::AddFormulaReferencedIds(char const*,
                                                         Math::TIParametrizedFunction<Math::IBinaryFunction> const*);

bool CSkinModelFactory::SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory)
{
    return m_CollectionElements->SetForEachItemFactory(std::move(itemFactory));
}

bool CSkinModelFactory::SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory)
{
    return m_CollectionElements->SetCollectionItemFactory(std::move(itemFactory));
}

bool CSkinModelFactory::IsForEachOpen() const
{
    return m_CollectionElements->IsForEachOpen();
}

bool CSkinModelFactory::IsCollectionOpen() const
{
    return m_CollectionElements->IsCollectionOpen();
}

bool CSkinModelFactory::RegisterCustomAction(char const* name, ICustomActionFactory* factory, bool owned)
{
    if (factory == nullptr)
        return false;
    // Set before the name is checked, so a factory that is then refused has received the log too.
    factory->SetMessageLog(GetMessageLog());
    char const* const key = name != nullptr ? name : "";
    // The record is made before the insertion, so ownership is settled either way. For a taken
    // name try_emplace leaves the record unmoved, and it is destroyed on return; a factory that is
    // not owned stays with the caller.
    auto record = std::make_unique<CCustomActionParser>(key, factory, owned, *this);
    // A refused record deletes an owned factory with it.
    return m_CustomActions.try_emplace(key, std::move(record)).second;
}

CCustomActionParser const* CSkinModelFactory::FindCustomAction(char const* name) const
{
    // Null is mapped to the empty name just as in RegisterCustomAction, so an action registered
    // without a name can be found again.
    auto const found = m_CustomActions.find(name != nullptr ? name : "");
    return found != m_CustomActions.end() ? found->second.get() : nullptr;
}

bool CSkinModelFactory::AddEnumerationString(
    char const* identifier, std::unique_ptr<DataModel::Objects::CParamTextEnumValueBuilderString> string)
{
    // The smart pointer gives the string up before the model answers, so nothing here deletes it
    // after a refusal.
    return m_Model->AddString(identifier, string.release(), 7, true);
}

void CSkinModelFactory::RegisterOpenHandler(char const* tag, COpenHandler handler)
{
    // The command binds this factory's address and the parser keeps the command, which is why the
    // destructor must reset the handlers.
    GetParser().RegisterOpenElementHandler(
        tag,
        std::make_unique<Core::TArgReturnCommand<CSkinModelFactory, bool, Containers::IConstNamedAttributes const&>>(
            handler, this));
}

void CSkinModelFactory::RegisterCloseHandler(char const* tag, CCloseHandler handler)
{
    GetParser().RegisterCloseElementHandler(
        tag, std::make_unique<Core::TReturnCommand<CSkinModelFactory, bool>>(handler, this));
}

void CSkinModelFactory::PrepareParser()
{
    GetParser().ResetElementHandlers();
    GetParser().SetRootElementName("MODEL");
}

bool CSkinModelFactory::PublishInSecondModel()
{
    if (m_SecondModel == nullptr)
        return true;
    // Passes the addresses of the model's own entries, so both dictionaries refer to the same
    // objects and the model must keep them alive while the second one lists them. Add stands left
    // of &&: one refused identifier does not keep the rest out.
    bool result = true;
    ISkinDynamicObjectsDictionary& objects = m_Model->GetAllObjects();
    ISkinDynamicObjectsDictionary& published = m_SecondModel->GetAllObjects();
    auto const entries = objects.CreateIterator();
    auto const identifiers = objects.CreateIdentifierIterator();
    for (entries->First(), identifiers->First(); !entries->IsEnd() && !identifiers->IsEnd();
         entries->Next(), identifiers->Next())
        result = published.Add(identifiers->GetValue(), &entries->Get(), false) && result;
    return result;
}

bool CSkinModelFactory::RunCommands(CReturnCommands& commands)
{
    // Taken out first, so that a command that queues another cannot upset the walk.
    CReturnCommands running = std::move(commands);
    // Makes the list surely empty after the move; a command queued during the walk lands there and
    // is not part of this run.
    commands.clear();
    bool result = true;
    for (std::unique_ptr<Core::TIReturnCommand<bool>>& command : running)
    {
        // Every command runs: results of true, false and true give false, yet the third was still
        // executed. Each one is freed right after its turn, so the objects it holds do not linger
        // until the list ends.
        result = command->Execute() && result;
        command.reset();
    }
    return result;
}

void CSkinModelFactory::ApplyPersistence()
{
    Core::CCharStringTokenizer part(m_PersistentIds, ';');
    for (part.First(); !part.IsEnd(); part.Next())
    {
        // The second model is asked only after the model itself agreed, so a refusal by either one
        // gives the same single warning.
        bool persistent = m_Model->MakePersistent(part.GetString(), true);
        if (persistent && m_SecondModel != nullptr)
            persistent = m_SecondModel->MakePersistent(part.GetString(), true);
        if (!persistent)
            LogMessage(IMessageLog::kWarning,
                       std::string(part.GetString()) +
                           ": cannot make object persistent (already persistent or unknown object).");
    }
}

void CSkinModelFactory::ApplyExposure()
{
    Core::CCharStringTokenizer part(m_ExposedIds, ';');
    for (part.First(); !part.IsEnd(); part.Next())
    {
        // Unlike persistence, exposure is asked of the model alone; a second model is not told.
        if (!m_Model->Expose(part.GetString()))
            LogMessage(IMessageLog::kWarning,
                       std::string(part.GetString()) + ": cannot expose object (already exposed or unknown object).");
    }
}

bool CSkinModelFactory::OnPersistentObjects(Containers::IConstNamedAttributes const& attributes)
{
    // "object_ids" is read only when "param_ids" is absent.
    char const* identifiers = attributes.GetValue("param_ids");
    if (identifiers == nullptr)
        identifiers = attributes.GetValue("object_ids");
    // An empty text is skipped, since appending it would leave a stray ";" in the list.
    if (identifiers != nullptr && *identifiers != '\0')
        AppendToList(m_PersistentIds, identifiers);
    return true;
}

bool CSkinModelFactory::OnExposedObjects(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifiers = attributes.GetValue("object_ids");
    if (identifiers != nullptr && *identifiers != '\0')
        AppendToList(m_ExposedIds, identifiers);
    return true;
}

bool CSkinModelFactory::OnPreParseOwnIdentifier(Containers::IConstNamedAttributes const& attributes)
{
    // Nothing else in the file need refer to such an object. Without this reference the build pass
    // would leave it out, and the persistence or exposure step could only warn about an unknown
    // name.
    if (IsOn(attributes, "persistent") || IsOn(attributes, "exposed"))
        AddReferencedId(attributes, "id");
    return true;
}

template <CSkinModelFactory::CEndsReader ReadEnds>
bool CSkinModelFactory::OnPreParseEnds(Containers::IConstNamedAttributes const& attributes)
{
    Core::CCharString first;
    Core::CCharString second;
    // A link with just one end given references nothing. The handler still returns true, so an
    // incomplete element does not end the pre-parse pass.
    if ((this->*ReadEnds)(attributes, first, second))
    {
        GetReferences().AddReference(first);
        GetReferences().AddReference(second);
    }
    return true;
}

bool CSkinModelFactory::OnPreParseParamSource(Containers::IConstNamedAttributes const& attributes)
{
    // The source is referenced even if nothing has referred to this element yet: elements are read
    // in file order, and a later one may still do so.
    AddReferencedId(attributes, "param_id");
    return OnPreParseOwnIdentifier(attributes);
}

bool CSkinModelFactory::OnPreParseCurveSource(Containers::IConstNamedAttributes const& attributes)
{
    AddReferencedId(attributes, "curve_id");
    return OnPreParseOwnIdentifier(attributes);
}

bool CSkinModelFactory::OnPreParseCurveValueSources(Containers::IConstNamedAttributes const& attributes)
{
    // Both the curve and the parameter that gives the x position are needed to work the value out,
    // so each is referenced.
    AddReferencedId(attributes, "curve_id");
    AddReferencedId(attributes, "x_param_id");
    return OnPreParseOwnIdentifier(attributes);
}

bool CSkinModelFactory::OnPreParseSurfaceValueSources(Containers::IConstNamedAttributes const& attributes)
{
    AddReferencedId(attributes, "surface_id");
    AddReferencedId(attributes, "x_param_id");
    AddReferencedId(attributes, "y_param_id");
    return OnPreParseOwnIdentifier(attributes);
}

bool CSkinModelFactory::OnPreParseIdentifierLists(Containers::IConstNamedAttributes const& attributes)
{
    // One handler serves three list elements, so both attribute names are tried; a missing one is
    // passed on as null.
    ReferenceIdList(attributes.GetValue("object_ids"));
    ReferenceIdList(attributes.GetValue("param_ids"));
    return true;
}
}
