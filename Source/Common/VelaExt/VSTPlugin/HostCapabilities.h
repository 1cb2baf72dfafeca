#pragma once

#include "Platform/VST2/AEffectOpcodes.h"

// The effect's fixed answers to a VST 2 host's questions about what it is and what it can do.
// Thread: any. No allocation, no lock, no log, no file.
namespace VelaExt::VSTPlugin
{
// What canDo answers to "hasCockosViewAsConfig" while an editor is attached: REAPER then
// shows the editor in its own configuration view.
constexpr Platform::VST2::VstInt32 kCockosViewAsConfig = static_cast<Platform::VST2::VstInt32>(0xbeef0000u);

// 1 for the capabilities the effect has, compared exactly (case-sensitive); 0 for a null text
// and for everything else.
Platform::VST2::VstInt32 AnswerCanDo(char const* capability, bool hasEditor);

// The host's category for the product's category number; unknown for numbers it has none for.
Platform::VST2::VstPlugCategory ToPlugCategory(int productCategory);

// The host reads 0 as "use your default" and 1 as "no tail": a filter without tail answers 1,
// an endless one (-1, or any other
// negative length) 0, any other its length in samples.
Platform::VST2::VstInt32 ToTailSize(int tailLength);
}
