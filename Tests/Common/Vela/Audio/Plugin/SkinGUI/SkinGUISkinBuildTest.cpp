/*
 * Checks what building a skin does to the GUI: which objects it publishes in the skin model, which
 * hooks it calls, and how it makes, links and releases custom actions and widgets. A test writes a
 * small skin over the current skin file, runs the builder and looks the results up by identifier.
 * Objects are published on demand, as a skin refers to them, so many of the skins here are just a
 * list of identifiers. Builds are repeated in the same editor to show that nothing of the previous
 * model is carried over.
 */
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"
#include "Vela/AppEngine/CCustomActionWrapper.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetFactory.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Vela/DataModel/Controls/CParamViewer.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::FindModelObject;
namespace ModelObjects = Vela::AppEngine::ModelObjects;

// Every identifier that the GUI publishes, in the order it examines them.
std::vector<std::string> const kIdentifiers = {
    "OpenMenu",
    "OpenPresetsMenu",
    "DisplayAbout",
    "OpenManual",
    "OpenWebsite",
    "Undo",
    "Redo",
    "LoadPreset",
    "SavePreset",
    "SaveAsDefaultPreset",
    "NextPreset",
    "PreviousPreset",
    "ResetPresetMIDISettings",
    "current_preset.name",
    "current_preset.modified",
};

// A skin that names the identifiers (";" between them) and nothing else.
std::string SkinReferring(std::string const& identifiers)
{
    // The text has to begin with exactly "<SKIN>": the test of the load-plugin factory cuts these
    // six characters off to append the rest to a skin of its own.
    return "<SKIN><EXPOSED_OBJECTS object_ids='" + identifiers + "'/></SKIN>";
}

// Counts the lives of the widgets it makes: made, linked, unlinked, destroyed.
struct CWidgetCounts
{
    // Running totals that never fall; the widgets alive at a moment are made minus destroyed.
    int made = 0;
    int linked = 0;
    int unlinked = 0;
    int destroyed = 0;
};

// A widget that does nothing but count. It refers to counts owned by the test, so every widget has
// to be destroyed before those go; the test closes the GUI for that while its local counts still
// exist.
class CCountedWidget : public Vela::AppEngine::ICustomWidget
{
public:
    explicit CCountedWidget(CWidgetCounts& counts)
        : m_Counts(counts)
    {
        ++m_Counts.made;
    }
    ~CCountedWidget() override { ++m_Counts.destroyed; }

    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    // Reports success, so that the build goes on with the widget.
    bool Link(Vela::AppEngine::IAppGuiConnect&) override
    {
        ++m_Counts.linked;
        return true;
    }
    void Unlink() override { ++m_Counts.unlinked; }
    // Without graphics and input handlers the counts come from building and taking down alone.
    Vela::AppEngine::ICustomWidgetGraphics* GetGraphics() override { return nullptr; }
    Vela::AppEngine::ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    Vela::AppEngine::ICustomWidgetMouseHandler* GetMouseHandler() override { return nullptr; }

private:
    CWidgetCounts& m_Counts;
};

class CCountedWidgetFactory : public Vela::AppEngine::ICustomWidgetFactory
{
public:
    explicit CCountedWidgetFactory(CWidgetCounts& counts)
        : m_Counts(&counts)
    {
    }

    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    std::unique_ptr<Vela::AppEngine::ICustomWidget> CreateWidget(
        Vela::Containers::IConstNamedAttributes const&) const override
    {
        // The tag's attributes are ignored. Each call makes a new widget, which the caller owns.
        return std::make_unique<CCountedWidget>(*m_Counts);
    }

private:
    CWidgetCounts* m_Counts;
};

class SkinGUISkinBuildTest : public Vela::Audio::Plugin::Testing::CSkinGUIFixture
{
protected:
    // Builds the skin as the current skin file of the open editor.
    void Build(std::string const& skin)
    {
        // Overwrites the file of the skin in use, so the editor has to be open on goodSkin when a
        // test calls this.
        Vela::Testing::WriteFileText(engine.goodSkin, skin);
        // A failed ASSERT leaves this helper but not the test that called it, so later checks of
        // that test may fail as a consequence.
        ASSERT_TRUE(gui.GetSkinBuilder().BuildSkin());
    }

