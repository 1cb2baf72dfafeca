#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Support/CTemporaryFolder.h"
#include "Support/NotificationCounter.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include "CEventLog.h"
#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::IPresetsManager;

bool Exists(std::string const& path)
{
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0;
}

// Factory and user presets folders; each preset file sets parameter 1 to its marker.
class CAudioPluginInternalsBasePresetFilesTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    CAudioPluginInternalsBasePresetFilesTest()
    {
        Vela::Testing::CPresetFolderPaths::factoryFolder = m_Factory.GetPath();
        Vela::Testing::CPresetFolderPaths::userFolder = m_User.GetPath();
    }

    // lead: what the file holds before the document.
    static void WritePreset(std::string const& path, char const* name, double marker, std::string const& lead = {})
    {
        std::ofstream(path) << lead << "<?xml version=\"1.0\"?>\n<Preset version=\"4\" progName=\"" << name
                            << "\"><inputParams count=\"9\" p1=\"" << marker << "\"/></Preset>\n";
    }

    Vela::Testing::CTemporaryFolder m_Factory;
    Vela::Testing::CTemporaryFolder m_User;
};

TEST_F(CAudioPluginInternalsBasePresetFilesTest, SteppingWrapsAcrossFactoryAndUserPresets)
{
    WritePreset(m_Factory / "F0.preset", "Factory 0", 1.0);
    WritePreset(m_Factory / "F1.preset", "Factory 1", 2.0);
    WritePreset(m_Factory / "F2.preset", "Factory 2", 3.0);
    WritePreset(m_User / "U0.preset", "User 0", 4.0);
    WritePreset(m_User / "U1.preset", "User 1", 5.0);
    Build();
    ASSERT_EQ(3, engine->GetFactoryPresets().GetCount());
    ASSERT_EQ(2, engine->GetUserPresets().GetCount());
    EXPECT_STREQ("U1", engine->GetUserPresets().GetAt(1).GetName());

    engine->SelectPreviousPreset();
    EXPECT_EQ(4, engine->GetCurrentPresetIndex());
    EXPECT_EQ(5.0, inputs.GetAt(1).GetValue());
    EXPECT_EQ("User 1", PresetName());

    engine->SelectNextPreset();
    EXPECT_EQ(0, engine->GetCurrentPresetIndex());
    EXPECT_EQ(1.0, inputs.GetAt(1).GetValue());

    engine->SelectNextPreset();
    engine->SelectNextPreset();
    engine->SelectNextPreset();
    EXPECT_EQ(3, engine->GetCurrentPresetIndex());
    EXPECT_EQ(4.0, inputs.GetAt(1).GetValue());
    EXPECT_EQ("User 0", PresetName());
}

