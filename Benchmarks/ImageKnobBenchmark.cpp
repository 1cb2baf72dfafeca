// Repaints of an editor made of image knobs through the in-memory window system's display
// pass: the whole host, and the part that one knob invalidates when its value moves.
#include "MemoryEditor.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace Vela::Benchmarks;
using namespace Vela::Core;
using Vela::DataModel::GUIWidgets::CGUIImageParamKnob;
using Vela::Graphics::CRGBColor;

// Both benchmarks build the same editor, whose constructor draws the strips, creates parameters
// and knobs, and paints once before timing starts. One then invalidates the whole host on each
// pass, while the other only changes a parameter and leaves the knob to invalidate itself. Display
// carries out the repaint in both. The memory window system has to be installed before an editor
// is made.
int constexpr kWidth = 800;
int constexpr kHeight = 500;
int constexpr kKnobs = 100;
int constexpr kFrames = 64;
int constexpr kSide = 48;

// A window of 800 by 500 holding 100 knobs of 48 by 48 pixels in ten rows, each with five
// strips of 64 frames, shown once.
class CKnobEditor
{
public:
    CKnobEditor()
    {
        for (int state = 0; state < 5; ++state)
        {
            auto bitmap = std::make_unique<Vela::Graphics::CDIBBitmap>(C2DSize(kSide, kSide * kFrames), 32);
            std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(bitmap->CreatePixelAccess());
            // Red reaches 47 * 5 = 235 and blue 4 * 50 = 200, while green wraps every 256 rows, so
            // neighbouring frames and the five strips all differ.
            for (int y = 0; y < kSide * kFrames; ++y)
                for (int x = 0; x < kSide; ++x)
                    access->SetPixel(C2DPoint(x, y),
                                     CRGBColor(static_cast<unsigned char>(x * 5), static_cast<unsigned char>(y),
                                               static_cast<unsigned char>(state * 50)));
            m_Strips.emplace_back(bitmap->CreateImage());
            m_Bitmaps.push_back(std::move(bitmap));
        }
        // A fixed array, because each knob is built on a reference to its parameter and the
        // addresses must not change.
        m_Params = std::make_unique<Vela::DataModel::Objects::CCaptureParam[]>(kKnobs);
        for (int index = 0; index < kKnobs; ++index)
        {
            m_Params[index].GetWritableInfo().SetMax(1.0);
            // Spreads the knobs over the frames: index 0 gives 0.0, 63 gives 1.0 and 64 starts
            // again at 0.0.
            m_Params[index].SetValue((index % kFrames) / double(kFrames - 1));
            auto knob = std::make_unique<CGUIImageParamKnob>(m_Params[index]);
            knob->GetGraphics().SetImagesCount(kFrames);
            for (int state = 0; state < 5; ++state)
                knob->GetGraphics().SetImage(state, *m_Strips[state], nullptr);
            // Comes after the count and the images: a strip 3072 pixels high with 64 frames makes
            // a knob 48 high.
            knob->GetGraphics().FitSizeToImages();
            // The last knob ends at 766 across and 497 down, inside the window. Rows are 49 apart,
            // so knobs never overlap.
            knob->SetPosition({16 + (index % 10) * 78, 8 + (index / 10) * 49});
            m_Editor.GetPanel().AddChild(knob.get(), false);
            // Moving the pointer leaves the knob at the address the panel was given.
            m_Knobs.push_back(std::move(knob));
        }
        Display();
    }

    Vela::Testing::CLightWidgetHost& GetHost() { return m_Editor.GetHost(); }
    Vela::DataModel::Objects::CCaptureParam& GetParam(int index) { return m_Params[index]; }

private:
    // Declared first, so it is destroyed last and still exists while the other members are torn
    // down.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    std::vector<std::unique_ptr<Vela::Graphics::CDIBBitmap>> m_Bitmaps;
    std::vector<std::unique_ptr<Vela::Graphics::ISharedImage>> m_Strips;
    std::unique_ptr<Vela::DataModel::Objects::CCaptureParam[]> m_Params;
    std::vector<std::unique_ptr<CGUIImageParamKnob>> m_Knobs;
    // Destroyed first: the knobs leave the panel before they go.
    CEditorWindow m_Editor{{kWidth, kHeight}};
};

void BM_FullRepaintOfOneHundredKnobs(benchmark::State& state)
{
    if (!InstallMemoryWindowSystem())
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CKnobEditor editor;
    for (auto _ : state)
    {
        editor.GetHost().Invalidate();
        Display();
    }
}
BENCHMARK(BM_FullRepaintOfOneHundredKnobs)->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterOneKnobMoves(benchmark::State& state)
{
    if (!InstallMemoryWindowSystem())
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CKnobEditor editor;
    int frame = 0;
    for (auto _ : state)
    {
        frame = (frame + 1) % kFrames;
        // The first pass goes from 55/63 to 1/63, and later ones move by one frame or wrap from
        // 1.0 to 0.0, so the value changes on every pass.
        editor.GetParam(55).SetValue(frame / double(kFrames - 1));
        Display();
    }
}
BENCHMARK(BM_RepaintAfterOneKnobMoves)->Unit(benchmark::kMicrosecond);
}
