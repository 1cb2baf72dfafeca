#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Vela::Testing
{
// What may stand at user-dirs.dirs in place of a small text file and once held the library's
// entry for good: a FIFO's open waits for a writer, /dev/zero never ends, a sparse file of 1 GB
// takes minutes, a folder and a link loop cannot be read. Each makes its kind at a path where
// nothing is; false when it could not.
struct CHostileUserDirs
{
    char const* kind;
    bool (*make)(std::string const& path);
};

inline CHostileUserDirs const kHostileUserDirs[] = {
    {"named pipe", [](std::string const& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    {"endless device", [](std::string const& path) { return symlink("/dev/zero", path.c_str()) == 0; }},
    // Sparse: a gigabyte that costs no disk.
    {"oversize",
     [](std::string const& path) { return std::ofstream(path).good() && truncate(path.c_str(), 1L << 30) == 0; }},
    {"folder", [](std::string const& path) { return mkdir(path.c_str(), 0700) == 0; }},
    {"link loop", [](std::string const& path) { return symlink(path.c_str(), path.c_str()) == 0; }},
};

// Puts each kind at the path (user-dirs.dirs in the configuration folder the test set up) and
// expects the read to answer at once, with answered true and exactly one line on stderr, the
// one that says the file is ignored. Each read runs in a child process that an alarm ends, so
// that a reader that waits or reads without end fails the case rather than holding the run.
inline void ExpectEachHostileUserDirsIgnored(std::string const& path, std::function<bool()> const& answered)
{
    // Far beyond a read that does not wait; reached only by one that blocks or never ends.
    constexpr unsigned kGuardSeconds = 10;
    for (CHostileUserDirs const& hostile : kHostileUserDirs)
    {
        SCOPED_TRACE(hostile.kind);
        std::filesystem::remove_all(path);
        ASSERT_TRUE(hostile.make(path));
        EXPECT_EXIT(
            {
                alarm(kGuardSeconds);
                std::_Exit(answered() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "^[^\n]*user-dirs\\.dirs is ignored [^\n]*\n$");
    }
}
}
