/*
 * Feeds small skin files to a parser and compares two records afterwards: the open and close
 * events, and the logged messages with the temporary folder written as <tmp>. The tests write
 * files under skin/, parse either root content or a named file, then check the result, the events
 * and the log. The parser, events and log outlive a single parse, so a test with several parses
 * clears the records or expects them to add up. Time limits run on the shared counter s_Now, which
 * TICK elements advance, so these tests wait for no real time; StartBuildTime begins each build's
 * measurement.
 */
#include "CSkinFolderTest.h"
#include "Support/CommaDecimalLocale.h"
#include "Vela/System/CPreciseCPUWatch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CSkinParser;
using Vela::CoreUtilities::CMemMessageLog;
using CSteps = std::vector<std::string>;

// 0.5 as another thread of the process formats it, in the process locale.
std::string FormatOnAnotherThread()
{
    std::string text;
    // A new thread begins with the process-wide locale, even where its creator has switched its
    // own with uselocale. So a parse that called setlocale would show here, while a switch limited
    // to the parsing thread would not.
    std::thread thread(
        [&text]
        {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%g", 0.5);
            text = buffer;
        });
    // The lambda writes to text by reference, so the join must come before the return: it keeps
    // text alive for the thread and makes the write visible here.
    thread.join();
    return text;
}

// Formats on another thread while the parse is under way.
class CProbeHandler : public CSkinParser::COpenElementHandler
{
public:
    explicit CProbeHandler(CSteps& seen)
        : m_Seen(seen)
    {
    }
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override
    {
        m_Seen.push_back(FormatOnAnotherThread());
        return true;
    }

private:
    // The vector belongs to the test and must outlive every parse that can reach this handler,
    // because the parser owns the handler but not the vector.
    CSteps& m_Seen;
};

class CSkinParserFilesTest : public Vela::Testing::CSkinFolderTest
{
};

// The time of the parses' watch, in nanoseconds, which TICK elements move on by a second.
std::uint64_t s_Now = 0;

class CTickHandler : public CSkinParser::COpenElementHandler
{
public:
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override
    {
        // Nothing sets s_Now back, neither between cases nor between tests. Expectations may rest
        // on the time since StartBuildTime, not on the counter's value.
        s_Now += 1000000000u;
        return true;
    }
};

// The inner INCLUDE stands in parts/a.xml and still names parts/b.xml. Resolved against the
// including file's folder it would become parts/parts/b.xml, and the event LABEL t=b would be
// missing.
TEST_F(CSkinParserFilesTest, IncludesResolveAgainstTheRootFolderWhereverTheyStand)
{
    Write("parts/a.xml", "<ROW><INCLUDE file='parts/b.xml'/></ROW>");
    Write("parts/b.xml", "<LABEL t='b'/>");

    EXPECT_TRUE(ParseRoot("<INCLUDE file='parts/a.xml'/><LABEL t='end'/>"));

    EXPECT_EQ((CSteps{"SKIN", "ROW", "LABEL t=b", "/LABEL", "/ROW", "LABEL t=end", "/LABEL", "/SKIN"}), events);
    EXPECT_EQ(CSteps{}, LoggedMessages());
}

// Three include elements give two LABELs: the first INCLUDE_ONCE reads the file, the second skips
// it without a message, and the plain INCLUDE reads it although it was already read.
TEST_F(CSkinParserFilesTest, IncludeOnceReadsAFileOnceAndIncludeReadsItAgain)
{
    Write("parts/b.xml", "<LABEL t='b'/>");

    EXPECT_TRUE(ParseRoot("<INCLUDE_ONCE file='parts/b.xml'/><INCLUDE_ONCE file='parts/b.xml'/>"
                          "<INCLUDE file='parts/b.xml'/>"));

    EXPECT_EQ((CSteps{"SKIN", "LABEL t=b", "/LABEL", "LABEL t=b", "/LABEL", "/SKIN"}), events);
}

