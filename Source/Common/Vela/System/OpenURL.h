#pragma once

#include <memory>

namespace Platform::System
{
class CProgramExit;
}

namespace Vela::System
{
// What the desktop's opener made of one text, learnt without waiting: pending while it runs.
// A desktop without an opener, or whose opener fails (no application for the file), fails.
// Thread: any; no lock.
class COpenAttempt
{
public:
    enum class EOutcome
    {
        kPending,
        kOpened,
        kFailed,
    };

    // Failed: nothing was started.
    COpenAttempt() = default;
    explicit COpenAttempt(std::shared_ptr<Platform::System::CProgramExit const> exit);

    EOutcome GetOutcome() const;

private:
    std::shared_ptr<Platform::System::CProgramExit const> m_Exit;
};

// Hands a web address (http or https) or an existing file or folder, given by its absolute
// path, to the desktop's opener (xdg-open), as one argument and without a shell; returns at
// once. Any other text (other schemes, relative paths, missing files) runs nothing and fails
// at once, as does an opener that cannot be started (none on PATH).
// Thread: any; takes the platform reaper's lock.
COpenAttempt StartOpenURL(char const* text);
// StartOpenURL's text, for callers that do not follow the outcome: true when the opener was
// started; its own success is not known then.
// Thread: any; takes the platform reaper's lock.
bool OpenURL(char const* text);
}
