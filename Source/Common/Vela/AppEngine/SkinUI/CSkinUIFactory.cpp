/*
 * Loads a skin's user interface into its window by running the parser over the same file twice
 * with different handlers. PreParse registers the handlers that collect references and Parse then
 * registers the ones that build, each after PrepareParser has wiped the previous set. During the
 * build pass SKIN's open tag configures the window, makes the root cell and pushes the hosts that
 * nested elements attach to, and its close tag pops them and builds the widgets. Both ends of the
 * tag share m_LightMode, and m_PreParsed links the two passes. Most of the work goes through
 * m_Handler and its model factory.
 */
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/CLayoutElements.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/ISkinWindow.h"
#include "Vela/AppEngine/TConnectCommand.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/CImageGraphics.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

namespace Vela::AppEngine
{
namespace
{
using Containers::IConstNamedAttributes;
using DataModel::Objects::IConstAction;

// Serves both as the root the parser expects and as the tag OpenSkin and CloseSkin are registered
// under, so the two cannot drift apart.
char const* const kRootElement = "SKIN";
// The version of the skin language that this engine builds.
char const* const kEngineLanguageVersion = "1.9.2";

// Maps the word to a level: "normal" gives 1, "high" gives 2, and any other text gives 0, a
// misspelling included. OpenSkin calls it only when the attribute exists, so 0 never stands for a
// missing one.
int ReadRefreshPriority(IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, "refresh_priority", "normal"))
        return 1;
    if (Containers::AttributeEquals(attributes, "refresh_priority", "high"))
        return 2;
    return 0;
}
}

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window,
                               GUI::CResourcesManager& resources)
    : m_Parser(&parser)
    , m_Window(&window)
    , m_Handler(log, parser, window.GetSkinData(), resources, nullptr, &window)
{
    Reset();
    // The handler registered its build handlers as it was made.
    RegisterRootHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    // Runs while m_Handler is still a live member, since members are destroyed only after this
    // body ends.
    Reset();
}

bool CSkinUIFactory::RegisterCustomWidget(char const* name, ICustomWidgetFactory* factory, bool owned)
{
    return m_Handler.RegisterCustomWidget(name, factory, owned);
}

bool CSkinUIFactory::PreParse(char const* path)
{
    m_PreParsed = true;
    // Each build begins with its pre-parse.
    m_Parser->StartBuildTime();
    // Must come before the registration below, because it clears the parser's handlers and would
    // wipe the pre-parse ones too.
    PrepareParser();
    m_Handler.GetModelFactory().LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    m_Handler.RegisterPreParseHandlers();
    m_Handler.GetModelFactory().DefineVariables();
    m_PreParsed = m_Parser->ParseFile(path);
    return m_PreParsed;
}

