/*
 * Drives a skin factory over small skin files and checks what its passes report, what it shares
 * with its window and which custom widget factories it deletes. The fixture writes skin text to a
 * file and hands the path to PreParse or Parse, then counts the messages left behind. Parser,
 * window and factory are given the same log, so the counts cover a whole run and the log has to be
 * cleared between cases. Tests on hosts and anchors work through the elements handler the factory
 * exposes.
 */
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetFactory.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using Vela::CoreUtilities::CMemMessageLog;

char const* const kFatal = "Fatal error: skin parsing failed";

// A factory on a recording window, over skin files written into a temporary folder.
class CSkinUIFactoryTest : public testing::Test
{
protected:
    // Google Test runs this after the members below are constructed; a null window system fails
    // here and the test body is skipped.
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    std::string WriteSkin(std::string const& text) const
    {
        std::string const path = folder / "skin.xml";
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    // How many messages of the type have exactly the text.
    int Count(unsigned type, std::string const& text) const
    {
        int count = 0;
        for (int index = 0; index < log.GetMessages().GetCount(); ++index)
        {
            CMemMessageLog::CMessage const& message = log.GetMessages().GetData()[index];
            if (message.type == type && text == message.text.GetString())
                ++count;
        }
        return count;
    }

    // Members are built in this order and destroyed in reverse. The pool therefore outlives the
    // rest, and the log outlives the parser, window and factory, which are given its address.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser{&log};
    CRecordingSkinWindow window{&log};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

// Parse runs a pre-parse itself when none is pending and uses up the one that is: "PB" on a good
// skin logs one, "BB" logs two. With a bad root, "PB" logs two, because the failed one does not
// count as pending.
TEST_F(CSkinUIFactoryTest, PassesPreParseOnlyWhenNonePendsAndFailOnceWithTheFatalMessage)
{
    unsigned constexpr kError = Vela::Core::IMessageLog::kError;
    unsigned constexpr kInformation = Vela::Core::IMessageLog::kInformation;
    struct Case
    {
        char const* name;
        char const* skin;
        // 'P' for PreParse, 'B' for Parse, in order; each answers the same result.
        char const* calls;
        bool result;
        int preParses;
        int builds;
        int fatal;
    };
    Case const cases[] = {
        {"root not SKIN", "<MODEL/>", "B", false, 1, 0, 1},
        // A failed pre-parse leaves none pending.
        {"root not SKIN after a failed pre-parse", "<MODEL/>", "PB", false, 2, 0, 1},
        {"build after pre-parse", "<SKIN/>", "PB", true, 1, 1, 0},
        {"two builds", "<SKIN/>", "BB", true, 2, 2, 0},
        // Skipped in both passes, while the load goes on.
        {"an unknown tag", "<SKIN><NO_SUCH_ELEMENT><MODEL/></NO_SUCH_ELEMENT></SKIN>", "B", true, 1, 1, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the counts of the earlier cases would be added to this one.
        log.Clear();
        std::string const path = WriteSkin(c.skin);
        for (char const* call = c.calls; *call != '\0'; ++call)
        {
            bool const result = *call == 'P' ? factory.PreParse(path.c_str()) : factory.Parse(path.c_str());
            EXPECT_EQ(c.result, result) << *call;
        }
        factory.Reset();

        EXPECT_EQ(c.preParses, Count(kInformation, "Pre-Parsing the model..."));
        EXPECT_EQ(c.builds, Count(kInformation, "Parsing the skin..."));
        EXPECT_EQ(c.builds, Count(kInformation, "Building widgets..."));
        EXPECT_EQ(c.fatal, Count(kError, kFatal));
    }
    // Reads what the last case left in the log, so that case has to stay last: one skip message
    // comes from its pre-parse and one from its build.
    EXPECT_EQ(2, Count(kInformation, "Skipping 'NO_SUCH_ELEMENT': unknown tag"));
}

TEST_F(CSkinUIFactoryTest, TheFactoryBuildsOnTheWindowsSkinData)
{
    // Read before the test calls the factory, so the single request was made during construction.
    // The address checks below show that the factory works on the window's own objects, not on
    // copies.
    EXPECT_EQ(1, window.m_SkinDataRequests);
    EXPECT_EQ(&window.m_SkinData, &factory.GetElementsHandler().GetSkinData());
    EXPECT_EQ(&window.m_SkinData.GetModel(), &factory.GetElementsHandler().GetModelFactory().GetModel());
}

TEST_F(CSkinUIFactoryTest, ClosingSkinPopsItsHostAndOpensTheQueuedWidgets)
{
    CSkinJournal journal;
    CRecordingWidget host(journal, "host");
    CRecordingWidget widget(journal, "widget");
    CSkinUIElementsHandler& handler = factory.GetElementsHandler();
    // The journal line names the host that receives the queued widget, so this host has to be in
    // place before SKIN closes.
    handler.PushHost({&host, nullptr});
    handler.OpenWidget(widget);

    EXPECT_TRUE(factory.Parse(WriteSkin("<SKIN/>").c_str()));
    EXPECT_EQ(CSkinJournal{"widget in host"}, journal);
    // SKIN's own entries are gone, the window's last; the one pushed before stays.
    EXPECT_EQ(static_cast<Vela::GUI::IWidget*>(&window), handler.GetAnchor().native);
    EXPECT_EQ(&host, handler.GetHost().native);
}

TEST_F(CSkinUIFactoryTest, ResetForgetsTheAnchorAndTheRootState)
{
    CSkinJournal journal;
    CRecordingWidget host(journal, "host");
    CRecordingWidget widget(journal, "widget");
    CSkinUIElementsHandler& handler = factory.GetElementsHandler();
    CSkinUIElementsHandler::CHandlerState state;
    state.defaultNativeParent = &host;
    state.defaultAnchor = {&widget, nullptr};
    handler.SetState(state);
    // Queued before the reset; the empty journal after the parse shows that Reset dropped it along
    // with the state.
    handler.OpenWidget(widget);

    factory.Reset();
    EXPECT_EQ(nullptr, handler.GetAnchor().native);
    EXPECT_EQ(nullptr, handler.GetHost().native);
    EXPECT_TRUE(factory.Parse(WriteSkin("<SKIN/>").c_str()));
    EXPECT_TRUE(journal.empty());
}

TEST_F(CSkinUIFactoryTest, TakesEveryCustomWidgetTagAndDeletesOnlyTheOwnedFactoriesWhenItGoes)
{
    struct CCountingFactory : Vela::AppEngine::ICustomWidgetFactory
    {
        explicit CCountingFactory(int& deletions)
            : m_Deletions(deletions)
        {
        }
        ~CCountingFactory() override { ++m_Deletions; }
        Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
        std::unique_ptr<Vela::AppEngine::ICustomWidget> CreateWidget(
            Vela::Containers::IConstNamedAttributes const&) const override
        {
            return nullptr;
        }
        int& m_Deletions;
    };
    // Declared before the borrowed factory, whose destructor still increments it at the end of the
    // test.
    int deletions = 0;
    CCountingFactory borrowed(deletions);
    {
        CRecordingSkinWindow other(&log);
        CSkinUIFactory owner(&log, parser, other, Vela::GUI::CResourcesManager::GetInstance());
        EXPECT_TRUE(owner.RegisterCustomWidget("DIAL", &borrowed, false));
        // The same tag again: the later registration's handlers replace the earlier ones.
        EXPECT_TRUE(owner.RegisterCustomWidget("DIAL", new CCountingFactory(deletions), true));
        // Replacing the first registration's handlers deletes neither factory.
        EXPECT_EQ(0, deletions);
    }
    // Read while the borrowed factory is still alive, so the one deletion is that of the owned
    // factory.
    EXPECT_EQ(1, deletions);
}
}
}