// A preset file that holds no preset, stepped onto either way: the step says so, the current
// preset and its values stay, and the next step goes on past it.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, SteppingOntoABrokenPresetFailsKeepsTheCurrentOneAndMovesOnNextTime)
{
    WritePreset(m_User / "A.preset", "User A", 1.0);
    std::ofstream(m_User / "B.preset") << "plain text, no preset";
    WritePreset(m_User / "C.preset", "User C", 3.0);
    Build();
    ASSERT_EQ(3, engine->GetUserPresets().GetCount());
    struct Case
    {
        char const* name;
        Vela::Audio::Plugin::CPresetResult (IPresetsManager::*step)();
        // The index that the first step leaves from, and the presets before and after the
        // broken one in the step's direction.
        int from;
        char const* before;
        char const* after;
    };
    Case const cases[] = {{"next", &IPresetsManager::SelectNextPreset, -1, "User A", "User C"},
                          {"previous", &IPresetsManager::SelectPreviousPreset, 3, "User C", "User A"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine->SetCurrentProgram(c.from);
        ASSERT_TRUE(((*engine).*c.step)());
        ASSERT_EQ(c.before, PresetName());
        double const value = inputs.GetAt(1).GetValue();

        EXPECT_FALSE(((*engine).*c.step)());
        EXPECT_EQ(c.before, PresetName());
        EXPECT_EQ(value, inputs.GetAt(1).GetValue());

        EXPECT_TRUE(((*engine).*c.step)());
        EXPECT_EQ(c.after, PresetName());
    }
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, SavedPresetCarriesItsNameAndAFailedSaveKeepsTheOldName)
{
    Build();
    inputs.GetItem(1).SetValue(-9.0);
    std::string const path = m_User / "My Sound.preset";
    EXPECT_TRUE(engine->SavePresetToFile(path.c_str()));
    EXPECT_EQ("My Sound", PresetName());
    ASSERT_EQ(1, engine->GetUserPresets().GetCount());
    Vela::Serialization::CXmlDataObject saved("Preset");
    ASSERT_TRUE(saved.LoadFromFile(path.c_str()));
    char* storedName = nullptr;
    ASSERT_TRUE(saved.ReadString("progName", storedName));
    EXPECT_STREQ("My Sound", Vela::Core::CCharString(storedName, true).GetString());

    EXPECT_FALSE(engine->SavePresetToFile((m_User / "missing/Other.preset").c_str()));
    EXPECT_EQ("My Sound", PresetName());

    inputs.GetItem(1).SetValue(0.0);
    EXPECT_TRUE(engine->GetUserPresets().GetAt(0).Apply());
    EXPECT_EQ(-9.0, inputs.GetAt(1).GetValue());
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, DefaultPresetIsTheRootUserPresetNamedDefault)
{
    ASSERT_EQ(0, mkdir((m_User / "Sub").c_str(), 0700));
    WritePreset(m_User / "Sub/Default.preset", "Nested", 7.0);
    WritePreset(m_Factory / "Default.preset", "Factory default", 6.0);
    Build();

    // Only the factory's root preset qualifies so far.
    EXPECT_TRUE(engine->LoadDefaultSettings());
    EXPECT_EQ(6.0, inputs.GetAt(1).GetValue());

    inputs.GetItem(1).SetValue(8.0);
    EXPECT_TRUE(RunFileCommand(&IPresetsManager::SaveAsDefaultPreset));
    EXPECT_EQ("Default", PresetName());
    EXPECT_TRUE(Exists(m_User / "Default.preset"));
    inputs.GetItem(1).SetValue(0.0);
    EXPECT_TRUE(engine->LoadDefaultSettings());
    EXPECT_EQ(8.0, inputs.GetAt(1).GetValue());

    EXPECT_TRUE(RunFileCommand(&IPresetsManager::ResetDefaultPreset));
    EXPECT_FALSE(Exists(m_User / "Default.preset"));
    EXPECT_TRUE(engine->LoadDefaultSettings());
    EXPECT_EQ(6.0, inputs.GetAt(1).GetValue());
}

// A saved default that no longer loads: the start says so once on the standard error stream,
// naming the file, goes on with every input at its default, and leaves the file as it was.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, ABrokenDefaultPresetIsToldOnceAndKeptAndTheDefaultsApply)
{
    char const* const broken = "<?xml version=\"1.0\"?>\n<Preset version=\"4\" progName=\"Defa";
    std::string const path = m_User / "Default.preset";
    std::ofstream(path) << broken;
    Build();
    std::vector<double> const defaults = ParamValues();
    inputs.GetItem(1).SetValue(8.0);

    Vela::Audio::DSP::CProcessSetup start;
    start.applyDefaults = true;
    testing::internal::CaptureStderr();
    engine->Initialize(start, 44100.0);
    // A resume sets the engine up again without the defaults.
    engine->Initialize(Vela::Audio::DSP::CProcessSetup(), 48000.0);
    std::string const told = testing::internal::GetCapturedStderr();

    std::string const line = ": the default preset \"" + path +
                             "\" cannot be loaded. Starting with the factory defaults instead; the file is kept as "
                             "it is.\n";
    EXPECT_TRUE(told.size() > line.size() && told.compare(told.size() - line.size(), line.size(), line) == 0) << told;
    EXPECT_EQ(1, std::count(told.begin(), told.end(), '\n')) << told;
    EXPECT_EQ(defaults, ParamValues());
    std::ifstream file(path);
    EXPECT_EQ(broken, std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, TheDefaultsFileWorkRunsOnTheWorkerInOrderAndEndsOnTheAskingThread)
{
    struct Case
    {
        char const* name;
        bool saveFirst;
        bool fileAfter;
    };
    Case const cases[] = {
        {"save, then reset", true, false},
        {"reset, then save", false, true},
    };
    WritePreset(m_Factory / "Default.preset", "Factory default", 6.0);
    Build();
    inputs.GetItem(1).SetValue(8.0);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ends;
        for (bool const save : {c.saveFirst, !c.saveFirst})
        {
            auto const record = [&ends, save](Vela::Audio::Plugin::CPresetResult const& result)
            { ends.push_back(std::string(save ? "save" : "reset") + (result.succeeded ? " done" : " failed")); };
            if (save)
                engine->SaveAsDefaultPreset(replies, record);
            else
                engine->ResetDefaultPreset(replies, record);
        }
        // The name is the file's at once; the disk and the lists wait for the worker.
        EXPECT_EQ("Default", PresetName());
        EXPECT_FALSE(Exists(m_User / "Default.preset"));
        EXPECT_EQ(2, fileWorker.Pump());
        EXPECT_EQ(c.fileAfter, Exists(m_User / "Default.preset"));
        // The lists are the editor thread's: the worker scanned nothing.
        EXPECT_EQ(0, engine->GetUserPresets().GetCount());
        EXPECT_TRUE(ends.empty());

        EXPECT_EQ(2, replies.Pump());
        std::vector<std::string> const expected = c.saveFirst ? std::vector<std::string>{"save done", "reset done"}
                                                              : std::vector<std::string>{"reset done", "save done"};
        EXPECT_EQ(expected, ends);
        EXPECT_EQ(c.fileAfter ? 1 : 0, engine->GetUserPresets().GetCount());
        EXPECT_TRUE(engine->LoadDefaultSettings());
        EXPECT_EQ(c.fileAfter ? 8.0 : 6.0, inputs.GetAt(1).GetValue());
        inputs.GetItem(1).SetValue(8.0);
    }
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, AFailedDefaultWriteEndsWithAFailureAndGivesTheNameBack)
{
    Build();
    engine->SetCurrentProgram(-1);
    // A folder in the default preset's place cannot be replaced, whoever runs the test.
    ASSERT_EQ(0, mkdir((m_User / "Default.preset").c_str(), 0700));
    Vela::Audio::Plugin::CPresetResult const result = RunFileCommand(&IPresetsManager::SaveAsDefaultPreset);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ("Default Settings", PresetName());
    // The end hands the reason on, for the editor's box.
    EXPECT_EQ("\"" + m_User / "Default.preset" + "\" is a folder.", std::string(result.problem.GetString()));
}

// A save of the default and its reset tell alike what stands in the way: a folder (holding a
// file, so that no removal takes it) in the file's place, or a plain file in its folder's.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, TheDefaultsSaveAndResetTellWhatStandsInTheFilesPlace)
{
    std::string const folderInTheWay = m_User / "Default.preset";
    ASSERT_EQ(0, mkdir(folderInTheWay.c_str(), 0700));
    WritePreset(folderInTheWay + "/Kept.preset", "Kept", 1.0);
    std::string const fileInTheWay = m_User / "Presets";
    WritePreset(fileInTheWay, "Kept", 1.0);
    struct Case
    {
        char const* name;
        void (IPresetsManager::*command)(Vela::System::IThreadInvoker&, IPresetsManager::CFileDone);
        std::string userFolder;
        std::string problem;
    };
    Case const cases[] = {
        {"save, a folder in the file's place", &IPresetsManager::SaveAsDefaultPreset, m_User.GetPath(),
         "\"" + folderInTheWay + "\" is a folder."},
        {"reset, a folder in the file's place", &IPresetsManager::ResetDefaultPreset, m_User.GetPath(),
         "\"" + folderInTheWay + "\" is a folder."},
        {"save, a file in the folder's place", &IPresetsManager::SaveAsDefaultPreset, fileInTheWay,
         "\"" + fileInTheWay + "\" is not a folder."},
        {"reset, a file in the folder's place", &IPresetsManager::ResetDefaultPreset, fileInTheWay,
         "\"" + fileInTheWay + "\" is not a folder."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CPresetFolderPaths::userFolder = c.userFolder;
        Build();
        Vela::Audio::Plugin::CPresetResult const result = RunFileCommand(c.command);
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(c.problem, std::string(result.problem.GetString()));
        EXPECT_TRUE(Exists(folderInTheWay + "/Kept.preset"));
        EXPECT_TRUE(Exists(fileInTheWay));
    }
}

// Each failure tells its own reason, whatever failed before it on the same thread: a save
// that fails before its file work (no user presets folder) after a refused load and a save
// that failed with another reason.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, AFailureTellsItsOwnReasonNotAnEarlierOnes)
{
    std::string const folder = m_User / "folder.preset";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    Build();
    EXPECT_FALSE(engine->LoadPresetFromFile(folder.c_str()).succeeded);
    Vela::Audio::Plugin::CPresetResult const written = engine->SavePresetToFile(folder.c_str());
    EXPECT_FALSE(written.succeeded);
    EXPECT_EQ("\"" + folder + "\" is a folder.", std::string(written.problem.GetString()));

    Vela::Testing::CPresetFolderPaths::userFolder.clear();
    Build();
    for (auto const command : {&IPresetsManager::SaveAsDefaultPreset, &IPresetsManager::ResetDefaultPreset})
    {
        Vela::Audio::Plugin::CPresetResult const result = RunFileCommand(command);
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ("There is no folder for the user's presets.", std::string(result.problem.GetString()));
    }
    Vela::Audio::Plugin::CPresetResult const save = engine->SavePresetToFile("");
    EXPECT_FALSE(save.succeeded);
    EXPECT_EQ("", std::string(save.problem.GetString()));
}

// Reset Default takes the user's default preset away: a current preset named "Default" is then
// held by no file, and says so; any other name, or a "Default" that no removed file held,
// stays.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, ResetDefaultRenamesACurrentPresetThatItsFileHeld)
{
    struct Case
    {
        char const* name;
        bool savedAsDefault;
        char const* loaded;
        char const* after;
    };
    Case const cases[] = {
        {"saved as default", true, nullptr, "Untitled"},
        {"another preset loaded after the save", true, "Mine", "Mine"},
        {"a preset named Default from elsewhere, no default file", false, "Default", "Default"},
    };
    Build();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.savedAsDefault)
        {
            ASSERT_TRUE(RunFileCommand(&IPresetsManager::SaveAsDefaultPreset));
        }
        if (c.loaded != nullptr)
        {
            WritePreset(m_Factory / "elsewhere.xml", c.loaded, 2.0);
            ASSERT_TRUE(engine->LoadPresetFromFile((m_Factory / "elsewhere.xml").c_str()));
        }
        Vela::Testing::CNotificationCounter const changes(engine->GetPresetChangedEvents());
        EXPECT_TRUE(RunFileCommand(&IPresetsManager::ResetDefaultPreset));
        EXPECT_FALSE(Exists(m_User / "Default.preset"));
        EXPECT_EQ(c.after, PresetName());
        // A new name is announced, for the editor to show.
        EXPECT_EQ(std::string(c.after) == "Untitled" ? 1 : 0, changes.GetCount());
    }
}

