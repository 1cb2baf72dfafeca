#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz target per reader of outside input: each takes any bytes, drives the reader's
// entry point as the product does and aborts when a promise breaks (a crash, a sanitizer
// report, a value that does not come back the same, audio that is not finite). The fuzzing
// engine and the corpus replay test call them alike.
// Thread: one thread at a time, the same one for the whole process (the GUI thread of the
// targets that build windows).
namespace Fuzz
{
// The host's state chunk (effSetChunk) of both built plug-ins.
void FuzzStateChunk(std::uint8_t const* data, std::size_t size);
// A preset file loaded by the engine.
void FuzzPresetFile(std::uint8_t const* data, std::size_t size);
// A named-attributes table read from a document.
void FuzzNamedAttributes(std::uint8_t const* data, std::size_t size);
// Base64 texts and memory data objects read from a document.
void FuzzDataObjects(std::uint8_t const* data, std::size_t size);
// A skin file loaded and built by the skin window.
void FuzzSkin(std::uint8_t const* data, std::size_t size);
// The plug-in's model file.
void FuzzModelFile(std::uint8_t const* data, std::size_t size);
// A formula parsed and built into constants and functions.
void FuzzFormula(std::uint8_t const* data, std::size_t size);
// The global settings document.
void FuzzGlobalSettings(std::uint8_t const* data, std::size_t size);
// A PNG or JPEG picture file.
void FuzzPicture(std::uint8_t const* data, std::size_t size);
// A font file that a skin names.
void FuzzFont(std::uint8_t const* data, std::size_t size);
// Another program's clipboard text pasted as a preset and as a hosted plug-in.
void FuzzClipboard(std::uint8_t const* data, std::size_t size);

struct CFuzzTarget
{
    // The name of the target's corpus and dictionary, and of its fuzzing executable.
    char const* name;
    void (*run)(std::uint8_t const* data, std::size_t size);
};

inline constexpr CFuzzTarget kFuzzTargets[] = {
    {"StateChunk", &FuzzStateChunk},
    {"PresetFile", &FuzzPresetFile},
    {"NamedAttributes", &FuzzNamedAttributes},
    {"DataObjects", &FuzzDataObjects},
    {"Skin", &FuzzSkin},
    {"ModelFile", &FuzzModelFile},
    {"Formula", &FuzzFormula},
    {"GlobalSettings", &FuzzGlobalSettings},
    {"Picture", &FuzzPicture},
    {"Font", &FuzzFont},
    {"Clipboard", &FuzzClipboard},
};
}
