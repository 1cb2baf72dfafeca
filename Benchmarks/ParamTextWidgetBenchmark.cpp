// Parameter labels following their parameters, as the editor's value texts do while automation
// runs: each change formats the text again, measures it, resizes the label and repaints its
// area through the in-memory window system's display pass.
#include "MemoryEditor.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace Vela::Benchmarks;
using Vela::DataModel::GUIWidgets::CGUIParamTextWidget;
using Vela::DataModel::Objects::CCaptureParam;

// The editor's eight value texts, on parameters from 0 to 1000, in a window of 400 by 200.
class CTextsEditor
{
public:
    static int constexpr kTexts = 8;

    CTextsEditor()
    {
        for (int index = 0; index < kTexts; ++index)
        {
            m_Params[index].GetWritableInfo().SetMax(1000.0);
            m_Params[index].SetValue(index);
            m_Texts.push_back(std::make_unique<CGUIParamTextWidget>(m_Params[index]));
            m_Texts.back()->SetPosition({20 + (index % 4) * 90, 40 + (index / 4) * 60});
            m_Editor.GetPanel().AddChild(m_Texts.back().get(), false);
        }
        Display();
    }

    CCaptureParam& GetParam(int index) { return m_Params[index]; }

private:
    CCaptureParam m_Params[kTexts];
    std::vector<std::unique_ptr<CGUIParamTextWidget>> m_Texts;
    // Destroyed first: the texts leave the panel before they go.
    CEditorWindow m_Editor{{400, 200}};
};

// A value whose text alternates between short and long, so that the label resizes each time.
double NextValue(int step)
{
    return step % 2 == 0 ? 0.5 + step % 7 : 987.25 - step % 5;
}

// Each pass changes count texts from the first one on, then runs one display pass.
void ChangeTextsAndDisplay(benchmark::State& state, int first, int count)
{
    if (!InstallMemoryWindowSystem())
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CTextsEditor editor;
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int index = 0; index < count; ++index)
            editor.GetParam(first + index).SetValue(NextValue(step + index));
        Display();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_OneTextFollowsAChange(benchmark::State& state)
{
    ChangeTextsAndDisplay(state, 3, 1);
}
BENCHMARK(BM_OneTextFollowsAChange)->Unit(benchmark::kMicrosecond);

// One idle pass of the editor: all eight texts change, then one display pass.
void BM_EightTextsFollowOneIdlePass(benchmark::State& state)
{
    ChangeTextsAndDisplay(state, 0, CTextsEditor::kTexts);
}
BENCHMARK(BM_EightTextsFollowOneIdlePass)->Unit(benchmark::kMicrosecond);
}
