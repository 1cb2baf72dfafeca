#include "Vela/Serialization/CXmlDataObject.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Vela::Serialization
{
namespace
{
char const* SkipPast(char const* text, char const* terminator)
{
    char const* found = std::strstr(text, terminator);
    return found != nullptr ? found + std::strlen(terminator) : nullptr;
}

// True when no element of the text nests deeper than the limit. A light scan that
// knows comments, CDATA sections, declarations and quoted attribute values, so that
// a '<' or '/>' inside them is not taken for a tag; malformed text is left for the
// parser to refuse.
bool NestsWithin(char const* text, int limit)
{
    int depth = 0;
    char const* p = text;
    while ((p = std::strchr(p, '<')) != nullptr)
    {
        if (std::strncmp(p, "<!--", 4) == 0)
            p = SkipPast(p + 4, "-->");
        else if (std::strncmp(p, "<![CDATA[", 9) == 0)
            p = SkipPast(p + 9, "]]>");
        else if (p[1] == '?' || p[1] == '!' || p[1] == '/')
        {
            if (p[1] == '/')
                --depth;
            p = SkipPast(p + 1, ">");
        }
        else
        {
            if (++depth > limit)
                return false;
            for (++p; *p != '\0' && *p != '>'; ++p)
            {
                if (*p == '"' || *p == '\'')
                {
                    p = std::strchr(p + 1, *p);
                    if (p == nullptr)
                        return true;
                }
            }
            if (*p == '\0')
                return true;
            if (p[-1] == '/')
                --depth;
            ++p;
        }
        if (p == nullptr)
            return true;
    }
    return true;
}

// Reads a whole regular file. O_NONBLOCK keeps a FIFO from blocking the open; the
// type check then refuses it, a folder or a device.
bool ReadWholeFile(char const* path, std::string& contents)
{
    int const fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= CXmlDataObject::kMaxDocumentSize;
    if (ok)
    {
        contents.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < contents.size())
        {
            ssize_t const got = read(fd, &contents[done], contents.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                // A file that shrank since fstat ends here; an error fails the load.
                ok = got == 0;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        contents.resize(done);
    }
    close(fd);
    return ok;
}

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

bool WriteAll(int fd, char const* data, std::size_t size)
{
    while (size > 0)
    {
        ssize_t const written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A symbolic link stays a link: the file it points to is replaced.
std::string ResolveTarget(char const* path)
{
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode))
    {
        char resolved[PATH_MAX];
        if (realpath(path, resolved) != nullptr)
            return resolved;
    }
    return path;
}

bool ReplaceFile(char const* path, char const* data, std::size_t size)
{
    std::string const target = ResolveTarget(path);
    std::size_t const slash = target.rfind('/');
    std::string const folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string const name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        return false;
    // Hidden, and without the target's extension, so that a folder scan for presets
    // never lists a temporary file.
    std::string temporary = folder + "." + name + ".XXXXXX";
    int const fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // mkstemp makes the file private; an existing file keeps its permissions, a new
    // one is an ordinary document.
    struct stat info;
    // Where setting it fails (FAT file systems refuse), the file only stays private.
    mode_t const mode = stat(target.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0644;
    static_cast<void>(fchmod(fd, mode));
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
}

CXmlDataObject::CXmlDataObject(char const* rootName, ELayout layout)
    : CXmlBaseDataObject(nullptr, layout)
    , m_document(std::make_unique<TiXmlDocument>())
{
    m_document->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (IsXmlName(rootName))
        SetElement(m_document->LinkEndChild(new TiXmlElement(rootName))->ToElement());
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::ParseDocument(char const* text)
{
    if (NestsWithin(text, kMaxNesting))
    {
        m_document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
        if (!m_document->Error() && m_document->RootElement() != nullptr)
        {
            SetElement(m_document->RootElement());
            return true;
        }
    }
    // Whatever TinyXML built before its error goes: a broken document must not pass
    // for a partial state.
    m_document->Clear();
    return false;
}

bool CXmlDataObject::LoadFromFile(char const* path)
{
    m_document->Clear();
    SetElement(nullptr);
    std::string contents;
    if (path == nullptr || !ReadWholeFile(path, contents))
        return false;
    NormalizeLineBreaks(contents);
    return ParseDocument(contents.c_str());
}

bool CXmlDataObject::ParseText(char const* text, std::int32_t length)
{
    m_document->Clear();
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
    if (GetElement() == nullptr || path == nullptr || path[0] == '\0')
        return false;
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    if (!m_document->Accept(&printer))
        return false;
    return ReplaceFile(path, printer.CStr(), printer.Size());
}

bool CXmlDataObject::PrintText(char*& text) const
{
    if (GetElement() == nullptr)
        return false;
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    if (!m_document->Accept(&printer))
        return false;
    char* copy = new char[printer.Size() + 1];
    std::memcpy(copy, printer.CStr(), printer.Size() + 1);
    text = copy;
    return true;
}
}