    // The identifiers of kIdentifiers that the skin model holds.
    std::vector<std::string> Published()
    {
        // The result follows the order of kIdentifiers, not that of the skin:
        // "current_preset.name;OpenMenu" comes back with OpenMenu first.
        std::vector<std::string> published;
        for (std::string const& identifier : kIdentifiers)
            if (gui.GetSkinModel().GetAllObjects().Find(identifier.c_str()) != nullptr)
                published.push_back(identifier);
        return published;
    }
};

// One skin asks for all identifiers in every case, so what is missing from the model is due to the
// connection and not to the skin.
TEST_F(SkinGUISkinBuildTest, WhatIsPublishedFollowsTheConnection)
{
    // The joined list ends with a ";", so the build also has to cope with an empty last entry.
    std::string all;
    for (std::string const& identifier : kIdentifiers)
        all += identifier + ";";
    struct Case
    {
        char const* name;
        bool connected;
        bool presets;
        bool midi;
        std::vector<std::string> published;
    };
    // Of the 15 identifiers, a missing presets manager takes away the five that load, save or step
    // through presets, which leaves 10. Without a MIDI controller, end() - 2 drops the two
    // current_preset entries and leaves 13. Without a connection Undo and Redo go as well as both
    // of these groups, which leaves 6.
    Case const cases[] = {
        {"everything", true, true, true, kIdentifiers},
        {"no presets manager",
         true,
         false,
         true,
         {"OpenMenu", "OpenPresetsMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo",
          "ResetPresetMIDISettings", "current_preset.name", "current_preset.modified"}},
        {"no MIDI controller", true, true, false, {kIdentifiers.begin(), kIdentifiers.end() - 2}},
        {"no connection",
         false,
         true,
         true,
         {"OpenMenu", "OpenPresetsMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "ResetPresetMIDISettings"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Chosen before OpenEditor, so that the editor opens with the engine parts of this case.
        engine.connections.presetsManager = c.presets ? &engine.presets : nullptr;
        engine.connections.midiController = c.midi ? &engine.midi : nullptr;
        OpenEditor();
        if (!c.connected)
        {
            // Goes through a connected editor first, so the GUI also has to give up what the
            // connection had made available.
            gui.SetConnections(nullptr);
            ASSERT_TRUE(gui.Open(host.GetView()));
        }
        Build(SkinReferring(all));
        EXPECT_EQ(c.published, Published());
        gui.Close();
    }
}

// "Open*" finds four names by their beginning and "*Preset" five by their end.
// ResetPresetMIDISettings has the word in its middle and matches neither.
TEST_F(SkinGUISkinBuildTest, APatternRefersToEveryIdentifierItMatches)
{
    OpenEditor();
    Build(SkinReferring("Open*;*Preset"));
    std::vector<std::string> const expected = {"OpenMenu",      "OpenPresetsMenu", "OpenManual",          "OpenWebsite",
                                               "LoadPreset",    "SavePreset",      "SaveAsDefaultPreset", "NextPreset",
                                               "PreviousPreset"};
    EXPECT_EQ(expected, Published());
}

TEST_F(SkinGUISkinBuildTest, ASkinThatRefersToNothingBuildsWithNothingPublished)
{
    OpenEditor();
    // Opening the editor built a skin already; its hooks are dropped so that the list below shows
    // one build.
    gui.hooks.clear();
    Build(Vela::Audio::Plugin::Testing::kGoodSkin);
    EXPECT_TRUE(Published().empty());
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    std::vector<std::string> const hooks = {"pre-parsed", "model ready", "built"};
    EXPECT_EQ(hooks, gui.hooks);
}

// The hook names carry "(named)" once the preset's name is in the model. The second build's
// "pre-parsed" comes without it although the first build had published the name, so the old
// objects are gone by then.
TEST_F(SkinGUISkinBuildTest, ARebuildStartsFromAnEmptyModelAndPublishesTheSameIdentifiersAgain)
{
    OpenEditor();
    Build(SkinReferring("current_preset.name;OpenMenu"));
    gui.hooks.clear();
    Build(SkinReferring("current_preset.name;OpenMenu"));
    std::vector<std::string> const hooks = {"pre-parsed", "model ready (named)", "built (named)"};
    EXPECT_EQ(hooks, gui.hooks);
    std::vector<std::string> const published = {"OpenMenu", "current_preset.name"};
    EXPECT_EQ(published, Published());
}

TEST_F(SkinGUISkinBuildTest, ASkinThatFailsItsPreParseShowsItsReportAndLeavesNoSkin)
{
    OpenEditor();
    // The report is the subject here, so it has to be on.
    gui.GetSkinWindow().SetShowReport(true);
    gui.hooks.clear();
    Vela::Testing::WriteFileText(engine.goodSkin, Vela::Audio::Plugin::Testing::kBrokenSkin);
    // Calls the builder directly, because the helper Build asserts success.
    EXPECT_FALSE(gui.GetSkinBuilder().BuildSkin());
    EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
    // Not even "pre-parsed" is recorded: a skin that fails there reaches none of the hooks.
    EXPECT_TRUE(gui.hooks.empty());
    // The report's box opened without waiting; the next pass shows it.
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    Vela::Audio::Plugin::Testing::Pump();
    ASSERT_EQ(1u, windowSystem->GetAlerts().size());
    EXPECT_EQ(2, windowSystem->GetAlerts()[0].m_Content.m_Style);
}

TEST_F(SkinGUISkinBuildTest, ThePresetNameIsReadWhenAskedAndEmptyBeforeAnyPreset)
{
    engine.connections.presetsManager = nullptr;
    OpenEditor();
    Build(SkinReferring("current_preset.name"));
    auto* const name =
        FindModelObject<ModelObjects::CConstString>(gui.GetSkinModel().GetAllObjects(), "current_preset.name", false);
    ASSERT_NE(nullptr, name);
    // Without a preset the value is the empty string; the "No Name" of the info is a default and
    // does not stand in for it.
    EXPECT_STREQ("", name->GetValue());
    EXPECT_STREQ("Preset Name", name->GetInfo().GetName());
    EXPECT_STREQ("No Name", name->GetInfo().GetDefault());
}

TEST_F(SkinGUISkinBuildTest, AViewerOfThePresetsModifiedFlagMovesToItsEndOnceThePresetChanged)
{
    OpenEditor();
    Build(SkinReferring("current_preset.modified"));
    auto* const modified = FindModelObject<ModelObjects::CConstParam>(gui.GetSkinModel().GetAllObjects(),
                                                                      "current_preset.modified", false);
    ASSERT_NE(nullptr, modified);
    Vela::DataModel::Objects::IConstParamInfo const& info = modified->GetInfo();
    EXPECT_STREQ("Preset Modified", info.GetName());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefault());
    char* text = nullptr;
    // The flag's text comes with two decimals like a number's, although its type is boolean.
    info.GetValueToText()->ValueToText(1.0, text);
    EXPECT_STREQ("1.00", Vela::Core::CCharString(text, true));

    // Made before the change, so the viewer has to follow the flag through its notifications. With
    // a range from 0 to 1, value and position are the same number.
    Vela::DataModel::Controls::CParamViewer const viewer(*modified);
    EXPECT_EQ(0.0, viewer.GetPosition());
    // An edit of the skin's persistent values that ended.
    dynamic_cast<Vela::Core::CEventProvider&>(gui.GetSkinWindow().GetEditEvent()).Notify();
    EXPECT_EQ(1.0, modified->GetValue());
    EXPECT_EQ(1.0, viewer.GetPosition());
}
TEST_F(SkinGUISkinBuildTest, OneLoadPluginFactoryServesEveryBuildWithThatBuildsReferences)
{
    // The audio objects that the engine publishes to skins, which the fake engine does not.
    std::string const skin = "<SKIN><MODEL><PROPERTY id='p'/><PARAM id='rate'/><PARAM id='dsp.max_block_size'/>"
                             "<PARAM id='dsp.connected_inputs_count'/><PARAM id='dsp.connected_outputs_count'/>"
                             "<ACTION type='load_plugin_action' id='load' plugin_property_id='p' "
                             "sample_rate_param_id='rate'/></MODEL>" +
                             SkinReferring("load").substr(6);
    // Looks the action up afresh on each call, since a rebuild replaces the model's objects and a
    // pointer from the first build would dangle. Yields null when the object is absent or of
    // another type.
    auto const action = [this]
    {
        auto* const wrapper = dynamic_cast<Vela::AppEngine::CCustomActionWrapper*>(
            FindModelObject<Vela::DataModel::Objects::IConstAction>(gui.GetSkinModel().GetAllObjects(), "load", false));
        return wrapper != nullptr
                   ? dynamic_cast<Vela::Audio::PluginHost::CLoadAudioPluginAction*>(&wrapper->GetCustomAction())
                   : nullptr;
    };
    OpenEditor();
    Build(skin);
    ASSERT_NE(nullptr, action());
    // The engine has no preferences model yet, so the first build's action gets none.
    EXPECT_EQ(nullptr, action()->GetReferences().m_PreferencesModel);

    // A new connection whose engine keeps preferences, and the skin built again: the action of
    // this build has this build's references.
    Vela::AppEngine::CSkinModel preferences(nullptr, nullptr, nullptr);
    engine.model.globalModel = &preferences;
    // The same connections object is handed over again, so that the GUI takes up the new
    // globalModel.
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(host.GetView()));
    Build(skin);
    ASSERT_NE(nullptr, action());
    Vela::Audio::PluginHost::CLoadAudioPluginReferences const& references = action()->GetReferences();
    EXPECT_EQ(&preferences, references.m_PreferencesModel);
    EXPECT_EQ(&gui.GetSkinWindow(), references.m_SkinWindow);
    // The cast selects the ICapture base of the skin data, the type in which the reference is
    // compared.
    EXPECT_EQ(static_cast<Vela::Core::ICapture*>(&gui.GetSkinWindow().GetSkinData()), references.m_SkinCapture);
    ASSERT_NE(nullptr, references.m_StateChangedCommand);
    // The state-changed command marks the skin's state changed for the window's next tick.
    references.m_StateChangedCommand->Execute();

    // The GUI's one registration holds the name.
    Vela::Audio::PluginHost::CLoadAudioPluginActionFactory other({});
    // Refused because the name is taken. The last argument is false for this factory on the stack,
    // while the widget factory in the next test comes from new and is passed with true.
    EXPECT_FALSE(gui.RegisterCustomAction("load_plugin_action", &other, false));
    // The preferences model is a local and dies before the fixture does, so the editor closes and
    // the engine's pointer is cleared first.
    gui.Close();
    engine.model.globalModel = nullptr;
}

