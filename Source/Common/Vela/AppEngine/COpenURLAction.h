#pragma once

#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/Core/CCharString.h"

namespace Vela::AppEngine
{
// The skin action "OpenUrl": hands its "url" to the system's opener when it runs, which
// starts it only for a web address (http or https) or an existing file, as one argument and
// without a shell. Its model action owns it.
// Thread: as ICustomAction.
class COpenURLAction : public CBaseCustomAction
{
public:
    // Null keeps the empty text, which opens nothing.
    explicit COpenURLAction(char const* url);

    // Names no model object: always true.
    bool Link(IAppModelConnect& connection) override;
    void Unlink() override;
    // Nothing for an empty URL; the opener's outcome is not reported.
    // Thread: GUI.
    void Execute() override;

private:
    Core::CCharString m_URL;
};

// Makes a COpenURLAction from "url" for every element.
// Thread: the one that loads the skin.
class COpenURLActionFactory : public CBaseCustomActionFactory
{
public:
    std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const override;
};
}
