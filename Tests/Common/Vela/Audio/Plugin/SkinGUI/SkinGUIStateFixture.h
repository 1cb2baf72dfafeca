#pragma once

#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModelState.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include "SkinGUIFixture.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace Vela::Audio::Plugin::Testing
{
// The skin window's "skin" object holding one value of the persistent "page".
class CSkinPageState : public Serialization::ISerialize
{
public:
    explicit CSkinPageState(double page)
        : m_Page(page)
    {
    }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        AppEngine::CSkinModelState state;
        state.AddParam("page", m_Page);
        return stream.WriteInt("version", 2) && stream.WriteObject("state", state);
    }

private:
    double m_Page;
};

// A GUI state as the engine's document holds it; an unset key is left out.
struct CStoredGUIState
{
    std::optional<int> version = 1;
    std::optional<bool> useDefault;
    std::optional<std::string> skinFile;
    std::optional<bool> changed;
    std::optional<double> page;

    void WriteTo(Serialization::IWriteDataStream& stream) const
    {
        if (version)
            stream.WriteInt("version", *version);
        if (useDefault)
            stream.WriteBool("useDefault", *useDefault);
        if (skinFile)
            stream.WriteString("skinFile", skinFile->c_str());
        if (changed)
            stream.WriteBool("changedSincePresetLoaded", *changed);
        if (page)
            stream.WriteObject("skin", CSkinPageState(*page));
    }
};

// The GUI connected to the fake engine, with a data folder of its own holding "Skins/alt.xml"
// and a skin outside it; both skins have a size of their own and a persistent "page".
class CSkinGUIStateFixture : public CSkinGUIFixture
{
protected:
    void SetUp() override
    {
        CSkinGUIFixture::SetUp();
        guiThread = std::this_thread::get_id();
        std::filesystem::create_directories(dataFolder + "/Skins");
        Vela::Testing::WriteFileText(altSkin, SkinOfWidth(31));
        Vela::Testing::WriteFileText(outsideSkin, SkinOfWidth(47));
        gui.SetDataFolder(dataFolder.c_str());
    }

    static std::string SkinOfWidth(int width)
    {
        return "<SKIN width='" + std::to_string(width) +
               "' height='20'><MODEL><PARAM id='page' persistent='true' max='3' default='0'/></MODEL></SKIN>";
    }

    void Restore(CStoredGUIState const& stored)
    {
        Serialization::CMemDataObject document;
        stored.WriteTo(document);
        EXPECT_TRUE(gui.DeSerializeFrom(document));
        // A skin that the state changes builds at the GUI thread's next pass, out of the load.
        if (std::this_thread::get_id() == guiThread)
            Pump();
    }

    // A preset's own skin, read with the editor in whatever state it is.
    void RestorePresetSkin(std::string const& path, std::optional<double> page = std::nullopt)
    {
        CStoredGUIState stored;
        stored.useDefault = false;
        stored.skinFile = path;
        stored.page = page;
        Restore(stored);
    }

    void RestoreGlobalSkin(std::optional<bool> changed = std::nullopt)
    {
        CStoredGUIState stored;
        stored.useDefault = true;
        stored.changed = changed;
        Restore(stored);
    }

    // How many skins were built since the hooks were last cleared.
    int Builds() const { return static_cast<int>(std::count(gui.hooks.begin(), gui.hooks.end(), "built")); }

    // The shown skin's "page", or -1 when it has none.
    double Page()
    {
        auto* const page = AppEngine::FindModelObject<AppEngine::ModelObjects::CParam>(
            gui.GetSkinModel().GetAllObjects(), "page", false);
        return page != nullptr ? page->GetValue() : -1.0;
    }

    std::string const dataFolder = engine.folder / "data";
    std::string const altSkin = dataFolder + "/Skins/alt.xml";
    std::string const outsideSkin = engine.folder / "outside.xml";
    // The test's own thread, the editor's GUI thread.
    std::thread::id guiThread;
};
}
