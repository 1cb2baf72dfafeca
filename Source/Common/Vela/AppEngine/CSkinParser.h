#pragma once

#include "Vela/AppEngine/CDefineParser.h"
#include "Vela/AppEngine/CSkinFileReader.h"
#include "Vela/AppEngine/CSkinFiles.h"
#include "Vela/AppEngine/CSkinVariables.h"
#include "Vela/AppEngine/CTemplateParser.h"
#include "Vela/AppEngine/IParsedTemplateInstance.h"
#include "Vela/AppEngine/IParserElementHandler.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/TIArgReturnCommand.h"
#include "Vela/Core/TIReturnCommand.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CPreciseCPUWatch.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vela::Core
{
class IMessageLog;
}

namespace Vela::AppEngine
{
// Reads the skin language: the XML reader hands it every start and end tag, and it
// applies definitions, templates, repetitions, variables and the root check around the
// element handlers that its clients (the skin model factory, the skin UI builder)
// register. Everything it and the handlers report goes to the message log given at
// construction. Elements replayed into it (template and REPEAT content, recorded
// content) are counted: a skin never expands to more than a bounded number of them.
// Thread: any, one thread at a time per parser; its handlers run on that thread. Takes no lock.
class CSkinParser : public IParserElementHandler
{
public:
    // Runs when an element opens, with its final attributes; false when it failed.
    using COpenElementHandler = Vela::Core::TIArgReturnCommand<bool, Vela::Containers::IConstNamedAttributes const&>;
    // Runs when an element closes; false when it failed.
    using CCloseElementHandler = Vela::Core::TIReturnCommand<bool>;

    // The log is not owned and must outlive the parser. The built-in elements are registered.
    explicit CSkinParser(Vela::Core::IMessageLog* log);
    ~CSkinParser() override;
    CSkinParser(CSkinParser const&) = delete;
    CSkinParser& operator=(CSkinParser const&) = delete;

    // Stores the handler under tag (byte-wise, case-sensitive), replacing and deleting
    // an earlier one. A null tag deletes the handler and answers false; a null handler
    // changes nothing and answers false.
    bool RegisterOpenElementHandler(char const* tag, std::unique_ptr<COpenElementHandler> handler);
    bool RegisterCloseElementHandler(char const* tag, std::unique_ptr<CCloseElementHandler> handler);
    // Nothing for a null or unknown tag.
    void UnregisterOpenElementHandler(char const* tag);
    void UnregisterCloseElementHandler(char const* tag);
    void ClearElementHandlers();
    // The parser's own elements: INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE, TEMPLATE,
    // VARIABLE, LOCAL_VARIABLE, REPEAT and SCRIPT. SCRIPT runs nothing.
    void RegisterBuiltInHandlers();
    // Leaves exactly the built-in handlers; clients call it before registering theirs.
    void ResetElementHandlers();

    // The tag the first element must have ("SKIN", "MODEL") and no later one may; empty
    // (the default) checks nothing.
    void SetRootElementName(char const* tag);
    // Defines or overwrites a variable for $name$ references; null value gives "".
    void SetVariable(char const* name, char const* value);

    // A second folder, besides the root file's, that files named by the skin may lie in
    // (the plug-in's data folder); empty (the default) allows none.
    void SetOtherAllowedFolder(char const* folder) { m_Files.SetOtherAllowedFolder(folder); }

