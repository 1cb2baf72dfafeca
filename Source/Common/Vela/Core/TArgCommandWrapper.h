#pragma once

#include "Vela/Core/ICommand.h"

#include <type_traits>

namespace Vela::Core
{
// A plain command that runs an argument command with an argument fixed in advance: a
// deferred call. Command is a TArgCommand or TConstArgCommand. A pointer argument is kept as
// the pointer, a reference argument as a pointer to the object, a value argument by value;
// a pointer or reference argument may be owned, and is then deleted with the wrapper.
template <class Command>
class TArgCommandWrapper : public ICommand
{
public:
    using CArgument = typename Command::CArgument;
    using CStored = std::conditional_t<std::is_reference_v<CArgument>, std::remove_reference_t<CArgument>*, CArgument>;

    // ownsArgument applies to pointer and reference arguments only: a value has no owner.
    TArgCommandWrapper(Command const& command, CStored argument, bool ownsArgument)
        : m_Command(command)
        , m_Argument(argument)
        , m_OwnsArgument(ownsArgument)
    {
    }

    ~TArgCommandWrapper() override
    {
        if constexpr (std::is_pointer_v<CStored>)
        {
            if (m_OwnsArgument && m_Argument != nullptr)
                delete m_Argument;
        }
    }

    void Execute() override
    {
        if constexpr (std::is_reference_v<CArgument>)
            m_Command.Execute(*m_Argument);
        else
            m_Command.Execute(m_Argument);
    }

    TArgCommandWrapper(TArgCommandWrapper const&) = delete;
    TArgCommandWrapper& operator=(TArgCommandWrapper const&) = delete;

private:
    Command m_Command;
    CStored m_Argument;
    bool m_OwnsArgument;
};
}
