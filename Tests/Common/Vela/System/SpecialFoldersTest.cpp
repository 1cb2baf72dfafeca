/*
 * Checks where the documents and preferences folders are found from HOME, the XDG variables and
 * the user-dirs.dirs file. The fixture gives each test a temporary home and clears the XDG
 * variables; a test then sets variables or writes the file before it asks. Folder turns the
 * C-style answer of either query into a string to compare.
 */
#include "Vela/System/SpecialFolders.h"

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/HostileUserDirs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using Vela::Testing::CScopedEnvironment;
using Vela::Testing::CTemporaryFolder;

std::string Folder(void (*query)(char*&))
{
    // The value 1 is neither null nor a usable address: a query that left it alone would make the
    // unique_ptr below delete it, so even a failing query must write null.
    char* folder = reinterpret_cast<char*>(1); // the query must reset it
    query(folder);
    // The caller owns the answer and frees it with delete[], so a query must allocate it with
    // new[].
    std::unique_ptr<char[]> const owned(folder);
    return owned != nullptr ? std::string(owned.get()) : std::string("<null>");
}

// A home folder of its own, with the XDG variables unset.
class SpecialFoldersTest : public testing::Test
{
protected:
    SpecialFoldersTest()
    {
        m_Environment.Set("HOME", m_Home.GetPath());
        m_Environment.Unset("XDG_CONFIG_HOME");
        m_Environment.Unset("XDG_DOCUMENTS_DIR");
    }

    void WriteUserDirs(std::string const& configFolder, std::string const& content)
    {
        // The result is ignored because the folder may already be there when a test writes several
        // files in turn. Only the last level is made, so the parent must exist.
        mkdir(configFolder.c_str(), 0700);
        std::ofstream(configFolder + "/user-dirs.dirs") << content;
    }

    // Declared before m_Environment and so destroyed after it: the folder that HOME names outlives
    // the changed environment.
    CTemporaryFolder m_Home;
    CScopedEnvironment m_Environment;
};

TEST_F(SpecialFoldersTest, WithoutXDGSettingsTheFoldersLieInTheHomeFolder)
{
    EXPECT_EQ(m_Home / "Documents", Folder(GetUserDocumentsFolder));
    EXPECT_EQ(m_Home / ".config", Folder(GetUserPreferencesFolder));
}

TEST_F(SpecialFoldersTest, ConfigHomeMovesPreferencesAndHoldsTheDocumentsSetting)
{
    std::string const config = m_Home / "settings";
    m_Environment.Set("XDG_CONFIG_HOME", config);
    WriteUserDirs(config, "# written by xdg-user-dirs-update\n"
                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                          "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n");

    EXPECT_EQ(config, Folder(GetUserPreferencesFolder));
    // In the file the value reads "$HOME/My \"Docs\"": the outer quotes go, the escaped ones stay
    // as plain quotes, and $HOME becomes the temporary home.
    EXPECT_EQ(m_Home / "My \"Docs\"", Folder(GetUserDocumentsFolder));
}

TEST_F(SpecialFoldersTest, DocumentsSettingsAreUnquotedExpandedOrIgnored)
{
    struct Case
    {
        std::string line;
        std::string folder;
    };
    Case const cases[] = {
        {"XDG_DOCUMENTS_DIR=\"/data/papers\"", "/data/papers"},
        {"  XDG_DOCUMENTS_DIR=$HOME/Papers", m_Home / "Papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", m_Home.GetPath()},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"", m_Home / "Documents"}, // not $HOME
        {"XDG_DOCUMENTS_DIR=\"relative\"", m_Home / "Documents"},
        {"# XDG_DOCUMENTS_DIR=\"/commented\"", m_Home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/last\"", "/last"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.line);
        WriteUserDirs(m_Home / ".config", c.line + "\n");
        // Each pass overwrites the file and asks again in the same process, so a query that kept
        // its first answer would fail from the second case on.
        EXPECT_EQ(c.folder, Folder(GetUserDocumentsFolder));
    }
}

// Whatever stands at user-dirs.dirs, the answer comes at once: the usual folder, and one line
// on stderr.
TEST_F(SpecialFoldersTest, AUserDirsFileThatIsNoSmallRegularFileIsIgnoredAtOnceWithOneLine)
{
    ASSERT_EQ(0, mkdir((m_Home / ".config").c_str(), 0700));
    Vela::Testing::ExpectEachHostileUserDirsIgnored(m_Home / ".config/user-dirs.dirs", [this]
                                                    { return Folder(GetUserDocumentsFolder) == m_Home / "Documents"; });
}

TEST_F(SpecialFoldersTest, ARelativeConfigHomeIsIgnoredAndARootHomeGivesNoDoubledSlash)
{
    m_Environment.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(m_Home / ".config", Folder(GetUserPreferencesFolder));

    m_Environment.Set("HOME", "/");
    // Plain joining of "/" and "/.config" would give "//.config".
    EXPECT_EQ("/.config", Folder(GetUserPreferencesFolder));
}

TEST_F(SpecialFoldersTest, WithoutHOMETheAccountsHomeFolderIsUsed)
{
    m_Environment.Unset("HOME");
    std::string const folder = Folder(GetUserPreferencesFolder);
    // Must stop the test here: "<null>" has 6 characters, so size() - 8 below would wrap around
    // and substr would throw.
    ASSERT_NE("<null>", folder);
    EXPECT_EQ('/', folder[0]);
    EXPECT_EQ("/.config", folder.substr(folder.size() - 8));
}
}
}
