// The cost of saving and restoring a skin model's state: the skin window takes a snapshot for
// every undo step, and the host's state chunk and every preset carry the written state.
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
using Vela::AppEngine::CSkinModel;

// The benchmarks' labels spell these three counts out as text, so a change here has to be made
// there too.
constexpr int kParamCount = 500;
constexpr int kCurveCount = 20;
constexpr int kStringCount = 20;

// A large skin: persistent writable parameters, curves and strings, all owned by the model.
std::unique_ptr<CSkinModel> MakeModel()
{
    auto model = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr);
    for (int i = 0; i < kParamCount; ++i)
    {
        auto* const param = new Vela::DataModel::Objects::CCaptureParam();
        param->GetWritableInfo().SetMax(1.0);
        // The values run from 0 to 499 / 500 = 0.998, so they stay below the maximum set just
        // before.
        param->SetValue(i / static_cast<double>(kParamCount));
        std::string const identifier = "dsp.param" + std::to_string(i);
        model->AddCaptureParam(identifier.c_str(), param, CSkinModel::kReferenceObject, true);
        // MakePersistent gets only the identifier, so the object has to be in the model under that
        // name first. The index keeps the names distinct, from dsp.param0 to dsp.param499.
        model->MakePersistent(identifier.c_str(), false);
    }
    for (int i = 0; i < kCurveCount; ++i)
    {
        auto* const curve = new Vela::DataModel::Objects::CCaptureCurve();
        // Each curve is a constant of a different height, 0 to 19.
        curve->SetValue(Vela::Math::CConstantFunction(i));
        std::string const identifier = "editor.curve" + std::to_string(i);
        model->AddCurve(identifier.c_str(), curve, CSkinModel::kReferenceObject, true);
        model->MakePersistent(identifier.c_str(), false);
    }
    for (int i = 0; i < kStringCount; ++i)
    {
        auto* const string = new Vela::DataModel::Objects::CCaptureString();
        string->SetValue(("Preset note " + std::to_string(i)).c_str());
        std::string const identifier = "editor.note" + std::to_string(i);
        model->AddString(identifier.c_str(), string, CSkinModel::kReferenceObject, true);
        model->MakePersistent(identifier.c_str(), false);
    }
    return model;
}

// The size of the model's state as a compact XML document.
double WrittenBytes(CSkinModel const& model)
{
    Vela::Serialization::CXmlDataObject document("Skin");
    char* text = nullptr;
    // A failure shows as 0 bytes in the report and doesn't stop the benchmark.
    if (!model.SerializeTo(document) || !document.PrintText(text))
        return 0.0;
    // The caller owns the printed text, an array, so it is released with delete[] on return.
    std::unique_ptr<char[]> const owned(text);
    return static_cast<double>(std::strlen(text));
}

void SkinModelGetState(benchmark::State& state)
{
    std::unique_ptr<CSkinModel> const model = MakeModel();
    // The snapshot lives outside the loop, so its construction and destruction aren't timed, and
    // every pass after the first writes into one that is already filled.
    CSkinModel::CState snapshot;
    for (auto _ : state)
    {
        model->GetState(snapshot);
        benchmark::DoNotOptimize(snapshot.GetParams().size());
    }
    // Writing the document comes after the loop and so adds nothing to the measured time.
    state.counters["xml_bytes"] = WrittenBytes(*model);
    state.SetLabel("500 parameters, 20 curves, 20 strings");
}
BENCHMARK(SkinModelGetState)->Unit(benchmark::kMicrosecond);

// Times restoring a snapshot that was taken from the same model. Nothing changes the model between
// the passes, so each one sets the values it was given before: the figure is for a full restore
// without differing values.
void SkinModelSetState(benchmark::State& state)
{
    std::unique_ptr<CSkinModel> const model = MakeModel();
    model->SetEnabled(true);
    CSkinModel::CState snapshot;
    model->GetState(snapshot);
    for (auto _ : state)
        model->SetState(snapshot, false);
    state.counters["xml_bytes"] = WrittenBytes(*model);
    state.SetLabel("complete state, 500 parameters, 20 curves, 20 strings");
}
BENCHMARK(SkinModelSetState)->Unit(benchmark::kMicrosecond);
}
