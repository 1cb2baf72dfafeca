/*
 * Keeps the nesting context while a skin's elements are built: stacks of hosts, parent cells,
 * tables, 3D parents, fonts and text colours, with the root state as the answer where a stack is
 * empty. The Close methods take off what an element put on, so the tops describe the innermost
 * open element. References to model objects and openings of widgets are not carried out on the
 * spot but queued as commands. BuildWidgets closes the model, switches the root layout and runs
 * the queued openings, so it belongs after the last element has been read.
 */
#include "Vela/AppEngine/CSkinUIElementsHandler.h"

#include "Vela/AppEngine/CLayoutElements.h"
#include "Vela/AppEngine/FontAttributes.h"
#include "Vela/AppEngine/ISkinUI.h"
#include "Vela/AppEngine/TConnectByRefCommand.h"
#include "Vela/AppEngine/TOpenWidgetCommand.h"
#include "Vela/AppEngine/TOpenWindowCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/GUI/ICreatableWidget.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Layout/CTableLayoutCell.h"
#include "Vela/Layout/IGroupLayoutCell.h"

#include <algorithm>
#include <string>

namespace Vela::AppEngine
{
namespace
{
// The font used where no open element has set one. Weight and underline are set explicitly,
// whatever the default description holds, so that inherited styles start from a known point.
Graphics::CSharedFont MakeRootFont()
{
    Graphics::CSharedFont font(Graphics::CFontManager::GetInstance(), Graphics::GetDefaultFontDescription());
    font.SetWeight(400);
    font.SetUnderline(false);
    return font;
}

// Text colours are kept with red in the low byte, then green, then blue.
std::uint32_t PackColor(Graphics::CRGBColor const& color)
{
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023, which is 0x0080FF.
    return color.GetRed() | (static_cast<std::uint32_t>(color.GetGreen()) << 8) |
           (static_cast<std::uint32_t>(color.GetBlue()) << 16);
}

// The inverse of PackColor: 0x0080FF gives back red 255, green 128, blue 0. Bits 24 to 31 are
// ignored.
Graphics::CRGBColor UnpackColor(std::uint32_t color)
{
    return Graphics::CRGBColor(static_cast<unsigned char>(color & 0xFF),
                               static_cast<unsigned char>((color >> 8) & 0xFF),
                               static_cast<unsigned char>((color >> 16) & 0xFF));
}

template <class Stack>
void PopIfAny(Stack& stack)
{
    // pop_back on an empty vector is undefined, hence the test. It guards only the empty case: a
    // pop without its push would take the entry of the enclosing element, so pushes and pops have
    // to pair up.
    if (!stack.empty())
        stack.pop_back();
}

// The value of the attribute named by the prefix and the name, or null.
char const* ReadIdentifier(Containers::IConstNamedAttributes const& attributes, char const* prefix, char const* name)
{
    // A null prefix counts as no prefix, because a std::string must not be built from null. The
    // prefix "x_" with the name "param_id" reads the attribute "x_param_id".
    std::string const attribute = std::string(prefix != nullptr ? prefix : "") + name;
    return attributes.GetValue(attribute.c_str());
}

// The top of the stack, or the default for an empty one.
template <class Item>
Item const& TopOr(std::vector<Item> const& stack, Item const& fallback)
{
    // The result is a reference into the stack or to the fallback itself, so it must not be used
    // after the next push or pop on that stack.
    return stack.empty() ? fallback : stack.back();
}
}

CSkinUIElementsHandler::CHandlerState::CHandlerState()
    : font(MakeRootFont())
{
}

// Parser, resources manager and skin data are kept as plain pointers and have to outlive the
// handler. The layout elements receive a reference to this handler before its constructor body has
// run; their build handlers are registered only at the end, when Reset has emptied the stacks.
CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinData,
                                               GUI::CResourcesManager& resources, ISkinUI* parentSkinData)
    : m_Parser(&parser)
    , m_ResourcesManager(&resources)
    , m_ModelFactory(log, parser, skinData.GetModel(), nullptr)
    , m_SkinData(&skinData)
    , m_LayoutElements(std::make_unique<CLayoutElements>(*this))
{
    if (parentSkinData != nullptr)
        m_ModelFactory.SetSecondModel(&parentSkinData->GetModel());
    Reset();
    RegisterBuildHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    // Openings still queued at this point are dropped without being run.
    Reset();
}