TEST_F(CSkinParserFilesTest, AFileCreatedAfterTheFirstLookupStaysMissingUntilTheAnswersAreCleared)
{
    // An INCLUDE without a file attribute fails like a missing file. Its path is empty, which is
    // why the second expected message has nothing between the E: prefix and the colon.
    EXPECT_FALSE(ParseRoot("<INCLUDE file='late.xml'/><INCLUDE/>"));
    Write("late.xml", "<LABEL t='late'/>");
    // The file exists by now, yet the parse fails with the same message: the answer to the first
    // lookup outlives the parse that asked for it, until ClearParsedFiles drops it.
    EXPECT_FALSE(ParseRoot("<INCLUDE file='late.xml'/>"));
    parser.ClearParsedFiles();
    EXPECT_TRUE(ParseRoot("<INCLUDE file='late.xml'/>"));
    EXPECT_FALSE(parser.ParseFile((folder / "skin/none.xml").c_str()));

    EXPECT_EQ((CSteps{"E:<tmp>/skin/late.xml: file does not exist", "E:: file does not exist",
                      "E:<tmp>/skin/late.xml: file does not exist", "E:<tmp>/skin/none.xml: file does not exist"}),
              LoggedMessages());
    // The events of four parses add up here, as nothing clears them. The two failed includes leave
    // an empty SKIN pair each, the third parse adds the LABEL, and the missing root file adds
    // nothing.
    EXPECT_EQ((CSteps{"SKIN", "/SKIN", "SKIN", "/SKIN", "SKIN", "LABEL t=late", "/LABEL", "/SKIN"}), events);
}

TEST_F(CSkinParserFilesTest, MalformedIncludedFileReportsItsLineTheReadersMessageAndItsPathInTheSkin)
{
    Write("parts/x.xml", "<ROW>\n<LABEL>\n</ROW>\n");

    EXPECT_FALSE(ParseRoot("<INCLUDE file='parts/x.xml'/><LABEL t='after'/>"));

    CSteps const messages = LoggedMessages();
    ASSERT_FALSE(messages.empty());
    std::string const suffix = " (parts/x.xml)";
    EXPECT_EQ(0u, messages[0].find("E:Fatal error line 3: ")) << messages[0];
    // The exact wording is the XML reader's own and is not pinned. A message longer than prefix
    // and suffix together proves that some text of the reader stands between them.
    EXPECT_GT(messages[0].size(), std::string("E:Fatal error line 3: ").size() + suffix.size());
    EXPECT_EQ(suffix, messages[0].substr(messages[0].size() - suffix.size()));
    // The including file goes on after the broken one.
    EXPECT_EQ("LABEL t=after", events[events.size() - 3]);
}

