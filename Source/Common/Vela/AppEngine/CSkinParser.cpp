/*
 * Turns the element openings and closings of a skin file into handler calls, expanding the skin
 * language's own constructs on the way. Elements read from a file enter through StartElement and
 * EndElement, those replayed from templates and repeats through OpenElement and CloseElement, and
 * both pairs meet in Open and Close. These two choose by the current mode whether an element is
 * recorded, defines something, is expanded or reaches a registered handler, so their decisions
 * must agree for an opening and its closing. ParseFile wraps a run in BeginParsing and EndParsing,
 * and a failure anywhere stays in m_Success until the next run begins.
 */
#include "Vela/AppEngine/CSkinParser.h"

#include "Vela/AppEngine/CSkinFileReader.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/NumberText.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TReturnCommand.h"
#include "Vela/Core/TScopedValue.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/CFilePath.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Vela::AppEngine
{
namespace
{
// The skin language's own vocabulary.
constexpr char kInclude[] = "INCLUDE";
// Unlike INCLUDE, this reads a given path at most once per parse.
constexpr char kIncludeOnce[] = "INCLUDE_ONCE";
constexpr char kDefine[] = "DEFINE";
constexpr char kUndefine[] = "UNDEFINE";
constexpr char kTemplate[] = "TEMPLATE";
constexpr char kVariable[] = "VARIABLE";
constexpr char kLocalVariable[] = "LOCAL_VARIABLE";
constexpr char kRepeat[] = "REPEAT";
constexpr char kScript[] = "SCRIPT";
constexpr char kTemplateInnerContent[] = "TEMPLATE_INNER_CONTENT";
constexpr char kId[] = "id";
constexpr char kSource[] = "src";
constexpr char kFile[] = "file";
constexpr char kCount[] = "count";
constexpr char kStart[] = "start";
constexpr char kIndexList[] = "index_list";
constexpr char kIndexName[] = "index_name";
constexpr char kDefaultIndexName[] = "index";
// The id under which OnOpenRepeat files the body and OnCloseRepeat takes it out again; the two
// have to agree.
constexpr char kRepeatTemplate[] = "RepeatTemplate";
// Links StartRecording and StopRecording in the same way as kRepeatTemplate links the two REPEAT
// handlers.
constexpr char kRecordedContent[] = "RecordedContent";
constexpr char kRootFilePath[] = "rootFilePath";
constexpr char kCurrentFile[] = "currentFile";
constexpr char kIndexSeparator = ';';

// A template whose content names itself stops here instead of exhausting the stack.
constexpr int kMostNestedInstantiations = 256;
// Definitions refer to one another by name, so a skin can define A on B and B on A;
// no sound skin chains this many.
constexpr int kMostDefinitionsFollowed = 64;

// A file that includes itself, directly or through others, stops here; no sound skin
// nests its files this deep.
constexpr std::size_t kMostNestedFiles = 32;

// REPEAT counts and nested templates multiply: a few lines of skin could otherwise keep
// the GUI thread busy for hours. Sound skins stay far below this.
constexpr int kMostExpandedElements = 100000;

using COpenCommand = Vela::Core::TArgReturnCommand<CSkinParser, bool, Vela::Containers::IConstNamedAttributes const&>;
using CCloseCommand = Vela::Core::TReturnCommand<CSkinParser, bool>;

// A handler registered for a tag that has one replaces it, built-in tags included. A null tag or
// handler changes nothing and gives false.
template <class Table, class Handler>
bool Register(Table& table, char const* tag, std::unique_ptr<Handler> handler)
{
    if (tag == nullptr || handler == nullptr)
        return false;
    table.insert_or_assign(tag, std::move(handler));
    return true;
}

template <class Table>
void Unregister(Table& table, char const* tag)
{
    if (tag == nullptr)
        return;
    auto const found = table.find(std::string_view(tag));
    if (found != table.end())
        table.erase(found);
}

// The table keeps ownership of the handler returned. The tag must not be null, since a string_view
// is built from it.
template <class Table>
auto Find(Table const& table, char const* tag)
{
    auto const found = table.find(std::string_view(tag));
    return found != table.end() ? found->second.get() : nullptr;
}

// A time limit in milliseconds as seconds, exact: "1 second", "2.5 seconds", "0.25 seconds".
std::string DescribeSeconds(int milliseconds)
{
    std::string text = std::to_string(milliseconds / 1000);
    if (int const rest = milliseconds % 1000; rest != 0)
    {
        // Adding 1000 keeps the leading zeros of the rest: 5 becomes "1005" and gives "005". The
        // digits start at position 1, so the index of the last non-zero one is also how many to
        // take: for 2500 the rest 500 becomes "1500", that index is 1, and the text is "2.5".
        std::string const fraction = std::to_string(1000 + rest);
        text += "." + fraction.substr(1, fraction.find_last_not_of('0'));
    }
    return text + (milliseconds == 1000 ? " second" : " seconds");
}
}

// The REPEAT parser gets an empty inner-content tag, while the template parser gets a real one: a
// repeat body has no place where a caller's children could go.
CSkinParser::CSkinParser(Vela::Core::IMessageLog* log)
    : m_Log(log)
    , m_Files(log)
    , m_DefineParser(log)
    , m_TemplateParser(kTemplate, kTemplateInnerContent, log)
    , m_RepeatParser(kRepeat, "", log)
    , m_Variables(log)
{
    RegisterBuiltInHandlers();
}

CSkinParser::~CSkinParser()
{
    ClearParsedFiles();
}

bool CSkinParser::RegisterOpenElementHandler(char const* tag, std::unique_ptr<COpenElementHandler> handler)
{
    return Register(m_OpenHandlers, tag, std::move(handler));
}

bool CSkinParser::RegisterCloseElementHandler(char const* tag, std::unique_ptr<CCloseElementHandler> handler)
{
    return Register(m_CloseHandlers, tag, std::move(handler));
}

void CSkinParser::UnregisterOpenElementHandler(char const* tag)
{
    Unregister(m_OpenHandlers, tag);
}

void CSkinParser::UnregisterCloseElementHandler(char const* tag)
{
    Unregister(m_CloseHandlers, tag);
}

// This removes the built-in tags as well; until ResetElementHandlers puts them back, INCLUDE,
// DEFINE and the rest count as unknown tags.
void CSkinParser::ClearElementHandlers()
{
    m_OpenHandlers.clear();
    m_CloseHandlers.clear();
}

void CSkinParser::RegisterBuiltInHandlers()
{
    // The commands keep a pointer to this parser and call its members, so they must not outlive
    // it.
    auto const open = [this](char const* tag, COpenCommand::CMember member)
    { RegisterOpenElementHandler(tag, std::make_unique<COpenCommand>(member, this)); };
    auto const close = [this](char const* tag, CCloseCommand::CMember member)
    { RegisterCloseElementHandler(tag, std::make_unique<CCloseCommand>(member, this)); };
    // Tags registered without a closing handler need none: Close then just lowers the depth and
    // drops local variables.
    open(kInclude, &CSkinParser::OnOpenInclude);
    open(kIncludeOnce, &CSkinParser::OnOpenIncludeOnce);
    open(kDefine, &CSkinParser::OnOpenDefine);
    close(kDefine, &CSkinParser::OnCloseDefine);
    open(kUndefine, &CSkinParser::OnOpenUndefine);
    close(kUndefine, &CSkinParser::OnCloseUndefine);
    open(kTemplate, &CSkinParser::OnOpenTemplate);
    close(kTemplate, &CSkinParser::OnCloseTemplate);
    open(kVariable, &CSkinParser::OnOpenVariable);
    open(kLocalVariable, &CSkinParser::OnOpenLocalVariable);
    open(kRepeat, &CSkinParser::OnOpenRepeat);
    close(kRepeat, &CSkinParser::OnCloseRepeat);
    open(kScript, &CSkinParser::OnOpenScript);
}

void CSkinParser::ResetElementHandlers()
{
    ClearElementHandlers();
    RegisterBuiltInHandlers();
}

void CSkinParser::SetRootElementName(char const* tag)
{
    m_RootElementName = tag;
}

void CSkinParser::SetVariable(char const* name, char const* value)
{
    m_Variables.Set(name, value);
}

bool CSkinParser::ParseFile(char const* path)
{
    // The clock is checked here but not started: StartBuildTime is a separate call, so one time
    // limit can span more than this parse. EndParsing runs even when nothing was read.
    bool result = BeginParsing() && CheckBuildTime();
    if (result)
    {
        Vela::System::CFilePath normalized(path);
        normalized.Normalize();
        Vela::Core::CCharString folder;
        folder.Attach(normalized.GetFolder());
        // Include paths are resolved by m_Files, which therefore has to know the folder of the
        // main file before reading starts.
        m_Files.SetRootFolder(folder.GetString());
        result = ParseXMLFile(path);
    }
    EndParsing();
    return result;
}

// Serves the main file and, through Include, the files nested in it, so it can be running several
// times at once.
bool CSkinParser::ParseXMLFile(char const* path)
{
    Vela::System::CFilePath normalized(path);
    normalized.Normalize();
    // The includer's file and line come back for the messages about the rest of it.
    Vela::Core::TScopedValue<Vela::Core::CCharString> const file(m_CurrentFile,
                                                                 Vela::Core::CCharString(normalized.GetString()));
    // Assigns the line its own value: what matters is that the old one is restored on return.
    Vela::Core::TScopedValue<int> const line(m_CurrentLine, m_CurrentLine);
    bool result = false;
    if (!FileExists(path))
    {
        Vela::Core::CCharString message(path);
        message.Append(": file does not exist", false);
        LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
    }
    else
    {
        // The chain holds the files being read right now, the main one included. Include uses it
        // to detect a file that includes itself and to bound the nesting.
        m_IncludeChain.push_back(m_CurrentFile);
        // m_Success adds the failures of elements to the reader's own result. It is not reset
        // between files, so an error in an included file fails its includers too.
        result = ReadSkinFile(*this, path, m_MostEntityExpansions) && m_Success;
        m_IncludeChain.pop_back();
    }
    return result;
}

void CSkinParser::ReportReaderProblem(CReaderReport const kind, int const line, char const* message)
{
    Vela::Core::CCharString text;
    text.Format(kind == kReaderWarning ? "%d: " : kind == kReaderError ? "line %d: " : "Fatal error line %d: ", line);
    text.Append(message, false);
    Vela::System::CFilePath file(m_CurrentFile);
    file.MakeRelativeTo(m_Files.GetRootFolder());
    text.Append(" (", false);
    text.Append(file.GetString(), false);
    text.Append(")", false);
    if (kind == kReaderWarning)
    {
        // A warning leaves m_Success alone, so the parse can still succeed.
        LogMessage(Vela::Core::IMessageLog::kWarning, text.GetString());
        return;
    }
    m_Success = false;
    LogMessage(Vela::Core::IMessageLog::kError, text.GetString());
}

void CSkinParser::ReportReadFailure(char const* message)
{
    m_Success = false;
    LogMessage(Vela::Core::IMessageLog::kError, message);
}

bool CSkinParser::BeginParsing()
{
    bool const ready = IsSkinReaderReady();
    if (!ready)
        LogMessage(Vela::Core::IMessageLog::kError, "Unknown internal error");
    // The state is reset even when the reader is not ready, so EndParsing and a later parse meet
    // known values.
    ResetRepeat();
    m_ExpandedElements = 0;
    m_RefusedElements = 0;
    m_IncludedOnce.clear();
    m_IncludeChain.clear();
    m_RootElementSeen = false;
    m_InsideDefine = false;
    m_InsideUndefine = false;
    m_InsideTemplate = false;
    m_ElementDepth = 0;
    m_Success = true;
    // Set anew for this parse, as EndParsing clears the variables of the previous one.
    m_Variables.SetSystemVariables();
    return ready;
}

// Must work from any point a parse may have stopped at, so it resets the modes and counters
// instead of expecting them to be balanced. m_Success and the element handlers are left as they
// are.
void CSkinParser::EndParsing()
{
    // The instances walk the templates' nodes, so they go before the templates.
    m_PendingInstances.clear();
    m_DefineParser.ClearDefinitionsTable();
    m_TemplateParser.Reset();
    ResetRepeat();
    m_Variables.Clear();
    m_IncludedOnce.clear();
    m_IncludeChain.clear();
    m_Files.SetRootFolder("");
    m_CurrentLine = 0;
    m_RootElementSeen = false;
    m_InsideDefine = false;
    m_InsideUndefine = false;
    m_InsideTemplate = false;
    m_ElementDepth = 0;
}

bool CSkinParser::StartElement(char const* tag, Vela::Containers::INamedAttributes& attributes)
{
    m_CurrentElementName = tag;
    // Elements that stand in a file are checked against the time but not counted as expansions, so
    // a long file alone does not reach that bound.
    if (!CheckBuildTime())
    {
        ++m_RefusedElements;
        return false;
    }
    return Open(tag, attributes, 0);
}

bool CSkinParser::EndElement(char const* tag)
{
    // Once time has run out it stays so until StartBuildTime, so whatever opens inside a refused
    // element is refused too. With A accepted and B and C nested in it refused, the count is 2;
    // the closings of C and B bring it to 0, and A's closing goes through to Close.
    if (m_RefusedElements > 0)
    {
        --m_RefusedElements;
        return false;
    }
    return Close(tag, 0);
}

bool CSkinParser::OpenElement(char const* tag, Vela::Containers::INamedAttributes& attributes)
{
    if (tag == nullptr)
        return false;
    // The refused element is counted so that its closing is swallowed and does not close an
    // accepted one in its place.
    if (!CountExpansion() || !CheckBuildTime())
    {
        ++m_RefusedElements;
        return false;
    }
    return Open(tag, attributes, 0);
}

bool CSkinParser::CloseElement(char const* tag)
{
    // Past the bound every opening is refused, so the refused elements are the
    // innermost open ones and close first.
    if (m_RefusedElements > 0)
    {
        --m_RefusedElements;
        return false;
    }
    return tag != nullptr ? Close(tag, 0) : false;
}

// Clears both stop flags, which otherwise stay set and refuse all further elements.
void CSkinParser::StartBuildTime()
{
    m_BuildWatch.Start();
    m_OutOfTime = false;
    m_GaveWay = false;
}

bool CSkinParser::CheckBuildTime()
{
    // Once the callback has asked to stop, or time is up, it is not called again. Giving way fails
    // the build without a message.
    if (!m_OutOfTime && !m_GaveWay && m_GiveWay && m_GiveWay())
        m_GaveWay = true;
    if (m_GaveWay)
    {
        m_Success = false;
        return false;
    }
    // A limit of zero or less means no limit, and a build that takes exactly the limit still
    // passes.
    if (!m_OutOfTime && (m_BuildTimeLimit <= 0 || m_BuildWatch.GetElapsedMilliseconds() <= m_BuildTimeLimit))
        return true;
    // The message is logged at the first check past the limit; later checks just fail.
    if (!m_OutOfTime)
    {
        std::string const message =
            "Too slow: the skin took more than " + DescribeSeconds(m_BuildTimeLimit) + " to build.";
        LogMessage(Vela::Core::IMessageLog::kError, message.c_str());
    }
    m_OutOfTime = true;
    m_Success = false;
    return false;
}

bool CSkinParser::CountExpansion()
{
    // The count halts one past the bound: element 100000 passes, element 100001 logs the error,
    // and later ones leave here silently.
    if (m_ExpandedElements > kMostExpandedElements)
        return false;
    if (++m_ExpandedElements <= kMostExpandedElements)
        return true;
    // The number is spelled out in the text, so it has to be changed together with
    // kMostExpandedElements.
    LogMessage(Vela::Core::IMessageLog::kError, "Too many elements: the skin expands to more than 100000 elements.");
    m_Success = false;
    return false;
}

// The order of the tests is the meaning of the modes: recording and defining take an element
// before it can be expanded or executed. followed counts the definitions already resolved for this
// element, 0 for one as it was written. The lambda gathers the many results in one place, so that
// any failure reaches m_Success.
bool CSkinParser::Open(char const* tag, Vela::Containers::INamedAttributes& attributes, int followed)
{
    bool const result = [&]
    {
        if (m_Repeat.recording)
        {
            // The body is stored raw, nested REPEAT elements included. Variables and templates in
            // it are resolved when it is replayed, once per iteration.
            m_RepeatParser.OpenInnerElement(tag, attributes);
            return true;
        }
        if (m_InsideDefine)
            return OpenInsideDefine(tag, attributes);
        if (m_InsideTemplate)
        {
            m_TemplateParser.OpenInnerElement(tag, attributes);
            return true;
        }
        if (m_InsideUndefine)
        {
            ++m_ElementDepth;
            // Inside UNDEFINE the tag itself is the name to remove; its attributes are not used.
            m_DefineParser.UndefineElement(tag);
            return true;
        }
        if (!PassesRootCheck(tag))
            return false;
        // Comes before the substitution below: the call for the base type enters Open again, and
        // variables are replaced once a name without a definition is reached.
        if (m_DefineParser.GetBaseType(tag) != nullptr)
            return OpenDefinedElement(tag, attributes, followed);
        m_Variables.Substitute(attributes);
        if (IParsedTemplate* const parsedTemplate = m_TemplateParser.GetTemplatesMap().GetTemplate(tag))
            return OpenTemplateElement(*parsedTemplate, tag, attributes);
        if (m_Recorder != nullptr)
        {
            // In contrast to a REPEAT body, the recorder receives elements with variables already
            // substituted and templates expanded. The depth lets Close tell them from the element
            // that started the recording.
            ++m_RecorderDepth;
            m_Recorder->OpenInnerElement(tag, attributes);
            return true;
        }
        // Raised before the handler runs: OnOpenLocalVariable and the DEFINE and UNDEFINE handlers
        // rely on their own element being counted.
        ++m_ElementDepth;
        if (COpenElementHandler* const handler = Find(m_OpenHandlers, tag))
            return handler->Execute(attributes);
        Vela::Core::CCharString message("Skipping '");
        message.Append(tag, false);
        message.Append("': unknown tag", false);
        LogMessage(Vela::Core::IMessageLog::kInformation, message.GetString());
        return true;
    }();
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::OpenInsideDefine(char const* tag, Vela::Containers::INamedAttributes& attributes)
{
    // Counted even when the name is refused below, because Close lowers the depth for any child of
    // DEFINE.
    ++m_ElementDepth;
    if (Find(m_OpenHandlers, tag) != nullptr)
    {
        LogAboutTag(Vela::Core::IMessageLog::kError, tag,
                    ": you cannot redefine reserved elements. Please choose another name for your definition");
        return false;
    }
    // A definition keeps the values the variables have now; changing them later does not alter it.
    m_Variables.Substitute(attributes);
    m_DefineParser.DefineElement(tag, attributes);
    return true;
}

bool CSkinParser::PassesRootCheck(char const* tag)
{
    if (m_RootElementName.GetLength() == 0)
        return true;
    // The flag lasts for the whole parse, not per file, so an included file that opens with the
    // root element's name is refused as well. It is set before the comparison, so a wrong root is
    // reported once.
    if (!m_RootElementSeen)
    {
        m_RootElementSeen = true;
        if (m_RootElementName == tag)
            return true;
        Vela::Core::CCharString message("Invalid file: root element must be '");
        message.Append(m_RootElementName, false);
        message.Append("'", false);
        LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
        return false;
    }
    if (m_RootElementName != tag)
        return true;
    Vela::Core::CCharString message("Invalid file: '");
    message.Append(m_RootElementName, false);
    message.Append("' is reserved for root element", false);
    LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
    return false;
}

bool CSkinParser::OpenDefinedElement(char const* tag, Vela::Containers::INamedAttributes& attributes, int followed)
{
    // The whole chain is checked at its first link, before any attributes are merged; the nested
    // calls for the base types need no check of their own.
    if (followed == 0 && !IsDefinitionChainBounded(tag))
    {
        LogAboutTag(Vela::Core::IMessageLog::kError, tag, ": circular element definition.");
        return false;
    }
    // A copy: the element's handlers may replace the definition that holds the text.
    Vela::Core::CCharString const baseType(m_DefineParser.ApplyDefinition(tag, attributes));
    // The base element's own result reaches the success flag; the definition itself worked.
    Open(baseType.GetString(), attributes, followed + 1);
    return true;
}

bool CSkinParser::OpenTemplateElement(IParsedTemplate& parsedTemplate, char const* tag,
                                      Vela::Containers::INamedAttributes& attributes)
{
    std::unique_ptr<IParsedTemplateInstance> instance;
    bool instantiated = false;
    if (parsedTemplate.GetInstantiationDepth() < kMostNestedInstantiations)
    {
        // The content runs one level deeper so that its local variables end with it. At depth 3 it
        // runs at 4, a LOCAL_VARIABLE opens at 5 and belongs to level 4, and dropping back to 3
        // removes it.
        ++m_ElementDepth;
        instance = parsedTemplate.Instantiate(attributes, *this);
        --m_ElementDepth;
        m_Variables.DropLocalVariables(m_ElementDepth);
        instantiated = true;
    }
    else
    {
        Vela::Core::CCharString message("Recursion detected: '");
        message.Append(tag, false);
        message.Append(" has been recursively instantiated more than 256 times.", false);
        LogMessage(Vela::Core::IMessageLog::kWarning, message.GetString());
    }
    // Even a null one: the element's closing tag pops it.
    m_PendingInstances.push_back(std::move(instance));
    return instantiated;
}

// Undoes what Open did for the same tag, and must route it the same way, or depths and pending
// instances no longer match. followed has the same meaning as in Open.
bool CSkinParser::Close(char const* tag, int followed)
{
    bool const result = [&]
    {
        // The closing tag that ends the recorded body falls through to the REPEAT handler below;
        // other closings, those of nested REPEAT elements included, belong to the recording.
        if (m_Repeat.recording && !m_RepeatParser.EndsDefinition(tag))
        {
            m_RepeatParser.CloseInnerElement(tag);
            return true;
        }
        if (m_InsideTemplate && !m_TemplateParser.EndsDefinition(tag))
        {
            m_TemplateParser.CloseInnerElement(tag);
            return true;
        }
        // The stored depth includes DEFINE itself. If it opened at 3, a child raises the depth to
        // 4 and its closing is handled here; DEFINE's own closing arrives at 3 and goes on to its
        // handler.
        if ((m_InsideDefine || m_InsideUndefine) && m_ElementDepth > m_DefinitionsDepth)
        {
            // A child of DEFINE or UNDEFINE: its opening reached no handler.
            --m_ElementDepth;
            m_Variables.DropLocalVariables(m_ElementDepth);
            return true;
        }
        if (m_DefineParser.GetBaseType(tag) != nullptr)
        {
            // The opening of an element past the bound failed before reaching a
            // handler, so its close reaches none either.
            if (followed == 0 && !IsDefinitionChainBounded(tag))
                return true;
            // Copied because closing the base element may run handlers that change the
            // definitions. A failure there reaches m_Success through the nested call.
            Vela::Core::CCharString const baseType(m_DefineParser.GetBaseType(tag));
            Close(baseType.GetString(), followed + 1);
            return true;
        }
        if (m_TemplateParser.GetTemplatesMap().GetTemplate(tag) != nullptr)
        {
            if (!m_PendingInstances.empty())
            {
                // The children of the element have been opened by now, and Continue runs what
                // follows the inner content. The instance leaves the stack first because that
                // remainder can push and pop entries of its own.
                std::unique_ptr<IParsedTemplateInstance> const instance = std::move(m_PendingInstances.back());
                m_PendingInstances.pop_back();
                if (instance != nullptr)
                    instance->Continue();
            }
            return true;
        }
        // The closing tag at depth 0 belongs to the element whose handler started the
        // recording, and goes to its handler.
        if (m_Recorder != nullptr && m_RecorderDepth > 0)
        {
            --m_RecorderDepth;
            m_Recorder->CloseInnerElement(tag);
            return true;
        }
        bool handled = true;
        // The handler runs before the depth is lowered, so the element's depth and local variables
        // are still in place for it.
        if (CCloseElementHandler* const handler = Find(m_CloseHandlers, tag))
            handled = handler->Execute();
        --m_ElementDepth;
        m_Variables.DropLocalVariables(m_ElementDepth);
        return handled;
    }();
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::IsDefinitionChainBounded(char const* tag) const
{
    int followed = 0;
    for (char const* baseType = m_DefineParser.GetBaseType(tag); baseType != nullptr;
         baseType = m_DefineParser.GetBaseType(baseType))
    {
        // If A is defined on B and B on A, the walk never meets a null base and ends at the 65th
        // step; a chain of 64 still passes.
        if (++followed > kMostDefinitionsFollowed)
            return false;
    }
    return true;
}

void CSkinParser::LogMessage(unsigned type, char const* text) const
{
    if (m_Log != nullptr)
        m_Log->AddMessage(type, text, 0);
}

void CSkinParser::LogAboutTag(unsigned type, char const* tag, char const* text) const
{
    Vela::Core::CCharString message(tag);
    message.Append(text, false);
    LogMessage(type, message.GetString());
}

bool CSkinParser::GetIncludedPath(Vela::Containers::IConstNamedAttributes const& attributes,
                                  Vela::Core::CCharString& path)
{
    CSkinFiles::CPath resolved = m_Files.ResolvePathAttribute(attributes, kFile);
    // Ownership of the resolved text passes to path.
    path.Attach(resolved.release());
    // Without the attribute the empty path is reported missing; a refusal is logged.
    return path.GetLength() > 0 || attributes.GetValue(kFile) == nullptr;
}

bool CSkinParser::Include(char const* path)
{
    // The main file counts as well: with it, 32 files may be open at once, and an include in the
    // innermost one is refused.
    bool const tooDeep = m_IncludeChain.size() >= kMostNestedFiles;
    bool const recursive = std::any_of(m_IncludeChain.begin(), m_IncludeChain.end(),
                                       [path](Vela::Core::CCharString const& file) { return file == path; });
    if (!tooDeep && !recursive)
        return ParseXMLFile(path);
    Vela::Core::CCharString message(path);
    // When both conditions hold, the recursion is reported. The 32 in the text has to follow
    // kMostNestedFiles.
    message.Append(recursive ? ": recursive include." : ": includes nested more than 32 files deep.", false);
    LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
    return false;
}

bool CSkinParser::OnOpenInclude(Vela::Containers::IConstNamedAttributes const& attributes)
{
    Vela::Core::CCharString path;
    // The whole file is read while INCLUDE is still open, so its elements nest below INCLUDE and
    // are done before its closing tag.
    return GetIncludedPath(attributes, path) && Include(path.GetString());
}

bool CSkinParser::OnOpenIncludeOnce(Vela::Containers::IConstNamedAttributes const& attributes)
{
    Vela::Core::CCharString path;
    if (!GetIncludedPath(attributes, path))
        return false;
    // The path is noted before the file is read, so an include of the same file from within is
    // skipped quietly, as is a retry after a failure. Plain INCLUDE notes nothing, so a file it
    // has read can be read once more here.
    if (!m_IncludedOnce.insert(path.GetString()).second)
        return true;
    return Include(path.GetString());
}

bool CSkinParser::OnOpenDefine(Vela::Containers::IConstNamedAttributes const&)
{
    m_InsideDefine = true;
    m_DefinitionsDepth = m_ElementDepth;
    return true;
}

bool CSkinParser::OnCloseDefine()
{
    m_InsideDefine = false;
    return true;
}

bool CSkinParser::OnOpenUndefine(Vela::Containers::IConstNamedAttributes const&)
{
    m_InsideUndefine = true;
    // DEFINE and UNDEFINE can share this field because they do not overlap: within DEFINE the
    // other tag is refused as reserved, and within UNDEFINE it is taken as a name to remove.
    m_DefinitionsDepth = m_ElementDepth;
    return true;
}

bool CSkinParser::OnCloseUndefine()
{
    m_InsideUndefine = false;
    return true;
}

bool CSkinParser::OnOpenTemplate(Vela::Containers::IConstNamedAttributes const& attributes)
{
    // Set even if the definition turns out to be unusable, so that its content is still consumed
    // as a template body and not executed.
    m_InsideTemplate = true;
    return m_TemplateParser.OpenDefinition(attributes);
}

bool CSkinParser::OnCloseTemplate()
{
    bool const closed = m_TemplateParser.CloseDefinition();
    // The mode ends whatever the result, so the elements after the template are handled normally
    // again.
    m_InsideTemplate = false;
    return closed;
}

bool CSkinParser::OnOpenVariable(Vela::Containers::IConstNamedAttributes const& attributes)
{
    return m_Variables.SetFromElement(attributes);
}

bool CSkinParser::OnOpenLocalVariable(Vela::Containers::IConstNamedAttributes const& attributes)
{
    // The element's own depth is counted already: the variable belongs to the
    // enclosing element and goes when that closes.
    return m_Variables.SetLocalFromElement(attributes, m_ElementDepth - 1);
}

bool CSkinParser::OnOpenRepeat(Vela::Containers::IConstNamedAttributes const& attributes)
{
    // Both numbers are read before the results are combined, so a bad count does not keep start
    // from being read.
    bool const countRead = ReadIntegerAttribute(attributes, kCount, m_Repeat.count);
    bool const startRead = ReadIntegerAttribute(attributes, kStart, m_Repeat.start);
    char const* const indexList = attributes.GetValue(kIndexList);
    // Kept apart from the text because an empty index_list differs from a missing one: the first
    // runs the body zero times, the second falls back to count.
    m_Repeat.hasIndexList = indexList != nullptr;
    m_Repeat.indexList = indexList;
    if (indexList != nullptr && attributes.GetValue(kCount) != nullptr)
        LogMessage(Vela::Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    // From here on Open stores elements instead of running them, even when an attribute was bad. A
    // nested REPEAT therefore does not reach this handler until the body is replayed.
    m_Repeat.recording = true;
    Vela::Containers::CNamedAttributes definition;
    definition.SetValue(kId, kRepeatTemplate);
    m_RepeatParser.OpenDefinition(definition);
    char const* const indexName = attributes.GetValue(kIndexName);
    m_Repeat.indexName = indexName != nullptr ? indexName : kDefaultIndexName;
    return countRead && startRead;
}

bool CSkinParser::OnCloseRepeat()
{
    m_RepeatParser.CloseDefinition();
    // Detached so that the body survives the reset of the parser that recorded it.
    std::unique_ptr<IParsedTemplate> const body = m_RepeatParser.GetTemplatesMap().DetachTemplate(kRepeatTemplate);
    // The REPEAT parser is free again before the body runs, so a REPEAT inside it works.
    CRepeatState const repeat = m_Repeat;
    ResetRepeat();
    if (body == nullptr)
        return true;
    char const* const indexName = repeat.indexName.GetString();
    Vela::Containers::CNamedAttributes parameters;
    if (!repeat.hasIndexList)
    {
        // 64 bits: start + i may pass the largest int.
        for (long long i = 0; i < repeat.count && CountExpansion(); ++i)
        {
            char index[24];
            // With start 5 and count 3 the body runs with "5", "6" and "7". A count of zero or
            // less runs nothing.
            Vela::Core::NumberText::Format(index, sizeof index, "%lld", repeat.start + i);
            RunRepeatIteration(*body, parameters, indexName, index);
        }
        return true;
    }
    std::string_view const list(repeat.indexList.GetString());
    // Tokens as written: an empty one between two separators or after the last counts.
    for (std::size_t begin = 0; !list.empty() && begin <= list.size() && CountExpansion();)
    {
        // For "a;;b;" the tokens are "a", "", "b" and "": after the last separator begin is 5,
        // equal to the size, which still yields one empty token, and then 6 ends the loop.
        // Iterations count as expansions themselves, so even an empty body cannot repeat without
        // bound.
        std::size_t const end = std::min(list.find(kIndexSeparator, begin), list.size());
        RunRepeatIteration(*body, parameters, indexName, std::string(list.substr(begin, end - begin)).c_str());
        begin = end + 1;
    }
    return true;
}

void CSkinParser::RunRepeatIteration(IParsedTemplate& body, Vela::Containers::CNamedAttributes& parameters,
                                     char const* indexName, char const* index)
{
    // One level deeper, as for a template's content, so local variables set in one iteration are
    // gone before the next.
    ++m_ElementDepth;
    // Replaces the value of the previous iteration, which is why one attribute set can serve the
    // whole loop.
    parameters.SetValue(indexName, index);
    // A REPEAT body holds no inner-content marker, so the instance always finishes.
    body.Instantiate(parameters, *this);
    --m_ElementDepth;
    m_Variables.DropLocalVariables(m_ElementDepth);
}

void CSkinParser::ResetRepeat()
{
    m_RepeatParser.Reset();
    // A fresh state also ends the recording mode and restores the default count and start.
    m_Repeat = CRepeatState();
}

void CSkinParser::StartRecording(void* userData)
{
    // Recordings do not nest: a second start is ignored together with its user data, and the first
    // goes on.
    if (m_Recorder != nullptr)
        return;
    m_Recorder = std::make_unique<CTemplateParser>("", "", nullptr);
    Vela::Containers::CNamedAttributes definition;
    definition.SetValue(kId, kRecordedContent);
    m_Recorder->OpenDefinition(definition);
    m_RecordingUserData = userData;
    // Zero stands for the element whose handler makes this call; its closing tag is thus passed to
    // its own close handler, the natural place for StopRecording.
    m_RecorderDepth = 0;
}

// The caller owns the template returned, and gets null when nothing was being recorded. The user
// data from StartRecording is handed back once and then forgotten.
std::unique_ptr<IParsedTemplate> CSkinParser::StopRecording(void** userData)
{
    if (userData != nullptr)
        *userData = m_RecordingUserData;
    m_RecordingUserData = nullptr;
    if (m_Recorder == nullptr)
        return nullptr;
    m_Recorder->CloseDefinition();
    // Taken out before the recorder is destroyed. With the recorder gone, Open sends elements to
    // their handlers again.
    std::unique_ptr<IParsedTemplate> recorded = m_Recorder->GetTemplatesMap().DetachTemplate(kRecordedContent);
    m_Recorder.reset();
    m_RecorderDepth = 0;
    return recorded;
}

bool CSkinParser::CPublicState::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    // Stored in a variable first, so that the second string is written even if the first fails.
    bool const rootWritten = stream.WriteString(kRootFilePath, m_Parser.m_Files.GetRootFolder());
    bool const fileWritten = stream.WriteString(kCurrentFile, m_Parser.m_CurrentFile.GetString());
    return rootWritten && fileWritten;
}

bool CSkinParser::CPublicState::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    char* root = nullptr;
    char* file = nullptr;
    bool const rootRead = stream.ReadString(kRootFilePath, root);
    bool const fileRead = stream.ReadString(kCurrentFile, file);
    // The strings read are owned here and freed on return, whichever of the two reads succeeded.
    std::unique_ptr<char[]> const ownedRoot(root);
    std::unique_ptr<char[]> const ownedFile(file);
    // Each string is applied on its own, so a stream with just one of them leaves the other
    // setting as it was; that counts as success for an incremental stream alone.
    if (rootRead)
        m_Parser.m_Files.SetRootFolder(root);
    if (fileRead)
        m_Parser.m_CurrentFile = file;
    return (rootRead && fileRead) || stream.IsIncremental();
}

bool CSkinParser::OnOpenScript(Vela::Containers::IConstNamedAttributes const& attributes)
{
    // Scripts are not run. A missing src fails the parse, while a well-formed SCRIPT gives a
    // warning and lets the skin build on.
    if (attributes.GetValue(kSource) == nullptr)
    {
        LogMessage(Vela::Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    LogMessage(Vela::Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}
}
