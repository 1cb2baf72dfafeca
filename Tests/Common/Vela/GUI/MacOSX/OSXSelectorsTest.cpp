#include "Vela/GUI/MacOSX/OSXSelectors.h"

#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Keeps each message with its type.
class CRecordedLog : public Vela::Core::IMessageLog
{
public:
    void AddMessage(unsigned type, char const* text, unsigned) override
    {
        m_Messages.push_back((type == kError ? "error: " : "other: ") + std::string(text));
    }

    std::vector<std::string> m_Messages;
};

TEST(OSXSelectorsTest, EveryClassOfTheShippedTableAnswersItsSelectors)
{
    OSXGUIUtils::LoadApplication();
    CRecordedLog log;
    EXPECT_TRUE(OSXGUIUtils::CheckCocoaSelectors(Selectors::kTable, std::size(Selectors::kTable), log));
    EXPECT_EQ(std::vector<std::string>{}, log.m_Messages);
}

TEST(OSXSelectorsTest, ASelectorThatItsClassDoesNotAnswerIsReportedWithTheClass)
{
    OSXGUIUtils::LoadApplication();
    struct Case
    {
        CCocoaSelector entry;
        std::vector<std::string> reported;
    };
    Case const cases[] = {
        {{"setFrame:", "NSView"}, {}},
        {{"setFrme:", "NSView"},
         {"error: The Cocoa class NSView does not answer the selector \"setFrme:\" that the framework sends it"}},
        // One of several classes misspelt: the others are still checked.
        {{"frame", "NSView NSWindw NSScreen"},
         {"error: The Cocoa class NSWindw that the selector \"frame\" is meant for does not exist"}},
        // NSButton answers it, but not its superclass: each class named must answer for itself.
        {{"setTitle:", "NSView NSButton"},
         {"error: The Cocoa class NSView does not answer the selector \"setTitle:\" that the framework sends it"}},
        // Answered only by the framework's own objects, which AppKit does not stand for.
        {{"onAction:", ""}, {}},
    };
    std::vector<CCocoaSelector> table;
    std::vector<std::string> allReported;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.entry.m_Name);
        CRecordedLog log;
        EXPECT_EQ(c.reported.empty(), OSXGUIUtils::CheckCocoaSelectors(&c.entry, 1, log));
        EXPECT_EQ(c.reported, log.m_Messages);
        table.push_back(c.entry);
        allReported.insert(allReported.end(), c.reported.begin(), c.reported.end());
    }
    // A misspelt entry does not stop the check: every one of them is reported at once.
    CRecordedLog log;
    EXPECT_FALSE(OSXGUIUtils::CheckCocoaSelectors(table.data(), table.size(), log));
    EXPECT_EQ(allReported, log.m_Messages);
}
}
}
}
