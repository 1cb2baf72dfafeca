#pragma once

#include "Platform/VST2/AEffect.h"

namespace Platform::VST2
{
// Dispatcher opcodes, host to plug-in. The comments say where the arguments travel.
enum AEffectOpcodes : VstInt32
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2, // value: program
    effGetProgram = 3,
    effSetProgramName = 4,  // ptr: text
    effGetProgramName = 5,  // ptr: buffer
    effGetParamLabel = 6,   // index, ptr: buffer
    effGetParamDisplay = 7, // index, ptr: buffer
    effGetParamName = 8,    // index, ptr: buffer
    effGetVu = 9,           // deprecated
    effSetSampleRate = 10,  // opt
    effSetBlockSize = 11,   // value
    effMainsChanged = 12,   // value: 0 suspend, 1 resume
    effEditGetRect = 13,    // ptr: address of an ERect pointer that the plug-in sets
    effEditOpen = 14,       // ptr: parent window (an X11 Window id on Linux)
    effEditClose = 15,
    effEditDraw = 16,  // deprecated
    effEditMouse = 17, // deprecated
    effEditKey = 18,   // deprecated
    effEditIdle = 19,
    effEditTop = 20,                 // deprecated
    effEditSleep = 21,               // deprecated
    effIdentify = 22,                // deprecated
    effGetChunk = 23,                // index: 0 bank, 1 program; ptr: address of a data pointer; answers the size
    effSetChunk = 24,                // index as effGetChunk, value: size, ptr: data
    effProcessEvents = 25,           // ptr: VstEvents
    effCanBeAutomated = 26,          // index
    effString2Parameter = 27,        // index, ptr: text
    effGetNumProgramCategories = 28, // deprecated
    effGetProgramNameIndexed = 29,   // value: category, index, ptr: buffer
    effCopyProgram = 30,             // deprecated
    effConnectInput = 31,            // deprecated
    effConnectOutput = 32,           // deprecated
    effGetInputProperties = 33,      // index, ptr: VstPinProperties
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effGetCurrentPosition = 36,   // deprecated
    effGetDestinationBuffer = 37, // deprecated
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    effSetSpeakerArrangement = 42,     // value: input VstSpeakerArrangement*, ptr: output VstSpeakerArrangement*
    effSetBlockSizeAndSampleRate = 43, // deprecated
    effSetBypass = 44,                 // value
    effGetEffectName = 45,             // ptr: buffer
    effGetErrorText = 46,              // deprecated
    effGetVendorString = 47,           // ptr: buffer
    effGetProductString = 48,          // ptr: buffer
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51, // ptr: text
    effGetTailSize = 52,
    effIdle = 53,            // deprecated, still sent by some hosts
    effGetIcon = 54,         // deprecated
    effSetViewPosition = 55, // deprecated
    effGetParameterProperties = 56,
    effKeysRequired = 57, // deprecated
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69, // value: address of input pointer, ptr: address of output pointer
    effShellGetNextPlugin = 70,    // ptr: name buffer; answers the next ID, 0 at the end
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77, // value: 0 32-bit, 1 64-bit
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

enum VstPlugCategory : VstInt32
{
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
};
}
