#pragma once

namespace Vela::Serialization
{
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
