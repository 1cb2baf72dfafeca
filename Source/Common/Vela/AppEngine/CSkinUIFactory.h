#pragma once

#include "Vela/AppEngine/CSkinUIElementsHandler.h"

namespace Vela::AppEngine
{
class CSkinParser;
class ICustomWidgetFactory;
class ISkinWindow;

// Turns the user-interface part of a skin file into the content of a skin window, in two
// passes of the parser over the file: the pre-parse pass records which model identifiers the
// skin refers to, the build pass creates the model elements, cells and widgets in document
// order, and SKIN's close opens them. The skin window owns it; log, parser, window and
// resources manager are borrowed.
// Thread: GUI, the thread that loads the skin; no lock.
class CSkinUIFactory
{
public:
    // Builds the handler on the window's skin data and registers SKIN ahead of the handler's
    // build handlers.
    CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window, GUI::CResourcesManager& resources);
    // Reset.
    ~CSkinUIFactory();

    // The pre-parse pass alone; a success is kept for the next Parse.
    bool PreParse(char const* path);
    // The build pass, after a pre-parse pass unless one succeeded since the last build pass.
    // Either failure logs "Fatal error: skin parsing failed" once.
    bool Parse(char const* path);
    // Forgets the build state: a fresh root state, no anchor, the handler's Reset. Every load
    // starts from here.
    void Reset();

    // Adds a custom widget tag for the skins built afterwards. No skin builds custom widgets
    // yet: always false, an owned factory deleted at once.
    bool RegisterCustomWidget(char const* name, ICustomWidgetFactory* factory, bool owned);

    CSkinUIElementsHandler& GetElementsHandler() { return m_Handler; }

    CSkinUIFactory(CSkinUIFactory const&) = delete;
    CSkinUIFactory& operator=(CSkinUIFactory const&) = delete;

private:
    // Clears the parser's handlers and expects a SKIN root.
    void PrepareParser();
    void RegisterSkinHandlers();
    // Pops what SKIN pushed, then builds the widgets.
    bool CloseSkin();

    CSkinParser* m_Parser;
    bool m_PreParsed = false;
    // Whether the skin's widgets are light widgets hosted in one adapter, whose cell and host
    // SKIN pushed too.
    bool m_LightMode = false;
    CSkinUIElementsHandler m_Handler;
};
}
