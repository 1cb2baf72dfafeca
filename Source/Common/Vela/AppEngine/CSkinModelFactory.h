#pragma once

#include "Vela/AppEngine/CElementAttributeDecoders.h"
#include "Vela/AppEngine/ICustomActionFactory.h"
#include "Vela/AppEngine/ISkinCollectionItemFactory.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TIReturnCommand.h"
#include "Vela/DataModel/IReverse.h"
#include "Vela/Math/TIParametrizedFunction.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vela::DataModel::Objects
{
class CCaptureParamConnection;
class CCaptureParamLink;
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
}

namespace Vela::AppEngine
{
class CCollectionElements;
class CCustomActionParser;
class CFormulaElements;
class CLinkElements;
class CModelObjectElements;
class CMultiLinkElements;
class CSkinParser;
class CTimeDrivenElements;

// Turns the MODEL part of a skin or a model file into the named objects of a skin model,
// through element handlers it registers on a skin parser. A pre-parse pass records what the
// file refers to, the build pass creates only referenced objects and queues their
// connections, and the closing MODEL tag links them, applies the persistence and exposure
// lists and enables the model. The model-file loader and the plug-in's skin set-up make one
// per file, the skin UI builder keeps one per skin, collection items one per item (with the
// enclosing model as second model). Log, parser and models are borrowed.
// Thread: the one that loads the skin or the model file; no lock. Nothing else may use the
// parser or the models while a pass runs.
class CSkinModelFactory : public CElementAttributeDecoders
{
public:
    // Takes the lookup dictionary and the referenced identifiers from the second model when
    // there is one, else from the model, and registers the build handlers on the parser. The
    // log may be null.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model, ISkinModel* secondModel);
    // Deletes the queued commands unrun.
    ~CSkinModelFactory() override;

    // Switches the lookup dictionary and the referenced identifiers together: to the second
    // model's, or to the model's for null.
    void SetSecondModel(ISkinModel* secondModel);
    // Skin variables that the owner fills before a pass; each pass defines them on the parser.
    Containers::CNamedAttributes& GetVariables() { return m_Variables; }

    // The pre-parse pass: only records the identifiers the file refers to. Its result is the
    // pre-parsed flag.
    bool PreParse(char const* path);
    // The build pass, run after a pre-parse pass when preParse asks for one and none ran yet;
    // without a pre-parse pass of its own every identifier counts as referenced. Logs "Fatal
    // error: model parsing failed" when a pass fails.
    bool Parse(char const* path, bool preParse);
    // Register the handlers of one pass on the parser, replacing what was registered for
    // those elements; the skin UI builder registers its own on top.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();
    // Copies the variables into the parser's.
    void DefineVariables();

    // The MODEL element. Opening sets the refresh times of the timer-driven objects already in
    // the model, names the model and publishes "alive"; closing runs the link pass. Public for
    // the skin UI builder's own MODEL handlers.
    bool OpenModel(Containers::IConstNamedAttributes const& attributes);
    bool CloseModel();
    // Whether closing MODEL enables the model (on by default); the skin window switches it off
    // and enables the model itself once the saved state is applied.
    void SetEnableAfterLink(bool enable) { m_EnableAfterLink = enable; }
    // Deletes the queued commands unrun, empties the persistence and exposure lists and
    // clears the pre-parsed flag.
    void Clear();

    // Services of the element handlers.
    // References the attribute's text when the element has the attribute.
    void AddReferencedId(Containers::IConstNamedAttributes const& attributes, char const* name);
    void AddPersistentId(char const* identifier);
    // Lists the object as persistent when "persistent" is exactly "true", as exposed when
    // "exposed" is.
    void RecordObjectFlags(char const* identifier, Containers::IConstNamedAttributes const& attributes);
    // Queue a command for the link pass, which runs the pre-link list, then the
    // collection-count list, then the link list, each in order, and deletes each command
    // after it ran. Null is ignored.
    void AddPreLinkCommand(std::unique_ptr<Core::TIReturnCommand<bool>> command);
    void AddCollectionCountCommand(std::unique_ptr<Core::ICommand> command);
    void AddLinkCommand(std::unique_ptr<Core::TIReturnCommand<bool>> command);

    // Publishing an element's object properties: each applies the attribute (prefix +
    // "enabled": off only for "false"; prefix + "reverse": on only for "true"; the refresh
    // time, "refresh_time_ms" for a null name, read as a leading decimal integer, else the
    // present period) and, when the element has an "id" and id + "." + attribute is
    // referenced, files a writable parameter over the object under that name, owned by the
    // model. A null prefix is empty. False only when the model refused the parameter.
    bool ExposeEnable(Core::IEnable& object, Containers::IConstNamedAttributes const& attributes, char const* prefix);
    bool ExposeReverse(DataModel::IReverse& object, Containers::IConstNamedAttributes const& attributes,
                       char const* prefix);
    bool ExposeRefreshTime(Core::IRefreshTime& object, Containers::IConstNamedAttributes const& attributes,
                           char const* attributeName);
    // The difference mode of a link or a connection, as id + ".mode" ("normal;diff"), under
    // the same rule; writing it switches the mode, and only those writes are announced.
    bool ExposeMode(DataModel::Objects::CCaptureParamLink& link, Containers::IConstNamedAttributes const& attributes);
    bool ExposeMode(DataModel::Objects::CCaptureParamConnection& connection,
                    Containers::IConstNamedAttributes const& attributes);
    // The paused state of a history over time, as id + ".paused" ("running;paused"), under the
    // same rule; writing it pauses or resumes the recording, and only those writes are
    // announced.
    bool ExposePaused(DataModel::Objects::CCurveFromParamOverTime& curve,
                      Containers::IConstNamedAttributes const& attributes);
    bool ExposePaused(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface,
                      Containers::IConstNamedAttributes const& attributes);

