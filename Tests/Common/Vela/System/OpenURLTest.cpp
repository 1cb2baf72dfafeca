/*
 * Checks which texts OpenURL hands to the desktop's opener and what it reports back. A fake opener
 * stands in for the real one and records its calls, which the tests wait for, flatten with
 * Arguments and compare. Web addresses and existing absolute paths must arrive unchanged, and
 * other texts must start nothing. The last tests cover timing: the call returns while the opener
 * runs, and an attempt's outcome stays pending until the opener's end is known.
 */
#include "Vela/System/OpenURL.h"

#include "Support/CFakeOpener.h"
#include "Support/CScopedEnvironment.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::OpenURL;
using CStrings = std::vector<std::string>;

// The arguments of every recorded call, sorted, each call's joined by '|'.
CStrings Arguments(std::vector<Vela::Testing::CFakeOpener::Call> const& calls)
{
    CStrings result;
    for (auto const& call : calls)
    {
        std::string joined;
        for (std::string const& argument : call.arguments)
            joined += (joined.empty() ? "" : "|") + argument;
        result.push_back(joined);
    }
    // Openers started one after another may record their calls in another order, so the tests sort
    // both sides before comparing.
    std::sort(result.begin(), result.end());
    return result;
}

TEST(OpenURLTest, WebAddressesReachTheOpenerAsOneArgument)
{
    Vela::Testing::CFakeOpener opener;
    CStrings addresses = {
        "http://example.com/a b",
        "https://example.com/?a=1&b=\"2\"; rm -rf ~ #",
        "HTTPS://example.com/$(id)`id`",
    };
    for (std::string const& address : addresses)
    {
        SCOPED_TRACE(address);
        EXPECT_TRUE(OpenURL(address.c_str()));
    }
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(addresses, Arguments(opener.WaitForCalls(addresses.size())));
}

TEST(OpenURLTest, ExistingFilesAndFoldersByAbsolutePathAreOpened)
{
    Vela::Testing::CFakeOpener opener;
    std::string const file = opener.GetFolder() + "/Legal notice.txt";
    std::string const folder = opener.GetFolder() + "/Legal";
    Vela::Testing::WriteFileText(file, "x");
    std::filesystem::create_directory(folder);
    EXPECT_TRUE(OpenURL(file.c_str()));
    EXPECT_TRUE(OpenURL(folder.c_str()));
    CStrings expected = {file, folder};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Arguments(opener.WaitForCalls(2)));
}

TEST(OpenURLTest, OtherTextsAreRefusedWithoutStartingTheOpener)
{
    Vela::Testing::CFakeOpener opener;
    // Named, not a temporary, because the table below keeps only its c_str() pointer.
    std::string const missing = "file://" + opener.GetFolder() + "/missing";
    char const* const texts[] = {
        "ftp://example.com/file",
        "javascript:alert(1)",
        missing.c_str(),
        "relative/path",
        "xdg-open",
        "--help",
        "-http://example.com",
        "\"; rm -rf ~ #",
        "$(id)",
        "`id`",
        "http:/example.com",
        "",
        nullptr,
    };
    for (char const* text : texts)
    {
        // A null pointer can't become the trace's text, so the null case gets a name of its own.
        SCOPED_TRACE(text != nullptr ? text : "null");
        EXPECT_FALSE(OpenURL(text));
    }
    // A last accepted address shows that the refused ones started nothing before it.
    EXPECT_TRUE(OpenURL("https://example.com/"));
    EXPECT_EQ(CStrings{"https://example.com/"}, Arguments(opener.WaitForCalls(1)));
}

TEST(OpenURLTest, ReturnsBeforeTheOpenerHasExited)
{
    Vela::Testing::CFakeOpener opener;
    opener.SetSleep("0.5");
    EXPECT_TRUE(OpenURL("https://example.com/slow"));
    auto const calls = opener.WaitForCalls(1);
    ASSERT_EQ(1u, calls.size());
    // The opener sleeps half a second after OpenURL started it, so finding it still running shows
    // that OpenURL did not wait for its end.
    EXPECT_FALSE(opener.HasExited(calls[0].pid));
}
TEST(OpenURLTest, AnAttemptFailsAtOnceWithoutAnOpenerAndOnceTheOpenerFailsOtherwise)
{
    using Vela::System::COpenAttempt;
    struct Case
    {
        char const* name;
        // -1: no opener on PATH; else the opener's exit status.
        int opener;
        COpenAttempt::EOutcome end;
    };
    Case const cases[] = {
        {"no opener", -1, COpenAttempt::EOutcome::kFailed},
        {"an opener that finds no application", 3, COpenAttempt::EOutcome::kFailed},
        {"an opener that opens", 0, COpenAttempt::EOutcome::kOpened},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new fake opener for each case, so no exit status or recorded call carries over to the
        // next.
        Vela::Testing::CFakeOpener opener;
        opener.SetExitStatus(c.opener);
        Vela::Testing::CScopedEnvironment path;
        // PATH names a folder that was not created, so the search for an opener finds none.
        if (c.opener < 0)
            path.Set("PATH", opener.GetFolder() + "/nothing");
        COpenAttempt const attempt = Vela::System::StartOpenURL("https://example.com/");
        if (c.opener < 0)
        {
            // Read without any wait: a failure to start must be known by the time StartOpenURL
            // returns.
            EXPECT_EQ(COpenAttempt::EOutcome::kFailed, attempt.GetOutcome());
            EXPECT_FALSE(OpenURL("https://example.com/"));
            continue;
        }
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The exit status comes only once the opener has ended, so the outcome is polled every 5
        // ms. The 5 second limit turns an attempt stuck at kPending into a failed comparison
        // below, not a hang.
        while (attempt.GetOutcome() == COpenAttempt::EOutcome::kPending && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(c.end, attempt.GetOutcome());
    }
    // A text that is refused fails at once too.
    EXPECT_EQ(COpenAttempt::EOutcome::kFailed, Vela::System::StartOpenURL("relative/path").GetOutcome());
}
}
}
