#include "Vela/Serialization/XmlMarkupCheck.h"

#include <cstring>

namespace Vela::Serialization
{
namespace
{
// How many bytes TinyXML takes as one character from this lead byte when it reads UTF-8.
int SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// TinyXML's rule: ASCII letters, '_', and every byte from 127 up.
bool IsNameStart(char c)
{
    auto const byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || byte >= 127;
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.' || c == ':';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// True when reading the text character by character, as TinyXML reads text, attribute values
// and (in some versions) comments, lands on the same ASCII bytes as reading it byte by byte:
// every UTF-8 lead byte has its continuation bytes, so none swallows a '<', a quote or the
// terminating NUL, and every "&#" reference is digits up to its ';', so that TinyXML's search
// for the ';' never skips markup.
bool ReadsByteByByte(char const* text)
{
    for (char const* p = text; *p != '\0'; ++p)
    {
        int const length = SequenceLength(static_cast<unsigned char>(*p));
        for (int i = 1; i < length; ++i)
        {
            auto const next = static_cast<unsigned char>(p[i]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        if (p[0] == '&' && p[1] == '#')
        {
            bool const hex = p[2] == 'x';
            char const* const digits = p + (hex ? 3 : 2);
            char const* q = digits;
            while (hex ? IsHexDigit(*q) : IsDigit(*q))
                ++q;
            if (q == digits || *q != ';')
                return false;
        }
    }
    return true;
}

// A strict reader of the document's markup that counts element levels in a loop.
class CMarkupScanner
{
public:
    CMarkupScanner(char const* text, int limit)
        : m_P(text)
        , m_Limit(limit)
    {
    }

    bool Document()
    {
        if (StartsWith("\xEF\xBB\xBF"))
            m_P += 3;
        SkipSpace();
        if (StartsWithDeclaration() && !Declaration())
            return false;
        if (!SkipComments() || !(m_P[0] == '<' && IsNameStart(m_P[1])))
            return false;
        bool empty = false;
        if (!StartTag(empty) || (!empty && !Content()))
            return false;
        // TinyXML reads comments and further elements after the root and stops at anything
        // else; a second root is refused here.
        return SkipComments() && *m_P != '<';
    }

private:
    bool StartsWith(char const* prefix) const { return std::strncmp(m_P, prefix, std::strlen(prefix)) == 0; }

    // TinyXML takes "<?xml" in any case.
    bool StartsWithDeclaration() const
    {
        static char const kLower[] = "<?xml";
        static char const kUpper[] = "<?XML";
        for (int i = 0; i < 5; ++i)
        {
            if (m_P[i] != kLower[i] && m_P[i] != kUpper[i])
                return false;
        }
        return true;
    }

    void SkipSpace()
    {
        while (IsSpace(*m_P))
            ++m_P;
    }

    bool SkipPast(char const* terminator)
    {
        char const* const found = std::strstr(m_P, terminator);
        if (found == nullptr)
            return false;
        m_P = found + std::strlen(terminator);
        return true;
    }

    // White space and comments.
    bool SkipComments()
    {
        for (;;)
        {
            SkipSpace();
            if (!StartsWith("<!--"))
                return true;
            m_P += 4;
            if (!SkipPast("-->"))
                return false;
        }
    }

    bool Name()
    {
        if (!IsNameStart(*m_P))
            return false;
        while (IsNameChar(*m_P))
            ++m_P;
        return true;
    }

    // name = "value" or 'value'. In the declaration a value holds no white space, quote or
    // angle bracket: TinyXML skips the attributes it does not know up to the next white space,
    // and a quote there would start a value it reads on past the declaration's end.
    bool Attribute(bool inDeclaration)
    {
        if (!Name())
            return false;
        SkipSpace();
        if (*m_P != '=')
            return false;
        ++m_P;
        SkipSpace();
        char const quote = *m_P;
        if (quote != '"' && quote != '\'')
            return false;
        for (++m_P; *m_P != quote; ++m_P)
        {
            bool const plain = !IsSpace(*m_P) && *m_P != '"' && *m_P != '\'' && *m_P != '<' && *m_P != '>';
            if (*m_P == '\0' || (inDeclaration && !plain))
                return false;
        }
        ++m_P;
        return true;
    }

    bool Declaration()
    {
        m_P += 5;
        for (;;)
        {
            char const* const before = m_P;
            SkipSpace();
            if (StartsWith("?>"))
            {
                m_P += 2;
                return true;
            }
            if (m_P == before || !Attribute(true))
                return false;
        }
    }

    // At '<' and a name start; empty tells "<name ... />" from "<name ...>".
    bool StartTag(bool& empty)
    {
        ++m_P;
        Name();
        for (;;)
        {
            SkipSpace();
            if (m_P[0] == '/')
            {
                if (m_P[1] != '>')
                    return false;
                m_P += 2;
                empty = true;
                return true;
            }
            if (m_P[0] == '>')
            {
                ++m_P;
                empty = false;
                return true;
            }
            if (!Attribute(false))
                return false;
        }
    }

    // At "</". TinyXML checks that the name is the open element's.
    bool EndTag()
    {
        m_P += 2;
        if (!Name())
            return false;
        SkipSpace();
        if (*m_P != '>')
            return false;
        ++m_P;
        return true;
    }

    // What follows the root's start tag, up to its end tag.
    bool Content()
    {
        int depth = 1;
        if (depth > m_Limit)
            return false;
        while (depth > 0)
        {
            while (*m_P != '\0' && *m_P != '<')
                ++m_P;
            bool read = false;
            if (*m_P == '\0')
                return false;
            if (m_P[1] == '/')
            {
                read = EndTag();
                --depth;
            }
            else if (StartsWith("<!--"))
            {
                m_P += 4;
                read = SkipPast("-->");
            }
            else if (StartsWith("<![CDATA["))
            {
                m_P += 9;
                read = SkipPast("]]>");
            }
            else if (IsNameStart(m_P[1]))
            {
                bool empty = false;
                read = StartTag(empty);
                if (!empty)
                    ++depth;
            }
            if (!read || depth > m_Limit)
                return false;
        }
        return true;
    }

    char const* m_P;
    int const m_Limit;
};
}

bool IsPlainXmlWithinNesting(char const* text, int limit)
{
    return text != nullptr && ReadsByteByByte(text) && CMarkupScanner(text, limit).Document();
}

EDocumentStart ReadDocumentStart(std::string_view head)
{
    return ReadDocumentStartPastSpace(head.substr(0, 3) == "\xEF\xBB\xBF" ? head.substr(3) : head);
}

EDocumentStart ReadDocumentStartPastSpace(std::string_view next)
{
    std::size_t const start = next.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return EDocumentStart::Nothing;
    return next[start] == '<' ? EDocumentStart::Markup : EDocumentStart::Other;
}
}
