// A long text pasted into the box of a knob's value panel, as a user pastes a paragraph by
// mistake: Control-A, Control-V, then the display pass that shows the box with its caret. The
// cost should grow with the text's length, so that 64 KB takes about 16 times 4 KB. Under
// callgrind, the instructions of one pass are those of PasteAndShow divided by its calls:
//   valgrind --tool=callgrind --toggle-collect='*PasteAndShow*' <this program>
//       --benchmark_filter=PasteIntoTheValueBox/4096
#include "MemoryEditor.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using namespace Vela::Benchmarks;

// The panel of a knob on a parameter from 0 to 1, open in front of an editor of 300 by 200.
class CValuePanel
{
public:
    CValuePanel()
    {
        m_Param.GetWritableInfo().SetMax(1.0);
        m_Param.GetWritableInfo().SetName("Wet");
        m_Knob.SetSize({8, 8});
        m_Knob.SetPosition({20, 30});
        m_Editor.GetPanel().AddChild(&m_Knob, false);
        Display();
        m_Dialog = Vela::DataModel::GUIWidgets::OpenParamFineEditDialog(m_Knob.GetControl(), m_Knob, {300, 300});
        Display();
    }
    ~CValuePanel()
    {
        m_Dialog.reset();
        m_Editor.GetPanel().RemoveChild(&m_Knob);
    }
    CValuePanel(CValuePanel const&) = delete;
    CValuePanel& operator=(CValuePanel const&) = delete;

    bool IsOpen() const { return m_Dialog != nullptr; }

private:
    Vela::DataModel::Objects::CCaptureParam m_Param;
    Vela::DataModel::GUIWidgets::CGUIImageParamKnob m_Knob{m_Param};
    CEditorWindow m_Editor{{300, 200}};
    std::unique_ptr<Vela::DataModel::GUIWidgets::IParamFineEditDialog> m_Dialog;
};

// The key with Control, pressed and released on the surface.
void PressWithControl(Platform::Cocoa::CMemorySurface& surface, char const* key)
{
    // The window system's clock never goes back.
    static double s_Time = 1000.0;
    Platform::Cocoa::InputRecord record;
    record.m_Key = Platform::Cocoa::SpecialKey::None;
    record.m_Text = key;
    record.m_Modifiers = Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Control);
    for (Platform::Cocoa::InputKind const kind :
         {Platform::Cocoa::InputKind::KeyPress, Platform::Cocoa::InputKind::KeyRelease})
    {
        record.m_Kind = kind;
        record.m_Time = (s_Time += 0.01);
        surface.Deliver(record);
    }
}

// One pass: the whole text of the box selected, the clipboard's text pasted over it, the box
// shown. Kept out of line, so that callgrind counts its instructions by name.
[[gnu::noinline]] void PasteAndShow(Platform::Cocoa::CMemorySurface& surface)
{
    PressWithControl(surface, "a");
    PressWithControl(surface, "v");
    Display();
}

// Another program offers a text of range(0) digits; each pass pastes it over the whole text of
// the box and shows the box.
void BM_PasteIntoTheValueBox(benchmark::State& state)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = InstallMemoryWindowSystem();
    if (windowSystem == nullptr)
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CValuePanel const panel;
    if (!panel.IsOpen())
    {
        state.SkipWithError("no value panel");
        return;
    }
    Platform::Cocoa::CMemorySurface& surface = *windowSystem->GetTopLevelSurfaces().back();
    OfferDigits(*windowSystem, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        PasteAndShow(surface);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteIntoTheValueBox)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The memory that the value panel keeps for a megabyte pasted into its box and shown, in bytes
// per character pasted: what the heap holds in use once the box shows the text, less what it
// held before the paste. The box should keep a few bytes a character.
void BM_MemoryOfALongTextInTheValueBox(benchmark::State& state)
{
    constexpr std::size_t kLongTextBytes = 1 << 20;
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = InstallMemoryWindowSystem();
    if (windowSystem == nullptr)
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    OfferDigits(*windowSystem, kLongTextBytes);
    double kept = 0.0;
    for (auto _ : state)
    {
        CValuePanel const panel;
        if (!panel.IsOpen())
        {
            state.SkipWithError("no value panel");
            return;
        }
        Platform::Cocoa::CMemorySurface& surface = *windowSystem->GetTopLevelSurfaces().back();
        std::size_t const before = mallinfo2().uordblks;
        PasteAndShow(surface);
        kept = double(mallinfo2().uordblks) - double(before);
    }
    state.counters["kept_bytes_per_character"] = kept / double(kLongTextBytes);
}
BENCHMARK(BM_MemoryOfALongTextInTheValueBox)->Iterations(1)->Unit(benchmark::kMillisecond);
}
