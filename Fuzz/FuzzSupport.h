#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share. A broken promise ends the process: that is what the fuzzing
// engine keeps as a crash and what the corpus replay counts as a failed test.
namespace Vela::Serialization
{
class CXmlDataObject;
}

namespace Fuzz
{
// Prints the promise to the standard error stream and aborts when it does not hold.
void Require(bool holds, char const* promise);

// A folder of this process's own under $TMPDIR (or /tmp), made on the first call and removed
// when the process ends. The first call also makes it the user's home, XDG folders and VST
// path, so that no target reads or writes the real user's settings, presets or plug-ins.
// Thread: the targets' thread.
std::string const& GetScratchFolder();

// Writes the bytes into the file of that name in the scratch folder, replacing it, and
// answers its path.
std::string WriteScratchFile(std::string const& name, std::uint8_t const* data, std::size_t size);
// The file's bytes; empty when it cannot be read.
std::string ReadScratchFile(std::string const& path);

// The document's printed text; a document with a root always prints.
std::string PrintedText(Vela::Serialization::CXmlDataObject const& document);

// The bytes as a C string: a copy ended by a NUL, cut at the first NUL inside.
std::string AsText(std::uint8_t const* data, std::size_t size);
}
