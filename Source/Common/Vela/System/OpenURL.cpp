/*
 * Filters a text, starts xdg-open for one that passes, and wraps the spawned process's exit record
 * in an attempt. Nothing here waits: callers poll the attempt, and each poll reads the process
 * state anew.
 */
#include "Vela/System/OpenURL.h"

#include "Platform/System/Processes.h"
#include "Vela/System/FileSystem.h"

#include <cctype>
#include <utility>

namespace Vela::System
{
namespace
{
// Schemes are compared without case, as addresses allow; the prefix is lower case.
bool StartsWithNoCase(char const* text, char const* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which is
        // undefined. A text shorter than the prefix stops here, since its NUL matches no prefix
        // character.
        if (std::tolower(static_cast<unsigned char>(*text)) != *prefix)
            return false;
    }
    return true;
}

bool HasWebScheme(char const* text)
{
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

// An absolute path never starts with '-', so the opener cannot take it for an option.
bool IsExistingAbsolutePath(char const* text)
{
    return text[0] == '/' && FileExists(text);
}
}

COpenAttempt::COpenAttempt(std::shared_ptr<Platform::System::CProgramExit const> exit)
    : m_Exit(std::move(exit))
{
}

COpenAttempt::EOutcome COpenAttempt::GetOutcome() const
{
    // Null for a default attempt, such as the one a refused text gets.
    if (m_Exit == nullptr)
        return EOutcome::kFailed;
    switch (m_Exit->GetState())
    {
    case Platform::System::CProgramExit::EState::kRunning:
        return EOutcome::kPending;
    case Platform::System::CProgramExit::EState::kSucceeded:
        return EOutcome::kOpened;
    default:
        return EOutcome::kFailed;
    }
}

COpenAttempt StartOpenURL(char const* text)
{
    if (text == nullptr || (!HasWebScheme(text) && !IsExistingAbsolutePath(text)))
        return {};
    return COpenAttempt(Platform::System::SpawnDetached("xdg-open", text));
}

bool OpenURL(char const* text)
{
    // Pending counts as true, so an opener that fails later has still been answered with true.
    return StartOpenURL(text).GetOutcome() != COpenAttempt::EOutcome::kFailed;
}
}
