/*
 * Runs the parser over a skin file once to pre-parse and once to build, exchanging the element
 * handlers between the passes. PreParse leaves its outcome in m_PreParsed, which Parse uses up.
 * The build pass adds the close handler of SKIN, which unwinds the root entries and has the
 * elements handler open the widgets.
 */
#include "Vela/AppEngine/CSkinUIFactory.h"

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ICustomWidgetFactory.h"
#include "Vela/AppEngine/ISkinWindow.h"
#include "Vela/Core/IMessageLog.h"

namespace Vela::AppEngine
{
namespace
{
char const* const kRootElement = "SKIN";
}

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window,
                               GUI::CResourcesManager& resources)
    : m_Parser(&parser)
    , m_Handler(log, parser, window.GetSkinData(), resources, nullptr)
{
    Reset();
    RegisterSkinHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    Reset();
}

bool CSkinUIFactory::RegisterCustomWidget(char const*, ICustomWidgetFactory* factory, bool owned)
{
    if (owned)
        delete factory;
    return false;
}

bool CSkinUIFactory::PreParse(char const* path)
{
    m_PreParsed = true;
    PrepareParser();
    m_Handler.GetModelFactory().LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    m_Handler.RegisterPreParseHandlers();
    m_Handler.GetModelFactory().DefineVariables();
    m_PreParsed = m_Parser->ParseFile(path);
    return m_PreParsed;
}

bool CSkinUIFactory::Parse(char const* path)
{
    // The flag does not record a path, so after a separate PreParse the same path has to be given
    // here.
    bool parsed = m_PreParsed || PreParse(path);
    if (parsed)
    {
        m_Handler.GetModelFactory().LogMessage(Core::IMessageLog::kInformation, "Parsing the skin...");
        // Removes the pre-parse handlers, and therefore has to come before the build handlers are
        // registered.
        PrepareParser();
        RegisterSkinHandlers();
        m_Handler.GetModelFactory().DefineVariables();
        parsed = m_Parser->ParseFile(path);
    }
    // Cleared on failure as well, so the next Parse begins with a new pre-parse pass.
    m_PreParsed = false;
    if (!parsed)
        m_Handler.GetModelFactory().LogMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed");
    return parsed;
}

void CSkinUIFactory::Reset()
{
    m_Handler.SetState(CSkinUIElementsHandler::CHandlerState());
    m_Handler.Reset();
}

void CSkinUIFactory::PrepareParser()
{
    m_Parser->ResetElementHandlers();
    m_Parser->SetRootElementName(kRootElement);
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    AddCloseElementHandler(*m_Parser, kRootElement, &CSkinUIFactory::CloseSkin, *this);
    m_Handler.RegisterBuildHandlers();
}

bool CSkinUIFactory::CloseSkin()
{
    // The stacks are unwound before the widgets open. In light mode SKIN has two levels to undo,
    // hence the second pair of pops.
    m_Handler.PopHost();
    if (m_LightMode)
    {
        m_Handler.PopHost();
        m_Handler.PopElement();
    }
    m_Handler.PopElement();
    return m_Handler.BuildWidgets();
}
}
