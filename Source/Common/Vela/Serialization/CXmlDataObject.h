#pragma once

#include "Vela/Serialization/CXmlBaseDataObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TiXmlDocument;

namespace Vela::Serialization
{
// A whole XML document whose root element is the top stream level: the form of preset
// files, settings files, the host's state chunk and the clipboard text. Built on the
// stack for one save or load; used by one thread at a time.
class CXmlDataObject : public CXmlBaseDataObject
{
public:
    // Largest file or text that is read, far above any preset or settings document.
    static constexpr std::int32_t kMaxDocumentSize = 64 * 1024 * 1024;
    // Deepest element nesting that is read: the parser recurses once per level, and
    // the host's thread may have a small stack.
    static constexpr int kMaxNesting = 256;

    // A document with the declaration (version "1.0", encoding "utf-8") and one root
    // element of that name. A root name that is not an XML name gives a document
    // without root, on which every read and write fails.
    explicit CXmlDataObject(char const* rootName, ELayout layout = ELayout::Attributes);
    ~CXmlDataObject() override;

    // Each load first discards the whole document: after a failure the object has no
    // root, and every read and write fails until a later load succeeds. Any root tag
    // is taken, whatever name the object was built with.
    bool LoadFromFile(char const* path);
    // False when TinyXML reports any error, even one found after the root was built, and for
    // text that IsPlainXmlWithinNesting refuses (TinyXML never sees it). The text may end,
    // after the root element, with white space or a NUL. Every document is read as UTF-8,
    // whatever encoding its declaration names.
    bool ParseText(char const* text, std::int32_t length);

    // Writes the indented document under a new temporary name in the target's folder,
    // then renames it over the target, so that a reader never sees half a file and
    // two writers never share a temporary file. On failure the target is left as it
    // was. False for a document without root.
    bool SaveToFile(char const* path) const;
    // The indented document as SaveToFile writes it, for a writer on another thread. False,
    // text untouched, for a document without root.
    bool PrintFileText(std::string& text) const;
    // Whether LoadFromFile takes a file of the text, as far as its size and shape tell (no
    // TinyXML parse: text that PrintFileText printed gives it no error): for a writer that must
    // not write what its reader would refuse.
    static bool IsLoadableFileText(std::string const& text);
    // The compact document (no line breaks, no indentation) in a new NUL-terminated
    // array that the caller frees with delete[]. False, text untouched, for a
    // document without root.
    bool PrintText(char*& text) const;

    bool HasRoot() const { return GetElement() != nullptr; }

private:
    // Parses NUL-terminated text into the emptied document; false leaves it empty.
    bool ParseDocument(char const* text);

    std::unique_ptr<TiXmlDocument> m_Document;
};
}
