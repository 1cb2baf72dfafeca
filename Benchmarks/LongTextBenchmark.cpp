// A megabyte of digits pasted by mistake where a line of text belongs: into the path field of
// an open panel, which refuses it with the path named in its status line. Each paint of the open
// panel afterwards (a caret's blink repaints it) must cost what a panel with a short path costs.
// Under callgrind, the instructions of one paint are those of PaintThePanel divided by its calls:
//   valgrind --tool=callgrind --toggle-collect='*PaintThePanel*' <this program>
//       --benchmark_filter=PaintTheOpenPanelWithARefusedLongPath
#include "MemoryEditor.h"
#include "Platform/Cocoa/Foundation.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

}