// A state grows with a text input and with a hosted plug-in's chunk, which the state holds whole
// as base64 text: a preset that the engine saves of it loads back, however far past a few
// kilobytes it grows, up to the size that a load reads.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, APresetThatTheEngineSavedLoadsBack)
{
    struct Case
    {
        char const* name;
        std::size_t textBytes;
    };
    Case const cases[] = {
        {"a text input of 1.2 MB", 1200 * 1000},
        // The base64 of 800 KiB, as the state holds a hosted plug-in's chunk.
        {"a hosted plug-in's chunk of 800 KiB", (800 * 1024 + 2) / 3 * 4},
    };
    Build();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text(c.textBytes, 'A');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 7919) % 64];
        SetText(text.c_str());
        std::string const path = m_User / "Large.preset";
        Vela::Audio::Plugin::CPresetResult const saved = engine->SavePresetToFile(path.c_str());
        ASSERT_TRUE(saved.succeeded) << saved.problem.GetString();
        EXPECT_GT(std::filesystem::file_size(path), 1024U * 1024U);

        SetText("other");
        Vela::Audio::Plugin::CPresetResult const loaded = engine->LoadPresetFromFile(path.c_str());
        EXPECT_TRUE(loaded.succeeded);
        EXPECT_TRUE(Text() == text) << "the text input holds its saved text again";
        EXPECT_EQ("Large", PresetName());
    }
}

