#include "Vela/AppEngine/CSkinFileReader.h"

#include "Platform/System/FileContents.h"
#include "Platform/System/FileStatus.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/CXMLNamedAttributes.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Serialization/XmlMarkupCheck.h"

#include <cstdio>
#include <memory>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace Vela::AppEngine
{
namespace
{
// The factory skin holds 2 KB, and the largest skin written by hand stays far below this; a
// bigger file is a mistake (a sample or a picture chosen as the skin), and reading it would
// hold the GUI thread, and the host's call with it, for seconds.
constexpr std::size_t kMostFileBytes = 8U * 1024U * 1024U;
char const* const kTooBigMessage = ": the file is larger than 8 MB, which no skin or model file is.";

// Skins nest their elements a few dozen levels deep at most (the factory skin: four); the
// engine builds nested elements by recursion, so a file nested thousands of levels deep
// would run a host thread's stack out.
constexpr int kMostNestedElements = 256;
char const* const kTooDeepMessage = ": elements nested more than 256 levels deep.";

// The bytes a skin file is read by between two asks whether the build goes on: a few
// milliseconds of work on a busy core.
constexpr std::size_t kReadStepBytes = 256U * 1024U;

// Initialised once; a failure is remembered, and every parse reports it.
class CXMLPlatform
{
public:
    CXMLPlatform()
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize();
            m_Ready = true;
        }
        catch (xercesc::XMLException const&)
        {
            m_Ready = false;
        }
    }
    ~CXMLPlatform()
    {
        if (m_Ready)
            xercesc::XMLPlatformUtils::Terminate();
    }
    CXMLPlatform(CXMLPlatform const&) = delete;
    CXMLPlatform& operator=(CXMLPlatform const&) = delete;

    bool IsReady() const { return m_Ready; }

private:
    bool m_Ready = false;
};

CXMLPlatform const s_XMLPlatform;

// The reader's callbacks for one file, turned into the parser's texts.
class CReaderHandler final : public xercesc::DefaultHandler
{
public:
    explicit CReaderHandler(CSkinParser& parser)
        : m_Parser(parser)
    {
    }

    // Whether an element lay deeper than the bound: the reader stops there.
    bool IsTooDeep() const { return m_TooDeep; }

    void startElement(XMLCh const*, XMLCh const*, XMLCh const* qname, xercesc::Attributes const& attrs) override
    {
        if (++m_Depth > kMostNestedElements)
        {
            m_TooDeep = true;
            return;
        }
        Vela::Core::CCharString tag;
        if (!XMLTextToUTF8(qname, tag))
            return;
        CXMLNamedAttributes attributes;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
            attributes.SetFromXMLAttributes(attrs.getQName(i), attrs.getValue(i));
        TellLine();
        m_Parser.StartElement(tag.GetString(), attributes);
    }

    void endElement(XMLCh const*, XMLCh const*, XMLCh const* qname) override
    {
        if (m_Depth-- > kMostNestedElements)
            return;
        Vela::Core::CCharString tag;
        if (!XMLTextToUTF8(qname, tag))
            return;
        TellLine();
        m_Parser.EndElement(tag.GetString());
    }

    void setDocumentLocator(xercesc::Locator const* locator) override { m_Locator = locator; }

    void warning(xercesc::SAXParseException const& exception) override
    {
        Report(CSkinParser::kReaderWarning, exception);
    }
    void error(xercesc::SAXParseException const& exception) override { Report(CSkinParser::kReaderError, exception); }
    void fatalError(xercesc::SAXParseException const& exception) override
    {
        Report(CSkinParser::kReaderFatalError, exception);
    }
    void resetErrors() override {}

    // Every external entity and DTD is read as empty: a skin names no other file
    // through its markup.
    xercesc::InputSource* resolveEntity(XMLCh const*, XMLCh const*) override
    {
        static XMLByte const kNothing[] = {0};
        return new xercesc::MemBufInputSource(kNothing, 0, "", false);
    }

private:
    void TellLine()
    {
        if (m_Locator != nullptr)
            m_Parser.SetCurrentLine(static_cast<int>(m_Locator->getLineNumber()));
    }

    void Report(CSkinParser::CReaderReport kind, xercesc::SAXParseException const& exception)
    {
        Vela::Core::CCharString message;
        XMLTextToUTF8(exception.getMessage(), message);
        m_Parser.ReportReaderProblem(kind, static_cast<int>(exception.getLineNumber()), message.GetString());
    }

