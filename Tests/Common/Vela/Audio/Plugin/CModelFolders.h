#pragma once

#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/RunOnModelThread.h"
#include "Vela/Audio/Plugin/CAudioPluginModel.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

namespace Vela::Audio::Plugin::Testing
{
// Data paths into the folders of the running test: the model files in "Model" of its data
// folder, and its preferences folder.
class CModelDataPaths : public Vela::Testing::CNoDataPaths
{
public:
    explicit CModelDataPaths(IPackageInfo const* package = nullptr)
        : Vela::Testing::CNoDataPaths(package)
        , m_Model(dataFolder + "/Model/model.model")
        , m_Shared(dataFolder + "/Model/shared.model")
        , m_Global(dataFolder + "/Model/global.model")
        , m_Preferences(preferencesFolder)
    {
    }
    char const* GetModelFilePath() const override { return m_Model.c_str(); }
    char const* GetSharedModelFilePath() const override { return m_Shared.c_str(); }
    char const* GetGlobalModelFilePath() const override { return m_Global.c_str(); }
    char const* GetPreferencesPath() const override { return m_Preferences.c_str(); }

    static inline std::string dataFolder;
    static inline std::string preferencesFolder;

private:
    std::string m_Model;
    std::string m_Shared;
    std::string m_Global;
    std::string m_Preferences;
};

// A temporary data folder with an empty "Model" folder, and a temporary root holding the
// preferences folder "prefs", which the global model's keeper creates. The data paths made
// while it lives name them.
class CModelFolders
{
public:
    CModelFolders()
    {
        std::filesystem::create_directory(data / "Model");
        CModelDataPaths::dataFolder = data.GetPath();
        CModelDataPaths::preferencesFolder = GetPreferencesFolder();
    }
    ~CModelFolders()
    {
        CModelDataPaths::dataFolder.clear();
        CModelDataPaths::preferencesFolder.clear();
    }
    CModelFolders(CModelFolders const&) = delete;
    CModelFolders& operator=(CModelFolders const&) = delete;

    // Writes a file of that name into "Model".
    void WriteModel(char const* name, std::string const& text) const
    {
        Vela::Testing::WriteFileText(data / (std::string("Model/") + name), text);
    }
    std::string GetPreferencesFolder() const { return preferencesRoot / "prefs"; }
    std::string GetPreferencesFile(std::string const& name) const { return GetPreferencesFolder() + "/" + name; }

    Vela::Testing::CTemporaryFolder data;
    Vela::Testing::CTemporaryFolder preferencesRoot;
};

// A global model with a persistent level and a folder text, both exposed to the other models.
inline std::string GlobalModelText(std::string const& idAttribute)
{
    return "<MODEL" + idAttribute +
           "><PARAM id='level' min='0' max='10' default='1'/><STRING id='plugins.folder' default='/opt/vst'/>"
           "<PERSISTENT_OBJECTS object_ids='level;plugins.folder'/>"
           "<EXPOSED_OBJECTS object_ids='level;plugins.folder'/></MODEL>";
}

// A shared model with a plain parameter "mix", exposed to the plug-in's model.
inline std::string const kSharedModelText = "<MODEL id='shared'><PARAM id='mix' min='0' max='1' default='0.5'/>"
                                            "<EXPOSED_OBJECTS object_ids='mix'/></MODEL>";

// A plug-in model with a persistent "depth".
inline std::string const kPluginModelText = "<MODEL><PARAM id='depth' min='0' max='100' default='25'/>"
                                            "<PERSISTENT_OBJECTS object_ids='depth'/></MODEL>";

// A plug-in model connected to nothing but the data paths of the running test, as an engine
// without filter objects connects it, and disconnected at the end.
class CConnectedModel
{
public:
    CConnectedModel()
    {
        m_Connections.dataPath = &m_Paths;
        model.SetConnections(&m_Connections);
    }
    ~CConnectedModel() { model.SetConnections(nullptr); }
    void Reconnect() { model.SetConnections(&m_Connections); }

    CConnectedModel(CConnectedModel const&) = delete;
    CConnectedModel& operator=(CConnectedModel const&) = delete;

private:
    CModelDataPaths m_Paths;
    CGUIConnections m_Connections;

public:
    CAudioPluginModel model;
};

// The value of a model's parameter, read on the model's thread; NaN when it has none.
inline double GetModelParam(AppEngine::ISkinModel& model, char const* identifier)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    AppEngine::RunOnModelThread(model,
                                [&]
                                {
                                    if (auto* const param = AppEngine::FindModelObject<AppEngine::ModelObjects::CParam>(
                                            model.GetAllObjects(), identifier, false))
                                        value = param->GetValue();
                                });
    return value;
}

// Sets a model's parameter on the model's thread; a missing one fails the test.
inline void SetModelParam(AppEngine::ISkinModel& model, char const* identifier, double value)
{
    AppEngine::RunOnModelThread(model,
                                [&]
                                {
                                    auto* const param = AppEngine::FindModelObject<AppEngine::ModelObjects::CParam>(
                                        model.GetAllObjects(), identifier, false);
                                    ASSERT_NE(nullptr, param) << identifier;
                                    param->SetValue(value);
                                });
}
}
