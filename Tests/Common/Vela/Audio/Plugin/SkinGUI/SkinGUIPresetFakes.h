#pragma once

#include "Common/Vela/Audio/Plugin/Support/CLoggingPreset.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/PresetFolderScan.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
class CPresetList : public Containers::IVector<IPreset>
{
public:
    int GetCount() const override { return static_cast<int>(m_Presets.size()); }
    IPreset const& GetAt(int index) const override { return *m_Presets.at(static_cast<std::size_t>(index)); }
    IPreset& GetAt(int index) override { return *m_Presets.at(static_cast<std::size_t>(index)); }
    void Add(std::string name, std::vector<std::string>& log)
    {
        m_Presets.push_back(std::make_unique<CLoggingPreset>(std::move(name), log));
    }

private:
    std::vector<std::unique_ptr<CLoggingPreset>> m_Presets;
};

// A presets manager over lists and trees that a test fills, writing each call the GUI makes
// into its log. RefreshPresets adds the user presets that a test laid "on disk" since.
class CListPresets : public IPresetsManager
{
public:
    CListPresets() { factoryFolder.SetName("Factory Presets"); }

    Containers::IVector<IPreset>& GetFactoryPresets() override { return factory; }
    Containers::IFolder<int> const& GetFactoryPresetsFolder() const override { return factoryFolder; }
    Containers::IVector<IPreset>& GetUserPresets() override { return user; }
    Containers::IFolder<int> const& GetUserPresetsFolder() const override { return userFolder; }
    void RefreshPresets() override
    {
        log.push_back("refresh");
        for (std::string const& name : onDisk)
        {
            userFolder.AddItem(user.GetCount());
            user.Add(name, log);
        }
        onDisk.clear();
    }
    char* GetCurrentPresetName() const override { return Core::CCharString(currentName.c_str()).Duplicate(); }
    CPresetResult SelectPreviousPreset() override
    {
        log.push_back("previous");
        return Result();
    }
    CPresetResult SelectNextPreset() override
    {
        log.push_back("next");
        return Result();
    }
    Core::IEventProvider& GetPresetChangedEvents() override { return m_Changed; }
    CPresetResult SavePresetToFile(char const* path) override
    {
        log.push_back(std::string("save ") + path);
        return Result();
    }
    CPresetResult LoadPresetFromFile(char const* path) override
    {
        log.push_back(std::string("load ") + path);
        return Result();
    }
    bool LoadDefaultSettings() override { return true; }
    void SavePresetToFile(char const* path, System::IThreadInvoker& replyTo, CFileDone done) override
    {
        AskFileWork(std::string("save ") + path, replyTo, std::move(done));
    }
    void SaveAsDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done) override
    {
        AskFileWork("save default", replyTo, std::move(done));
    }
    void ResetDefaultPreset(System::IThreadInvoker& replyTo, CFileDone done) override
    {
        AskFileWork("reset default", replyTo, std::move(done));
    }
    void CatchUpFileCommands() override {}

    // The held file commands' ends posted, in the order asked, each with what succeeds says now.
    void EndFileWork()
    {
        for (CFileWork& work : std::exchange(m_FileWork, {}))
            work.replyTo->Post(new Vela::Testing::CFunctionCommand(
                                   [done = std::move(work.done), result = Result()]
                                   {
                                       if (done)
                                           done(result);
                                   }),
                               true);
    }

    // Factory presets in the factory folder, user presets at the user folder's top.
    void AddFactory(std::string const& name)
    {
        factoryFolder.AddItem(factory.GetCount());
        factory.Add(name, log);
    }
    void AddUser(std::string const& name)
    {
        userFolder.AddItem(user.GetCount());
        user.Add(name, log);
    }

    std::vector<std::string> log;
    CPresetList factory;
    CPresetsFolder factoryFolder;
    CPresetList user;
    CPresetsFolder userFolder;
    std::deque<std::string> onDisk;
    std::string currentName = "Init";
    // What the steps, the file and the default commands answer, and the reason a failure tells.
    bool succeeds = true;
    std::string problem;
    // The file commands' ends wait for EndFileWork, as the file worker's jobs wait for the disk;
    // otherwise each is posted as it is asked.
    bool holdFileWork = false;

    // What succeeds and problem say now.
    CPresetResult Result() const { return {succeeds, succeeds ? "" : problem.c_str()}; }

private:
    struct CFileWork
    {
        System::IThreadInvoker* replyTo;
        CFileDone done;
    };

    void AskFileWork(std::string entry, System::IThreadInvoker& replyTo, CFileDone done)
    {
        log.push_back(std::move(entry));
        m_FileWork.push_back({&replyTo, std::move(done)});
        if (!holdFileWork)
            EndFileWork();
    }

    std::vector<CFileWork> m_FileWork;
    Core::CEventProvider m_Changed;
};

// A plug-in state of one number.
class CNumberState : public Serialization::ISerializable
{
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return writable && stream.WriteInt("number", number);
    }
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
        return stream.ReadInt("number", number);
    }

    std::int32_t number = 0;
    // False makes every copy fail.
    bool writable = true;
};
}
