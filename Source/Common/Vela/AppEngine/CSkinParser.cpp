#include "Vela/AppEngine/CSkinParser.h"

#include "Vela/AppEngine/CSkinFileReader.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/Containers/VariableReplacement.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/NumberText.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TReturnCommand.h"
#include "Vela/Math/IConstant.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Vela::AppEngine
{
namespace
{
// The skin language's own vocabulary.
constexpr char kInclude[] = "INCLUDE";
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
constexpr char kValue[] = "value";
constexpr char kFormula[] = "formula";
constexpr char kOverride[] = "override";
constexpr char kTrue[] = "true";
constexpr char kSource[] = "src";
constexpr char kFile[] = "file";

constexpr char kReferenceDelimiter = '$';
// A template whose content names itself stops here instead of exhausting the stack.
constexpr int kMostNestedInstantiations = 256;
// Definitions refer to one another by name, so a skin can define A on B and B on A;
// no sound skin chains this many.
constexpr int kMostDefinitionsFollowed = 64;

// A file that includes itself, directly or through others, stops here; no sound skin
// nests its files this deep.
constexpr std::size_t kMostNestedFiles = 32;

// The XML platform lives as long as the library is loaded: parses on two threads never
// terminate it under each other. A failure is remembered, and every parse reports it.
class CXMLPlatform
{
public:
    CXMLPlatform()
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize();
            m_Ready = true;
        }
        catch (xercesc::XMLException const&)
        {
            m_Ready = false;
        }
    }
    ~CXMLPlatform()
    {
        if (m_Ready)
            xercesc::XMLPlatformUtils::Terminate();
    }
    CXMLPlatform(CXMLPlatform const&) = delete;
    CXMLPlatform& operator=(CXMLPlatform const&) = delete;

    bool IsReady() const { return m_Ready; }

private:
    bool m_Ready = false;
};

CXMLPlatform const s_XMLPlatform;

// A whole number within 32 bits in decimal, anything else (infinities, larger numbers,
// fractions) through the general format; NaN as "nan" whatever its sign bit.
Vela::Core::CCharString FormulaValueToText(double const value)
{
    Vela::Core::CCharString text;
    if (std::isnan(value))
    {
        text = "nan";
        return text;
    }
    if (value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value))
    {
        Vela::Core::IntegerToText(static_cast<int>(value), text, false);
        return text;
    }
    char buffer[64];
    if (Vela::Core::NumberText::Format(buffer, sizeof buffer, "%.20g", value) > 0)
        text = buffer;
    return text;
}

using COpenCommand = Vela::Core::TArgReturnCommand<CSkinParser, bool, Vela::Containers::IConstNamedAttributes const&>;
using CCloseCommand = Vela::Core::TReturnCommand<CSkinParser, bool>;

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

template <class Table>
auto Find(Table const& table, char const* tag)
{
    auto const found = table.find(std::string_view(tag));
    return found != table.end() ? found->second.get() : nullptr;
}
}

CSkinParser::CSkinParser(Vela::Core::IMessageLog* log)
    : m_Log(log)
    , m_DefineParser(log)
    , m_TemplateParser(kTemplate, kTemplateInnerContent, log)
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

void CSkinParser::ClearElementHandlers()
{
    m_OpenHandlers.clear();
    m_CloseHandlers.clear();
}

void CSkinParser::RegisterBuiltInHandlers()
{
    auto const open = [this](char const* tag, COpenCommand::CMember member)
    { RegisterOpenElementHandler(tag, std::make_unique<COpenCommand>(member, this)); };
    auto const close = [this](char const* tag, CCloseCommand::CMember member)
    { RegisterCloseElementHandler(tag, std::make_unique<CCloseCommand>(member, this)); };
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
    m_Variables.SetValue(name, value);
}

void CSkinParser::SetOtherAllowedFolder(char const* folder)
{
    m_OtherAllowedFolder = folder;
}