TEST_F(SkinGUISkinBuildTest, ACustomWidgetTagRegisteredBeforeOpenWorksInEverySkinTheGUIBuilds)
{
    CWidgetCounts counts;
    EXPECT_TRUE(gui.RegisterCustomWidget("DIAL", new CCountedWidgetFactory(counts), true));
    Vela::Testing::WriteFileText(engine.goodSkin, "<SKIN><DIAL/></SKIN>");
    OpenEditor();
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    // A throw-away widget for the pre-parse pass, then the one that stays, linked.
    EXPECT_EQ(2, counts.made);
    EXPECT_EQ(2, counts.linked);
    EXPECT_EQ(1, counts.destroyed);

    // Rebuilt in the same window: the old widget goes once, a new one comes once.
    Build("<SKIN><DIAL/></SKIN>");
    // The rebuild adds two more, which makes four. The three destroyed are both throw-away widgets
    // and the one that stayed from the first build, so again one is alive.
    EXPECT_EQ(4, counts.made);
    EXPECT_EQ(4, counts.linked);
    EXPECT_EQ(3, counts.unlinked);
    EXPECT_EQ(3, counts.destroyed);

    gui.Close();
    // With the editor closed no widget is left, and each was unlinked exactly as often as it was
    // made.
    EXPECT_EQ(counts.made, counts.destroyed);
    EXPECT_EQ(counts.made, counts.unlinked);
}
}
}