// A save writes nothing that its load would refuse, and says why: a state past the size that a
// load reads, or text that a load refuses (a letter cut short, which a host's chunk can hand
// over). The file and the current preset's name stay as they were.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, ASaveRefusesWhatItsLoadWouldRefuse)
{
    struct Case
    {
        char const* name;
        std::string text;
        char const* problem;
    };
    Case const cases[] = {
        {"a state past 64 MB", std::string(64 * 1024 * 1024, 'A'),
         "The preset would be larger than 64\xC2\xA0MB, which no preset file can be."},
        {"a letter cut short", "caf\xC3", "The preset holds text that its file could not load back."},
    };
    Build();
    std::string const path = m_User / "Mine.preset";
    ASSERT_TRUE(engine->SavePresetToFile(path.c_str()).succeeded);
    auto const written = std::filesystem::file_size(path);
    for (Case const& c : cases)
    {
        SetText(c.text.c_str());
        for (bool const onTheWorker : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (onTheWorker ? ", the editor's save" : ", a save in place"));
            Vela::Audio::Plugin::CPresetResult result;
            if (onTheWorker)
            {
                engine->SavePresetToFile(path.c_str(), replies,
                                         [&result](Vela::Audio::Plugin::CPresetResult const& ended)
                                         { result = ended; });
                fileWorker.Pump();
                replies.Pump();
            }
            else
                result = engine->SavePresetToFile(path.c_str());
            EXPECT_FALSE(result.succeeded);
            EXPECT_EQ(c.problem, std::string(result.problem.GetString()));
            EXPECT_EQ(written, std::filesystem::file_size(path));
            EXPECT_EQ("Mine", PresetName());
        }
    }
}

