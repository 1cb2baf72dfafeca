// The GUI state as the engine's state document holds it: what the GUI writes, how it reads a
// stored skin file, and when a read builds the skin.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/NotificationCounter.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CMemDataObject.h"

#include "SkinGUIStateFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using namespace Vela::Serialization;

// The stored state written into a document of either kind that a state read brings: an undo
// step's difference (incremental) or a whole state.
class CStateDocument
{
public:
    CStateDocument(CStoredGUIState const& stored, bool incremental)
        : m_Document(incremental ? static_cast<Vela::Serialization::IReadWriteDataStream&>(m_Difference) : m_Whole)
    {
        stored.WriteTo(m_Document);
    }
    Vela::Serialization::IReadWriteDataStream& Get() { return m_Document; }

private:
    CIncrementalMemDataObject m_Difference{nullptr, true};
    CMemDataObject m_Whole;
    Vela::Serialization::IReadWriteDataStream& m_Document;
};

// A write stream that keeps its values in a memory data object, remembers the names in the
// order they came and refuses the one it is told to, as a full or broken stream would.
class COrderedStream : public Vela::Serialization::IWriteDataStream
{
public:
    explicit COrderedStream(std::string refused = "")
        : m_Refused(std::move(refused))
    {
    }

    bool WriteBool(char const* name, bool const& value) override { return Take(name) && values.WriteBool(name, value); }
    bool WriteInt(char const* name, std::int32_t const& value) override
    {
        return Take(name) && values.WriteInt(name, value);
    }
    bool WriteFloat(char const* name, float const& value) override
    {
        return Take(name) && values.WriteFloat(name, value);
    }
    bool WriteDouble(char const* name, double const& value) override
    {
        return Take(name) && values.WriteDouble(name, value);
    }
    bool WriteString(char const* name, char const* value) override
    {
        return Take(name) && values.WriteString(name, value);
    }
    bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) override
    {
        return Take(name) && values.WriteBinary(name, data, count);
    }
    bool WriteObject(char const* name, Vela::Serialization::ISerialize const& object) override
    {
        return Take(name) && values.WriteObject(name, object);
    }

    // The text stored under the name, "(none)" when there is none.
    std::string Text(char const* name) const
    {
        char* text = nullptr;
        if (!values.ReadString(name, text))
            return "(none)";
        return Vela::Core::CCharString(text, true).GetString();
    }

    std::vector<std::string> names;
    CMemDataObject values;

private:
    bool Take(char const* name)
    {
        names.emplace_back(name);
        return m_Refused != name;
    }

    std::string m_Refused;
};

class SkinGUIStateTest : public Vela::Audio::Plugin::Testing::CSkinGUIStateFixture
{
protected:
    std::string const startSkin = engine.folder / "start.xml";

    void SetUp() override
    {
        CSkinGUIStateFixture::SetUp();
        Vela::Testing::WriteFileText(startSkin, Vela::Audio::Plugin::Testing::kGoodSkin);
    }

    void Forget()
    {
        ForgetRecords();
        gui.hooks.clear();
    }
};

TEST_F(SkinGUIStateTest, AStoredSkinFileIsResolvedAndBuiltOrFallsBackWithoutAsking)
{
    struct Case
    {
        char const* name;
        bool useDefault;
        std::optional<std::string> skinFile;
        std::string current;
        bool globalSkin;
        int width;
        std::vector<std::string> shown;
        bool refused;
    };
    std::string const missing = engine.folder / "missing.xml";
    Case const cases[] = {
        {"relative, inside the data folder", false, "Skins/alt.xml", altSkin, false, 31, {}, false},
        // A relative path from outside input may not lead out of the data folder.
        {"relative, leaving the data folder", false, "../../etc/x.xml", engine.defaultSkin, false, 20, {}, true},
        {"empty", false, "", engine.defaultSkin, false, 20, {}, true},
        {"absolute, outside the data folder", false, outsideSkin, outsideSkin, false, 47, {}, false},
        {"absolute, not normalised",
         false,
         engine.folder.GetPath() + "//outside.xml",
         outsideSkin,
         false,
         47,
         {},
         false},
        // The factory skin shows without a box; the state keeps its choice.
        {"absolute, missing", false, missing, missing, false, 20, {}, false},
        {"the global skin, no skin file", true, std::nullopt, engine.goodSkin, true, 20, {}, false},
    };
    OpenEditor();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestorePresetSkin(startSkin);
        ASSERT_EQ(startSkin, CurrentSkin());
        Forget();

        CStoredGUIState stored;
        stored.useDefault = c.useDefault;
        stored.skinFile = c.skinFile;
        testing::internal::CaptureStderr();
        Restore(stored);
        std::string const log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(c.current, CurrentSkin());
        EXPECT_EQ(c.globalSkin, gui.GetSkinLoader().IsGlobalSkinUsed());
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(1, Builds());
        EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(c.width, gui.GetSize().GetWidth());
        EXPECT_EQ(c.refused, log.find("refused") != std::string::npos) << log;
    }
}

