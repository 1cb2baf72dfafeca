#pragma once

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/TConnectCommand.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Core/TArgReturnCommand.h"
#include "Vela/Core/TReturnCommand.h"
#include "Vela/System/ITimerProvider.h"

#include <memory>
#include <string>

// What the element-handler classes of the model factory and the skin UI builder share:
// registering a member handler on a parser, reading an element's own identifier or an
// attribute's text and naming a prefixed attribute; for the model factory's, making a
// one-to-one link and finding the model's timer provider.
// Thread: the one that runs the factory's passes; no lock.
namespace Vela::AppEngine
{
// Registers handlers.*handler as the open-element handler of tag on the parser; the handlers
// outlive the registration. Handlers: any class with such a member.
template <class Handlers>
void AddElementHandler(CSkinParser& parser, char const* tag,
                       bool (Handlers::*handler)(Containers::IConstNamedAttributes const&), Handlers& handlers)
{
    parser.RegisterOpenElementHandler(
        tag, std::make_unique<Core::TArgReturnCommand<Handlers, bool, Containers::IConstNamedAttributes const&>>(
                 handler, &handlers));
}

// The same for the close-element handler of tag.
template <class Handlers>
void AddCloseElementHandler(CSkinParser& parser, char const* tag, bool (Handlers::*handler)(), Handlers& handlers)
{
    parser.RegisterCloseElementHandler(tag, std::make_unique<Core::TReturnCommand<Handlers, bool>>(handler, &handlers));
}

// AddElementHandler on the factory's parser.
template <class Handlers>
void RegisterElementHandler(CSkinModelFactory& factory, char const* tag,
                            bool (Handlers::*handler)(Containers::IConstNamedAttributes const&), Handlers& handlers)
{
    AddElementHandler(factory.GetParser(), tag, handler, handlers);
}

// Whether the element's "id" is there and not empty.
bool HasElementIdentifier(Containers::IConstNamedAttributes const& attributes);
// The element's "id", or null after logging the message (when there is one) as an error when
// it is absent or empty.
char const* ReadElementIdentifier(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                                  char const* message);
// Logs the text as an error in the factory's report.
void LogElementError(CSkinModelFactory& factory, char const* text);

// Whether a link's "trigger_condition" is exactly "modify": the link then passes on changes of
// its sources only, never a value when its ends are attached.
bool IsTriggeredOnModify(Containers::IConstNamedAttributes const& attributes);

// Reads "from" and "to", makes the link from the arguments followed by no source and no
// target, hands it to the model (owned, on its pause list), queues its source and then its
// target command and sets it to trigger on modify for "trigger_condition" "modify". Null, with
// nothing made, when an end is missing. Link: a TBaseCaptureObjectLink class with CSource and
// CTarget.
template <class Link, class... Arguments>
Link* AddLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Arguments&... arguments)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return nullptr;
    auto* const link = new Link(arguments..., nullptr, nullptr);
    factory.GetModel().AddDisconnectAndPause(link, true);
    ISkinDynamicObjectsDictionary& dictionary = factory.GetLookupDictionary();
    factory.AddLinkCommand(
        std::make_unique<TConnectCommand<Link, typename Link::CSource>>(dictionary, *link, &Link::SetSource, from));
    factory.AddLinkCommand(
        std::make_unique<TConnectCommand<Link, typename Link::CTarget>>(dictionary, *link, &Link::SetTarget, to));
    link->SetTriggerOnModify(IsTriggeredOnModify(attributes));
    return link;
}

// The attribute's text, or the fallback when it is absent.
char const* ReadAttributeText(Containers::IConstNamedAttributes const& attributes, char const* name,
                              char const* fallback);

// The attribute's name after the prefix (none for null): "x_" and "param_id" give "x_param_id".
std::string Prefixed(char const* prefix, char const* name);

// The model's timer provider, or null after logging "Cannot create " + object + ", the model
// has no timer provider." as an error: time-driven objects cannot be made without one.
System::ITimerProvider* RequireTimerProvider(CSkinModelFactory& factory, char const* object);
}
