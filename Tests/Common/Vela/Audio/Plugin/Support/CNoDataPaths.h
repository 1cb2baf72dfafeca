/*
 * Supplies fixed data paths to the configuration template, which takes the class as its argument,
 * so the alias at the end gives tests a settings type with no real folders behind it.
 */
#pragma once

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

namespace Vela::Testing
{
// Data paths that name no folder, so that engines under test touch no file.
class CNoDataPaths : public Vela::Audio::Plugin::IAudioPluginDataPath
{
public:
    // The package info is ignored, so null will do and the paths are the same for each package.
    explicit CNoDataPaths(Vela::Audio::Plugin::IPackageInfo const*) {}
    // Each getter returns a string literal, so the pointers stay valid even after this object is
    // gone. The three model names differ, which tells them apart in a result.
    char const* GetModelFilePath() const override { return "model.model"; }
    char const* GetSharedModelFilePath() const override { return "shared.model"; }
    char const* GetGlobalModelFilePath() const override { return "global.model"; }
    char const* GetManualFilePath() const override { return ""; }
    char const* GetAboutFilePath() const override { return ""; }
    char const* GetFactoryPresetsPath() const override { return ""; }
    char const* GetDefaultSkinFilePath() const override { return ""; }
    char const* GetLegalPath() const override { return ""; }
    char const* GetGlobalSettingsFilePath() const override { return ""; }
    char const* GetFactorySettingsFilePath() const override { return ""; }
    char const* GetPreferencesPath() const override { return ""; }
    char const* GetUserDataPath() const override { return ""; }
    char const* GetUserPresetsPath() const override { return ""; }
};

using CTestStaticSettings = Vela::Audio::Plugin::TAudioPluginConfig<CNoDataPaths>;
}
