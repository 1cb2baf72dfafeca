/*
 * Takes a snapshot of the top-level windows by joining what the AppKit side keeps in its window
 * state with what the root surface was told. Values are copied, so a record does not follow later
 * changes, while its window and surface pointers stay borrowed.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"

namespace Platform::Cocoa
{
std::vector<MemoryWindowRecord> GetTopLevelWindowRecords()
{
    std::vector<MemoryWindowRecord> records;
    for (Object* window : GetWindows())
    {
        CWindowState const* const state = GetWindowState(window);
        if (state == nullptr || IsEmbeddingWindow(window))
            continue;
        MemoryWindowRecord record;
        record.m_Window = window;
        record.m_ClassName = Platform::ObjC::GetClassName(Platform::ObjC::GetObjectClass(window));
        record.m_StyleMask = state->m_StyleMask;
        // Only the in-memory window system's surfaces are made here.
        record.m_Surface = static_cast<CMemorySurface*>(GetRootSurface(state->m_ContentView));
        // Without a root surface the record keeps a default style and a null surface.
        if (record.m_Surface != nullptr)
            record.m_Style = record.m_Surface->GetTopLevelStyle();
        record.m_Level = state->m_Level;
        // Walks the button kinds as consecutive integers, which also gives the ascending order of
        // the list.
        for (std::int64_t kind = NSWindowCloseButton; kind <= NSWindowZoomButton; ++kind)
        {
            if (IsWindowButtonHidden(window, kind))
                record.m_HiddenButtons.push_back(kind);
        }
        record.m_Frame = GetWindowScreenGeometry(window);
        record.m_Visible = state->m_Visible;
        record.m_Key = GetKeyWindow() == window;
        records.push_back(record);
    }
    return records;
}
}