// How many bytes this process has read through read() and its kin so far.
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

// A file in the presets folder that no preset could be (a sample, a video) is refused by its
// first bytes, or before it is read past the size that a load reads: reading 60 MB held the
// editor's thread a third of a second. A file that is read and holds no preset fails the same.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, AFileThatNoPresetCouldBeIsRefusedUnread)
{
    std::string noise(60 * 1024 * 1024, '\0');
    std::uint32_t seed = 12345;
    for (char& byte : noise)
    {
        seed = seed * 1664525U + 1013904223U;
        byte = static_cast<char>(seed >> 24);
    }
    noise.replace(0, 4, "RIFF");
    std::ofstream(m_User / "noise.preset", std::ios::binary) << noise;
    noise = {};
    std::ofstream(m_User / "plain.preset") << "\xEF\xBB\xBF  \n plain text, no preset\n";
    std::ofstream(m_User / "empty.preset") << " \n";
    std::ofstream(m_User / "broken.preset") << "<Preset version=\"4\"";
    // White space first tells nothing, but what follows it does; a byte order mark comes only
    // first. The noise is a hole: written in no time.
    std::ofstream(m_User / "spaced noise.preset") << std::string(8192, ' ') << "RIFF";
    std::filesystem::resize_file(m_User / "spaced noise.preset", 1024 * 1024);
    std::ofstream(m_User / "spaced mark.preset") << std::string(4096, ' ') << "\xEF\xBB\xBF<Preset/>";
    std::ofstream(m_User / "spaces only.preset") << std::string(8192, ' ') << "\r\n\t";
    // Past the bound, all of it a hole: written in no time.
    std::ofstream(m_User / "huge.preset") << "<Preset>";
    std::filesystem::resize_file(m_User / "huge.preset", 64 * 1024 * 1024 + 1);
    ASSERT_EQ(0, mkdir((m_User / "folder.preset").c_str(), 0700));
    Build();
    inputs.GetItem(1).SetValue(-3.0);
    engine->SetCurrentProgram(-1);
    for (char const* const file : {"noise.preset", "plain.preset", "empty.preset", "huge.preset", "folder.preset",
                                   "broken.preset", "spaced noise.preset", "spaced mark.preset", "spaces only.preset"})
    {
        SCOPED_TRACE(file);
        std::uint64_t const before = BytesReadSoFar();
        EXPECT_FALSE(engine->LoadPresetFromFile((m_User / file).c_str()).succeeded);
        EXPECT_LT(BytesReadSoFar() - before, 64U * 1024U) << "read no further than its first bytes";
        EXPECT_EQ(-3.0, inputs.GetAt(1).GetValue());
        EXPECT_EQ("Default Settings", PresetName());
    }
    // Listed by the scan, refused unread by a step onto it as by a load.
    engine->SetCurrentProgram(1);
    EXPECT_EQ("empty", PresetName());
    std::uint64_t const before = BytesReadSoFar();
    EXPECT_FALSE(engine->SelectNextPreset().succeeded);
    EXPECT_LT(BytesReadSoFar() - before, 64U * 1024U) << "read no further than its first bytes";
    EXPECT_EQ(-3.0, inputs.GetAt(1).GetValue());
    // The file stepped onto: the next step goes on from it.
    ASSERT_EQ(2, engine->GetCurrentPresetIndex());
    EXPECT_STREQ("huge", engine->GetUserPresets().GetAt(2).GetName());
}

