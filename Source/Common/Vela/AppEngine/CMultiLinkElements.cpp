/*
 * Turns the three multi-link elements into links of the model, in two passes over the same tags.
 * The pre-parse pass only references the identifiers listed in "from" and "to". The build pass
 * makes the link, hands it to the model, queues one command for each listed end and applies the
 * attributes that belong to the one kind of link. Sources and targets are thus attached only when
 * the factory runs its queued commands, not while the element is being read.
 */
#include "Vela/AppEngine/CMultiLinkElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/TConnectCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Vela/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Vela/DataModel/Objects/CMultipleCaptureStringLink.h"

#include <cstring>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::Objects::CMultipleCaptureCurveLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CMultipleCaptureStringLink;

// Queues one command per ";"-separated piece of the list, empty pieces included, each
// attaching the object the piece names through the link's operation.
template <class Link, class Object>
void QueueListCommands(CSkinModelFactory& factory, Link& link, void (Link::*operation)(Object*), char const* list)
{
    // An empty piece still queues a command: "a;;b" gives "a", "" and "b", and "a;" gives "a" and
    // "". The last piece has no ";" after it, which ends the loop after its command is queued.
    char const* piece = list;
    for (;;)
    {
        char const* const end = std::strchr(piece, ';');
        std::string const identifier = end != nullptr ? std::string(piece, end) : std::string(piece);
        factory.AddLinkCommand(std::make_unique<TConnectCommand<Link, Object>>(factory.GetLookupDictionary(), link,
                                                                               operation, identifier.c_str()));
        if (end == nullptr)
            return;
        piece = end + 1;
    }
}
}

CMultiLinkElements::CMultiLinkElements(CSkinModelFactory& factory)
    : m_Factory(&factory)
{
}

void CMultiLinkElements::RegisterBuildHandlers()
{
    RegisterElementHandler(*m_Factory, "PARAM_MULTI_LINK", &CMultiLinkElements::CreateParamMultiLink, *this);
    RegisterElementHandler(*m_Factory, "CURVE_MULTI_LINK", &CMultiLinkElements::CreateCurveMultiLink, *this);
    RegisterElementHandler(*m_Factory, "STRING_MULTI_LINK", &CMultiLinkElements::CreateStringMultiLink, *this);
}

void CMultiLinkElements::RegisterPreParseHandlers()
{
    // One handler serves all three tags, because it reads nothing but the two ends, which they
    // share.
    for (char const* const tag : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
        RegisterElementHandler(*m_Factory, tag, &CMultiLinkElements::OnPreParseMultiLinkEnds, *this);
}

bool CMultiLinkElements::CreateParamMultiLink(IConstNamedAttributes const& attributes)
{
    auto& link = AddMultipleLink<CMultipleCaptureParamLink>();
    // The result is kept instead of returned at once, so a link without usable ends still gets its
    // aggregation, normalization and trigger bounds.
    bool const connected = SetupMultipleLink(attributes, link);
    link.SetAggregationFunction(CSkinModelFactory::ParseAggregateOperation(attributes));
    link.SetNormalized(AttributeEquals(attributes, "normalized", "true"));
    bool const reversed = m_Factory->ExposeReverse(link, attributes, nullptr);
    // Presence is tested apart from the value, since the fallback 0.0 could not be told from a
    // given zero: trigger_min="0" sets a bound of 0, while a missing attribute leaves the link
    // without one from here. The upper bound below is handled the same way and does not depend on
    // this one.
    if (attributes.GetValue("trigger_min") != nullptr)
    {
        link.SetHasTriggerMin(true);
        link.SetTriggerMin(Containers::GetAttributeAsDouble(attributes, "trigger_min", 0.0));
    }
    if (attributes.GetValue("trigger_max") != nullptr)
    {
        link.SetHasTriggerMax(true);
        link.SetTriggerMax(Containers::GetAttributeAsDouble(attributes, "trigger_max", 0.0));
    }
    // A false result does not take the link back out of the model.
    return connected && reversed;
}

bool CMultiLinkElements::CreateCurveMultiLink(IConstNamedAttributes const& attributes)
{
    auto& link = AddMultipleLink<CMultipleCaptureCurveLink>();
    bool const connected = SetupMultipleLink(attributes, link);
    // Any other text keeps the sum the link starts with.
    if (auto const operation = CSkinModelFactory::ParseMuxFunction(attributes))
        link.SetOperation(operation.get());
    return connected;
}

bool CMultiLinkElements::CreateStringMultiLink(IConstNamedAttributes const& attributes)
{
    auto& link = AddMultipleLink<CMultipleCaptureStringLink>();
    bool const connected = SetupMultipleLink(attributes, link);
    // A missing "separator" reaches the link as null, not as an empty text.
    link.SetSeparator(attributes.GetValue("separator"));
    return connected;
}

template <class Link>
Link& CMultiLinkElements::AddMultipleLink()
{
    // The model becomes the owner before any set-up runs, so a failure further on leaks nothing.
    // The reference given back is good only while the model keeps the link.
    auto* const link = new Link();
    m_Factory->GetModel().AddDisconnectAndPause(link, true);
    return *link;
}

template <class Link>
bool CMultiLinkElements::SetupMultipleLink(IConstNamedAttributes const& attributes, Link& link)
{
    // Set ahead of the check of the ends, so it holds for a link that stays unconnected too.
    link.SetTriggerOnModify(IsTriggeredOnModify(attributes));
    Core::CCharString from;
    Core::CCharString to;
    // Leaving here also skips ExposeEnable, so a link without both ends publishes no enabled
    // state.
    if (!m_Factory->ReadLinkEnds(attributes, from, to))
        return false;
    QueueListCommands<Link, typename Link::CSource>(*m_Factory, link, &Link::AddSource, from);
    QueueListCommands<Link, typename Link::CTarget>(*m_Factory, link, &Link::AddTarget, to);
    return m_Factory->ExposeEnable(link, attributes, nullptr);
}

bool CMultiLinkElements::OnPreParseMultiLinkEnds(IConstNamedAttributes const& attributes)
{
    // A missing end is no failure in this pass, which answers true either way; the build pass is
    // the one that returns false for it.
    Core::CCharString from;
    Core::CCharString to;
    if (m_Factory->ReadLinkEnds(attributes, from, to))
    {
        m_Factory->ReferenceIdList(from);
        m_Factory->ReferenceIdList(to);
    }
    return true;
}
}
