#pragma once

#include <cstddef>

namespace Vela::AppEngine
{
class CSkinParser;

// Nested internal entities stop after this many expansions instead of filling memory.
constexpr std::size_t kMostSkinEntityExpansions = 50000;

// Reads one skin or model file with the XML reader, handing its elements and its
// errors to the parser. The reader fetches nothing but the file: no external DTD, no
// external entity, and no more than mostEntityExpansions entity expansions. False, with
// the error logged through the parser, when the reader threw. The file's read asks the
// parser's CheckBuildTime between its steps, as the elements do: false where the build stops.
// Thread: as the parser.
bool ReadSkinFile(CSkinParser& parser, char const* path, std::size_t mostEntityExpansions);

// Whether the XML platform could be initialised; it lives as long as the library is
// loaded, so that parses on two threads never terminate it under each other.
// Thread: any.
bool IsSkinReaderReady();
}