// Paths are judged after their .. steps are resolved: parts/../b.xml stays inside and is read,
// parts/../../outside.xml ends outside and is refused. A leading slash means the skin folder and
// not the root of the file system, so /../outside.xml is reported as <tmp>/outside.xml.
TEST_F(CSkinParserFilesTest, FilesOutsideTheAllowedFoldersAreRefusedAndNotRead)
{
    struct Case
    {
        char const* file;
        bool dataFolderAllowed;
        CSteps messages;
    };
    Vela::Testing::WriteFileText(folder / "outside.xml", "<LABEL t='outside'/>");
    mkdir((folder / "data").c_str(), 0700);
    Vela::Testing::WriteFileText(folder / "data/extra.xml", "<LABEL t='extra'/>");
    Write("b.xml", "<LABEL t='b'/>");
    Case const cases[] = {
        {"../outside.xml", false, {"E:<tmp>/outside.xml: file is outside the skin folder."}},
        {"parts/../../outside.xml", true, {"E:<tmp>/outside.xml: file is outside the skin folder."}},
        {"/../outside.xml", false, {"E:<tmp>/outside.xml: file is outside the skin folder."}},
        {"parts/../b.xml", false, {}},
        {"../data/extra.xml", true, {}},
        {"../data/extra.xml", false, {"E:<tmp>/data/extra.xml: file is outside the skin folder."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.file);
        log.Clear();
        events.clear();
        // The parser keeps this setting between parses, so each case sets it anew. The last two
        // cases name the same file and differ in this setting alone: with the data folder allowed
        // it is read, without it refused.
        parser.SetOtherAllowedFolder(c.dataFolderAllowed ? (folder / "data").c_str() : "");
        bool const parsed = ParseRoot(std::string("<INCLUDE file='") + c.file + "'/>");
        EXPECT_EQ(c.messages, LoggedMessages());
        EXPECT_EQ(c.messages.empty(), parsed);
        // An included file adds LABEL and /LABEL to the SKIN pair, which makes four events. A
        // refused one leaves the two of SKIN, since the including file is still read to its end.
        EXPECT_EQ(c.messages.empty() ? 4u : 2u, events.size());
    }
}

// Two separate guards are tested: a file that is already open further up the include chain, and a
// chain that is too long without any repetition. Both refuse the one include, log one error and
// let the including files continue.
TEST_F(CSkinParserFilesTest, RecursiveIncludesAreRefusedOnceEachAndTheRestIsRead)
{
    Write("parts/c1.xml", "<ROW><INCLUDE file='parts/c2.xml'/></ROW>");
    Write("parts/c2.xml", "<ROW><INCLUDE file='parts/c1.xml'/></ROW>");
    // The chain is longer than the bound of 32 on purpose. The root counts as the first file, f0
    // as the second and f30 as the 32nd, so f31 is the one refused. The last file, f39, names a
    // file f40 that does not exist; no message about it may appear, because the chain is cut long
    // before.
    for (int i = 0; i < 40; ++i)
        Write("deep/f" + std::to_string(i) + ".xml",
              "<ROW><INCLUDE file='deep/f" + std::to_string(i + 1) + ".xml'/></ROW>");

    // The second include reaches the root by a detour through parts/.. and must be recognised as
    // the same file, hence the same message twice. In the third, c1 includes c2 and the error
    // falls on c2's include of c1.
    EXPECT_FALSE(ParseRoot("<INCLUDE file='root.xml'/><INCLUDE file='parts/../root.xml'/>"
                           "<INCLUDE file='parts/c1.xml'/><INCLUDE file='deep/f0.xml'/><LABEL t='end'/>"));

    EXPECT_EQ((CSteps{"E:<tmp>/skin/root.xml: recursive include.", "E:<tmp>/skin/root.xml: recursive include.",
                      "E:<tmp>/skin/parts/c1.xml: recursive include.",
                      "E:<tmp>/skin/deep/f31.xml: includes nested more than 32 files deep."}),
              LoggedMessages());
    // The last three events are LABEL t=end, /LABEL and /SKIN, so the third from the end shows
    // that the root was read on after the refused includes.
    EXPECT_EQ("LABEL t=end", events[events.size() - 3]);
}

TEST_F(CSkinParserFilesTest, OnlyRegularFilesWithinTheBoundsAreReadAndEveryOtherIsRefusedWithItsReason)
{
    // Nested n levels deep in ROW elements.
    auto const nested = [](int levels)
    {
        // The opening tags all come before the closing ones, so nested(2) gives
        // <ROW><ROW></ROW></ROW>: one chain of elements, not siblings.
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += "<ROW>";
        for (int i = 0; i < levels; ++i)
            text += "</ROW>";
        return text;
    };
    mkdir((folder / "skin/folder.xml").c_str(), 0700);
    ASSERT_EQ(0, mkfifo((folder / "skin/fifo.xml").c_str(), 0600));
    // The link is followed when the file is judged, since /dev/zero is a device and never ends
    // when read. The message still names the link's path in the skin, not its target.
    ASSERT_EQ(0, symlink("/dev/zero", (folder / "skin/device.xml").c_str()));
    // truncate changes the size of an existing file and creates none, so the empty file has to be
    // written first.
    Write("huge.xml", "");
    // Sparse: a byte past the bound costs no disk.
    ASSERT_EQ(0, truncate((folder / "skin/huge.xml").c_str(), 8 * 1024 * 1024 + 1));
    // SKIN is itself the first level, so 255 ROWs reach exactly 256, the deepest nesting that is
    // still read.
    Write("at-the-bound.xml", "<SKIN>" + nested(255) + "</SKIN>");
    Write("too-deep.xml", "<SKIN>" + nested(100000) + "</SKIN>");
    // The bound holds in each file: an included file counts from its own top.
    Write("rows-too-deep.xml", nested(300));
    Write("includes-too-deep.xml", "<SKIN><INCLUDE file='rows-too-deep.xml'/></SKIN>");
    struct Case
    {
        char const* file;
        CSteps messages;
    };
    char const* const notRegular = ": not a regular file (a folder, a device or a pipe is no skin file).";
    Case const cases[] = {
        {"folder.xml", {std::string("E:<tmp>/skin/folder.xml") + notRegular}},
        // Refused before it is opened: an open would wait for a writer.
        {"fifo.xml", {std::string("E:<tmp>/skin/fifo.xml") + notRegular}},
        {"device.xml", {std::string("E:<tmp>/skin/device.xml") + notRegular}},
        {"huge.xml", {"E:<tmp>/skin/huge.xml: the file is larger than 8 MB, which no skin or model file is."}},
        {"at-the-bound.xml", {}},
        {"too-deep.xml", {"E:<tmp>/skin/too-deep.xml: elements nested more than 256 levels deep."}},
        {"includes-too-deep.xml", {"E:<tmp>/skin/rows-too-deep.xml: elements nested more than 256 levels deep."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.file);
        log.Clear();
        // These files are parsed as roots, straight through ParseFile, because the refusal of the
        // root file itself is what most cases test. A case without expected messages must also
        // return true.
        EXPECT_EQ(c.messages.empty(), parser.ParseFile((folder / (std::string("skin/") + c.file)).c_str()));
        EXPECT_EQ(c.messages, LoggedMessages());
    }
}

// A host call that builds a skin returns: the parses of one build share a time limit, the
// first element past it fails the parse with one error and the reader stops there.
TEST_F(CSkinParserFilesTest, TheParsesOfOneBuildStopAtTheFirstElementPastTheTimeLimit)
{
    parser.RegisterOpenElementHandler("TICK", std::make_unique<CTickHandler>());
    // The limit is in milliseconds and a TICK lasts one second, so two ticks (2.0 s) stay within
    // the limit and the third (3.0 s) passes it. No tick lands exactly on the limit.
    parser.SetBuildTimeLimit(2500);
    parser.SetBuildWatch(Vela::System::CPreciseCPUWatch([] { return s_Now; }, 1, 1));
    char const* const tooSlow = "E:Too slow: the skin took more than 2.5 seconds to build.";
    struct Case
    {
        char const* name;
        char const* content;
        CSteps events;
    };
    // In the first case the third TICK brings the time to 3 s and the ROW after it is refused,
    // leaving two ROW pairs. In the second, the third replay's TICK does the same and its LABEL is
    // refused, leaving two LABEL pairs. Neither list ends in /SKIN, because the reader stops
    // instead of closing what is open.
    Case const cases[] = {
        {"elements read", "<TICK/><ROW/><TICK/><ROW/><TICK/><ROW/><LABEL/>", {"SKIN", "ROW", "/ROW", "ROW", "/ROW"}},
        // Recording a REPEAT body takes no time; its replay does.
        {"elements replayed",
         "<REPEAT count='5'><TICK/><LABEL/></REPEAT><ROW/>",
         {"SKIN", "LABEL", "/LABEL", "LABEL", "/LABEL"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        events.clear();
        log.Clear();
        parser.StartBuildTime();
        EXPECT_FALSE(ParseRoot(c.content));
        EXPECT_EQ(c.events, events);
        EXPECT_EQ(CSteps{tooSlow}, LoggedMessages());
        EXPECT_TRUE(parser.IsOutOfTime());

        // The build's second parse is refused at once, without a second error.
        events.clear();
        log.Clear();
        // No StartBuildTime comes before this parse, so it still belongs to the stopped build. It
        // produces no event at all, not even SKIN.
        EXPECT_FALSE(ParseRoot("<ROW/>"));
        EXPECT_EQ(CSteps{}, events);
        EXPECT_EQ(CSteps{}, LoggedMessages());
    }
    // The next build has its own time.
    events.clear();
    parser.StartBuildTime();
    // Two ticks make 2 s of the new build's 2.5 s. Had the time of the earlier builds counted, the
    // parse would have stopped at once.
    EXPECT_TRUE(ParseRoot("<TICK/><TICK/><ROW/>"));
    EXPECT_EQ((CSteps{"SKIN", "ROW", "/ROW", "/SKIN"}), events);
    EXPECT_FALSE(parser.IsOutOfTime());
}

// Raises the flag that a give-way check reads: what the thread that builds hears once another
// thread waits for what the build holds.
class CRaiseHandler : public CSkinParser::COpenElementHandler
{
public:
    explicit CRaiseHandler(bool& flag)
        : m_Flag(flag)
    {
    }
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override
    {
        // Raising the flag does not fail this element: Execute returns true, and the build stops
        // when the check is asked at the next one.
        m_Flag = true;
        return true;
    }

private:
    bool& m_Flag;
};

// An effect's close that waits for the thread that builds: the build gives way at its next
// element, read or replayed, without an error (the skin is not at fault), and the reader stops
// there; the build's other parses give way at once, and the next build starts afresh.
TEST_F(CSkinParserFilesTest, TheParsesOfOneBuildGiveWayAtTheFirstElementAfterTheirCheckSaysSoWithoutAnError)
{
    bool closeWaits = false;
    parser.RegisterOpenElementHandler("CLOSE", std::make_unique<CRaiseHandler>(closeWaits));
    // The check captures the local flag by reference and the parser keeps the check, so the flag
    // must live as long as parses can still ask it.
    parser.SetGiveWayCheck([&closeWaits] { return closeWaits; });
    struct Case
    {
        char const* name;
        char const* content;
        CSteps events;
    };
    // The flag goes up at the first CLOSE, so the element after it is refused: the second ROW in
    // the first case, the LABEL of the second replay in the other. Just one pair is recorded each
    // time, though the REPEAT asks for three.
    Case const cases[] = {
        {"elements read", "<ROW/><CLOSE/><ROW/><LABEL/>", {"SKIN", "ROW", "/ROW"}},
        {"elements replayed", "<REPEAT count='3'><LABEL/><CLOSE/></REPEAT><ROW/>", {"SKIN", "LABEL", "/LABEL"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flag stays raised after a case, so it has to be lowered before the next build
        // starts, or that build would give way at once.
        closeWaits = false;
        events.clear();
        log.Clear();
        parser.StartBuildTime();
        EXPECT_FALSE(ParseRoot(c.content));
        EXPECT_EQ(c.events, events);
        EXPECT_EQ(CSteps{}, LoggedMessages());
        EXPECT_TRUE(parser.HasGivenWay());
        EXPECT_TRUE(parser.IsBuildStopped());
        // IsBuildStopped says that the build ended early, HasGivenWay and IsOutOfTime say why.
        // Giving way must not count as running out of time.
        EXPECT_FALSE(parser.IsOutOfTime());

        events.clear();
        EXPECT_FALSE(ParseRoot("<ROW/>"));
        EXPECT_EQ(CSteps{}, events);
        EXPECT_EQ(CSteps{}, LoggedMessages());
    }
    closeWaits = false;
    events.clear();
    parser.StartBuildTime();
    EXPECT_TRUE(ParseRoot("<ROW/>"));
    EXPECT_EQ((CSteps{"SKIN", "ROW", "/ROW", "/SKIN"}), events);
    EXPECT_FALSE(parser.HasGivenWay());
}

// A file of megabytes takes long to read on a busy core, the first time above all: its read asks
// whether the build goes on between its steps, as the elements do, so that a close that begins
// to wait, or the time limit that passes, while the file is read stops the build there, before
// the reader handles any element, rather than once the whole file was read and handed to it.
TEST_F(CSkinParserFilesTest, AFileOfMegabytesStopsItsBuildWhileItIsReadWhereTheBuildGivesWayOrRunsOutOfTime)
{
    // A megabyte of comment before the root element.
    Write("big.xml", "<!--" + std::string(1024 * 1024, 'x') + "--><SKIN><ROW/></SKIN>");
    std::string const path = folder / "skin/big.xml";
    parser.SetBuildTimeLimit(2500);
    parser.SetBuildWatch(Vela::System::CPreciseCPUWatch([] { return s_Now; }, 1, 1));
    bool givesWay = false;
    bool closeWaits = false;
    int asks = 0;
    // Asked as the parse begins, then as the file is read: the third ask comes after a first
    // step of the read, long before its end. A close begins to wait there, or three seconds pass.
    parser.SetGiveWayCheck(
        [&]
        {
            // The comparison holds once per build, so the clock jumps a single time. In the time
            // case the lambda goes on returning false, and it is the 3 s jump past the 2.5 s limit
            // that stops the build. closeWaits, once set, stays true for later asks.
            if (++asks == 3)
            {
                closeWaits = givesWay;
                s_Now += givesWay ? 0u : 3000000000u;
            }
            return closeWaits;
        });
    struct Case
    {
        char const* name;
        bool givesWay;
        CSteps messages;
    };
    Case const cases[] = {
        {"a close waits", true, {}},
        {"past the time limit", false, {"E:Too slow: the skin took more than 2.5 seconds to build."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        givesWay = c.givesWay;
        closeWaits = false;
        // The count must begin anew with each build. Left running, it would be past 3 already, and
        // neither the close nor the clock jump would happen in the second case.
        asks = 0;
        events.clear();
        log.Clear();
        parser.StartBuildTime();
        EXPECT_FALSE(parser.ParseFile(path.c_str()));
        EXPECT_EQ(CSteps{}, events);
        EXPECT_EQ(c.messages, LoggedMessages());
        EXPECT_EQ(c.givesWay, parser.HasGivenWay());
        EXPECT_EQ(!c.givesWay, parser.IsOutOfTime());
    }
    // The next build reads the file whole, across its steps.
    events.clear();
    log.Clear();
    // An empty function takes the check away. The check left in place would go on counting its
    // asks and could still change closeWaits or the clock.
    parser.SetGiveWayCheck({});
    parser.StartBuildTime();
    EXPECT_TRUE(parser.ParseFile(path.c_str()));
    EXPECT_EQ((CSteps{"SKIN", "ROW", "/ROW", "/SKIN"}), events);
    EXPECT_EQ(CSteps{}, LoggedMessages());
}

TEST_F(CSkinParserFilesTest, TheTimeLimitsMessageGivesTheLimitInExactSeconds)
{
    parser.RegisterOpenElementHandler("TICK", std::make_unique<CTickHandler>());
    parser.SetBuildWatch(Vela::System::CPreciseCPUWatch([] { return s_Now; }, 1, 1));
    struct Case
    {
        int limit;
        char const* message;
    };
    // The limit is written in seconds without trailing zeros, so 250 ms gives 0.25 and 3000 ms
    // gives 3. Exactly one second takes the singular.
    Case const cases[] = {
        // Under a second, the limit is no "0 seconds".
        {500, "E:Too slow: the skin took more than 0.5 seconds to build."},
        {250, "E:Too slow: the skin took more than 0.25 seconds to build."},
        {1000, "E:Too slow: the skin took more than 1 second to build."},
        {3000, "E:Too slow: the skin took more than 3 seconds to build."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.limit);
        log.Clear();
        parser.SetBuildTimeLimit(c.limit);
        parser.StartBuildTime();
        // Four ticks make 4 s, more than the largest limit of 3 s, so one skin serves all cases.
        // For the short limits the parse already stops at the second TICK.
        EXPECT_FALSE(ParseRoot("<TICK/><TICK/><TICK/><TICK/><ROW/>"));
        EXPECT_EQ(CSteps{c.message}, LoggedMessages());
    }
}

// The first parse defines one thing of each kind: a variable from the host, one from the skin, a
// DEFINE tag and a TEMPLATE. None may survive, not even the host's variable: its reference stays
// as literal text in the second parse. Unknown tags are merely logged as information, so that
// parse still succeeds.
TEST_F(CSkinParserFilesTest, ASecondParseSeesNothingOfTheFirst)
{
    parser.SetVariable("given", "1");
    EXPECT_TRUE(ParseRoot("<LABEL g='$given$'/><VARIABLE id='v' value='1'/><DEFINE><BIG base_type='LABEL'/></DEFINE>"
                          "<TEMPLATE id='T'><ROW/></TEMPLATE><BIG/><T/>"));
    events.clear();
    log.Clear();
    EXPECT_TRUE(ParseRoot("<LABEL g='$given$' v='$v$'/><BIG/><T/>"));

    EXPECT_EQ((CSteps{"SKIN", "LABEL g=$given$ v=$v$", "/LABEL", "/SKIN"}), events);
    EXPECT_EQ((CSteps{"I:Skipping 'BIG': unknown tag", "I:Skipping 'T': unknown tag"}), LoggedMessages());
}

TEST_F(CSkinParserFilesTest, TheReaderFetchesNoDTDAndNoExternalEntity)
{
    // Both files are bait. Reading this one as a DTD would bring a reader error into the log, and
    // expanding the entity from the other would add a LABEL t=secret event.
    Write("local.dtd", "this is not a DTD <");
    Write("secret.xml", "<LABEL t='secret'/>");
    char const* const texts[] = {
        "<!DOCTYPE SKIN SYSTEM 'http://127.0.0.1:1/none.dtd'><SKIN><LABEL/></SKIN>",
        "<!DOCTYPE SKIN SYSTEM 'local.dtd'><SKIN><LABEL/></SKIN>",
        "<!DOCTYPE SKIN [<!ENTITY secret SYSTEM 'secret.xml'>]><SKIN><LABEL/>&secret;</SKIN>",
    };
    for (char const* text : texts)
    {
        SCOPED_TRACE(text);
        events.clear();
        log.Clear();
        Write("root.xml", text);
        // Passing over the DTD or the entity is no failure: the parse returns true, logs nothing
        // and reads the rest of the skin.
        EXPECT_TRUE(parser.ParseFile((folder / "skin/root.xml").c_str()));
        EXPECT_EQ((CSteps{"SKIN", "LABEL", "/LABEL", "/SKIN"}), events);
        EXPECT_EQ(CSteps{}, LoggedMessages());
    }
}

// The bound on entity expansions, at a size a test reaches in a moment: the skins' own
// bound (kMostSkinEntityExpansions) holds the same way after as many expansions, each a
// reader of its own.
TEST_F(CSkinParserFilesTest, NestedInternalEntitiesStopAtTheExpansionBoundWithAReaderError)
{
    // &e2; expands 111 times: itself, ten &e1; and a hundred &e0;.
    std::string const dtd = "<!DOCTYPE SKIN [<!ENTITY e0 'x'><!ENTITY e1 '&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;'>"
                            "<!ENTITY e2 '&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;'>]>";
    // The skins' own bound lets their entities expand far beyond the bound below.
    Write("root.xml", dtd + "<SKIN><LABEL/>&e2;&e2;&e2;</SKIN>");
    // Three &e2; make 333 expansions. They pass here, before the bound is lowered, so the failure
    // further down comes from the bound and not from the entities themselves.
    EXPECT_TRUE(parser.ParseFile((folder / "skin/root.xml").c_str()));
    EXPECT_EQ(CSteps{}, LoggedMessages());

    struct Case
    {
        char const* name;
        char const* content;
        bool read;
    };
    Case const cases[] = {
        {"at the bound", "<LABEL/>&e2;", true},
        {"one past the bound", "<LABEL/>&e2;&e0;", false},
    };
    // The bound is inclusive. One &e2; uses 1 + 10 + 100 = 111 expansions and is read; the extra
    // &e0; is the 112th and fails the parse.
    parser.SetMostEntityExpansions(111);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        events.clear();
        log.Clear();
        Write("root.xml", dtd + "<SKIN>" + c.content + "</SKIN>");

        EXPECT_EQ(c.read, parser.ParseFile((folder / "skin/root.xml").c_str()));

        CSteps const messages = LoggedMessages();
        if (c.read)
        {
            EXPECT_EQ(CSteps{}, messages);
        }
        else
        {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(0u, messages[0].find("E:Fatal error line 1: ")) << messages[0];
            EXPECT_NE(std::string::npos, messages[0].find(" (root.xml)")) << messages[0];
        }
    }
}

TEST_F(CSkinParserFilesTest, VariablesFollowTheSkinsDefinitionsAndFormulas)
{
    // A later definition wins, and override='true' merely silences the warning: three definitions
    // of w log one warning. A formula beats a value on the same element (f is -2, not 9), and an
    // invalid formula leaves the old value. Results keep up to 20 significant digits, as 1/3
    // shows, 3000000000 does not overflow, and 0/0 gives nan without an error. A LOCAL_VARIABLE
    // ends with its ROW, but one that names an existing global overwrites it, so g is still 2
    // afterwards.
    CParseCase const cases[] = {
        {"reference", "<VARIABLE id='w' value='10'/><LABEL t='$w$'/>", {"LABEL t=10", "/LABEL"}, {}},
        {"redefinition",
         "<VARIABLE id='w' value='1'/><VARIABLE id='w' value='2'/><VARIABLE id='w' value='3' override='true'/>"
         "<LABEL t='$w$'/>",
         {"LABEL t=3", "/LABEL"},
         {"W:w variable already in use. New definition will overwrite previous one."}},
        {"formulas",
         "<VARIABLE id='w' value='10'/><VARIABLE id='a' formula='$w$*2'/><VARIABLE id='b' formula='1/4'/>"
         "<VARIABLE id='c' formula='2.5*2'/><VARIABLE id='d' formula='3000000000'/>"
         "<VARIABLE id='e' formula='1/3'/><VARIABLE id='f' formula='0-2' value='9'/>"
         "<VARIABLE id='n' formula='0/0'/><LABEL t='$a$ $b$ $c$ $d$ $e$ $f$ $n$'/>",
         {"LABEL t=20 0.25 5 3000000000 0.33333333333333331483 -2 nan", "/LABEL"},
         {}},
        {"invalid formula",
         "<VARIABLE id='w' value='1'/><VARIABLE id='w' formula='1+' override='true'/><LABEL t='$w$'/>",
         {"LABEL t=1", "/LABEL"},
         {"E:w:'1+' is an invalid formula."}},
        {"empty id",
         "<VARIABLE id='' value='1'/><VARIABLE value='1'/>",
         {},
         {"E:mandatory id for VARIABLE attribute empty or missing",
          "E:mandatory id for VARIABLE attribute empty or missing"}},
        {"lone delimiter", "<VARIABLE id='p' value='5$'/><LABEL t='$p$ $'/>", {"LABEL t=5$ $", "/LABEL"}, {}},
        {"local variable inside a ROW and after it",
         "<ROW><LOCAL_VARIABLE id='v' value='1'/><LABEL t='$v$'/></ROW><LABEL t='$v$'/>",
         {"ROW", "LABEL t=1", "/LABEL", "/ROW", "LABEL t=$v$", "/LABEL"},
         {}},
        {"local variable over a global",
         "<VARIABLE id='g' value='1'/><ROW><LOCAL_VARIABLE id='g' value='2'/></ROW><LABEL t='$g$'/>",
         {"ROW", "/ROW", "LABEL t=2", "/LABEL"},
         {"W:g variable already in use. New definition will overwrite previous one."}},
        {"scripts",
         "<SCRIPT src='x.js'/><SCRIPT/>",
         {},
         {"W:SCRIPT: current engine does not supports scripts.", "E:SCRIPT: missing mandatory src attribute."}},
        {"system variables",
         "<LABEL s='$_SYSTEM_TYPE_$' a='$_PROCESSOR_ARCHITECTURE_$' p='$_PROGRAM_FILES_PATH_$"
         "$_PROGRAM_FILES_PATH_X86_$$_PROGRAM_FILES_PATH_X64_$'/>",
         {"LABEL a=x64 p= s=Linux", "/LABEL"},
         {}},
    };
    for (CParseCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The expected events leave out the SKIN pair around the content. Attributes in them are
        // ordered by name, not as written: s comes first in the skin and last in the event.
        ExpectParse(c.content, c.events, c.messages);
    }
}

TEST_F(CSkinParserFilesTest, NonAsciiTextArrivesByteExactUnderTheCLocale)
{
    // The bytes are the UTF-8 forms of an en dash and an o with umlaut. A hex escape takes in as
    // many hex digits as follow, so it matters that a space and an h come after these; a letter
    // from a to f would become part of the escape.
    EXPECT_TRUE(ParseRoot("<LABEL t='Gain \xe2\x80\x93 H\xc3\xb6he'/>"));

    EXPECT_EQ((CSteps{"SKIN", "LABEL t=Gain \xe2\x80\x93 H\xc3\xb6he", "/LABEL", "/SKIN"}), events);
}

TEST_F(CSkinParserFilesTest, ACommaDecimalProcessLocaleNeitherChangesTheSkinsNumbersNorIsSwitchedByTheParse)
{
    CSteps seen;
    parser.RegisterOpenElementHandler("PROBE", std::make_unique<CProbeHandler>(seen));
    std::string const skin = "<VARIABLE id='h' formula='2.5/2'/><VARIABLE id='v' value='0.5'/>"
                             "<VARIABLE id='t' formula='$v$*3'/><LABEL t='$h$ $v$ $t$'/><PROBE/>";
    EXPECT_TRUE(ParseRoot(skin));
    CSteps const underC = events;
    EXPECT_EQ((CSteps{"SKIN", "LABEL t=1.25 0.5 1.5", "/LABEL", "/SKIN"}), underC);
    events.clear();
    // The run under the C locale has also left an entry from its PROBE. It is dropped so that seen
    // holds exactly three: before, during and after the parse under the comma locale.
    seen.clear();

    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    seen.push_back(FormatOnAnotherThread());
    EXPECT_TRUE(ParseRoot(skin));
    seen.push_back(FormatOnAnotherThread());

    EXPECT_EQ(underC, events);
    // The middle entry comes from PROBE, while the parse is running. A parse that switched the
    // process locale and restored it afterwards would pass the outer two checks and fail this one.
    EXPECT_EQ((CSteps{"0,5", "0,5", "0,5"}), seen);
}

TEST_F(CSkinParserFilesTest, FileAttributesOfAnIncludedElementResolveAgainstTheRootFolder)
{
    // IMAGE records where its image, its over image and its mask are.
    class CImageHandler : public CSkinParser::COpenElementHandler
    {
    public:
        CImageHandler(CSkinParser& parser, CSteps& paths)
            : m_Parser(parser)
            , m_Paths(paths)
        {
        }
        bool Execute(Vela::Containers::IConstNamedAttributes const& attributes) override
        {
            // The element carries just the image attribute, so the other two paths are derived
            // from its value, with the suffix placed before the extension: knob.png leads to
            // knob_over.png and knob_mask.png.
            Vela::AppEngine::CSkinFiles::CPath const paths[] = {
                m_Parser.ResolveFileAttribute(attributes, {"image"}),
                m_Parser.ResolveFileAttribute(attributes, {"image", "_over"}),
                m_Parser.ResolveSuffixedFileAttribute(attributes, {"image"}, {"_mask"})};
            for (auto const& path : paths)
                m_Paths.push_back(path != nullptr ? path.get() : "null");
            return true;
        }

    private:
        CSkinParser& m_Parser;
        CSteps& m_Paths;
    };
    CSteps paths;
    parser.RegisterOpenElementHandler("IMAGE", std::make_unique<CImageHandler>(parser, paths));
    Write("knob.png", "");
    Write("knob_over.png", "");
    Write("parts/knob.png", "");
    // The mask exists in parts alone, next to the file with the IMAGE element. The expected null
    // proves that the including file's folder is not searched as a fallback; knob.png lies in both
    // folders, so its path shows which one was chosen.
    Write("parts/knob_mask.png", "");
    Write("parts/images.xml", "<IMAGE image='knob.png'/>");

    EXPECT_TRUE(ParseRoot("<INCLUDE file='parts/images.xml'/>"));

    for (std::string& path : paths)
        path = InFolder(path);
    EXPECT_EQ((CSteps{"<tmp>/skin/knob.png", "<tmp>/skin/knob_over.png", "null"}), paths);
}
}
}
