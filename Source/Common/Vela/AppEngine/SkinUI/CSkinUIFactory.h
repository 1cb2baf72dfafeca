#pragma once

#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Core/C2DSize.h"

#include <memory>

namespace Vela::Graphics
{
class I2DGraphics;
}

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
    // Builds the handler on the window's skin data, the window owning the skin's boxes and
    // dialogs, and registers SKIN ahead of the handler's build handlers.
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

    // Adds a custom widget tag for the skins built afterwards: the elements handler's
    // RegisterCustomWidget, whose answer it gives.
    bool RegisterCustomWidget(char const* name, ICustomWidgetFactory* factory, bool owned);

    CSkinUIElementsHandler& GetElementsHandler() { return m_Handler; }

    CSkinUIFactory(CSkinUIFactory const&) = delete;
    CSkinUIFactory& operator=(CSkinUIFactory const&) = delete;

private:
    // Clears the parser's handlers and expects a SKIN root.
    void PrepareParser();
    // SKIN's handlers, then the handler's build handlers.
    void RegisterSkinHandlers();
    void RegisterRootHandlers();
    // SKIN: the model attributes, the root text style, the window's texts, report switches,
    // refresh priority and right-click action, the background ("background_image" with
    // "repeat" and "stretch", else "background_color"), the size ("width", "height"), then
    // the root cell and host: in system mode ("light_mode" "false" or "system_widget" "true")
    // the window itself with its widget attributes, otherwise a root cell that follows its
    // content holding an adapter that hosts the background light widget and the skin's light
    // widgets; then "window.opacity", and "window.opacity" and "window.loaded" published when
    // the skin refers to them. Every step runs; the answer is the AND of those that report.
    bool OpenSkin(Containers::IConstNamedAttributes const& attributes);
    // Pops what SKIN pushed, then builds the widgets.
    bool CloseSkin();
    // The background and the size it gives the skin; the flag: whether dimensions not given
    // follow the content.
    std::unique_ptr<Graphics::I2DGraphics> MakeBackground(Containers::IConstNamedAttributes const& attributes,
                                                          Core::C2DSize& size, bool& followContent);
    // The right-click action's binding, and its undoing when the skin goes.
    void BindRightClickAction(Containers::IConstNamedAttributes const& attributes);
    // "window.opacity" and "window.loaded", each when referenced.
    bool PublishWindowProperties(double opacity);

    CSkinParser* m_Parser;
    ISkinWindow* m_Window;
    bool m_PreParsed = false;
    // Whether the skin's widgets are light widgets hosted in one adapter, whose cell and host
    // SKIN pushed too.
    bool m_LightMode = false;
    CSkinUIElementsHandler m_Handler;
};
}
