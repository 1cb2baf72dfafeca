/*
 * Checks a message log that keeps its records in memory, through arrival order, counts by type,
 * removal by type and clearing. Messages go in through AddMessage and come back through Records,
 * which flattens each one to a string so that a whole log compares with a literal list. The 0, 1
 * and 2 that open those strings are the error, warning and information types.
 */
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::IMessageLog;
using Vela::CoreUtilities::CMemMessageLog;

// The log's records as "type:text:level", in the order the report reads them.
std::vector<std::string> Records(CMemMessageLog const& log)
{
    std::vector<std::string> records;
    // The data pointer is only read below the count, so an empty log never dereferences it.
    CMemMessageLog::CMessage const* const messages = log.GetMessages().GetData();
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
    {
        records.push_back(std::to_string(messages[i].type) + ":" + messages[i].text.GetString() + ":" +
                          std::to_string(messages[i].level));
    }
    return records;
}

TEST(CMemMessageLogTest, KeepsMessagesInArrivalOrderAndCountsThemByType)
{
    CMemMessageLog log;
    IMessageLog& sink = log;
    sink.AddMessage(IMessageLog::kError, "bad tag", 0);
    sink.AddMessage(IMessageLog::kWarning, "unknown attribute", 0);
    // A null text is accepted and reads back as an empty one, hence "2::0" below.
    sink.AddMessage(IMessageLog::kInformation, nullptr, 0);

    EXPECT_EQ(3u, log.GetMessageCount());
    EXPECT_EQ(1u, log.GetMessagesCountByType(IMessageLog::kError));
    EXPECT_EQ(1u, log.GetMessagesCountByType(IMessageLog::kWarning));
    EXPECT_EQ(1u, log.GetMessagesCountByType(IMessageLog::kInformation));
    // A type that no message has counts as zero and is not an error.
    EXPECT_EQ(0u, log.GetMessagesCountByType(7));
    EXPECT_EQ((std::vector<std::string>{"0:bad tag:0", "1:unknown attribute:0", "2::0"}), Records(log));
}

TEST(CMemMessageLogTest, KeepsItsOwnCopyOfTheText)
{
    CMemMessageLog log;
    char text[] = "line 3: missing name";
    log.AddMessage(IMessageLog::kError, text, 0);
    // Changing the buffer after the call would show in the record if the log had kept the pointer.
    text[0] = 'X';
    EXPECT_EQ((std::vector<std::string>{"0:line 3: missing name:0"}), Records(log));
}

TEST(CMemMessageLogTest, AcceptsEveryLevel)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kWarning, "least detail", 0);
    // The largest unsigned value shows that the level is kept at full width: squeezed into a
    // signed int it would read back as -1.
    log.AddMessage(IMessageLog::kWarning, "most detail", UINT_MAX);
    EXPECT_EQ(2u, log.GetMessagesCountByType(IMessageLog::kWarning));
    EXPECT_EQ((std::vector<std::string>{"1:least detail:0", "1:most detail:" + std::to_string(UINT_MAX)}),
              Records(log));
}

TEST(CMemMessageLogTest, RemoveMessagesDropsOneTypeAndKeepsTheOrderOfTheRest)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kWarning, "w1", 0);
    log.AddMessage(IMessageLog::kError, "e1", 0);
    log.AddMessage(IMessageLog::kWarning, "w2", 0);
    log.AddMessage(IMessageLog::kInformation, "i1", 4);
    log.AddMessage(IMessageLog::kError, "e2", 0);
    log.AddMessage(IMessageLog::kWarning, "w3", 0);

    // The warnings stand first, in the middle and last, so removal has to close gaps at each of
    // these places while e1, i1 and e2 keep their order.
    log.RemoveMessages(IMessageLog::kWarning);
    EXPECT_EQ((std::vector<std::string>{"0:e1:0", "2:i1:4", "0:e2:0"}), Records(log));
    EXPECT_EQ(3u, log.GetMessageCount());
    EXPECT_EQ(0u, log.GetMessagesCountByType(IMessageLog::kWarning));

    // With no warning left, a second removal must leave the three other records alone.
    log.RemoveMessages(IMessageLog::kWarning);
    EXPECT_EQ(3u, log.GetMessageCount());

    log.RemoveMessages(IMessageLog::kError);
    EXPECT_EQ((std::vector<std::string>{"2:i1:4"}), Records(log));
}

TEST(CMemMessageLogTest, ClearEmptiesTheLogWhichThenCollectsAgain)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kError, "first parse", 0);
    log.AddMessage(IMessageLog::kWarning, "first parse", 0);
    log.Clear();
    EXPECT_EQ(0u, log.GetMessageCount());
    EXPECT_EQ(0u, log.GetMessagesCountByType(IMessageLog::kError));
    EXPECT_TRUE(Records(log).empty());

    // The expected list holds only this message, so nothing from before Clear may come back.
    log.AddMessage(IMessageLog::kInformation, "second parse", 0);
    EXPECT_EQ((std::vector<std::string>{"2:second parse:0"}), Records(log));
}
}
}
