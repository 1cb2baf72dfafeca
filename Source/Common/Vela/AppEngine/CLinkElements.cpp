/*
 * Creates the model's links from skin elements, setting each one up on the spot and leaving its
 * ends to be joined in the link pass. The one-way links come from AddLink, where null ends the
 * handler with false; the two-way connection reads its end names itself and queues one link
 * command per end. Curve, string and property links share one template, as they differ only in
 * type. The factory publishes the reverse, enabled and mode properties, and a failure there
 * becomes the handler's result without undoing the link.
 */
#include "Vela/AppEngine/CLinkElements.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ParamAttributeDecoders.h"
#include "Vela/AppEngine/TConnectCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/Objects/CCaptureCurveLink.h"
#include "Vela/DataModel/Objects/CCaptureCustomPropertyLink.h"
#include "Vela/DataModel/Objects/CCaptureParamConnection.h"
#include "Vela/DataModel/Objects/CCaptureParamLink.h"
#include "Vela/DataModel/Objects/CCaptureParamToStringLink.h"
#include "Vela/DataModel/Objects/CCaptureStringLink.h"
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"

#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::Objects::CCaptureParamConnection;
using DataModel::Objects::CCaptureParamLink;
}

CLinkElements::CLinkElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

void CLinkElements::RegisterBuildHandlers()
{
    Register("PARAM_LINK", &CLinkElements::CreateParamLink);
    Register("CURVE_LINK", &CLinkElements::CreateCurveLink);
    Register("STRING_LINK", &CLinkElements::CreateStringLink);
    Register("PROPERTY_LINK", &CLinkElements::CreatePropertyLink);
    Register("PARAM_TO_STRING_LINK", &CLinkElements::CreateParamToStringLink);
    Register("PARAM_CONNECTION", &CLinkElements::CreateParamConnection);
}

bool CLinkElements::CreateParamLink(IConstNamedAttributes const& attributes)
{
    CCaptureParamLink* const link = AddLink<CCaptureParamLink>(*m_Factory, attributes);
    if (link == nullptr)
        return false;
    link->SetDiffMode(AttributeEquals(attributes, "mode", "diff"));
    bool ok = true;
    // A formula, even an empty one, takes the place of the response curve.
    if (char const* const formula = attributes.GetValue("formula"))
    {
        char const* const variable = attributes.GetValue("variable");
        // Without a "variable" attribute the formula's input is called x, so a formula written in
        // t needs variable="t".
        std::unique_ptr<Math::IFunction> function =
            SkinEngine::BuildFunctionFromFormula(formula, variable != nullptr ? variable : "x");
        if (function != nullptr)
        {
            // release() gives up ownership as the pointer goes to the link, so nothing here may
            // delete the function afterwards.
            link->SetTransferFunction(function.release(), true);
        }
        else
        {
            m_Factory->LogMessage(Core::IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            ok = false;
        }
    }
    else
    {
        link->SetResponseCurve(ParseParamResponse(attributes, "response_curve"));
    }
    // The call stands to the left of && so that it runs even when ok is already false; swapped, an
    // invalid formula would also keep the reverse and enabled properties from being published.
    ok = m_Factory->ExposeReverse(*link, attributes, nullptr) && ok;
    ok = m_Factory->ExposeEnable(*link, attributes, nullptr) && ok;
    link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
    // After an invalid formula ok is false here, so the mode is not published and the handler
    // returns false, although the link keeps its other settings.
    if (attributes.GetValue("id") != nullptr && ok)
        return m_Factory->ExposeMode(*link, attributes);
    return ok;
}

bool CLinkElements::CreateCurveLink(IConstNamedAttributes const& attributes)
{
    return CreateCopyLink<DataModel::Objects::CCaptureCurveLink>(attributes);
}

bool CLinkElements::CreateStringLink(IConstNamedAttributes const& attributes)
{
    return CreateCopyLink<DataModel::Objects::CCaptureStringLink>(attributes);
}

bool CLinkElements::CreatePropertyLink(IConstNamedAttributes const& attributes)
{
    return CreateCopyLink<DataModel::Objects::CCaptureCustomPropertyLink>(attributes);
}

bool CLinkElements::CreateParamToStringLink(IConstNamedAttributes const& attributes)
{
    auto* const link = AddLink<DataModel::Objects::CCaptureParamToStringLink>(*m_Factory, attributes);
    if (link == nullptr)
        return false;
    bool const ok = m_Factory->ExposeEnable(*link, attributes, nullptr);
    // The converter is set up even when publishing failed; the result depends on the enabled
    // property alone.
    m_Factory->ParseValueToText(link->GetConverter(), attributes);
    return ok;
}

bool CLinkElements::CreateParamConnection(IConstNamedAttributes const& attributes)
{
    Core::CCharString first;
    Core::CCharString second;
    // Both ends are read before anything is allocated, so a failed read leaves no half-made
    // connection in the model.
    if (!m_Factory->ReadConnectionEnds(attributes, first, second))
        return false;
    auto* const connection = new CCaptureParamConnection(nullptr, nullptr);
    m_Factory->GetModel().AddDisconnectAndPause(connection, true);
    using CConnect = TConnectCommand<CCaptureParamConnection, ModelObjects::CParam>;
    ISkinDynamicObjectsDictionary& dictionary = m_Factory->GetLookupDictionary();
    // Both ends are null from construction until these commands look up their names and set them.
    m_Factory->AddLinkCommand(
        std::make_unique<CConnect>(dictionary, *connection, &CCaptureParamConnection::SetFirst, first));
    m_Factory->AddLinkCommand(
        std::make_unique<CConnect>(dictionary, *connection, &CCaptureParamConnection::SetSecond, second));
    connection->SetResponseCurve(ParseParamResponse(attributes, "response_curve"));
    connection->SetDiffMode(AttributeEquals(attributes, "mode", "diff"));
    // On unless the attribute says "false": when it is absent the comparison fails and the
    // negation gives true. "normalized" below works the other way and needs an explicit "true".
    connection->SetConstraint(!AttributeEquals(attributes, "constraint", "false"));
    // Separate variables make both calls run; joined directly by &&, a failed reverse would skip
    // the enabled property.
    bool const reversed = m_Factory->ExposeReverse(*connection, attributes, nullptr);
    bool const enabled = m_Factory->ExposeEnable(*connection, attributes, nullptr);
    bool const ok = reversed && enabled;
    connection->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
    if (attributes.GetValue("id") != nullptr && ok)
        return m_Factory->ExposeMode(*connection, attributes);
    return ok;
}

template <class Link>
bool CLinkElements::CreateCopyLink(IConstNamedAttributes const& attributes)
{
    Link* const link = AddLink<Link>(*m_Factory, attributes);
    // The null test must come first, since the right side dereferences the link.
    return link != nullptr && m_Factory->ExposeEnable(*link, attributes, nullptr);
}

void CLinkElements::Register(char const* tag, CHandler handler)
{
    RegisterElementHandler(*m_Factory, tag, handler, *this);
}
}