bool CSkinUIFactory::Parse(char const* path)
{
    // A kept pre-parse short-circuits the call. The flag does not remember which path it was for,
    // so a caller that runs PreParse itself has to pass the same path here.
    bool parsed = m_PreParsed || PreParse(path);
    if (parsed)
    {
        m_Handler.GetModelFactory().LogMessage(Core::IMessageLog::kInformation, "Parsing the skin...");
        PrepareParser();
        RegisterSkinHandlers();
        m_Handler.GetModelFactory().DefineVariables();
        parsed = m_Parser->ParseFile(path);
    }
    // Cleared on success and failure alike, so the next Parse makes a new pre-parse pass unless
    // PreParse is called in between.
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

// Expects PrepareParser to have run just before; otherwise these handlers would join those left
// from the pre-parse pass.
void CSkinUIFactory::RegisterSkinHandlers()
{
    RegisterRootHandlers();
    m_Handler.RegisterBuildHandlers();
}

void CSkinUIFactory::RegisterRootHandlers()
{
    AddElementHandler(*m_Parser, kRootElement, &CSkinUIFactory::OpenSkin, *this);
    AddCloseElementHandler(*m_Parser, kRootElement, &CSkinUIFactory::CloseSkin, *this);
}

bool CSkinUIFactory::OpenSkin(IConstNamedAttributes const& attributes)
{
    ISkinWindow& window = *m_Window;
    bool ok = m_Handler.GetModelFactory().OpenModel(attributes);
    m_Handler.PushTextStyle(attributes);
    // The two switches have opposite defaults: infos stay off unless the skin says "true",
    // warnings stay on unless it says "false".
    window.SetShowInfos(Containers::AttributeEquals(attributes, "show_info", "true"));
    window.SetShowWarnings(!Containers::AttributeEquals(attributes, "show_warnings", "false"));
    // GetValue answers null for an attribute the skin leaves out, and that null is passed on to
    // these text setters as it is.
    window.SetName(attributes.GetValue("name"));
    window.SetAuthor(attributes.GetValue("author"));
    window.SetComment(attributes.GetValue("comment"));
    window.SetEngineLanguageVersion(kEngineLanguageVersion);
    window.SetLanguageVersion(attributes.GetValue("language_version"));
    // Without the attribute the window keeps the refresh priority it already has, instead of
    // falling to 0.
    if (attributes.GetValue("refresh_priority") != nullptr)
        window.SetRefreshPriority(ReadRefreshPriority(attributes));
    BindRightClickAction(attributes);

    // MakeBackground overwrites both as the background requires; explicit dimensions then take
    // precedence below.
    Core::C2DSize size(0, 0);
    bool followContent = true;
    std::unique_ptr<Graphics::I2DGraphics> background = MakeBackground(attributes, size, followContent);
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    // Once either side is given, the size from the background image is dropped and the other side
    // comes from the window's current size. With width 400 in a window of 640 by 480, the skin
    // becomes 400 by 480.
    if (width != -1 || height != -1)
    {
        Core::C2DSize const current = window.GetSize();
        size = Core::C2DSize(width != -1 ? width : current.GetWidth(), height != -1 ? height : current.GetHeight());
    }
    // A side follows the content only if the skin gives no value for it and the background allows
    // it. An image that is not repeated fixes both sides, so neither is automatic then.
    bool const autoWidth = width == -1 && followContent;
    bool const autoHeight = height == -1 && followContent;

    // The state starts fresh before the root cell is made, so that the root goes into no
    // earlier skin's cell and placement reads this skin's light mode.
    CSkinUIElementsHandler::CHandlerState state;
    state.lightMode = !Containers::AttributeEquals(attributes, "light_mode", "false");
    m_Handler.SetState(state);
    CLayoutElements& layout = m_Handler.GetLayoutElements();
    GUI::CWidgetLayoutCell* root = nullptr;
    // "system_widget" changes only how the root is built. The state handed to the handler above
    // keeps the light mode that "light_mode" alone decided.
    m_LightMode = state.lightMode && !Containers::AttributeEquals(attributes, "system_widget", "true");
    if (!m_LightMode)
    {
        window.SetBackground(std::move(background));
        ok &= m_Handler.GetWidgetAttributes().ParseWidgetAttributes(window, attributes);
        root = layout.CreateLayoutCell<GUI::CWidgetLayoutCell>(window, attributes, size, autoWidth, autoHeight, true);
        m_Handler.PushHost({&window, nullptr});
    }
    else
    {
        // The root cell gets empty attributes and no size of its own. The skin's attributes, size
        // and automatic flags go to the background widget attached next, so they are applied once,
        // one level further in.
        root = layout.CreateLayoutCell<GUI::CWidgetLayoutCell>(window, Containers::CNamedAttributes(),
                                                               Core::C2DSize(0, 0), true, true, false);
        m_Handler.PushHost({&window, nullptr});
        // The window has to be pushed as host before this call, which attaches the background to
        // the current host. release() gives up the unique_ptr's ownership, so the background must
        // not be used from here on.
        ok &= m_Handler.AttachLightWidget(
            std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(background.release(), true), attributes, false,
            size, autoWidth, autoHeight, true);
    }
    ok &= root != nullptr;
    // The cell that no parent took belongs to the skin data already; it is laid out once the
    // widgets are built.
    if (root != nullptr)
        root->SetLayoutActive(false);
    // The same local copy goes back with the root cell filled in, which keeps the light mode set
    // earlier.
    state.rootCell = root;
    m_Handler.SetState(state);

    double opacity = 1.0;
    // When the attribute is not read, the window's opacity is left alone and 1.0 is what gets
    // published as the property's value below.
    if (CWidgetAttributes::ReadOpacity(attributes, "window.opacity", opacity))
        window.SetOpacity(opacity);
    ok &= PublishWindowProperties(opacity);
    return ok;
}

// Without an image it returns a color drawer, black by default, leaves size untouched and lets the
// skin follow its content. With an image, "repeat" decides the size: a repeated one sets none and
// follows the content, any other imposes its own dimensions.
std::unique_ptr<Graphics::I2DGraphics> CSkinUIFactory::MakeBackground(IConstNamedAttributes const& attributes,
                                                                      Core::C2DSize& size, bool& followContent)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    bool const transparent = m_Handler.LoadNamedImage(attributes, "background_image", image, mouseMask);
    if (image == nullptr)
    {
        Graphics::CRGBColor const color =
            Containers::GetAttributeAsColor(attributes, "background_color", Graphics::CRGBColor(0, 0, 0));
        auto drawer = std::make_unique<Graphics::CColorDrawer>(Graphics::CRGBColor(0, 0, 0), true);
        drawer->SetColor(color.GetRed(), color.GetGreen(), color.GetBlue());
        followContent = true;
        return drawer;
    }
    auto graphics = std::make_unique<Graphics::CImageGraphics>();
    if (transparent)
        graphics->SetAlphaImage(*image, mouseMask.get(), 255);
    else
        graphics->SetImage(*image, mouseMask.get());
    bool const repeat = Containers::AttributeEquals(attributes, "repeat", "true");
    if (repeat)
        graphics->SetDrawMode(Graphics::CImageGraphics::kDrawRepeat);
    // Tested after "repeat", so stretch wins the draw mode when both are "true", while the size
    // still follows the rule for repeated images.
    if (Containers::AttributeEquals(attributes, "stretch", "true"))
        graphics->SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
    if (!repeat)
        size = graphics->GetImageSize();
    followContent = repeat;
    return graphics;
}

