/*
 * Checks how the default role moves between buttons as the focus changes, and what the manager
 * does when buttons or the manager itself go away. The test buttons write each gain or loss of the
 * role into a shared log, and ChangeFocus plays the user's part. The manager keeps two separate
 * ties to a button: registration, through which it follows the focus, and the watch on the current
 * default, which clears the pointer when that button is deleted.
 */
#include "Vela/GUI/CDefaultButtonManager.h"

#include "MacOSX/WindowTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Two buttons, "ok" and "cancel", and a manager, with the log of their default roles.
class CDefaultButtonManagerTest : public ::testing::Test
{
protected:
    // Hands out the entries and leaves the log empty, so each expectation sees just what happened
    // since the previous Take.
    Log Take() { return std::exchange(m_Log, {}); }

    // Declared first because the buttons write into it. Members end in reverse order: the manager,
    // then the buttons, then the log.
    Log m_Log;
    std::unique_ptr<CTestButton> m_Ok = std::make_unique<CTestButton>(m_Log, "ok");
    std::unique_ptr<CTestButton> m_Cancel = std::make_unique<CTestButton>(m_Log, "cancel");
    CDefaultButtonManager m_Manager;
};

TEST_F(CDefaultButtonManagerTest, AnUnregisteredDefaultIsRegisteredAndTheRoleMovesWithTheFocus)
{
    m_Manager.SetDefaultButton(m_Ok.get());
    EXPECT_EQ(m_Ok.get(), m_Manager.GetDefaultButton());
    m_Manager.RegisterButton(*m_Cancel);
    // Registering the cancel button adds no entry: the role stays where it is until the focus
    // moves.
    EXPECT_EQ((Log{"ok default"}), Take());

    // Gaining and then losing the focus: the button stays the default.
    m_Cancel->ChangeFocus();
    EXPECT_EQ((Log{"ok not default", "cancel default"}), Take());
    m_Cancel->ChangeFocus();
    // Losing the focus takes the role away and gives it back to the same button, hence the pair of
    // entries.
    EXPECT_EQ((Log{"cancel not default", "cancel default"}), Take());
    EXPECT_EQ(m_Cancel.get(), m_Manager.GetDefaultButton());
    // The default registered by SetDefaultButton follows its focus too.
    m_Ok->ChangeFocus();
    EXPECT_EQ(m_Ok.get(), m_Manager.GetDefaultButton());
}

TEST_F(CDefaultButtonManagerTest, NullForgetsTheDefaultWithoutTouchingIt)
{
    m_Manager.SetDefaultButton(m_Ok.get());
    // Drops the "ok default" entry, so that anything left afterwards comes from the null call.
    Take();
    m_Manager.SetDefaultButton(nullptr);
    EXPECT_EQ(nullptr, m_Manager.GetDefaultButton());
    EXPECT_EQ(Log{}, Take());
}

TEST_F(CDefaultButtonManagerTest, AfterRemovingTheButtonsFocusMovesNothingAndTheDefaultStays)
{
    m_Manager.RegisterButton(*m_Cancel);
    m_Manager.SetDefaultButton(m_Ok.get());
    // Ends the following of the focus for both buttons but leaves the default pointer as it is.
    m_Manager.RemoveAllButtons();
    Take();
    m_Cancel->ChangeFocus();
    m_Ok->ChangeFocus();
    EXPECT_EQ(Log{}, Take());
    EXPECT_EQ(m_Ok.get(), m_Manager.GetDefaultButton());
    // Still watched: its deletion clears it.
    m_Ok.reset();
    EXPECT_EQ(nullptr, m_Manager.GetDefaultButton());
}

TEST_F(CDefaultButtonManagerTest, ADeletedButtonIsNeitherRegisteredNorTheDefault)
{
    struct Case
    {
        char const* name;
        bool deleteDefault;
    };
    Case const cases[] = {{"default deleted", true}, {"other deleted", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own log, buttons and manager, since a case deletes one of the buttons.
        Log log;
        auto ok = std::make_unique<CTestButton>(log, "ok");
        auto cancel = std::make_unique<CTestButton>(log, "cancel");
        CDefaultButtonManager manager;
        manager.RegisterButton(*cancel);
        manager.SetDefaultButton(ok.get());
        (c.deleteDefault ? ok : cancel).reset();
        EXPECT_EQ(c.deleteDefault ? nullptr : ok.get(), manager.GetDefaultButton());
        log.clear();
        // What lives on still takes the role; nothing reaches the deleted one
        // (AddressSanitizer).
        CTestButton* const living = c.deleteDefault ? cancel.get() : ok.get();
        living->ChangeFocus();
        manager.SetDefaultButton(living);
        EXPECT_EQ(living, manager.GetDefaultButton());
        // With the default deleted, the focus gives "cancel default", and setting the same button
        // again takes the role and returns it: three entries. With the other one deleted, ok holds
        // the role already, so the focus and the call each give such a pair: four entries.
        EXPECT_EQ(c.deleteDefault ? (Log{"cancel default", "cancel not default", "cancel default"})
                                  : (Log{"ok not default", "ok default", "ok not default", "ok default"}),
                  log);
    }
}

TEST_F(CDefaultButtonManagerTest, AManagerEndingBeforeItsButtonsLeavesThemAlone)
{
    auto manager = std::make_unique<CDefaultButtonManager>();
    manager->RegisterButton(*m_Cancel);
    manager->SetDefaultButton(m_Ok.get());
    // The manager has to withdraw its listeners from both buttons here: the focus changes and the
    // deletion below would otherwise call into a destroyed object.
    manager.reset();
    Take();
    m_Cancel->ChangeFocus();
    m_Ok->ChangeFocus();
    m_Ok.reset();
    EXPECT_EQ(Log{}, Take());
}
}
}
}
