/*
 * Builds the model's parameters, strings, properties and actions from skin elements. The action
 * handlers also have a pre-parse step that records which objects they refer to, and the build
 * handlers consult those references to skip elements nobody needs. Parameters, strings and
 * properties follow one path: read the identifier, check the references, fill the object, add it
 * to the model, then record its flags. A plain action is passed on to the parser registered for
 * its type, while a function action wires a URL command to a literal or a named string.
 */
#include "Vela/AppEngine/CModelObjectElements.h"

#include "Vela/AppEngine/CCustomActionParser.h"
#include "Vela/AppEngine/COpenUrlFunctionWrapperCommand.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/AppEngine/TConnectByRefCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CConstCaptureString.h"

#include <cstring>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using DataModel::Objects::CConstCaptureString;
using COpenUrlConnect = TConnectByRefCommand<COpenUrlFunctionWrapperCommand, ModelObjects::CConstString>;

// 'text' between single quotes is a literal address; anything else names a string object.
bool IsQuotedLiteral(char const* url)
{
    std::size_t const length = std::strlen(url);
    // The length test keeps a lone quote out: there the first and last character are the same one,
    // and the caller's length minus 2 would wrap around. Two quotes with nothing between them pass
    // and give an empty literal.
    return length >= 2 && url[0] == '\'' && url[length - 1] == '\'';
}
}

CModelObjectElements::CModelObjectElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

void CModelObjectElements::RegisterBuildHandlers()
{
    Register("PARAM", &CModelObjectElements::OnParam);
    Register("STRING", &CModelObjectElements::OnString);
    Register("PROPERTY", &CModelObjectElements::OnProperty);
    Register("ACTION", &CModelObjectElements::OnAction);
    Register("FUNCTION_INVOKE_ACTION", &CModelObjectElements::OnFunctionInvokeAction);
}

void CModelObjectElements::RegisterPreParseHandlers()
{
    // The same tags are registered in both passes with different handlers. PARAM, STRING and
    // PROPERTY have none here, since they are the targets of references and make none in this
    // class.
    Register("ACTION", &CModelObjectElements::OnPreParseAction);
    Register("FUNCTION_INVOKE_ACTION", &CModelObjectElements::OnPreParseFunctionInvokeAction);
}

bool CModelObjectElements::OnParam(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifier =
        ReadElementIdentifier(*m_Factory, attributes, "Cannot create parameter, id field is empty.");
    if (identifier == nullptr)
        return false;
    // Zero flags mean that nothing needs the parameter. Leaving it out counts as success, so the
    // handler returns true without an object and without reading the other attributes.
    int const flags = m_Factory->GetReferences().GetParamReferenceFlags(identifier);
    if (flags == 0)
        return true;
    auto* const param = new DataModel::Objects::CCaptureParam();
    // A failed parse does not stop the build: the parameter is still added, and the failure is
    // only reported through the final result.
    bool const ok = m_Factory->ParseParamInfo(param->GetWritableInfo(), attributes, nullptr);
    // This has to follow the parse, which fills in the default; earlier, the parameter would start
    // at the default of an untouched info.
    param->SetValue(param->GetInfo().GetDefault());
    if (!m_Factory->GetModel().AddCaptureParam(identifier, param, flags, true))
        return false;
    // Reached only once the model accepted the identifier, so a refused duplicate cannot change
    // the flags of the object already filed under that name.
    m_Factory->RecordObjectFlags(identifier, attributes);
    return ok;
}

bool CModelObjectElements::OnString(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifier =
        ReadElementIdentifier(*m_Factory, attributes, "Cannot create string, id field is empty.");
    if (identifier == nullptr)
        return false;
    int const flags = m_Factory->GetReferences().GetReferenceFlags(identifier);
    if (flags == 0)
        return true;
    auto* const string = new DataModel::Objects::CCaptureString();
    DataModel::Objects::CStringInfo& info = string->GetWritableInfo();
    char const* const defaultText = attributes.GetValue("default");
    // An absent attribute becomes empty text, so the info is not handed a null pointer.
    info.SetDefault(defaultText != nullptr ? defaultText : "");
    bool const ok = m_Factory->ParseNameAndComment(info, attributes, nullptr);
    string->SetValue(string->GetInfo().GetDefault());
    // A taken identifier must not make the first object of that name persistent.
    if (!m_Factory->GetModel().AddString(identifier, string, flags, true))
        return false;
    m_Factory->RecordObjectFlags(identifier, attributes);
    return ok;
}

