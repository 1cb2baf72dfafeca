// Every fuzz target over every file of its corpus (seeds and the inputs that once broke a
// promise), under the sanitizers of the build: a target aborts on a broken promise, which
// fails the test.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
std::vector<std::filesystem::path> CorpusFiles(char const* target)
{
    std::vector<std::filesystem::path> files;
    for (auto const& entry : std::filesystem::directory_iterator(std::filesystem::path(VELA_FUZZ_CORPUS) / target))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // The same order on every machine: a failure names the same file.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(CorpusReplayTest, EveryTargetKeepsItsPromisesOverItsWholeCorpus)
{
    for (Fuzz::CFuzzTarget const& target : Fuzz::kFuzzTargets)
    {
        SCOPED_TRACE(target.name);
        std::vector<std::filesystem::path> const files = CorpusFiles(target.name);
        // Valid files of each kind and a few broken ones.
        EXPECT_GE(files.size(), 3u);
        for (std::filesystem::path const& file : files)
        {
            // A broken promise aborts the process: the last file named is the one that broke it.
            std::printf("%s/%s\n", target.name, file.filename().c_str());
            std::fflush(stdout);
            std::vector<std::uint8_t> const bytes = ReadBytes(file);
            // As the fuzzing engine does, an empty input still comes at an address.
            std::uint8_t const none = 0;
            target.run(bytes.empty() ? &none : bytes.data(), bytes.size());
        }
    }
}
}
}
