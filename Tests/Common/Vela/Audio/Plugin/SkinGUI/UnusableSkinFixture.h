#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModelState.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include "SkinGUIStateFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
// A skin path that cannot be used, of one kind, and a part of the reason the editor gives.
struct CUnusableSkin
{
    char const* kind;
    std::string path;
    std::string reason;
};

// One skin of each kind that a state chunk or preset may name and that the editor cannot use,
// made in the folder (the device is the system's).
inline std::vector<CUnusableSkin> MakeUnusableSkins(std::filesystem::path const& folder)
{
    auto const write = [&folder](char const* name, std::string const& text)
    {
        Vela::Testing::WriteFileText(folder / name, text);
        return (folder / name).string();
    };
    std::filesystem::create_directories(folder);
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<LAYER_STACK>";
    for (int i = 0; i < 100000; ++i)
        nested += "</LAYER_STACK>";
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919 + 13) % 256);
    std::string const huge = write("huge.xml", "");
    // Sparse: the byte past 8 MB costs no disk.
    static_cast<void>(truncate(huge.c_str(), 8 * 1024 * 1024 + 1));
    std::filesystem::create_directories(folder / "folder.xml");
    std::string const fifo = (folder / "fifo.xml").string();
    mkfifo(fifo.c_str(), 0600);
    return {
        {"missing", (folder / "missing.xml").string(), "file does not exist"},
        {"empty", write("empty.xml", ""), "the file is empty"},
        {"blank", write("blank.xml", "\xEF\xBB\xBF \n\t\n"), "the file is empty"},
        {"not XML", write("text.xml", "This is a letter, not a skin.\n"), "the file is not XML"},
        {"random bytes", write("random.xml", bytes), "the file is not XML"},
        {"truncated", write("truncated.xml", "<SKIN width='40' height='20'><MODEL><PARAM id='a"), "Fatal error"},
        {"unknown root element", write("root.xml", "<WINDOW width='40' height='20'/>"), "root element must be"},
        {"folder", (folder / "folder.xml").string(), "not a regular file"},
        {"device", "/dev/zero", "not a regular file"},
        // A reader that opened it would wait for a writer that never comes.
        {"FIFO", fifo, "not a regular file"},
        {"huge file", huge, "larger than 8 MB"},
        {"nested 100,000 levels deep", write("deep.xml", "<SKIN>" + nested + "</SKIN>"), "nested more than 256"},
    };
}

// A skin window's "skin" object with values that the factory skin lacks (a second param and a
// string) beside the "page" that it has.
class COwnSkinValues : public Serialization::ISerialize
{
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        AppEngine::CSkinModelState state;
        state.AddParam("page", 2.0);
        state.AddParam("zoom", 1.25);
        state.AddString("title", "Night");
        return stream.WriteInt("version", 2) && stream.WriteObject("state", state);
    }
};

// The GUI state as the host's chunk holds it (an XML document), its keys in the order the GUI
// writes them, naming the skin file with the skin's own values.
inline std::string ChunkNaming(std::string const& skinFile)
{
    Serialization::CXmlDataObject chunk("Preset");
    chunk.WriteInt("version", 1);
    chunk.WriteBool("useDefault", false);
    chunk.WriteString("skinFile", skinFile.c_str());
    chunk.WriteBool("changedSincePresetLoaded", false);
    chunk.WriteObject("skin", COwnSkinValues());
    char* text = nullptr;
    chunk.PrintText(text);
    return Core::CCharString(text, true).GetString();
}

// The state fixture with one of each unusable skin and a factory skin of its own width, and
// what the editor must show once such a skin fell back.
class CUnusableSkinFixture : public CSkinGUIStateFixture
{
protected:
    static constexpr int kFactoryWidth = 53;

    void SetUp() override
    {
        CSkinGUIStateFixture::SetUp();
        // The global skin is 20 wide: the width tells the factory skin apart.
        Vela::Testing::WriteFileText(engine.defaultSkin, SkinOfWidth(kFactoryWidth));
        windowSystem->ResetFilePanels();
    }

    // The factory skin shown, no box, no dialog, no file panel; the reason on the notice over
    // the editor and in the log; the state's choice kept, so that a save loses nothing.
    void ExpectFallback(CUnusableSkin const& skin, std::string const& log)
    {
        EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(kFactoryWidth, gui.GetSize().GetWidth());
        EXPECT_TRUE(windowSystem->GetAlerts().empty());
        EXPECT_TRUE(chooser.asked.empty());
        EXPECT_TRUE(windowSystem->GetFilePanels().empty());
        EXPECT_NE(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
        std::string const notice = gui.GetSkinLoader().GetNotice().GetText();
        // The folder with the file: most skins are called "skin.xml".
        std::filesystem::path const path(skin.path);
        std::string const name = (path.parent_path().filename() / path.filename()).string();
        EXPECT_EQ(0u, notice.find("The skin \"" + name + "\" cannot be used: ")) << notice;
        EXPECT_NE(std::string::npos, notice.find(skin.reason)) << notice;
        EXPECT_NE(std::string::npos, notice.find("Showing the factory skin instead.")) << notice;
        // One sentence per fallback, with the whole path, then the reader's errors.
        std::string const sentence =
            "the skin \"" + skin.path + "\" cannot be used. Showing the factory skin instead.\n";
        EXPECT_NE(std::string::npos, log.find(sentence)) << log;
        EXPECT_EQ(log.find(sentence), log.rfind(sentence)) << log;
        EXPECT_NE(std::string::npos, log.find(skin.reason)) << log;
        EXPECT_EQ(skin.path, CurrentSkin());
        EXPECT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());
    }

    // The chunk read as the host's effSetChunk gives it; false when it is no XML.
    bool SetChunk(std::string const& text)
    {
        Serialization::CXmlDataObject chunk("Preset");
        if (!chunk.ParseText(text.c_str(), static_cast<std::int32_t>(text.size())) || !gui.DeSerializeFrom(chunk))
            return false;
        // A skin that the state changes builds at the GUI thread's next pass, out of the load.
        if (std::this_thread::get_id() == guiThread)
            Pump();
        return true;
    }

    // The GUI state as effGetChunk writes it.
    std::string GetChunk()
    {
        Serialization::CXmlDataObject chunk("Preset");
        char* text = nullptr;
        if (!gui.SerializeTo(chunk) || !chunk.PrintText(text))
            return "(not written)";
        return Core::CCharString(text, true).GetString();
    }

    // The shown skin's "page" set as a click on it would.
    void SetShownPage(double page)
    {
        auto* const param = AppEngine::FindModelObject<AppEngine::ModelObjects::CParam>(
            gui.GetSkinModel().GetAllObjects(), "page", false);
        ASSERT_NE(nullptr, param);
        param->SetValue(page);
    }

    std::vector<CUnusableSkin> const unusable = MakeUnusableSkins(engine.folder / "unusable");
};
}
