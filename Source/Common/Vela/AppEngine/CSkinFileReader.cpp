#include "Vela/AppEngine/CSkinFileReader.h"

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/CXMLNamedAttributes.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/IMessageLog.h"

#include <memory>
#include <xercesc/framework/MemBufInputSource.hpp>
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
// Nested internal entities stop here instead of filling memory.
constexpr XMLSize_t kMostEntityExpansions = 50000;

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

    void startElement(XMLCh const*, XMLCh const*, XMLCh const* qname, xercesc::Attributes const& attrs) override
    {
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
};
}

bool IsSkinReaderReady()
{
    return s_XMLPlatform.IsReady();
}

bool ReadSkinFile(CSkinParser& parser, char const* path)
{
    try
    {
        CReaderHandler handler(parser);
        xercesc::SecurityManager securityManager;
        securityManager.setEntityExpansionLimit(kMostEntityExpansions);
        std::unique_ptr<xercesc::SAX2XMLReader> const reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->setEntityResolver(&handler);
        reader->parse(path);
        return true;
    }
    catch (xercesc::OutOfMemoryException const&)
    {
        parser.ReportReadFailure("Out of memory");
    }
    catch (...)
    {
        parser.ReportReadFailure("Internal error");
    }
    return false;
}
}