// White space before a preset's document tells nothing, however much of it there is: past first
// bytes of only white space the file is read on, by "Load..." as by the default preset at the
// start, and loads as its reader takes it.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, APresetAfterWhiteSpacePastItsFirstBytesLoads)
{
    auto const repeat = [](char const* text, int times)
    {
        std::string repeated;
        for (int i = 0; i < times; ++i)
            repeated += text;
        return repeated;
    };
    struct Case
    {
        char const* name;
        std::string lead;
    };
    Case const cases[] = {
        {"spaces", std::string(4096, ' ')}, // as many as the first bytes read
        {"tabs", std::string(5000, '\t')},
        {"blank lines", std::string(100000, '\n')},
        {"CR LF", repeat("\r\n", 4000)},
        {"a byte order mark, then white space", "\xEF\xBB\xBF" + repeat("\r\n", 4000)},
    };
    std::string const path = m_User / "Default.preset";
    Build();
    double marker = 0.0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        marker += 1.0;
        WritePreset(path, "Spaced", marker, c.lead);
        engine->RefreshPresets();
        inputs.GetItem(1).SetValue(0.0);
        EXPECT_TRUE(engine->LoadDefaultSettings());
        EXPECT_EQ(marker, inputs.GetAt(1).GetValue());

        inputs.GetItem(1).SetValue(0.0);
        Vela::Audio::Plugin::CPresetResult const result = engine->LoadPresetFromFile(path.c_str());
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ("", std::string(result.problem.GetString()));
        EXPECT_EQ(marker, inputs.GetAt(1).GetValue());
        EXPECT_EQ("Spaced", PresetName());
    }
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, ASaveWhoseEditorClosedBeforeItsEndStillSettlesTheEngine)
{
    struct Case
    {
        char const* name;
        bool writable;
        // Closed before the worker ran the write (the end is refused) or after (it is dropped).
        bool closedBeforeTheWork;
        std::vector<std::string> changes;
    };
    Case const cases[] = {
        // The name that the failed write took is given back.
        {"failed write, end dropped", false, false, {"changed: Default Settings, 0 user presets"}},
        {"write, end refused", true, true, {"changed: Default, 1 user presets"}},
    };
    Build();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine->SetCurrentProgram(-1);
        std::filesystem::remove_all(m_User / "Default.preset");
        if (!c.writable)
        {
            // A folder in the default preset's place cannot be replaced, whoever runs the test.
            ASSERT_TRUE(std::filesystem::create_directory(m_User / "Default.preset"));
        }
        engine->RefreshPresets();
        CEventLog log;
        log.Listen(
            engine->GetPresetChangedEvents(), "changed:",
            [this]
            { return PresetName() + ", " + std::to_string(engine->GetUserPresets().GetCount()) + " user presets"; });
        Vela::Testing::CQueuedInvoker editor;
        bool told = false;
        engine->SaveAsDefaultPreset(editor, [&told](Vela::Audio::Plugin::CPresetResult const&) { told = true; });
        if (c.closedBeforeTheWork)
            editor.Detach();
        fileWorker.Pump();
        editor.Detach();
        // The engine's part of the end comes back to the worker.
        EXPECT_EQ(1, fileWorker.Pump());
        EXPECT_EQ(c.changes, log.GetEntries());
        EXPECT_FALSE(told);
    }
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, ShutdownWritesTheQueuedSaveAndDropsItsEnd)
{
    Build();
    bool ended = false;
    engine->SaveAsDefaultPreset(replies, [&ended](Vela::Audio::Plugin::CPresetResult const&) { ended = true; });
    // The worker runs the job as the shutdown waits for it; here it already did.
    fileWorker.Pump();
    engine->Shutdown();
    EXPECT_TRUE(Exists(m_User / "Default.preset"));
    replies.Pump();
    EXPECT_FALSE(ended);
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, DocumentsWithoutStateAreRefusedAndChangeNothing)
{
    std::ofstream(m_User / "other.xml")
        << "<?xml version=\"1.0\"?>\n<Settings colour=\"red\"><Window x=\"1\"/></Settings>\n";
    std::ofstream(m_User / "broken.preset") << "<Preset version=\"4\"";
    std::ofstream(m_User / "renamed.xml") << "<?xml version=\"1.0\"?>\n<Anything progName=\"Renamed\"/>\n";
    Build();
    inputs.GetItem(1).SetValue(-3.0);
    engine->SetCurrentProgram(-1);

    for (char const* file : {"other.xml", "broken.preset", "absent.preset"})
    {
        SCOPED_TRACE(file);
        EXPECT_FALSE(engine->LoadPresetFromFile((m_User / file).c_str()));
        EXPECT_EQ(-3.0, inputs.GetAt(1).GetValue());
        EXPECT_EQ("Default Settings", PresetName());
    }
    // Any root tag is taken when the document holds the plug-in state.
    EXPECT_TRUE(engine->LoadPresetFromFile((m_User / "renamed.xml").c_str()));
    EXPECT_EQ("Renamed", PresetName());
    EXPECT_EQ(0.0, inputs.GetAt(1).GetValue());
}

