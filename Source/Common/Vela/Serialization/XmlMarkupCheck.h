#pragma once

#include <string_view>

namespace Vela::Serialization
{
// What a document's first bytes begin with past a UTF-8 byte order mark and white space.
enum class EDocumentStart
{
    Nothing, // only those: the file is empty, or the head read was all white space
    Markup,  // a '<', as every XML document
    Other    // anything else: no XML document (a sample, a picture, plain text)
};

// How the head, a document's first bytes (its whole text or as much of it as was read),
// begins: a file that cannot be XML is told by it before the rest is read.
// Thread: any.
EDocumentStart ReadDocumentStart(std::string_view head);

// How a document goes on whose head held only white space (Nothing): its next bytes, read as a
// head but with no byte order mark, which only a document's first bytes hold.
// Thread: any.
EDocumentStart ReadDocumentStartPastSpace(std::string_view next);

// True when the NUL-terminated text is a document of the plain form that our XML documents
// take and that TinyXML reads exactly as this check does, and no element in it nests deeper
// than limit. TinyXML recurses once per element level, so the check runs before it and
// refuses any shape it cannot vouch for rather than guessing: markup other than elements,
// comments, CDATA sections and a leading declaration; unquoted attribute values; end tags
// outside the root; byte sequences that TinyXML would read past a '<', a quote or the end
// (a UTF-8 lead byte without its continuation bytes, a "&#" reference that is not digits and
// ';'). It never recurses, whatever the text.
// Thread: any.
bool IsPlainXmlWithinNesting(char const* text, int limit);
}
