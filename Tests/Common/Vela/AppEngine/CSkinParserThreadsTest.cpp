/*
 * Two threads each run their own parser, log and event list over the same skin files at the same
 * time, and both must read the expected steps on every pass. The threads share just the files on
 * disk and the folder path, and each writes its own result vector.
 */
#include "CSkinParserRecording.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CSkinParser;
using CSteps = std::vector<std::string>;

// Parses the skin a number of times with a parser of its own; the events of every parse.
std::vector<CSteps> ParseRepeatedly(std::string const& path, int times)
{
    Vela::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CSteps events;
    for (char const* tag : {"SKIN", "LABEL"})
        parser.RegisterOpenElementHandler(tag,
                                          std::make_unique<Vela::Testing::CRecordingOpenHandler>(events, tag, true));
    std::vector<CSteps> parses;
    for (int i = 0; i < times; ++i)
    {
        // The handlers append to this one vector, so without the clear each copy would also hold
        // the steps of the earlier passes.
        events.clear();
        parser.ParseFile(path.c_str());
        parses.push_back(events);
    }
    return parses;
}

TEST(CSkinParserThreadsTest, TwoParsersOnTwoThreadsReadTheSameSkinAlike)
{
    Vela::Testing::CTemporaryFolder folder;
    Vela::Testing::WriteFileText(folder / "part.xml", "<LABEL t='$h$' u='\xc3\xb6'/>");
    Vela::Testing::WriteFileText(folder / "root.xml",
                                 "<SKIN><VARIABLE id='h' formula='1/4'/><INCLUDE file='part.xml'/></SKIN>");
    int const kParses = 20;
    std::vector<CSteps> first;
    std::vector<CSteps> second;

    std::thread one([&] { first = ParseRepeatedly(folder / "root.xml", kParses); });
    std::thread two([&] { second = ParseRepeatedly(folder / "root.xml", kParses); });
    // Both threads are joined before their results are read, since they write them without a lock.
    one.join();
    two.join();

    // h is 1/4, so $h$ in the included part reads as 0.25. VARIABLE and INCLUDE have no recording
    // handler and leave no step.
    std::vector<CSteps> const expected(kParses, CSteps{"SKIN", "LABEL t=0.25 u=\xc3\xb6"});
    EXPECT_EQ(expected, first);
    EXPECT_EQ(expected, second);
}
}
}