TEST_F(SkinGUIStateTest, TheStateIsWrittenInOrderWithThePresetsSkinRelativeInsideTheDataFolder)
{
    struct Case
    {
        char const* name;
        std::optional<std::string> presetSkin;
        std::vector<std::string> names;
        std::string skinFile;
    };
    std::vector<std::string> const withFile = {"version", "useDefault", "skinFile", "changedSincePresetLoaded", "skin"};
    std::vector<std::string> const withoutFile = {"version", "useDefault", "changedSincePresetLoaded", "skin"};
    Case const cases[] = {
        {"the global skin", std::nullopt, withoutFile, "(none)"},
        {"a preset skin inside the data folder", altSkin, withFile, "Skins/alt.xml"},
        {"a preset skin outside it", outsideSkin, withFile, outsideSkin},
    };
    gui.SetConnections(&engine.connections);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.presetSkin)
            RestorePresetSkin(*c.presetSkin);
        else
            RestoreGlobalSkin();

        COrderedStream written;
        EXPECT_TRUE(gui.SerializeTo(written));
        EXPECT_EQ(c.names, written.names);
        EXPECT_EQ(c.skinFile, written.Text("skinFile"));
        std::int32_t version = 0;
        bool useDefault = !c.presetSkin;
        EXPECT_TRUE(written.values.ReadInt("version", version) && version == 1);
        EXPECT_TRUE(written.values.ReadBool("useDefault", useDefault) && useDefault == !c.presetSkin);
        EXPECT_TRUE(written.values.HasValue("skin"));
    }
}

TEST_F(SkinGUIStateTest, AWriteThatFailsMakesTheSaveFail)
{
    gui.SetConnections(&engine.connections);
    RestorePresetSkin(altSkin);
    for (char const* refused : {"version", "useDefault", "skinFile", "changedSincePresetLoaded", "skin"})
    {
        SCOPED_TRACE(refused);
        COrderedStream written(refused);
        EXPECT_FALSE(gui.SerializeTo(written));
        // The other keys are written all the same.
        EXPECT_EQ(5u, written.names.size());
    }
}

TEST_F(SkinGUIStateTest, TheChangedFlagIsReadFromVersionOneOnOrFromADifference)
{
    struct Case
    {
        char const* name;
        bool incremental;
        std::optional<int> version;
        bool read;
    };
    Case const cases[] = {
        {"no version", false, std::nullopt, false},
        {"version 0", false, 0, false},
        {"version 1", false, 1, true},
        {"a difference without a version", true, std::nullopt, true},
    };
    gui.SetConnections(&engine.connections);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestoreGlobalSkin(false);
        Vela::Testing::CNotificationCounter changed(gui.GetPresetStatus().GetChangedEvent());
        CStoredGUIState stored;
        stored.version = c.version;
        stored.changed = true;
        CStateDocument written(stored, c.incremental);
        Vela::Serialization::IReadWriteDataStream& document = written.Get();
        ASSERT_EQ(c.incremental, document.IsIncremental());

        EXPECT_TRUE(gui.DeSerializeFrom(document));
        EXPECT_EQ(c.read, gui.GetPresetStatus().IsChanged());
        EXPECT_EQ(c.read ? 1 : 0, changed.GetCount());
        // The same value again fires nothing.
        EXPECT_TRUE(gui.DeSerializeFrom(document));
        EXPECT_EQ(c.read ? 1 : 0, changed.GetCount());
    }
}

TEST_F(SkinGUIStateTest, AStateWithoutTheSkinFlagKeepsIt)
{
    struct Case
    {
        char const* name;
        bool presetSkin;
        bool incremental;
        std::string current;
    };
    Case const cases[] = {
        // A complete state keeps the preset's skin file with the flag.
        {"a preset skin, complete", true, false, altSkin},
        // A difference holds the file that changed.
        {"a preset skin, a difference", true, true, outsideSkin},
        // The global skin is taken again, as the global settings hold it now.
        {"the global skin, complete", false, false, startSkin},
        {"the global skin, a difference", false, true, startSkin},
    };
    gui.SetConnections(&engine.connections);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.settings.SetSkinFile(engine.goodSkin.c_str());
        if (c.presetSkin)
            RestorePresetSkin(altSkin);
        else
            RestoreGlobalSkin();
        engine.settings.SetSkinFile(startSkin.c_str());

        CStoredGUIState stored;
        stored.skinFile = outsideSkin;
        CStateDocument written(stored, c.incremental);
        Vela::Serialization::IReadWriteDataStream& document = written.Get();
        EXPECT_TRUE(gui.DeSerializeFrom(document));
        EXPECT_EQ(!c.presetSkin, gui.GetSkinLoader().IsGlobalSkinUsed());
        EXPECT_EQ(c.current, CurrentSkin());
    }
}

