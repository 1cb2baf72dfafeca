#pragma once

namespace Vela::AppEngine
{
class CSkinParser;

// Reads one skin or model file with the XML reader, handing its elements and its
// errors to the parser. The reader fetches nothing but the file: no external DTD, no
// external entity, and entity expansion is bounded. False, with the error logged
// through the parser, when the reader threw.
// Thread: as the parser.
bool ReadSkinFile(CSkinParser& parser, char const* path);

// Whether the XML platform could be initialised; it lives as long as the library is
// loaded, so that parses on two threads never terminate it under each other.
// Thread: any.
bool IsSkinReaderReady();
}