bool CModelObjectElements::OnProperty(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifier =
        ReadElementIdentifier(*m_Factory, attributes, "Cannot create property, id field is empty.");
    if (identifier == nullptr)
        return false;
    int const flags = m_Factory->GetReferences().GetReferenceFlags(identifier);
    if (flags == 0)
        return true;
    // Unlike a parameter or a string, a property gets no starting value here; only its name and
    // comment are read.
    auto* const property = new DataModel::Objects::CCaptureCustomProperty();
    bool const ok = m_Factory->ParseNameAndComment(property->GetWritableInfo(), attributes, nullptr);
    if (!m_Factory->GetModel().AddCustomProperty(identifier, property, flags, true))
        return false;
    m_Factory->RecordObjectFlags(identifier, attributes);
    return ok;
}

bool CModelObjectElements::OnAction(Containers::IConstNamedAttributes const& attributes)
{
    CCustomActionParser const* const record = FindActionType(attributes);
    if (record == nullptr)
        return false;
    // The type's own false only means that it made no action.
    record->Build(attributes);
    return true;
}

bool CModelObjectElements::OnPreParseAction(Containers::IConstNamedAttributes const& attributes)
{
    CCustomActionParser const* const record = FindActionType(attributes);
    if (record == nullptr)
        return false;
    // The parser's outcome is not passed on; only an unknown type makes this step fail.
    record->PreParse(attributes);
    return true;
}

bool CModelObjectElements::OnFunctionInvokeAction(Containers::IConstNamedAttributes const& attributes)
{
    char const* const identifier =
        ReadElementIdentifier(*m_Factory, attributes, "Cannot create action, id field is empty.");
    if (identifier == nullptr)
        return false;
    // This test comes before the checks below, so an unreferenced action with a wrong function or
    // no address passes without a message.
    if (m_Factory->GetReferences().GetReferenceFlags(identifier) == 0)
        return true;
    char const* const function = attributes.GetValue("function");
    if (function == nullptr || *function == '\0')
    {
        LogElementError(*m_Factory, "Cannot create action, 'function' field is empty.");
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() stays valid during the call.
        LogElementError(*m_Factory, (std::string(function) + ": unkown function").c_str());
        return false;
    }
    char const* const url = attributes.GetValue("arg_url");
    if (url == nullptr)
    {
        LogElementError(*m_Factory, "Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    ISkinModel& model = m_Factory->GetModel();
    auto* const command = new COpenUrlFunctionWrapperCommand();
    // The model gets the command before its address is connected, so both branches below work on a
    // command that is already registered.
    model.AddDisconnect(command, false);
    if (IsQuotedLiteral(url))
    {
        // Drops the two quotes: 'abc' has length 5, so 3 characters are copied from index 1,
        // giving abc.
        std::string const literal(url + 1, std::strlen(url) - 2);
        auto* const string = new CConstCaptureString(literal.c_str());
        // The command is connected to the string by reference, so the string is handed to the
        // model through an adapter instead of ending with this function.
        model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<CConstCaptureString>(string));
        command->Connect(*string);
    }
    else
    {
        // A named string may not have been built yet, so the lookup waits for the link pass.
        m_Factory->AddLinkCommand(std::make_unique<COpenUrlConnect>(m_Factory->GetLookupDictionary(), *command,
                                                                    &COpenUrlFunctionWrapperCommand::Connect, url));
    }
    // Both branches meet here: the action is filed at once, even when its address is still to be
    // linked.
    model.AddAction(identifier, new DataModel::Objects::CAction(command, true), true);
    return true;
}

bool CModelObjectElements::OnPreParseFunctionInvokeAction(Containers::IConstNamedAttributes const& attributes)
{
    // Other functions pass silently in this step; the build handler reports them if the action is
    // referenced.
    if (!Containers::AttributeEquals(attributes, "function", "OpenUrl"))
        return true;
    // A named address must be recorded as a reference, or OnString could find zero flags, skip the
    // string and leave the link command without a target. A quoted literal names no object and
    // adds nothing. Both passes must use the same quote test to agree on which is which.
    char const* const url = attributes.GetValue("arg_url");
    if (url == nullptr)
        m_Factory->GetReferences().AddReference("");
    else if (!IsQuotedLiteral(url))
        m_Factory->GetReferences().AddReference(url);
    return true;
}

void CModelObjectElements::Register(char const* tag, CHandler handler)
{
    RegisterElementHandler(*m_Factory, tag, handler, *this);
}

CCustomActionParser const* CModelObjectElements::FindActionType(
    Containers::IConstNamedAttributes const& attributes) const
{
    char const* const type = attributes.GetValue("type");
    CCustomActionParser const* const record = m_Factory->FindCustomAction(type);
    // The null check is needed because building a std::string from a null pointer is undefined; a
    // missing type is logged with an empty name.
    if (record == nullptr)
        LogElementError(*m_Factory, (std::string(type != nullptr ? type : "") + ": unkown action type").c_str());
    return record;
}

}
