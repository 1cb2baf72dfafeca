/*
 * Shares one atomic flag between a token and its watches; shared ownership keeps the flag readable
 * after the token is gone.
 */
#include "Vela/System/CLivenessToken.h"

namespace Vela::System
{
CLivenessToken::CLivenessToken()
    : m_Alive(std::make_shared<std::atomic<bool>>(true))
{
}

CLivenessToken::~CLivenessToken()
{
    Revoke();
}

void CLivenessToken::Revoke()
{
    m_Alive->store(false);
}

bool CLivenessToken::IsAlive() const
{
    return m_Alive->load();
}

CLivenessToken::CWatch CLivenessToken::Watch() const
{
    return m_Alive;
}

bool CLivenessToken::IsAlive(CWatch const& watch)
{
    // An empty watch counts as dead.
    return watch != nullptr && watch->load();
}
}