    // The files that element attributes name, resolved against the root file's folder
    // and confined to the allowed folders (CSkinFiles says how); null when none.
    CSkinFiles::CPath GetFilePathAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name,
                                           char const* nameSuffix, char const* fileSuffix)
    {
        return m_Files.GetFilePathAttribute(attributes, name, nameSuffix, fileSuffix);
    }
    CSkinFiles::CPath GetFilePathAttributeByParts(Vela::Containers::IConstNamedAttributes const& attributes,
                                                  CSkinFiles::CNameParts const& parts)
    {
        return m_Files.GetFilePathAttributeByParts(attributes, parts);
    }
    CSkinFiles::CPath FindExistingDerivedFile(Vela::Containers::IConstNamedAttributes const& attributes,
                                              CSkinFiles::CNameParts const& parts)
    {
        return m_Files.FindExistingDerivedFile(attributes, parts);
    }
    CSkinFiles::CPath ResolveFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                           CSkinFiles::CNameParts const& parts)
    {
        return m_Files.ResolveFileAttribute(attributes, parts);
    }
    CSkinFiles::CPath ResolveSuffixedFileAttribute(Vela::Containers::IConstNamedAttributes const& attributes,
                                                   CSkinFiles::CNameParts const& parts,
                                                   CSkinFiles::CNameParts const& suffixes)
    {
        return m_Files.ResolveSuffixedFileAttribute(attributes, parts, suffixes);
    }

    // One whole parse of the file at path: BeginParsing, the file and what it includes,
    // EndParsing. False when the XML platform is missing, the file does not exist, the
    // reader failed or any element failed. Afterwards only the handlers, the allowed
    // folder, the file-existence answers and the formulas' values remain.
    bool ParseFile(char const* path);
    // How many entity expansions a file may take before its reader stops it
    // (kMostSkinEntityExpansions unless set).
    void SetMostEntityExpansions(std::size_t count) { m_MostEntityExpansions = count; }
    // The time the parses of one build may take together, from StartBuildTime on; 0 (the
    // default) sets none. The first element that opens past it fails the parse with an error
    // saying so, and the reader stops there.
    void SetBuildTimeLimit(int milliseconds) { m_BuildTimeLimit = milliseconds; }
    int GetBuildTimeLimit() const { return m_BuildTimeLimit; }
    // The watch the limit is read on: the platform's clock unless a test gives its own.
    void SetBuildWatch(Vela::System::CPreciseCPUWatch const& watch) { m_BuildWatch = watch; }
    // What the builds give way to, asked where the time limit is read: true once the build is to
    // stop because another thread waits for what it holds; empty (the default) never stops one.
    // A build that gave way fails without an error of its own: it is no fault of the skin's.
    void SetGiveWayCheck(std::function<bool()> check) { m_GiveWay = std::move(check); }
    // A build begins: its parses' time counts from now on, and it has not given way.
    void StartBuildTime();
    // Whether a parse of the build passed the time limit.
    bool IsOutOfTime() const { return m_OutOfTime; }
    // Whether a parse of the build gave way.
    bool HasGivenWay() const { return m_GaveWay; }
    // Whether the build stops: it passed the time limit or gave way.
    bool IsBuildStopped() const { return m_OutOfTime || m_GaveWay; }
    // False, with the success flag cleared, once the build stops: past the time limit (the
    // error logged once) or where it gives way. Elements are checked as they open; a long step
    // inside one (a picture's decode) or a file's read asks as it goes.
    bool CheckBuildTime();
    // Reads one XML file into the dispatch, as the current file; the parse's success so far.
    bool ParseXMLFile(char const* path);
    // Whether a file is at path, asking the file system once per path until
    // ClearParsedFiles. Null or empty: false, not remembered.
    bool FileExists(char const* path) { return m_Files.FileExists(path); }
    // Forgets the file-existence answers and the formulas' values, which the parses of one
    // skin's build share.
    void ClearParsedFiles()
    {
        m_Files.ClearAnswers();
        m_Variables.ForgetFormulas();
    }

    // The integer an attribute holds (CSkinVariables says how); errors name the XML
    // reader's current line.
    bool ReadIntegerAttribute(Vela::Containers::IConstNamedAttributes const& attributes, char const* name, int& value)
    {
        return m_Variables.ReadIntegerAttribute(attributes, name, m_CurrentLine, value);
    }

    // From now on, elements that are no definition or template are recorded, with their
    // final attributes, instead of handled, until StopRecording; the closing tag of the
    // element whose handler started the recording still reaches its handler. Ignored
    // during a recording, userData included.
    void StartRecording(void* userData);
    // The recorded content, which the caller owns and can replay into a parser later,
    // and in userData (when given) the user data of StartRecording. Null and null
    // without a recording.
    std::unique_ptr<IParsedTemplate> StopRecording(void** userData = nullptr);

    // What a parser that replays recorded content needs of the parse that recorded it,
    // so that relative file names resolve alike: "rootFilePath" and "currentFile".
    class CPublicState final : public Vela::Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser)
            : m_Parser(parser)
        {
        }
        bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
        // Sets each field the stream holds; false unless it holds both (or is incremental).
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

    private:
        CSkinParser& m_Parser;
    };
    Vela::Serialization::ISerializable& GetPublicState() { return m_PublicState; }

    // Prepares a parse: no root seen, depth 0, success, the system variables set. False
    // when the XML platform could not be initialised.
    bool BeginParsing();
    // Ends a parse: definitions, templates, variables, included-once files and pending
    // template content are dropped; the handlers stay.
    void EndParsing();

    // What the XML reader reports about the current file.
    enum CReaderReport
    {
        kReaderWarning,
        kReaderError,
        kReaderFatalError
    };
    // Logs the reader's message with its line and the current file relative to the root
    // folder; errors clear the success flag.
    void ReportReaderProblem(CReaderReport kind, int line, char const* message);
    // Logs an error for a file the reader could not finish and clears the success flag.
    void ReportReadFailure(char const* message);
    // False once any element of the parse failed; parsing goes on regardless.
    bool IsParseSuccessful() const { return m_Success; }

    // What the XML reader reports: the tag becomes the current position, then the
    // element is dispatched. Elements read from files are never counted as expansion; past
    // the time limit they are refused as replayed ones are.
    bool StartElement(char const* tag, Vela::Containers::INamedAttributes& attributes);
    bool EndElement(char const* tag);
    // The XML reader's line, for messages about the element being read; 0 outside a file.
    void SetCurrentLine(int line) { m_CurrentLine = line; }
    // The tag of the start tag the XML reader reported last; handlers put it in front
    // of their messages. Elements replayed from templates do not change it.
    char const* GetCurrentPosition() const { return m_CurrentElementName.GetString(); }

    // A replayed element (template, REPEAT or recorded content): counted, then
    // dispatched. Past the bound, or the time limit, the opening is refused (false) and so is
    // its closing, while elements opened earlier still close. Every false result clears the
    // success flag.
    bool OpenElement(char const* tag, Vela::Containers::INamedAttributes& attributes) override;
    bool CloseElement(char const* tag) override;