bool CSkinParser::ParseFile(char const* path)
{
    bool result = BeginParsing();
    if (result)
    {
        Vela::System::CFilePath normalized(path);
        normalized.Normalize();
        m_RootFolder.Attach(normalized.GetFolder());
        result = ParseXMLFile(path);
    }
    EndParsing();
    return result;
}

bool CSkinParser::ParseXMLFile(char const* path)
{
    Vela::Core::CCharString const previousFile(m_CurrentFile);
    Vela::System::CFilePath normalized(path);
    normalized.Normalize();
    m_CurrentFile = normalized.GetString();
    bool result = false;
    if (!FileExists(path))
    {
        Vela::Core::CCharString message(path);
        message.Append(": file does not exist", false);
        LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
    }
    else
    {
        m_IncludeChain.push_back(m_CurrentFile);
        result = ReadSkinFile(*this, path) && m_Success;
        m_IncludeChain.pop_back();
    }
    m_CurrentFile = previousFile;
    return result;
}

bool CSkinParser::FileExists(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    auto const found = m_ExistingFiles.find(path);
    if (found != m_ExistingFiles.end())
        return found->second;
    bool const exists = Vela::System::FileExists(path);
    m_ExistingFiles.emplace(path, exists);
    return exists;
}

void CSkinParser::ClearParsedFiles()
{
    m_ExistingFiles.clear();
}

