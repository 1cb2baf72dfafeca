#pragma once

namespace Vela::Core
{
// Behaviour passed around as an object: listeners, menu actions, timer tasks and
// deferred calls. Whoever runs it does not know what it does or whom it belongs to.
class ICommand
{
public:
    virtual void Execute() = 0;
    virtual ~ICommand() = default;
};
}