private:
    // followed: how many definitions were followed to reach tag from the element's own.
    bool Open(char const* tag, Vela::Containers::INamedAttributes& attributes, int followed);
    bool Close(char const* tag, int followed);
    // The steps of Open for an element inside DEFINE, the root check, a defined
    // element and a template's element.
    bool OpenInsideDefine(char const* tag, Vela::Containers::INamedAttributes& attributes);
    bool PassesRootCheck(char const* tag);
    bool OpenDefinedElement(char const* tag, Vela::Containers::INamedAttributes& attributes, int followed);
    bool OpenTemplateElement(IParsedTemplate& parsedTemplate, char const* tag,
                             Vela::Containers::INamedAttributes& attributes);
    // Counts one replayed element or REPEAT iteration; false, with the error logged once
    // per parse, past the bound.
    bool CountExpansion();
    // Emits the REPEAT body once with the index under indexName, one element deeper.
    void RunRepeatIteration(IParsedTemplate& body, Vela::Containers::CNamedAttributes& parameters,
                            char const* indexName, char const* index);
    void ResetRepeat();
    // False when resolving tag would follow more definitions than any sound skin needs.
    bool IsDefinitionChainBounded(char const* tag) const;
    void LogMessage(unsigned type, char const* text) const;
    void LogAboutTag(unsigned type, char const* tag, char const* text) const;
    // The INCLUDE and INCLUDE_ONCE file as a confined path: empty when the attribute is
    // absent; false, with the refusal logged, when the file leaves the allowed folders.
    bool GetIncludedPath(Vela::Containers::IConstNamedAttributes const& attributes, Vela::Core::CCharString& path);
    bool Include(char const* path);

    bool OnOpenInclude(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnOpenIncludeOnce(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnOpenDefine(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnCloseDefine();
    bool OnOpenUndefine(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnCloseUndefine();
    bool OnOpenTemplate(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnCloseTemplate();
    bool OnOpenVariable(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnOpenLocalVariable(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnOpenRepeat(Vela::Containers::IConstNamedAttributes const& attributes);
    bool OnCloseRepeat();
    bool OnOpenScript(Vela::Containers::IConstNamedAttributes const& attributes);

    // How a REPEAT element asked to be repeated.
    struct CRepeatState
    {
        int count = 0;
        int start = 0;
        bool hasIndexList = false;
        Vela::Core::CCharString indexList;
        Vela::Core::CCharString indexName;
        // While set, every element goes into the REPEAT body.
        bool recording = false;
    };

    std::map<std::string, std::unique_ptr<COpenElementHandler>, std::less<>> m_OpenHandlers;
    std::map<std::string, std::unique_ptr<CCloseElementHandler>, std::less<>> m_CloseHandlers;
    Vela::Core::IMessageLog* m_Log;
    CSkinFiles m_Files;
    bool m_Success = true;
    Vela::Core::CCharString m_CurrentElementName;
    bool m_RootElementSeen = false;
    CDefineParser m_DefineParser;
    CTemplateParser m_TemplateParser;
    CTemplateParser m_RepeatParser;
    CRepeatState m_Repeat;
    // Records content for a client between StartRecording and StopRecording.
    std::unique_ptr<CTemplateParser> m_Recorder;
    void* m_RecordingUserData = nullptr;
    // Recorded elements open.
    int m_RecorderDepth = 0;
    // Replayed elements and REPEAT iterations of this parse, and the replayed elements
    // refused past the bound that have not closed yet.
    int m_ExpandedElements = 0;
    int m_RefusedElements = 0;
    bool m_InsideDefine = false;
    bool m_InsideUndefine = false;
    bool m_InsideTemplate = false;
    // The element depth of the open DEFINE or UNDEFINE element: deeper closes are its
    // children's, which never reached a handler.
    int m_DefinitionsDepth = 0;
    CSkinVariables m_Variables;
    Vela::Core::CCharString m_RootElementName;
    // Instances of templates whose naming element is open, waiting for its close; null
    // for a template that finished or was refused. Declared after the template parser,
    // whose nodes they walk, so they go first.
    std::vector<std::unique_ptr<IParsedTemplateInstance>> m_PendingInstances;
    // Nesting of dispatched elements, which scopes local variables.
    int m_ElementDepth = 0;
    Vela::Core::CCharString m_CurrentFile;
    int m_CurrentLine = 0;
    // The files being read, the root file first: a file on it may not be included again.
    std::vector<Vela::Core::CCharString> m_IncludeChain;
    std::set<std::string> m_IncludedOnce;
    std::size_t m_MostEntityExpansions = kMostSkinEntityExpansions;
    // The build's time limit in milliseconds (0: none), its watch, and whether it passed.
    int m_BuildTimeLimit = 0;
    Vela::System::CPreciseCPUWatch m_BuildWatch;
    bool m_OutOfTime = false;
    std::function<bool()> m_GiveWay;
    bool m_GaveWay = false;
    CPublicState m_PublicState{*this};
};
}
