/*
 * Handles the elements of one custom action type, whose factory makes the action from the
 * attributes. The pre-parse pass links a temporary action only to learn which identifiers it asks
 * for. The build pass makes the lasting action, wraps it in a model action and queues its linking
 * for later. Pre-parsing has to come first, because an action whose "id" has no recorded reference
 * is not kept.
 */
#include "Vela/AppEngine/CCustomActionParser.h"

#include "Vela/AppEngine/CCustomActionWrapper.h"
#include "Vela/AppEngine/CLinkAppModel.h"
#include "Vela/AppEngine/CPreProAppModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ISkinModelExposure.h"

#include <string>

namespace Vela::AppEngine
{
namespace
{
// The link step of one custom action, run by the model factory's link pass: the action links
// through the lookup dictionary and reports to the factory's log meanwhile. The wrapper owns
// the action and outlives the link pass.
class CCustomActionConnect : public Core::TIReturnCommand<bool>
{
public:
    CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action)
        : m_Factory(&factory)
        , m_Action(&action)
    {
    }

    bool Execute() override
    {
        // The connection lives for this call only, so an action must not hold on to it after Link
        // returns.
        CLinkAppModel connection(*m_Factory);
        Core::IMessageLog* const previous = m_Action->SetMessageLog(m_Factory->GetMessageLog());
        bool const result = m_Action->Link(connection);
        // Put back whatever Link returned, so the action does not keep the factory's log beyond
        // this step.
        m_Action->SetMessageLog(previous);
        return result;
    }

private:
    CSkinModelFactory* m_Factory;
    ICustomAction* m_Action;
};
}

CCustomActionParser::CCustomActionParser(char const* name, ICustomActionFactory* factory, bool owned,
                                         CSkinModelFactory& modelFactory)
    : m_Name(name)
    , m_Factory(factory, owned)
    , m_ModelFactory(&modelFactory)
{
}

bool CCustomActionParser::PreParse(Containers::IConstNamedAttributes const& attributes) const
{
    std::unique_ptr<ICustomAction> const action = m_Factory.GetPointer()->CreateAction(attributes);
    if (action == nullptr)
        return false;
    CPreProAppModel connection(*m_ModelFactory);
    // Nothing can be found yet: the failures of this pass are no news.
    Core::IMessageLog* const previous = action->SetMessageLog(nullptr);
    action->Link(connection);
    // Lets the action drop what it took from the connection while that still exists; the result of
    // Link does not matter here.
    action->Unlink();
    action->SetMessageLog(previous);
    return true;
}

bool CCustomActionParser::Build(Containers::IConstNamedAttributes const& attributes) const
{
    std::unique_ptr<ICustomAction> action = m_Factory.GetPointer()->CreateAction(attributes);
    if (action == nullptr)
        return false;
    // Taken before the move, which leaves the pointer null. The object itself stays where it is,
    // so the reference remains valid inside the wrapper.
    ICustomAction& custom = *action;
    auto wrapper = std::make_unique<CCustomActionWrapper>(std::move(action));
    char const* const identifier = attributes.GetValue("id");
    // An empty "id" is refused like a missing one. The wrapper is still held locally, so returning
    // here destroys it together with the action.
    if (identifier == nullptr || *identifier == '\0')
    {
        m_ModelFactory->LogMessage(Core::IMessageLog::kError,
                                   "Cannot create action of type " + std::string(m_Name) + ": id field is empty.");
        return false;
    }
    int const flags = m_ModelFactory->GetReferences().GetReferenceFlags(identifier);
    // Nothing refers to this action, so it is dropped again, and that counts as success.
    if (flags == 0)
        return true;
    m_ModelFactory->AddLinkCommand(std::make_unique<CCustomActionConnect>(*m_ModelFactory, custom));
    m_ModelFactory->ExposeEnable(*wrapper, attributes, nullptr);
    m_ModelFactory->ParseNameAndComment(wrapper->GetWritableInfo(), attributes, nullptr);
    // The wrapper is handed over last, once its enable state, name and comment are set, since
    // release gives up the local ownership.
    m_ModelFactory->GetModel().AddActionWrapper(identifier, wrapper.release(), flags, true);
    return true;
}
}
