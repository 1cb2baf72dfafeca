#pragma once

#include "Platform/VST2/AEffect.h"

namespace Vela::Testing
{
// What a test plug-in build does beyond the plain effect.
enum class ETestVSTPluginKind
{
    Plain = 0,
    NullEntry = 1,
    WrongMagic = 2,
    Shell = 3,
    ProgramChunk = 4,
    CallbackInOpenClose = 5,
    Editor = 6,
    // Shells that list nothing, that name their first plug-in again after the second, and
    // that never stop naming new ones.
    EmptyShell = 7,
    RepeatingShell = 8,
    EndlessShell = 9,
    // An editor that maps a window of its own X connection inside the parent it is given.
    X11Editor = 10,
};

constexpr bool HasEditor(ETestVSTPluginKind kind)
{
    return kind == ETestVSTPluginKind::Editor || kind == ETestVSTPluginKind::X11Editor;
}

constexpr bool IsShell(ETestVSTPluginKind kind)
{
    return kind == ETestVSTPluginKind::Shell || kind == ETestVSTPluginKind::EmptyShell ||
           kind == ETestVSTPluginKind::RepeatingShell || kind == ETestVSTPluginKind::EndlessShell;
}

struct STestEditorSize
{
    Platform::VST2::VstInt16 m_Width = 0;
    Platform::VST2::VstInt16 m_Height = 0;
};

// The editor's rectangle, then what it requests at open: from the opening thread, then from
// a thread of its own.
constexpr STestEditorSize kTestEditorSize{400, 300};
constexpr STestEditorSize kTestEditorRequests[2] = {{500, 350}, {640, 480}};

constexpr Platform::VST2::VstInt32 kTestPluginID = 0x56547374; // 'VTst'
constexpr int kTestShellPluginCount = 3;
constexpr Platform::VST2::VstInt32 kTestShellPluginIDs[kTestShellPluginCount] = {0x53756231, 0x53756232, 0x53756233};
constexpr char const* kTestShellPluginNames[kTestShellPluginCount] = {"Sub One", "Sub Two", "Sub Three"};
}