void CSkinParser::ReportReaderProblem(CReaderReport const kind, int const line, char const* message)
{
    Vela::Core::CCharString text;
    text.Format(kind == kReaderWarning ? "%d: " : kind == kReaderError ? "line %d: " : "Fatal error line %d: ", line);
    text.Append(message, false);
    Vela::System::CFilePath file(m_CurrentFile);
    file.MakeRelativeTo(m_RootFolder);
    text.Append(" (", false);
    text.Append(file.GetString(), false);
    text.Append(")", false);
    if (kind == kReaderWarning)
    {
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
    bool const ready = s_XMLPlatform.IsReady();
    if (!ready)
        LogMessage(Vela::Core::IMessageLog::kError, "Unknown internal error");
    m_IncludedOnce.clear();
    m_IncludeChain.clear();
    m_RootElementSeen = false;
    m_InsideDefine = false;
    m_InsideUndefine = false;
    m_InsideTemplate = false;
    m_ElementDepth = 0;
    m_Success = true;
    SetSystemVariables();
    return ready;
}

void CSkinParser::SetSystemVariables()
{
    SetVariable("_SYSTEM_TYPE_", "Linux");
    SetVariable("_PROCESSOR_ARCHITECTURE_", sizeof(void*) == 8 ? "x64" : "x86");
    // Linux has no Applications folder to name.
    SetVariable("_PROGRAM_FILES_PATH_", nullptr);
    SetVariable("_PROGRAM_FILES_PATH_X86_", nullptr);
    SetVariable("_PROGRAM_FILES_PATH_X64_", nullptr);
}

void CSkinParser::EndParsing()
{
    // The instances walk the templates' nodes, so they go before the templates.
    m_PendingInstances.clear();
    m_DefineParser.ClearDefinitionsTable();
    m_TemplateParser.Reset();
    m_Variables.Clear();
    m_LocalVariables.clear();
    m_IncludedOnce.clear();
    m_IncludeChain.clear();
    m_RootFolder = "";
    m_RootElementSeen = false;
    m_InsideDefine = false;
    m_InsideUndefine = false;
    m_InsideTemplate = false;
    m_ElementDepth = 0;
}

bool CSkinParser::StartElement(char const* tag, Vela::Containers::INamedAttributes& attributes)
{
    m_CurrentElementName = tag;
    return OpenElement(tag, attributes);
}

bool CSkinParser::EndElement(char const* tag)
{
    return CloseElement(tag);
}

bool CSkinParser::OpenElement(char const* tag, Vela::Containers::INamedAttributes& attributes)
{
    return tag != nullptr ? Open(tag, attributes, 0) : false;
}

bool CSkinParser::CloseElement(char const* tag)
{
    return tag != nullptr ? Close(tag, 0) : false;
}

bool CSkinParser::Open(char const* tag, Vela::Containers::INamedAttributes& attributes, int followed)
{
    bool const result = [&]
    {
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
            m_DefineParser.UndefineElement(tag);
            return true;
        }
        if (!PassesRootCheck(tag))
            return false;
        if (m_DefineParser.GetBaseType(tag) != nullptr)
            return OpenDefinedElement(tag, attributes, followed);
        Vela::Containers::ReplaceVariablesInAttributes(m_Variables, attributes, kReferenceDelimiter);
        if (IParsedTemplate* const parsedTemplate = m_TemplateParser.GetTemplatesMap().GetTemplate(tag))
            return OpenTemplateElement(*parsedTemplate, tag, attributes);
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
    ++m_ElementDepth;
    if (Find(m_OpenHandlers, tag) != nullptr)
    {
        LogAboutTag(Vela::Core::IMessageLog::kError, tag,
                    ": you cannot redefine reserved elements. Please choose another name for your definition");
        return false;
    }
    Vela::Containers::ReplaceVariablesInAttributes(m_Variables, attributes, kReferenceDelimiter);
    m_DefineParser.DefineElement(tag, attributes);
    return true;
}

bool CSkinParser::PassesRootCheck(char const* tag)
{
    if (m_RootElementName.GetLength() == 0)
        return true;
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
        ++m_ElementDepth;
        instance = parsedTemplate.Instantiate(attributes, *this);
        --m_ElementDepth;
        PopLocalVariables();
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

bool CSkinParser::Close(char const* tag, int followed)
{
    bool const result = [&]
    {
        if (m_InsideTemplate && !m_TemplateParser.EndsDefinition(tag))
        {
            m_TemplateParser.CloseInnerElement(tag);
            return true;
        }
        if ((m_InsideDefine || m_InsideUndefine) && m_ElementDepth > m_DefinitionsDepth)
        {
            // A child of DEFINE or UNDEFINE: its opening reached no handler.
            --m_ElementDepth;
            PopLocalVariables();
            return true;
        }
        if (m_DefineParser.GetBaseType(tag) != nullptr)
        {
            // The opening of an element past the bound failed before reaching a
            // handler, so its close reaches none either.
            if (followed == 0 && !IsDefinitionChainBounded(tag))
                return true;
            Vela::Core::CCharString const baseType(m_DefineParser.GetBaseType(tag));
            Close(baseType.GetString(), followed + 1);
            return true;
        }
        if (m_TemplateParser.GetTemplatesMap().GetTemplate(tag) != nullptr)
        {
            if (!m_PendingInstances.empty())
            {
                std::unique_ptr<IParsedTemplateInstance> const instance = std::move(m_PendingInstances.back());
                m_PendingInstances.pop_back();
                if (instance != nullptr)
                    instance->Continue();
            }
            return true;
        }
        bool handled = true;
        if (CCloseElementHandler* const handler = Find(m_CloseHandlers, tag))
            handled = handler->Execute();
        --m_ElementDepth;
        PopLocalVariables();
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
        if (++followed > kMostDefinitionsFollowed)
            return false;
    }
    return true;
}

void CSkinParser::PopLocalVariables()
{
    while (!m_LocalVariables.empty() && m_LocalVariables.back().depth > m_ElementDepth)
    {
        m_Variables.RemoveValue(m_LocalVariables.back().name.GetString());
        m_LocalVariables.pop_back();
    }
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

bool CSkinParser::SetVariableFromElement(Vela::Containers::IConstNamedAttributes const& attributes)
{
    char const* const id = attributes.GetValue(kId);
    if (id == nullptr || id[0] == '\0')
    {
        LogMessage(Vela::Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    if (m_Variables.GetValue(id) != nullptr &&
        !Vela::Core::CCharString::AreEqual(attributes.GetValue(kOverride), kTrue))
        LogAboutTag(Vela::Core::IMessageLog::kWarning, id,
                    " variable already in use. New definition will overwrite previous one.");
    char const* const formula = attributes.GetValue(kFormula);
    if (formula == nullptr)
    {
        SetVariable(id, attributes.GetValue(kValue));
        return true;
    }
    std::unique_ptr<Vela::Math::IConstant> const constant = Vela::SkinEngine::BuildConstantFromFormula(formula);
    if (constant == nullptr)
    {
        Vela::Core::CCharString message(id);
        message.Append(":'", false);
        message.Append(formula, false);
        message.Append("' is an invalid formula.", false);
        LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
        return false;
    }
    SetVariable(id, FormulaValueToText(constant->GetValue()).GetString());
    return true;
}

bool CSkinParser::GetIncludedPath(Vela::Containers::IConstNamedAttributes const& attributes,
                                  Vela::Core::CCharString& path)
{
    Vela::Core::CCharString refused;
    path.Attach(Vela::Containers::GetAttributeAsPath(attributes, kFile, m_RootFolder.GetString(),
                                                     m_OtherAllowedFolder.GetString(), refused));
    if (refused.GetLength() == 0)
        return true;
    refused.Append(": file is outside the skin folder.", false);
    LogMessage(Vela::Core::IMessageLog::kError, refused.GetString());
    return false;
}

bool CSkinParser::Include(char const* path)
{
    bool const recursive = m_IncludeChain.size() >= kMostNestedFiles ||
                           std::any_of(m_IncludeChain.begin(), m_IncludeChain.end(),
                                       [path](Vela::Core::CCharString const& file) { return file == path; });
    if (!recursive)
        return ParseXMLFile(path);
    Vela::Core::CCharString message(path);
    message.Append(": recursive include.", false);
    LogMessage(Vela::Core::IMessageLog::kError, message.GetString());
    return false;
}

bool CSkinParser::OnOpenInclude(Vela::Containers::IConstNamedAttributes const& attributes)
{
    Vela::Core::CCharString path;
    return GetIncludedPath(attributes, path) && Include(path.GetString());
}

bool CSkinParser::OnOpenIncludeOnce(Vela::Containers::IConstNamedAttributes const& attributes)
{
    Vela::Core::CCharString path;
    if (!GetIncludedPath(attributes, path))
        return false;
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
    m_InsideTemplate = true;
    return m_TemplateParser.OpenDefinition(attributes);
}

bool CSkinParser::OnCloseTemplate()
{
    bool const closed = m_TemplateParser.CloseDefinition();
    m_InsideTemplate = false;
    return closed;
}

bool CSkinParser::OnOpenVariable(Vela::Containers::IConstNamedAttributes const& attributes)
{
    return SetVariableFromElement(attributes);
}

bool CSkinParser::OnOpenLocalVariable(Vela::Containers::IConstNamedAttributes const& attributes)
{
    char const* const id = attributes.GetValue(kId);
    bool const existed = id != nullptr && m_Variables.GetValue(id) != nullptr;
    bool const result = SetVariableFromElement(attributes);
    // The element's own depth is counted already: the variable belongs to the
    // enclosing element and goes when that closes.
    if (!existed && id != nullptr && id[0] != '\0')
        m_LocalVariables.push_back({m_ElementDepth - 1, id});
    return result;
}

bool CSkinParser::OnOpenRepeat(Vela::Containers::IConstNamedAttributes const&)
{
    LogAboutTag(Vela::Core::IMessageLog::kError, kRepeat, ": element not supported by this parser.");
    return false;
}

bool CSkinParser::OnOpenScript(Vela::Containers::IConstNamedAttributes const& attributes)
{
    if (attributes.GetValue(kSource) == nullptr)
    {
        LogMessage(Vela::Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    LogMessage(Vela::Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}
}