void CSkinUIElementsHandler::RegisterBuildHandlers()
{
    // Runs in the constructor and again before each build pass, because the factory clears the
    // parser's element handlers at the start of a pass.
    m_ModelFactory.RegisterBuildHandlers();
    m_LayoutElements->RegisterBuildHandlers();
}

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    // The layout elements register nothing for this pass; only the model factory takes part in it.
    m_ModelFactory.RegisterPreParseHandlers();
}

void CSkinUIElementsHandler::AddOpenedWidget(GUI::IChildCreate& widget, std::unique_ptr<Core::ICommand> command)
{
    // The entry owns the command but only borrows the widget, whose address is the key for
    // RemoveOpenedWidget. The order of adding is the order in which BuildWidgets opens.
    m_OpenedWidgets.push_back({&widget, std::move(command)});
}

void CSkinUIElementsHandler::RemoveOpenedWidget(GUI::IChildCreate& widget)
{
    // Matches by address and removes the first entry found; a widget that was never queued is
    // ignored. A widget that goes away before BuildWidgets has to be taken off here, since its
    // queued command refers to it.
    auto const found = std::find_if(m_OpenedWidgets.begin(), m_OpenedWidgets.end(),
                                    [&widget](COpenedWidget const& entry) { return entry.widget == &widget; });
    if (found != m_OpenedWidgets.end())
        m_OpenedWidgets.erase(found);
}

void CSkinUIElementsHandler::OpenWidget(GUI::ICreatableWidget& widget)
{
    // The host is read now, while the element's context is on the stacks; by the time the command
    // runs, those entries have been popped. A light host wins over a native one, and with neither
    // the widget is not queued at all.
    CHost const host = GetHost();
    std::unique_ptr<Core::ICommand> command;
    if (host.light != nullptr)
        command = std::make_unique<TOpenWidgetCommand<GUI::ILightWidget>>(widget, *host.light, m_Anchor.native);
    else if (host.native != nullptr)
        command = std::make_unique<TOpenWidgetCommand<GUI::IWidget>>(widget, *host.native, m_Anchor.native);
    else
        return;
    // Goes through the list pointer rather than straight to m_OpenedWidgets, so that a list given
    // to SetWidgetOpenList can collect the openings instead.
    m_WidgetOpenList->AddOpenedWidget(widget, std::move(command));
}

void CSkinUIElementsHandler::OpenChild(GUI::IChildCreate& object)
{
    // The same choice of host as in OpenWidget, but the command takes no anchor.
    CHost const host = GetHost();
    std::unique_ptr<Core::ICommand> command;
    if (host.light != nullptr)
        command = std::make_unique<TOpenWindowCommand<GUI::ILightWidget>>(object, *host.light);
    else if (host.native != nullptr)
        command = std::make_unique<TOpenWindowCommand<GUI::IWidget>>(object, *host.native);
    else
        return;
    m_WidgetOpenList->AddOpenedWidget(object, std::move(command));
}

bool CSkinUIElementsHandler::BuildWidgets()
{
    // A false result does not stop the build: the layout is still switched and the widgets are
    // still opened, and the caller learns of it from the return value.
    bool const linked = m_ModelFactory.CloseModel();
    // The builders created the tree with its layout off, so it is laid out once, here.
    if (m_RootState.rootCell != nullptr)
        m_RootState.rootCell->SetLayoutActive(m_LayoutOnBuild);
    m_ModelFactory.LogMessage(Core::IMessageLog::kInformation, "Building widgets...");
    // Taken out first: an opening that queues another one leaves it for the next build step.
    std::vector<COpenedWidget> opened = std::move(m_OpenedWidgets);
    // A moved-from vector is valid but its content is unspecified; clearing it makes sure that
    // openings queued by the commands below start from an empty list.
    m_OpenedWidgets.clear();
    for (COpenedWidget& entry : opened)
    {
        entry.command->Execute();
        // Frees each command before the next one runs instead of keeping them all until the vector
        // goes.
        entry.command.reset();
    }
    return linked;
}

void CSkinUIElementsHandler::SetWidgetOpenList(ISkinWidgetOpenList* list)
{
    // Null means this handler's own list, so the pointer is never null after this call and the
    // Open methods can use it unchecked.
    m_WidgetOpenList = list != nullptr ? list : this;
}

void CSkinUIElementsHandler::SetState(CHandlerState const& state)
{
    // The insertion point and the current row live in the cell and the table, so copying the state
    // is not enough and both are written back to them. The stacks are left alone: entries still on
    // them would go on hiding the new root state, and a fresh start needs Reset as well.
    m_RootState = state;
    if (m_RootState.rootCell != nullptr)
        m_RootState.rootCell->SetInsertionPoint(m_RootState.rootCellInsertionPoint);
    if (m_RootState.rootTable != nullptr)
        m_RootState.rootTable->SetCurrentRow(m_RootState.rootTableCurrentRow);
    m_Anchor = m_RootState.defaultAnchor;
}

