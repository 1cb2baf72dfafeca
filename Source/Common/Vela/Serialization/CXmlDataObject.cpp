#include "Vela/Serialization/CXmlDataObject.h"

#include "Platform/System/FileContents.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/Serialization/XmlMarkupCheck.h"

#include <tinyxml.h>

#include <string>

namespace Vela::Serialization
{
namespace
{
// TinyXML's own file loader turns CR LF and lone CR into LF before parsing; files
// read here get the same treatment.
void NormalizeLineBreaks(std::string& text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in)
    {
        if (text[in] == '\r')
        {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n')
                ++in;
        }
        else
            text[out++] = text[in];
    }
    text.resize(out);
}
}

CXmlDataObject::CXmlDataObject(char const* rootName, ELayout layout)
    : CXmlBaseDataObject(nullptr, layout)
    , m_Document(std::make_unique<TiXmlDocument>())
{
    m_Document->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (IsXmlName(rootName))
        SetElement(m_Document->LinkEndChild(new TiXmlElement(rootName))->ToElement());
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::ParseDocument(char const* text)
{
    if (IsPlainXmlWithinNesting(text, kMaxNesting))
    {
        // UTF-8 whatever the declaration says, as the check has vouched for: read in the
        // legacy encoding that TinyXML takes for any other name, a character reference such
        // as "&#233;" would become a lone byte, which no document written back could hold.
        m_Document->Parse(text, nullptr, TIXML_ENCODING_UTF8);
        if (!m_Document->Error() && m_Document->RootElement() != nullptr)
        {
            SetElement(m_Document->RootElement());
            return true;
        }
    }
    // Whatever TinyXML built before its error goes: a broken document must not pass
    // for a partial state.
    m_Document->Clear();
    return false;
}

bool CXmlDataObject::LoadFromFile(char const* path)
{
    m_Document->Clear();
    SetElement(nullptr);
    std::string contents;
    if (!Platform::System::ReadFileContents(path, kMaxDocumentSize, contents))
        return false;
    NormalizeLineBreaks(contents);
    return ParseDocument(contents.c_str());
}

bool CXmlDataObject::ParseText(char const* text, std::int32_t length)
{
    m_Document->Clear();
    SetElement(nullptr);
    if (text == nullptr || length < 0 || length > kMaxDocumentSize)
        return false;
    // The host's chunk need not end with a NUL; one inside the text (the host counts
    // the chunk's own) ends the document there.
    std::string const copy(text, static_cast<std::size_t>(length));
    return ParseDocument(copy.c_str());
}

bool CXmlDataObject::SaveToFile(char const* path) const
{
    std::string text;
    if (path == nullptr || path[0] == '\0' || !PrintFileText(text))
        return false;
    return Platform::System::WriteFileAtomically(path, text.data(), text.size());
}

bool CXmlDataObject::PrintFileText(std::string& text) const
{
    if (GetElement() == nullptr)
        return false;
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    if (!m_Document->Accept(&printer))
        return false;
    text.assign(printer.CStr(), printer.Size());
    return true;
}

bool CXmlDataObject::IsLoadableFileText(std::string const& text)
{
    // As LoadFromFile reads it: its size, then its line breaks made plain, up to a NUL.
    if (text.size() > std::size_t(kMaxDocumentSize))
        return false;
    if (text.find('\r') == std::string::npos)
        return IsPlainXmlWithinNesting(text.c_str(), kMaxNesting);
    std::string normalized = text;
    NormalizeLineBreaks(normalized);
    return IsPlainXmlWithinNesting(normalized.c_str(), kMaxNesting);
}

bool CXmlDataObject::PrintText(char*& text) const
{
    if (GetElement() == nullptr)
        return false;
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    if (!m_Document->Accept(&printer))
        return false;
    text = Core::COwnedText(printer.CStr(), static_cast<int>(printer.Size())).Release();
    return true;
}
}