TEST_F(SkinGUIStateTest, ReadingBackWhatWasWrittenBuildsNothingAndAnotherSkinBuildsOnce)
{
    OpenEditor();
    RestorePresetSkin(altSkin, 2.0);
    ASSERT_EQ(31, gui.GetSize().GetWidth());
    ASSERT_EQ(2.0, Page());
    CMemDataObject saved;
    ASSERT_TRUE(gui.SerializeTo(saved));
    Forget();

    EXPECT_TRUE(gui.DeSerializeFrom(saved));
    EXPECT_EQ(0, Builds());
    EXPECT_EQ(2.0, Page());

    RestorePresetSkin(outsideSkin, 1.0);
    EXPECT_EQ(1, Builds());
    EXPECT_EQ(47, gui.GetSize().GetWidth());
    EXPECT_EQ(1.0, Page());

    // The first skin comes back with the page it was saved with, built at the next pass.
    EXPECT_TRUE(gui.DeSerializeFrom(saved));
    EXPECT_EQ(1, Builds());
    Pump();
    EXPECT_EQ(2, Builds());
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(2.0, Page());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SkinGUIStateTest, AStateReadWhileTheEditorIsClosedIsBuiltAtTheNextOpen)
{
    gui.SetConnections(&engine.connections);
    RestorePresetSkin(altSkin, 3.0);
    EXPECT_EQ(0, Builds());
    EXPECT_EQ(altSkin, CurrentSkin());

    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(1, Builds());
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(3.0, Page());
    EXPECT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());

    // Closed again, a restore of the global skin waits for the next Open too.
    gui.Close();
    RestoreGlobalSkin();
    EXPECT_EQ(1, Builds());
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(2, Builds());
    EXPECT_EQ(engine.goodSkin, CurrentSkin());
    EXPECT_EQ(20, gui.GetSize().GetWidth());
}
// The editor's own skin chooser: what happens meanwhile answers it as a cancel, and the choice
// that began before stays undone.
TEST_F(SkinGUIStateTest, TheSkinChooserClosesAsCancelledWhenTheEditorClosesOrAPresetLoads)
{
    struct Case
    {
        char const* name;
        std::function<void()> meanwhile;
        std::string current;
        // The width of the skin shown afterwards; 0 for none.
        int width;
    };
    Case const cases[] = {
        {"the editor closes", [this] { gui.Close(); }, engine.goodSkin, 0},
        // As the engine reads the GUI state back while it loads a preset.
        {"a preset loads", [this] { RestorePresetSkin(altSkin); }, altSkin, 31},
    };
    gui.GetSkinLoader().SetFileChooser(nullptr);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenEditor();
        windowSystem->ResetFilePanels();
        int const saves = engine.history.saves;
        // A choice that came after the chooser should have closed would apply this file.
        windowSystem->ScriptFilePanels({Platform::Cocoa::ActInFilePanel(
                                            [&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::IFilePanelRun&)
                                            {
                                                c.meanwhile();
                                                Pump();
                                            }),
                                        Platform::Cocoa::ChooseInFilePanel(outsideSkin)});
        windowSystem->GetMenus().Choose({2});
        gui.OpenMenu();
        for (int pass = 0; pass < 4; ++pass)
            Pump();

        std::vector<Platform::Cocoa::FilePanelRecord> const& panels = windowSystem->GetFilePanels();
        ASSERT_EQ(1u, panels.size());
        EXPECT_EQ("Choose skin for current preset", panels[0].m_Content.m_Title);
        EXPECT_TRUE(panels[0].m_Ended);
        EXPECT_EQ(0, panels[0].m_Answer);
        EXPECT_FALSE(panels[0].m_Unscripted);
        EXPECT_EQ(c.current, CurrentSkin());
        EXPECT_EQ(c.width != 0, gui.GetSkinWindow().IsLoaded());
        if (c.width != 0)
        {
            EXPECT_EQ(c.width, gui.GetSize().GetWidth());
        }
        EXPECT_TRUE(windowSystem->GetAlerts().empty());
        EXPECT_EQ(saves, engine.history.saves);
        gui.Close();
        windowSystem->ResetFilePanels();
    }
}
}
}
