#include "CHostedChorus.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/ThreadCount.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::CountThreads;
using Vela::Testing::ThreadCountReturnsTo;
char const kDefaultDepth[] = "name=\"depth\" value=\"25\"";
char const kOtherDepth[] = "name=\"depth\" value=\"64\"";

// A copy of the small test plug-in in a folder of its own, beside its data folder, so that a
// model file can be put in place for it alone.
class PluginModelChunkTest : public CHostedChorus
{
protected:
    PluginModelChunkTest()
    {
        std::filesystem::path const original(VELA_TEST_PLUG);
        m_Library = m_Folder / original.filename().string();
        std::filesystem::copy_file(original, m_Library);
        std::filesystem::path const modelFolder =
            std::filesystem::path(m_Folder.GetPath()) / (original.stem().string() + " data") / "Model";
        std::filesystem::create_directories(modelFolder);
        Vela::Testing::WriteFileText(modelFolder / "model.model",
                                     "<MODEL id='tone'><PARAM id='depth' min='0' max='100' default='25'/>"
                                     "<PERSISTENT_OBJECTS object_ids='depth'/></MODEL>");
    }

    static std::string Text(std::vector<char> const& chunk) { return std::string(chunk.data()); }
    static std::vector<char> Chunk(std::string const& text) { return std::vector<char>(text.begin(), text.end() + 1); }

    // The plug-in model's section of a chunk: from its element to the chunk's end.
    static std::string ModelSection(std::string const& text)
    {
        std::size_t const start = text.find("<tone");
        return start == std::string::npos ? std::string() : text.substr(start);
    }

    std::string m_Library;

private:
    Vela::Testing::CTemporaryFolder m_Folder;
};

TEST_F(PluginModelChunkTest, TheChunkCarriesThePluginModelsStateAndRestoresIt)
{
    VSTTestHost::CHostedPlugin* const source = Load(m_Library.c_str());
    VSTTestHost::CHostedPlugin* const target = Load(m_Library.c_str());
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, target);
    std::string const saved = Text(source->GetChunk(false));
    std::string const section = ModelSection(saved);
    ASSERT_NE(std::string::npos, section.find(kDefaultDepth)) << saved;

    // The host hands back a state whose model holds another depth.
    std::string edited = saved;
    edited.replace(saved.find(kDefaultDepth, saved.size() - section.size()), std::strlen(kDefaultDepth), kOtherDepth);
    EXPECT_EQ(1, target->SetChunk(Chunk(edited), false));
    EXPECT_NE(std::string::npos, ModelSection(Text(target->GetChunk(false))).find(kOtherDepth));

    // A complete state without the model puts its persistent objects back to their defaults.
    std::string withoutModel = saved;
    std::size_t const modelStart = withoutModel.find("<model");
    ASSERT_NE(std::string::npos, modelStart);
    std::size_t const modelEnd = withoutModel.find("</model>", modelStart);
    ASSERT_NE(std::string::npos, modelEnd);
    withoutModel.erase(modelStart, modelEnd + std::string("</model>").size() - modelStart);
    EXPECT_EQ(1, target->SetChunk(Chunk(withoutModel), false));
    EXPECT_NE(std::string::npos, ModelSection(Text(target->GetChunk(false))).find(kDefaultDepth));
}

// The products ship no model file: their state holds an empty model, and once the last
// effect is closed no thread of theirs is left.
TEST_F(PluginModelChunkTest, TheProductsWithoutModelFilesSaveAnEmptyModelAndLeaveNoThread)
{
    for (char const* path : {VELA_CHORUS_STEREO, VELA_CHORUS_MONO})
    {
        SCOPED_TRACE(path);
        std::ptrdiff_t const threads = CountThreads();
        {
            VSTTestHost::CHostedPlugin plugin;
            std::string error;
            ASSERT_TRUE(plugin.Load(path, error)) << error;
            plugin.Start(kSampleRate, kBlockSize);
            std::string const saved = Text(plugin.GetChunk(false));
            EXPECT_NE(std::string::npos, saved.find("<model />")) << saved;
            EXPECT_EQ(1, plugin.SetChunk(Chunk(saved), false));
        }
        EXPECT_TRUE(ThreadCountReturnsTo(threads));
    }
}
}
}