    // The pre-parse step of the formula elements: references every free name of the formula
    // (Kind: Math::IConstant, Math::IFunction or Math::IBinaryFunction). A null formula, one
    // that did not build, is logged as identifier + ": cannot create object (invalid
    // formula)" and gives false.
    template <class Kind>
    bool AddFormulaReferencedIds(char const* identifier, Math::TIParametrizedFunction<Kind> const* formula);

    // Attach an item factory to the collection whose FOREACH (or COLLECTION) element is open,
    // which takes it, and forget that collection; without one the item factory is deleted. The
    // skin UI builder's closing handlers attach theirs this way. Always true.
    bool SetForEachItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory);
    bool SetCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory);
    // Whether a FOREACH (or COLLECTION) element is open with a collection that takes an item
    // factory.
    bool IsForEachOpen() const;
    bool IsCollectionOpen() const;

    // Adds an action type for the ACTION element; the action factory gets the factory's log at
    // once. False, and the first registration kept, when the name (compared with case) is
    // taken; an owned factory is then deleted. A null name is the empty one.
    bool RegisterCustomAction(char const* name, ICustomActionFactory* factory, bool owned);
    // The record of the type, or null.
    CCustomActionParser const* FindCustomAction(char const* name) const;

    ISkinModel& GetModel() const { return *m_Model; }
    ISkinModel* GetSecondModel() const { return m_SecondModel; }
    // Where connect commands look identifiers up: the second model's all-objects dictionary
    // when there is one, else the model's.
    ISkinDynamicObjectsDictionary& GetLookupDictionary() const { return *m_LookupDictionary; }
    using CElementAttributeDecoders::GetMessageLog;
    using CElementAttributeDecoders::GetParser;
    using CElementAttributeDecoders::GetReferences;
    using CElementAttributeDecoders::LogMessage;

protected:
    bool AddEnumerationString(char const* identifier,
                              std::unique_ptr<DataModel::Objects::CParamTextEnumValueBuilderString> string) override;

private:
    using COpenHandler = bool (CSkinModelFactory::*)(Containers::IConstNamedAttributes const&);
    using CCloseHandler = bool (CSkinModelFactory::*)();
    using CEndsReader = bool (CElementAttributeDecoders::*)(Containers::IConstNamedAttributes const&,
                                                            Core::CCharString&, Core::CCharString&) const;
    using CReturnCommands = std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>>;

    void RegisterOpenHandler(char const* tag, COpenHandler handler);
    void RegisterCloseHandler(char const* tag, CCloseHandler handler);
    // Resets the parser's handlers to its own and expects a MODEL root.
    void PrepareParser();

    // The steps of the link pass.
    bool PublishInSecondModel();
    static bool RunCommands(CReturnCommands& commands);
    void ApplyPersistence();
    void ApplyExposure();

    // Build-pass handlers.
    bool OnPersistentObjects(Containers::IConstNamedAttributes const& attributes);
    bool OnExposedObjects(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse handlers.
    bool OnPreParseOwnIdentifier(Containers::IConstNamedAttributes const& attributes);
    // References both ends of a link or a connection, once both are given.
    template <CEndsReader ReadEnds>
    bool OnPreParseEnds(Containers::IConstNamedAttributes const& attributes);
    // References the source of an animator or a history over time, then the own identifier.
    bool OnPreParseParamSource(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseCurveSource(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseCurveValueSources(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseSurfaceValueSources(Containers::IConstNamedAttributes const& attributes);
    bool OnPreParseIdentifierLists(Containers::IConstNamedAttributes const& attributes);

    CReturnCommands m_PreLinkCommands;
    std::vector<std::unique_ptr<Core::ICommand>> m_CollectionCountCommands;
    CReturnCommands m_LinkCommands;
    // Identifiers, or ";"-separated lists of them, joined by ";".
    Core::CCharString m_PersistentIds;
    Core::CCharString m_ExposedIds;
    ISkinModel* m_Model;
    ISkinModel* m_SecondModel = nullptr;
    ISkinDynamicObjectsDictionary* m_LookupDictionary = nullptr;
    bool m_PreParsed = false;
    bool m_EnableAfterLink = true;
    Containers::CNamedAttributes m_Variables;
    std::unordered_map<std::string, std::unique_ptr<CCustomActionParser>> m_CustomActions;
    std::unique_ptr<CModelObjectElements> m_ObjectElements;
    std::unique_ptr<CFormulaElements> m_FormulaElements;
    std::unique_ptr<CLinkElements> m_LinkElements;
    std::unique_ptr<CMultiLinkElements> m_MultiLinkElements;
    std::unique_ptr<CTimeDrivenElements> m_TimeDrivenElements;
    std::unique_ptr<CCollectionElements> m_CollectionElements;
};
}
