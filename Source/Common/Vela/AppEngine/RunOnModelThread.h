#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/System/RunOnThread.h"

namespace Vela::AppEngine
{
// Runs the call on the thread that owns the model, through the model's thread invoker, and
// returns once it has run: the model takes no lock, so another thread reads it only this way.
// False, with nothing run, when the model has no thread invoker or the invoker refuses.
// Call: a callable without arguments.
// Thread: any thread that the model's thread never waits for.
template <class Call>
bool RunOnModelThread(ISkinModel const& model, Call&& call)
{
    System::IThreadInvoker* const invoker = model.GetThreadInvoker();
    return invoker != nullptr && System::RunOnThread(*invoker, call);
}
}