// Handles three cases: no attribute clears the action, an empty one selects the model's
// placeholder action, and an identifier is queued as a link command that looks the action up by
// name. The last two also add a reset command that sets the action back to null; the first has
// nothing to undo.
void CSkinUIFactory::BindRightClickAction(IConstNamedAttributes const& attributes)
{
    ISkinWindow& window = *m_Window;
    char const* const identifier = attributes.GetValue("right_click_action");
    if (identifier == nullptr)
    {
        window.SetRightClickAction(nullptr);
        return;
    }
    CSkinModelFactory& factory = m_Handler.GetModelFactory();
    if (*identifier == '\0')
        window.SetRightClickAction(&factory.GetModel().GetPlaceholderAction());
    else
        factory.AddLinkCommand(std::make_unique<TConnectCommand<ISkinWindow, IConstAction>>(
            factory.GetLookupDictionary(), window, &ISkinWindow::SetRightClickAction, identifier));
    using CReset = Core::TArgCommand<ISkinWindow, IConstAction*>;
    m_Handler.GetSkinData().AddResetCommand(std::make_unique<Core::TArgCommandWrapper<CReset>>(
        CReset(&ISkinWindow::SetRightClickAction, &window), nullptr, false));
}

bool CSkinUIFactory::PublishWindowProperties(double opacity)
{
    using COpacity = TPublishedProperty<ISkinWindow, double>;
    using CLoaded = TConstPublishedProperty<ISkinWindow, bool>;
    CSkinModelFactory& factory = m_Handler.GetModelFactory();
    CPropertyPublisher const publisher(factory.GetModel(), factory.GetReferences(), "window");
    bool const published = publisher.Publish<COpacity>(
        "opacity", {"Window Opacity", DataModel::Objects::kParamTypeReal, 0.0, 1.0, nullptr, "%.2f", opacity}, m_Window,
        &ISkinWindow::GetOpacity, &ISkinWindow::SetOpacity);
    // Published through a getter and a change event with no setter, so the skin can watch the
    // loaded state but not change it. Its result is stored before the AND below, so a failed
    // opacity does not skip it.
    bool const loaded = publisher.Publish<CLoaded>(
        "loaded", {"Window Loaded", DataModel::Objects::kParamTypeBoolean, 0.0, 1.0, "Not loaded;Loaded", nullptr, 0.0},
        m_Window, &ISkinWindow::IsLoaded, &m_Window->GetLoadedChangedEvent());
    return published && loaded;
}

// Mirrors what OpenSkin pushed, innermost first. Light mode has two hosts and two elements to pop,
// the adapter's and the window's; system mode has one of each. It relies on m_LightMode being
// unchanged since the open tag.
bool CSkinUIFactory::CloseSkin()
{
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
