// The plug-in loads its model files when it starts, and every skin its MODEL part. A model
// file of 500 parameters of which links refer to 100, read in both passes: milliseconds per
// load into a fresh model.
#include "CTemporaryFolder.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/SkinModelUtilities.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
int const kParams = 500;
int const kReferenced = 100;

// The model file in a temporary folder, removed when the program ends.
class CModelFile
{
public:
    CModelFile()
    {
        std::string text = "<MODEL id='shared' refresh_time_ms='40'>";
        for (int param = 0; param < kParams; ++param)
        {
            std::string const id = "p" + std::to_string(param);
            text += "<PARAM id='" + id + "' name='Parameter " + id + "' min='0' max='100' default='50' unit='%' " +
                    "value_format='.1' content='{value} %'/>";
        }
        for (int link = 0; link < kReferenced; link += 2)
            text += "<PARAM_LINK from='p" + std::to_string(link) + "' to='p" + std::to_string(link + 1) + "'/>";
        m_Folder.Write("shared.model", text + "</MODEL>");
    }

    std::string Path() const { return m_Folder.Path("shared.model"); }

private:
    CTemporaryFolder const m_Folder{"vela-model"};
};

CModelFile const s_File;

void BM_LoadModelFile(benchmark::State& state)
{
    std::string const path = s_File.Path();
    for (auto _ : state)
    {
        Vela::CoreUtilities::CMemMessageLog log;
        Vela::AppEngine::CSkinModel model(nullptr, nullptr, &log);
        if (!Vela::AppEngine::LoadSkinModelFile(path.c_str(), model, &log))
        {
            state.SkipWithError("the model file did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadModelFile)->Unit(benchmark::kMillisecond);
}