// A preset file becomes the current preset only once it loaded: the presets menu ticks the
// current name and the host's chunk stores it, so a file that cannot be loaded leaves the index,
// the name and the values as they were and announces nothing.
TEST_F(CAudioPluginInternalsBasePresetFilesTest, AUserPresetBecomesCurrentOnlyWhenItsFileLoads)
{
    std::ofstream(m_User / "Plain.preset") << "plain text, no XML\n";
    std::ofstream(m_User / "Cut.preset") << "<?xml version=\"1.0\"?>\n<Preset version=\"4\" progName=\"Cut\"><inputP";
    std::ofstream(m_User / "Stray.preset") << "<?xml version=\"1.0\"?>\n<Settings colour=\"red\"/>\n";
    // Listed, then removed before it is chosen.
    WritePreset(m_User / "Gone.preset", "Gone", 5.0);
    WritePreset(m_User / "Good.preset", "Stored Name", 4.0);
    Build();
    std::filesystem::remove(m_User / "Gone.preset");
    inputs.GetItem(1).SetValue(-3.0);
    engine->SetCurrentProgram(-1);
    CEventLog log;
    log.Listen(engine->GetPresetChangedEvents(), "changed:", [this] { return PresetName(); });
    auto const apply = [this](std::string const& name)
    {
        Vela::Containers::IVector<Vela::Audio::Plugin::IPreset>& presets = engine->GetUserPresets();
        for (int i = 0; i < presets.GetCount(); ++i)
        {
            if (presets.GetAt(i).GetName() == name)
                return presets.GetAt(i).Apply().succeeded;
        }
        ADD_FAILURE() << name << " is not listed";
        return false;
    };

    for (char const* broken : {"Plain", "Cut", "Stray", "Gone"})
    {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(apply(broken));
        EXPECT_EQ(-1, engine->GetCurrentPresetIndex());
        EXPECT_EQ("Default Settings", PresetName());
        EXPECT_EQ(-3.0, inputs.GetAt(1).GetValue());
        EXPECT_TRUE(log.GetEntries().empty());
    }

    // Selected under the file's name, then named by the stored "progName".
    EXPECT_TRUE(apply("Good"));
    EXPECT_EQ((std::vector<std::string>{"changed: Good", "changed: Stored Name"}), log.GetEntries());
    int const position = engine->GetCurrentPresetIndex() - engine->GetFactoryPresets().GetCount();
    ASSERT_LT(position, engine->GetUserPresets().GetCount());
    EXPECT_STREQ("Good", engine->GetUserPresets().GetAt(position).GetName());
    EXPECT_EQ(4.0, inputs.GetAt(1).GetValue());
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, WithoutAUserPresetsFolderNothingIsWrittenOrRemoved)
{
    Vela::Testing::CPresetFolderPaths::userFolder.clear();
    Vela::Testing::CTemporaryFolder workingFolder;
    std::ofstream(workingFolder / "Default.preset") << "<Preset version=\"4\"/>";
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    ASSERT_EQ(0, chdir(workingFolder.GetPath().c_str()));
    Build();

    EXPECT_FALSE(RunFileCommand(&IPresetsManager::SaveAsDefaultPreset));
    EXPECT_FALSE(RunFileCommand(&IPresetsManager::ResetDefaultPreset));
    engine->RefreshPresets();

    EXPECT_TRUE(Exists(workingFolder / "Default.preset"));
    EXPECT_FALSE(Exists("/Default.preset"));
    EXPECT_EQ(0, engine->GetUserPresets().GetCount());
    EXPECT_EQ("Default Settings", PresetName());
    ASSERT_EQ(0, chdir(previous));
}

TEST_F(CAudioPluginInternalsBasePresetFilesTest, HandEditedNumbersLoadInsideEachParametersRange)
{
    std::ofstream(m_User / "edited.preset")
        << "<?xml version=\"1.0\"?>\n<Preset version=\"4\" progName=\"Edited\"><inputParams count=\"9\" p1=\"1e30\" "
           "p2=\"-4294967296\" p3=\"12345678901234567890123\" p4=\"abc\" p5=\"2147483648\" p6=\"42\"/></Preset>\n";
    Build();
    ASSERT_TRUE(engine->LoadPresetFromFile((m_User / "edited.preset").c_str()));
    // The filter's parameters run from -100 to 100; parameter i defaults to 10 x (i - 1).
    std::vector<double> const expected = {0.0, 100.0, -100.0, 100.0, 30.0, 100.0, 42.0, 60.0, 70.0};
    EXPECT_EQ(expected, ParamValues());
}
}
}
