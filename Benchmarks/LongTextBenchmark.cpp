// A megabyte of digits pasted by mistake where a line of text belongs: into the path field of
// an open panel, which refuses it with the path named in its status line, and into the box of a
// knob's value panel. Each paint of the open panel afterwards (a caret's blink repaints it) must
// cost what a panel with a short path costs, and the box must keep a few bytes a character.
// Under callgrind, the instructions of one paint are those of PaintThePanel divided by its calls:
//   valgrind --tool=callgrind --toggle-collect='*PaintThePanel*' <this program>
//       --benchmark_filter=PaintTheOpenPanelWithARefusedLongPath
#include "MemoryEditor.h"
#include "Platform/Cocoa/Foundation.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Vela::Benchmarks;
namespace Cocoa = Platform::Cocoa;

constexpr std::size_t kLongTextBytes = 1 << 20;

double TakeInputTime()
{
    // The window system's clock never goes back.
    static double s_Time = 5000.0;
    return s_Time += 1.0;
}

void Deliver(Cocoa::CMemorySurface& surface, Cocoa::InputRecord record)
{
    record.m_Time = TakeInputTime();
    surface.Deliver(record);
}

void Click(Cocoa::CMemorySurface& surface, Cocoa::PixelRect const& rect)
{
    Cocoa::InputRecord record;
    record.m_Position = {rect.m_X + rect.m_Width / 2, rect.m_Y + rect.m_Height / 2};
    for (Cocoa::InputKind const kind : {Cocoa::InputKind::PointerPress, Cocoa::InputKind::PointerRelease})
    {
        record.m_Kind = kind;
        Deliver(surface, record);
    }
}

// The key, with Control when a text is given with it.
void Press(Cocoa::CMemorySurface& surface, Cocoa::SpecialKey key, char const* controlText = "")
{
    Cocoa::InputRecord record;
    record.m_Key = key;
    record.m_Text = controlText;
    if (*controlText != '\0')
        record.m_Modifiers = Cocoa::ToModifierSet(Cocoa::ModifierKey::Control);
    for (Cocoa::InputKind const kind : {Cocoa::InputKind::KeyPress, Cocoa::InputKind::KeyRelease})
    {
        record.m_Kind = kind;
        Deliver(surface, record);
    }
}

void OfferDigits(Cocoa::CMemoryWindowSystem& windowSystem, std::size_t size)
{
    std::vector<unsigned char> digits(size);
    for (std::size_t index = 0; index < size; ++index)
        digits[index] = static_cast<unsigned char>('0' + index % 10);
    windowSystem.GetMemoryClipboard().TakeForOtherProgram(
        {{"NSStringPboardType"}, {{"NSStringPboardType", std::move(digits)}}});
}

// One paint of the whole panel: every view of it drawn again, as after a change under the panel
// or a blink of the caret. Kept out of line, so that callgrind counts its instructions by name.
[[gnu::noinline]] void PaintThePanel(Platform::ObjC::Object* panel)
{
    SendTo<void>(SendTo<Platform::ObjC::Object*>(panel, "contentView"), "setNeedsDisplay:", Platform::ObjC::kYes);
    Cocoa::RunOnce(Cocoa::NSModalPanelRunLoopMode);
}

// The open panel of an empty folder: the digits pasted over its path, Return (the panel names the path it
// refuses in its status line), then each pass paints the whole panel.
void BM_PaintTheOpenPanelWithARefusedLongPath(benchmark::State& state)
{
    Cocoa::CMemoryWindowSystem* const windowSystem = InstallMemoryWindowSystem();
    if (windowSystem == nullptr)
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    // An empty folder: the list's rows cost the same at each run.
    char folderPath[] = "/tmp/vela-long-text-XXXXXX";
    if (mkdtemp(folderPath) == nullptr)
    {
        state.SkipWithError("no folder");
        return;
    }
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    OfferDigits(*windowSystem, kLongTextBytes);
    bool refused = false;
    Platform::ObjC::Object* const panel =
        SendTo<Platform::ObjC::Object*>(Platform::ObjC::CreateInstance(Cocoa::GetAppKitClass("NSOpenPanel")), "init");
    auto const paint = [&](Cocoa::CMemorySurface& surface, Cocoa::IFilePanelRun& run)
    {
        Click(surface, run.GetContent().m_FolderField);
        Press(surface, Cocoa::SpecialKey::None, "a");
        Press(surface, Cocoa::SpecialKey::None, "v");
        Press(surface, Cocoa::SpecialKey::Return);
        Cocoa::RunOnce(Cocoa::NSModalPanelRunLoopMode);
        refused = run.GetListing().m_Status.size() > kLongTextBytes / 2;
        if (!refused)
            return;
        for (auto _ : state)
            PaintThePanel(panel);
    };
    windowSystem->ScriptFilePanels({Cocoa::ActInFilePanel(paint), Cocoa::CancelFilePanel()});
    Platform::ObjC::Object* const folder = Cocoa::CreateString(folderPath);
    SendTo<std::int64_t>(panel, "runModalForDirectory:file:types:", folder,
                         static_cast<Platform::ObjC::Object*>(nullptr), static_cast<Platform::ObjC::Object*>(nullptr));
    SendTo<void>(folder, "release");
    SendTo<void>(panel, "release");
    rmdir(folderPath);
    windowSystem->ResetFilePanels();
    if (!refused)
        state.SkipWithError("the panel did not refuse the path");
}
BENCHMARK(BM_PaintTheOpenPanelWithARefusedLongPath)->Unit(benchmark::kMillisecond);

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

// The memory that the value panel keeps for a megabyte pasted into its box and shown, in bytes
// per character pasted: what the heap holds in use once the box shows the text, less what it
// held before the paste.
void BM_MemoryOfALongTextInTheValueBox(benchmark::State& state)
{
    Cocoa::CMemoryWindowSystem* const windowSystem = InstallMemoryWindowSystem();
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
        Cocoa::CMemorySurface& surface = *windowSystem->GetTopLevelSurfaces().back();
        std::size_t const before = mallinfo2().uordblks;
        Press(surface, Cocoa::SpecialKey::None, "a");
        Press(surface, Cocoa::SpecialKey::None, "v");
        Display();
        kept = double(mallinfo2().uordblks) - double(before);
    }
    state.counters["kept_bytes_per_character"] = kept / double(kLongTextBytes);
}
BENCHMARK(BM_MemoryOfALongTextInTheValueBox)->Iterations(1)->Unit(benchmark::kMillisecond);
}