void CSkinUIElementsHandler::PushTextStyle(Containers::IConstNamedAttributes const& attributes)
{
    // Works on a copy: the enclosing element's font must stay unchanged for the siblings that
    // follow, and GetFont's reference may dangle once PushFont grows the stack.
    Graphics::CSharedFont font(GetFont());
    ApplyFontAttributes(font, attributes);
    PushFont(font);
    // The current colour is unpacked to serve as the default for the attribute. A colour is pushed
    // whether or not "text_color" is given, so each call adds one font and one colour and the
    // closing can pop both without checking.
    PushTextColor(PackColor(Containers::GetAttributeAsColor(attributes, "text_color", UnpackColor(GetTextColor()))));
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetParentCell() const
{
    return TopOr(m_ParentCells, m_RootState.rootCell);
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetTable() const
{
    return TopOr(m_Tables, m_RootState.rootTable);
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::Get3DParent() const
{
    return TopOr(m_3DParents, m_RootState.default3DParent);
}

CSkinUIElementsHandler::CHost CSkinUIElementsHandler::GetHost() const
{
    // Native and light host are taken as a pair from one level; a null in the top entry is not
    // filled in from the root state.
    if (!m_Hosts.empty())
        return m_Hosts.back();
    return {m_RootState.defaultNativeParent, m_RootState.defaultLightParent};
}

Graphics::CSharedFont const& CSkinUIElementsHandler::GetFont() const
{
    return TopOr(m_Fonts, m_RootState.font);
}

std::uint32_t CSkinUIElementsHandler::GetTextColor() const
{
    return TopOr(m_TextColors, m_RootState.textColor);
}

void CSkinUIElementsHandler::PopHost()
{
    if (m_Hosts.empty())
    {
        m_Anchor = m_RootState.defaultAnchor;
        return;
    }
    // The host being closed becomes the anchor, whose native part OpenWidget passes along with the
    // next widget. With no host left, the anchor goes back to the root's default.
    m_Anchor = m_Hosts.back();
    m_Hosts.pop_back();
}

// Takes one entry off each of three stacks, so it fits only elements that pushed a font, a text
// colour and a parent cell.
void CSkinUIElementsHandler::PopElement()
{
    PopIfAny(m_Fonts);
    PopIfAny(m_TextColors);
    PopIfAny(m_ParentCells);
}

bool CSkinUIElementsHandler::CloseWidget()
{
    PopHost();
    PopElement();
    return true;
}

bool CSkinUIElementsHandler::CloseLayout()
{
    PopElement();
    return true;
}

bool CSkinUIElementsHandler::CloseTable()
{
    PopIfAny(m_Tables);
    PopElement();
    return true;
}

// Pops the text style alone. PopElement would also take off a parent cell, which here would be
// that of the enclosing table.
bool CSkinUIElementsHandler::CloseTableRow()
{
    PopIfAny(m_Fonts);
    PopIfAny(m_TextColors);
    return true;
}

// Undoes a view that is a 3D parent, a host and a layout element at once, while Close3DObject has
// only the 3D parent to undo.
bool CSkinUIElementsHandler::CloseView3D()
{
    PopIfAny(m_3DParents);
    PopHost();
    PopElement();
    return true;
}

bool CSkinUIElementsHandler::Close3DObject()
{
    PopIfAny(m_3DParents);
    return true;
}

// Hands the identifier and the dictionary to a link command instead of looking the object up here,
// so the target is not yet connected on return. A second command, kept by the skin data, calls the
// same connect method with the placeholder, which replaces the model object on a reset. Both
// commands refer to the target, which must still exist when they run.
template <class Target, class Object>
void CSkinUIElementsHandler::QueueConnect(Target& target, void (Target::*connect)(Object&), char const* identifier,
                                          Object& placeholder)
{
    m_ModelFactory.AddLinkCommand(std::make_unique<TConnectByRefCommand<Target, Object>>(
        m_ModelFactory.GetLookupDictionary(), target, connect, identifier));
    using CReset = Core::TArgCommand<Target, Object&>;
    m_SkinData->AddResetCommand(
        std::make_unique<Core::TArgCommandWrapper<CReset>>(CReset(connect, &target), &placeholder, false));
}

// The prefix lets one element hold several references of the same kind under different attribute
// names; null reads the plain name.
void CSkinUIElementsHandler::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                              Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    QueueConnect<DataModel::Controls::CParamViewerConfig, ModelObjects::CParamInfo>(
        config, &DataModel::Controls::CParamViewerConfig::SetParamInfo,
        ReadIdentifier(attributes, prefix, "param_info_id"), m_SkinData->GetModel().GetPlaceholderParam().GetInfo());
}

void CSkinUIElementsHandler::ConnectParam(Core::TIConnect<ModelObjects::CParam>& target,
                                          Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    QueueConnect<Core::TIConnect<ModelObjects::CParam>, ModelObjects::CParam>(
        target, &Core::TIConnect<ModelObjects::CParam>::Connect, ReadIdentifier(attributes, prefix, "param_id"),
        m_SkinData->GetModel().GetPlaceholderParam());
}

void CSkinUIElementsHandler::ConnectConstParam(Core::TIConnect<ModelObjects::CConstParam>& target,
                                               Containers::IConstNamedAttributes const& attributes)
{
    // The placeholder is the one that ConnectParam uses, passed here as a CConstParam. The
    // template arguments are written out because deducing Object from both the method and the
    // placeholder could give two different types.
    QueueConnect<Core::TIConnect<ModelObjects::CConstParam>, ModelObjects::CConstParam>(
        target, &Core::TIConnect<ModelObjects::CConstParam>::Connect, ReadIdentifier(attributes, nullptr, "param_id"),
        m_SkinData->GetModel().GetPlaceholderParam());
}

void CSkinUIElementsHandler::ConnectString(Core::TIConnect<ModelObjects::CString>& target,
                                           Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    QueueConnect<Core::TIConnect<ModelObjects::CString>, ModelObjects::CString>(
        target, &Core::TIConnect<ModelObjects::CString>::Connect, ReadIdentifier(attributes, prefix, "string_id"),
        m_SkinData->GetModel().GetPlaceholderString());
}

void CSkinUIElementsHandler::ConnectConstString(Core::TIConnect<ModelObjects::CConstString>& target,
                                                Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    QueueConnect<Core::TIConnect<ModelObjects::CConstString>, ModelObjects::CConstString>(
        target, &Core::TIConnect<ModelObjects::CConstString>::Connect, ReadIdentifier(attributes, prefix, "string_id"),
        m_SkinData->GetModel().GetPlaceholderString());
}

void CSkinUIElementsHandler::ConnectConstCurve(Core::TIConnect<ModelObjects::CConstCurve>& target,
                                               Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    QueueConnect<Core::TIConnect<ModelObjects::CConstCurve>, ModelObjects::CConstCurve>(
        target, &Core::TIConnect<ModelObjects::CConstCurve>::Connect, ReadIdentifier(attributes, prefix, "curve_id"),
        m_SkinData->GetModel().GetPlaceholderCurve());
}

void CSkinUIElementsHandler::ConnectConstSurface(Core::TIConnect<ModelObjects::CConstSurface>& target,
                                                 Containers::IConstNamedAttributes const& attributes)
{
    QueueConnect<Core::TIConnect<ModelObjects::CConstSurface>, ModelObjects::CConstSurface>(
        target, &Core::TIConnect<ModelObjects::CConstSurface>::Connect,
        ReadIdentifier(attributes, nullptr, "surface_id"), m_SkinData->GetModel().GetPlaceholderSurface());
}

void CSkinUIElementsHandler::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                                           Containers::IConstNamedAttributes const& attributes)
{
    // "action" wins when both attributes are present, even if it is empty, since only null leads
    // on to "action_id". With neither, the identifier stays null and is queued as such.
    char const* identifier = attributes.GetValue("action");
    if (identifier == nullptr)
        identifier = attributes.GetValue("action_id");
    QueueConnect<Core::TIConnect<DataModel::Objects::IConstAction>, DataModel::Objects::IConstAction>(
        target, &Core::TIConnect<DataModel::Objects::IConstAction>::Connect, identifier,
        m_SkinData->GetModel().GetPlaceholderAction());
}

// Empties the stacks and drops queued openings without running them. The root state and the anchor
// stay as they are, which is why the factory calls SetState too; reset commands already handed to
// the skin data are not touched either.
void CSkinUIElementsHandler::Reset()
{
    m_OpenedWidgets.clear();
    m_ParentCells.clear();
    m_Tables.clear();
    m_Hosts.clear();
    m_3DParents.clear();
    m_TextColors.clear();
    m_Fonts.clear();
    m_ModelFactory.Clear();
}
}