    CSkinParser& m_Parser;
    xercesc::Locator const* m_Locator = nullptr;
    int m_Depth = 0;
    bool m_TooDeep = false;
};

void ReportFileProblem(CSkinParser& parser, char const* path, char const* problem)
{
    Vela::Core::CCharString message(path);
    message.Append(problem, false);
    parser.ReportReadFailure(message.GetString());
}

// The whole file, when it is a regular one within the bound: a folder, a device or a FIFO is
// refused before it is opened (a FIFO would hold the reader until someone writes to it). It is
// read in steps, each after an ask whether the build goes on (its time limit, its give-way): the
// first read of a file of megabytes in a process fills pages new to it, hundreds of milliseconds
// on a busy core, which a close that waits for the build would wait too. False, with nothing
// more logged, where the build stops.
bool ReadWholeFile(CSkinParser& parser, char const* path, std::string& contents)
{
    Platform::System::FileStatus status;
    if (Platform::System::ReadFileStatus(path, status) && status.kind != Platform::System::EFileKind::File)
    {
        ReportFileProblem(parser, path, ": not a regular file (a folder, a device or a pipe is no skin file).");
        return false;
    }
    if (status.size > kMostFileBytes)
    {
        ReportFileProblem(parser, path, kTooBigMessage);
        return false;
    }
    Platform::System::CUniqueFile const file(Platform::System::OpenRegularFile(path));
    if (file != nullptr)
    {
        contents.reserve(static_cast<std::size_t>(status.size));
        // Up to a byte past the bound, which tells a file grown since its status was read.
        while (!std::feof(file.get()) && !std::ferror(file.get()) && contents.size() <= kMostFileBytes)
        {
            if (!parser.CheckBuildTime())
                return false;
            std::size_t const done = contents.size();
            contents.resize(done + kReadStepBytes);
            contents.resize(done + std::fread(&contents[done], 1, kReadStepBytes, file.get()));
        }
        if (!std::ferror(file.get()) && contents.size() <= kMostFileBytes)
            return true;
    }
    // Replaced by something else, grown, or failing, since the status was read.
    ReportFileProblem(parser, path, ": the file cannot be read as a regular file of at most 8 MB.");
    return false;
}

// A file that cannot be XML at all is named for what it is, before the reader starts: its
// words for an empty file or stray bytes ("invalid document structure") say nothing to a user.
bool ReportNoMarkup(CSkinParser& parser, char const* path, std::string const& contents)
{
    switch (Vela::Serialization::ReadDocumentStart(contents))
    {
    case Vela::Serialization::EDocumentStart::Markup:
        return false;
    case Vela::Serialization::EDocumentStart::Nothing:
        ReportFileProblem(parser, path, ": the file is empty.");
        return true;
    case Vela::Serialization::EDocumentStart::Other:
        break;
    }
    ReportFileProblem(parser, path, ": the file is not XML (its text does not start with \"<\").");
    return true;
}
}

bool IsSkinReaderReady()
{
    return s_XMLPlatform.IsReady();
}

bool ReadSkinFile(CSkinParser& parser, char const* path, std::size_t const mostEntityExpansions)
{
    std::string contents;
    if (!ReadWholeFile(parser, path, contents) || ReportNoMarkup(parser, path, contents))
        return false;
    try
    {
        CReaderHandler handler(parser);
        xercesc::SecurityManager securityManager;
        securityManager.setEntityExpansionLimit(mostEntityExpansions);
        std::unique_ptr<xercesc::SAX2XMLReader> const reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->setEntityResolver(&handler);
        xercesc::MemBufInputSource source(reinterpret_cast<XMLByte const*>(contents.data()), contents.size(), path,
                                          false);
        // The reader reads the contents in place, which outlive it: a copy of a file of megabytes
        // would cost as much as its read, with no give-way asked meanwhile.
        source.setCopyBufToStream(false);
        // Step by step, so that a file nested too deep, or read past the build's time limit or
        // where the build gave way, stops there.
        xercesc::XMLPScanToken token;
        bool more = reader->parseFirst(source, token);
        while (more && !handler.IsTooDeep() && !parser.IsBuildStopped())
            more = reader->parseNext(token);
        reader->parseReset(token);
        if (!handler.IsTooDeep())
            return true;
        ReportFileProblem(parser, path, kTooDeepMessage);
        return false;
    }
    catch (xercesc::OutOfMemoryException const&)
    {
        parser.ReportReadFailure("Out of memory");
    }
    catch (...)
    {
        ReportFileProblem(parser, path, ": the XML reader stopped on the file, which is not well-formed XML.");
    }
    return false;
}
}
