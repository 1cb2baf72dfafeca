#pragma once

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Vela::Testing
{
// An "xdg-open" first on PATH for one test: each run files its process id and its arguments,
// one a line, under "call-<pid>", and "exit-<pid>" once it is about to exit, after sleeping
// for FAKE_OPENER_SLEEP seconds when that is set; it exits with FAKE_OPENER_STATUS (0 when not
// set), as xdg-open does when no application takes the file. Not for tests that run threads of
// their own.
class CFakeOpener
{
public:
    struct Call
    {
        std::string pid;
        std::vector<std::string> arguments;
    };

    CFakeOpener()
    {
        std::string const script = m_Folder / "xdg-open";
        // Written to a temporary name and moved, so that the test never reads half a record.
        WriteFileText(script, "#!/bin/sh\n"
                              // The test may have removed the folder by the time it is done.
                              "exec 2>/dev/null\n"
                              "cd \"$(dirname \"$0\")\"\n"
                              "printf '%s\\n' \"$@\" > record-$$\n"
                              "mv record-$$ call-$$\n"
                              "if [ -n \"$FAKE_OPENER_SLEEP\" ]; then sleep \"$FAKE_OPENER_SLEEP\"; fi\n"
                              ": > exit-$$\n"
                              "exit \"${FAKE_OPENER_STATUS:-0}\"\n");
        chmod(script.c_str(), 0700);
        char const* const path = std::getenv("PATH");
        m_Environment.Set("PATH", m_Folder.GetPath() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    }

    void SetSleep(std::string const& seconds) { m_Environment.Set("FAKE_OPENER_SLEEP", seconds); }
    void SetExitStatus(int status) { m_Environment.Set("FAKE_OPENER_STATUS", std::to_string(status)); }

    // The calls recorded so far, in no particular order.
    std::vector<Call> GetCalls() const
    {
        std::vector<Call> calls;
        for (std::string const& name : FolderEntryNames(m_Folder.GetPath()))
        {
            if (name.rfind("call-", 0) != 0)
                continue;
            Call call{name.substr(5), {}};
            std::string const text = ReadFileText(m_Folder / name);
            for (std::size_t start = 0; start < text.size();)
            {
                std::size_t const end = text.find('\n', start);
                call.arguments.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            calls.push_back(call);
        }
        return calls;
    }

    // Waits, twenty seconds at most, until count calls have been recorded; their records then.
    std::vector<Call> WaitForCalls(std::size_t count) const
    {
        // A loaded machine can take seconds to start a process; only a missing call waits it out.
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (GetCalls().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return GetCalls();
    }

    bool HasExited(std::string const& pid) const
    {
        std::vector<std::string> const names = FolderEntryNames(m_Folder.GetPath());
        return std::find(names.begin(), names.end(), "exit-" + pid) != names.end();
    }

    std::string const& GetFolder() const { return m_Folder.GetPath(); }

private:
    CTemporaryFolder m_Folder;
    CScopedEnvironment m_Environment;
};
}
