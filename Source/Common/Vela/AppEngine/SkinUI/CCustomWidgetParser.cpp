#include "Vela/AppEngine/SkinUI/CCustomWidgetParser.h"

#include "Vela/AppEngine/CLinkAppModel.h"
#include "Vela/AppEngine/CPreProAppModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/CCustomWidgetWrapper.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/TIReturnCommand.h"

#include <algorithm>

namespace Vela::AppEngine
{
namespace
{
// The connection of one custom widget in a pass: the pass's model connection, which answers
// the identifiers, with the widget's wrapper as the notifier. Connection: CPreProAppModel
// (identifiers become referenced) or CLinkAppModel (identifiers are looked up in the model).
template <class Connection>
class TGuiConnect : public Connection, public IAppGuiConnect
{
public:
    TGuiConnect(CSkinModelFactory& factory, CCustomWidgetWrapper& wrapper)
        : Connection(factory)
        , m_Wrapper(&wrapper)
    {
    }

    IAppGuiNotifier* GetGuiNotifier() override { return m_Wrapper; }

private:
    CCustomWidgetWrapper* m_Wrapper;
};

using CPreProGuiConnect = TGuiConnect<CPreProAppModel>;
using CLinkGuiConnect = TGuiConnect<CLinkAppModel>;

// The link step of one custom widget, run by the model factory's link pass: the widget links
// through the model and reports to the factory's log meanwhile. The wrapper belongs to the
// skin's widget tree, which outlives the link pass.
class CCustomWidgetConnect : public Core::TIReturnCommand<bool>
{
public:
    CCustomWidgetConnect(CSkinModelFactory& factory, CCustomWidgetWrapper& wrapper)
        : m_Factory(&factory)
        , m_Wrapper(&wrapper)
    {
    }

    bool Execute() override
    {
        ICustomWidget* const widget = m_Wrapper->GetCustomWidget();
        if (widget == nullptr)
            return false;
        CLinkGuiConnect connection(*m_Factory, *m_Wrapper);
        Core::IMessageLog* const previous = widget->SetMessageLog(m_Factory->GetMessageLog());
        bool const result = widget->Link(connection);
        widget->SetMessageLog(previous);
        return result;
    }

private:
    CSkinModelFactory* m_Factory;
    CCustomWidgetWrapper* m_Wrapper;
};
}

CCustomWidgetParser::CCustomWidgetParser(ICustomWidgetFactory* factory, bool owned, CSkinUIElementsHandler& handler,
                                         char const* name)
    : m_Factory(factory, owned)
    , m_Handler(&handler)
    , m_Name(name)
{
}

void CCustomWidgetParser::RegisterBuildHandlers()
{
    AddElementHandler(m_Handler->GetParser(), m_Name.GetString(), &CCustomWidgetParser::Open, *this);
    AddCloseElementHandler(m_Handler->GetParser(), m_Name.GetString(), &CSkinUIElementsHandler::CloseWidget,
                           *m_Handler);
}

void CCustomWidgetParser::RegisterPreParseHandlers()
{
    AddElementHandler(m_Handler->GetParser(), m_Name.GetString(), &CCustomWidgetParser::PreParse, *this);
}

std::unique_ptr<ICustomWidget> CCustomWidgetParser::CreateWidget(
    Containers::IConstNamedAttributes const& attributes) const
{
    ICustomWidgetFactory const* const factory = m_Factory.GetPointer();
    return factory != nullptr ? factory->CreateWidget(attributes) : nullptr;
}

bool CCustomWidgetParser::PreParse(Containers::IConstNamedAttributes const& attributes)
{
    std::unique_ptr<ICustomWidget> widget = CreateWidget(attributes);
    if (widget == nullptr)
        return false;
    ICustomWidget& custom = *widget;
    CCustomWidgetWrapper wrapper(std::move(widget));
    CPreProGuiConnect connection(m_Handler->GetModelFactory(), wrapper);
    // Nothing can be found yet: the failures of this pass are no news.
    Core::IMessageLog* const previous = custom.SetMessageLog(nullptr);
    custom.Link(connection);
    custom.Unlink();
    custom.SetMessageLog(previous);
    return true;
}

bool CCustomWidgetParser::Open(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    std::unique_ptr<ICustomWidget> widget = CreateWidget(attributes);
    if (widget == nullptr)
    {
        m_Handler->PushUnplacedWidget();
        return false;
    }
    ICustomWidgetGraphics* const graphics = widget->GetGraphics();
    bool const mouseSensitive = widget->GetMouseHandler() != nullptr;
    auto owned = std::make_unique<CCustomWidgetWrapper>(std::move(widget));
    CCustomWidgetWrapper& wrapper = *owned;
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    factory.AddLinkCommand(std::make_unique<CCustomWidgetConnect>(factory, wrapper));

    int width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int height = Containers::GetAttributeAsInt(attributes, "height", -1);
    int const naturalWidth = graphics != nullptr ? graphics->GetWidth() : 0;
    int const naturalHeight = graphics != nullptr ? graphics->GetHeight() : 0;
    bool const flexible = naturalWidth == -1 || naturalHeight == -1;
    if (width == -1)
        width = naturalWidth;
    if (height == -1)
        height = naturalHeight;
    Core::C2DSize const size(std::max(width, 0), std::max(height, 0));
    // The cell of a widget that is not flexible takes the widget's own size.
    wrapper.SetSize(size);
    m_Handler->AttachLightWidget(std::move(owned), attributes, mouseSensitive, size, width == -1, height == -1,
                                 flexible);
    // Unlinked when the skin is cleared; its light parent or adapter owns it.
    factory.GetModel().AddDisconnect(&wrapper, false);
    return true;
}
}
