/*
 * Builds a skin's widgets while a parser walks its elements. Open elements are tracked on stacks
 * of cells, tables, hosts, 3D parents, fonts and colours; where a stack is empty the root state
 * answers, which lets a collection item continue inside its parent skin. Attaching a widget gives
 * it a cell and a host and hands it to the skin data, while its opening and its connections to
 * model objects are only queued. The content of a collection becomes an item factory instead of
 * widgets. BuildWidgets ends the pass: it closes the model, sets the layout and runs the queued
 * openings.
 */
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/AppEngine/SkinUI/CButtonElements.h"
#include "Vela/AppEngine/SkinUI/CCustomWidgetParser.h"
#include "Vela/AppEngine/SkinUI/CGraphElements.h"
#include "Vela/AppEngine/SkinUI/CKnobSliderMeterElements.h"
#include "Vela/AppEngine/SkinUI/CLayoutElements.h"
#include "Vela/AppEngine/SkinUI/CPadElements.h"
#include "Vela/AppEngine/SkinUI/CPopupMenuElements.h"
#include "Vela/AppEngine/SkinUI/CScaleElements.h"
#include "Vela/AppEngine/SkinUI/CSkinUICollectionItemFactory.h"
#include "Vela/AppEngine/SkinUI/CTextImageElements.h"
#include "Vela/AppEngine/SkinUI/CTooltipElements.h"
#include "Vela/AppEngine/SkinUI/CView3DElements.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/FontAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/TOpenWidgetCommand.h"
#include "Vela/AppEngine/SkinUI/TOpenWindowCommand.h"
#include "Vela/AppEngine/TConnectByRefCommand.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/ICreatableWidget.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CPictureBudget.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/FontFiles.h"
#include "Vela/Layout/CTableLayoutCell.h"
#include "Vela/Layout/IGroupLayoutCell.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vela::AppEngine
{
namespace
{
// The font that applies when neither an open element nor the root state has one. Weight and
// underline are forced, whatever the default description says.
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
    // Red 255, green 128 and blue 0 pack to 0x0080FF.
    return color.GetRed() | (static_cast<std::uint32_t>(color.GetGreen()) << 8) |
           (static_cast<std::uint32_t>(color.GetBlue()) << 16);
}

// The inverse of PackColor: 0x0080FF gives back red 0xFF, green 0x80 and blue 0.
Graphics::CRGBColor UnpackColor(std::uint32_t color)
{
    return Graphics::CRGBColor(static_cast<unsigned char>(color & 0xFF),
                               static_cast<unsigned char>((color >> 8) & 0xFF),
                               static_cast<unsigned char>((color >> 16) & 0xFF));
}

template <class Stack>
void PopIfAny(Stack& stack)
{
    // A closing tag without its opening may find the stack empty, where pop_back would be
    // undefined behaviour.
    if (!stack.empty())
        stack.pop_back();
}

// The value of the attribute named by the prefix and the name, or null.
char const* ReadIdentifier(Containers::IConstNamedAttributes const& attributes, char const* prefix, char const* name)
{
    // With the prefix "x_" and the name "param_id" this looks up "x_param_id"; a null prefix reads
    // the bare name. The answer points into the attributes, not into this temporary string.
    std::string const attribute = std::string(prefix != nullptr ? prefix : "") + name;
    return attributes.GetValue(attribute.c_str());
}

char const* const kSystemCursorMarker = "system::";
// The system cursors by name, at their kind.
char const* const kSystemCursorNames[] = {"normal", "hand",    "cross",  "wait",         "up",
                                          "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                          "no",     "working", "Ibeam",  "open_hand"};

// The index of the attribute's value among the words; -1 when absent or none of them.
template <std::size_t Count>
int FindWord(Containers::IConstNamedAttributes const& attributes, char const* name, char const* const (&words)[Count])
{
    for (std::size_t index = 0; index < Count; ++index)
        if (Containers::AttributeEquals(attributes, name, words[index]))
            return static_cast<int>(index);
    // Callers compare the index with fixed positions, so the order of their word arrays is part of
    // their logic.
    return -1;
}

// The picture of each pushable state from "image" and its state suffixes, then the size fitted
// to them. Pictures: graphics with the handler's picture setters and FitSizeToImages.
template <class Pictures>
void LoadPushableStateImages(CSkinUIElementsHandler& handler, Pictures& graphics,
                             Containers::IConstNamedAttributes const& attributes)
{
    using namespace DataModel::GUIWidgets::PushableWidget;
    struct CStatePicture
    {
        // Null for the normal state, whose picture is named by "image" alone.
        char const* suffix;
        EStateValue state;
    };
    CStatePicture const pictures[] = {
        {nullptr, kNormal},   {"_disabled", kDisabled}, {"_hover", kMouseOver},
        {"_focus", kFocused}, {"_pushed", kPushed},
    };
    for (CStatePicture const& picture : pictures)
    {
        // The hover row gives the parts "image" and "_hover", and the picture found for them is
        // set for kMouseOver.
        CSkinFiles::CNameParts parts{"image"};
        if (picture.suffix != nullptr)
            parts.push_back(picture.suffix);
        handler.SetStateImage(graphics, attributes, parts, picture.state);
    }
    graphics.FitSizeToImages();
}

// The top of the stack, or the default for an empty one.
template <class Item>
Item const& TopOr(std::vector<Item> const& stack, Item const& fallback)
{
    // The answer is a reference into the stack or to the fallback, so the fallback must not be a
    // temporary, and the caller copies the answer before the stack changes.
    return stack.empty() ? fallback : stack.back();
}
}

// A handler with a parent skin builds an item of a collection: lookups get the parent's model as a
// second one, and nested items and pictures go to the parent. Without a parent it builds a skin of
// its own. The parser, resources and skins are borrowed and must outlive the handler.
CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinData,
                                               GUI::CResourcesManager& resources, ISkinUI* parentSkinData,
                                               GUI::IObject const* owner)
    : m_Parser(&parser)
    , m_ResourcesManager(&resources)
    , m_ModelFactory(log, parser, skinData.GetModel(), nullptr)
    , m_SkinData(&skinData)
    , m_ParentSkinData(parentSkinData)
    , m_Owner(owner)
    , m_LayoutElements(std::make_unique<CLayoutElements>(*this))
    , m_WidgetAttributes(std::make_unique<CWidgetAttributes>(*this))
    , m_KnobSliderMeterElements(std::make_unique<CKnobSliderMeterElements>(*this))
    , m_ButtonElements(std::make_unique<CButtonElements>(*this))
    , m_TextImageElements(std::make_unique<CTextImageElements>(*this))
    , m_TooltipElements(std::make_unique<CTooltipElements>(*this))
    , m_GraphElements(std::make_unique<CGraphElements>(*this))
    , m_ScaleElements(std::make_unique<CScaleElements>(*this))
    , m_PopupMenuElements(std::make_unique<CPopupMenuElements>(*this))
    , m_View3DElements(std::make_unique<CView3DElements>(*this))
    , m_PadElements(std::make_unique<CPadElements>(*this))
{
    if (parentSkinData != nullptr)
        m_ModelFactory.SetSecondModel(&parentSkinData->GetModel());
    // Clears the model factory too, so it runs before the built-in actions are registered there.
    Reset();
    RegisterBuiltInSkinActions(m_ModelFactory, owner, &skinData);
    // The model factory registered its own as it was made.
    RegisterOwnBuildHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    // Openings still queued are dropped without being run.
    Reset();
}

void CSkinUIElementsHandler::RegisterBuildHandlers()
{
    // The order matters: both register COLLECTION and FOREACH, and the handlers below have to be
    // the later ones.
    m_ModelFactory.RegisterBuildHandlers();
    RegisterOwnBuildHandlers();
}

void CSkinUIElementsHandler::RegisterOwnBuildHandlers()
{
    // Registered again after the model factory's: the content becomes widgets, not objects.
    AddCloseElementHandler(*m_Parser, "COLLECTION", &CSkinUIElementsHandler::CloseCollection, *this);
    AddCloseElementHandler(*m_Parser, "FOREACH", &CSkinUIElementsHandler::CloseForEach, *this);
    m_LayoutElements->RegisterBuildHandlers();
    m_KnobSliderMeterElements->RegisterBuildHandlers();
    m_ButtonElements->RegisterBuildHandlers();
    m_TextImageElements->RegisterBuildHandlers();
    m_TooltipElements->RegisterBuildHandlers();
    m_GraphElements->RegisterBuildHandlers();
    m_ScaleElements->RegisterBuildHandlers();
    m_PopupMenuElements->RegisterBuildHandlers();
    m_View3DElements->RegisterBuildHandlers();
    m_PadElements->RegisterBuildHandlers();
    AddElementHandler(*m_Parser, "LOAD_FONT", &CSkinUIElementsHandler::OpenLoadFont, *this);
    // At construction this list is still empty, so custom widgets join in when
    // RegisterBuildHandlers is called after they were added.
    for (std::unique_ptr<CCustomWidgetParser> const& parser : m_CustomWidgetParsers)
        parser->RegisterBuildHandlers();
}

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    // The layout elements and LOAD_FONT have no part in this pass; a font file is loaded only when
    // the content is built.
    m_ModelFactory.RegisterPreParseHandlers();
    m_KnobSliderMeterElements->RegisterPreParseHandlers();
    m_ButtonElements->RegisterPreParseHandlers();
    m_TextImageElements->RegisterPreParseHandlers();
    m_TooltipElements->RegisterPreParseHandlers();
    m_GraphElements->RegisterPreParseHandlers();
    m_ScaleElements->RegisterPreParseHandlers();
    m_PopupMenuElements->RegisterPreParseHandlers();
    m_View3DElements->RegisterPreParseHandlers();
    m_PadElements->RegisterPreParseHandlers();
    for (std::unique_ptr<CCustomWidgetParser> const& parser : m_CustomWidgetParsers)
        parser->RegisterPreParseHandlers();
}

bool CSkinUIElementsHandler::RegisterCustomWidget(char const* name, ICustomWidgetFactory* factory, bool owned)
{
    // Names are not compared with earlier ones: a second widget under the same name is added as
    // well, and the answer is true either way.
    m_CustomWidgetParsers.push_back(std::make_unique<CCustomWidgetParser>(factory, owned, *this, name));
    return true;
}

void CSkinUIElementsHandler::AddOpenedWidget(GUI::IChildCreate& widget, std::unique_ptr<Core::ICommand> command)
{
    // The address serves only to find the entry again; the command carries all that the opening
    // needs.
    m_OpenedWidgets.push_back({&widget, std::move(command)});
}

void CSkinUIElementsHandler::RemoveOpenedWidget(GUI::IChildCreate& widget)
{
    // Matched by address alone. A widget that was never queued, or whose opening has been taken
    // out by BuildWidgets, is ignored.
    auto const found = std::find_if(m_OpenedWidgets.begin(), m_OpenedWidgets.end(),
                                    [&widget](COpenedWidget const& entry) { return entry.widget == &widget; });
    if (found != m_OpenedWidgets.end())
        m_OpenedWidgets.erase(found);
}

void CSkinUIElementsHandler::OpenWidget(GUI::ICreatableWidget& widget)
{
    // The host is read now and bound into the command, because the stacks will have moved on by
    // the time it runs.
    CHost const host = GetHost();
    std::unique_ptr<Core::ICommand> command;
    // The light host is tried first: a light widget adapter pushes both kinds, and its children
    // belong in its light root. With neither kind, as below an unplaced widget, nothing is queued.
    if (host.light != nullptr)
        command = std::make_unique<TOpenWidgetCommand<GUI::ILightWidget>>(widget, *host.light, m_Anchor.native);
    else if (host.native != nullptr)
        command = std::make_unique<TOpenWidgetCommand<GUI::IWidget>>(widget, *host.native, m_Anchor.native);
    else
        return;
    m_WidgetOpenList->AddOpenedWidget(widget, std::move(command));
}

void CSkinUIElementsHandler::OpenChild(GUI::IChildCreate& object)
{
    // Chooses the host as OpenWidget does, but the command takes no anchor.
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
    // Failed links do not stop the build: the widgets are opened all the same and the result is
    // only handed back at the end.
    bool const linked = m_ModelFactory.CloseModel();
    // The builders created the tree with its layout off, so it is laid out once, here.
    if (m_RootState.rootCell != nullptr)
        m_RootState.rootCell->SetLayoutActive(m_LayoutOnBuild);
    m_ModelFactory.LogMessage(Core::IMessageLog::kInformation, "Building widgets...");
    // Taken out first: an opening that queues another one leaves it for the next build step.
    std::vector<COpenedWidget> opened = std::move(m_OpenedWidgets);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    m_OpenedWidgets.clear();
    // Runs in queue order. A widget is queued before its host is pushed, and so before its
    // children, which means that a parent opens ahead of them.
    for (COpenedWidget& entry : opened)
    {
        entry.command->Execute();
        entry.command.reset();
    }
    // Items made from now on open their widgets in their own build steps.
    for (CSkinUICollectionItemFactory* const factory : m_CollectionItemFactories)
        factory->SetWidgetOpenList(nullptr);
    // These are plain pointers to factories owned by their collections. They are dropped here
    // because a collection may delete its factory at any time after the build.
    m_CollectionItemFactories.clear();
    return linked;
}

void CSkinUIElementsHandler::SetWidgetOpenList(ISkinWidgetOpenList* list)
{
    // The handler is an open list itself, so the pointer is never null and OpenWidget needs no
    // test. With another list set, openings collect there and BuildWidgets finds none of its own
    // to run.
    m_WidgetOpenList = list != nullptr ? list : this;
}

// Continues where a state was taken. The row and the insertion point are set in the table and cell
// themselves, which an item shares with its parent skin. The stacks are left as they are, so this
// is meant for a handler with no element open.
void CSkinUIElementsHandler::SetState(CHandlerState const& state)
{
    m_RootState = state;
    // The row first: a table moves its insertion point within its current row only.
    if (m_RootState.rootTable != nullptr)
        m_RootState.rootTable->SetCurrentRow(m_RootState.rootTableCurrentRow);
    if (m_RootState.rootCell != nullptr)
        m_RootState.rootCell->SetInsertionPoint(m_RootState.rootCellInsertionPoint);
    m_Anchor = m_RootState.defaultAnchor;
}

// The counterpart of SetState for a handler whose elements are all closed: the cell and table stay
// those of the root state, and only the positions reached in them and the anchor are read afresh.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetState() const
{
    CHandlerState state = m_RootState;
    state.defaultAnchor = m_Anchor;
    if (state.rootCell != nullptr)
        state.rootCellInsertionPoint = state.rootCell->GetInsertionPoint();
    if (state.rootTable != nullptr)
        state.rootTableCurrentRow = state.rootTable->GetCurrentRow();
    return state;
}

// Unlike GetState, takes the innermost open elements as the new root. A handler that starts from
// this state has empty stacks, yet its getters answer the same cell, table, host, font and colour
// as here.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CaptureState() const
{
    CHandlerState state = m_RootState;
    state.rootCell = GetParentCell();
    state.rootCellInsertionPoint = state.rootCell != nullptr ? state.rootCell->GetInsertionPoint() : nullptr;
    state.rootTable = GetTable();
    state.rootTableCurrentRow = state.rootTable != nullptr ? state.rootTable->GetCurrentRow() : nullptr;
    CHost const host = GetHost();
    state.defaultNativeParent = host.native;
    state.defaultLightParent = host.light;
    state.defaultAnchor = m_Anchor;
    state.default3DParent = Get3DParent();
    // GetFont makes the root font when there is none yet, so a captured state has a font.
    state.font = GetFont();
    state.textColor = GetTextColor();
    return state;
}

bool CSkinUIElementsHandler::OpenItemModel(Containers::IConstNamedAttributes const& attributes)
{
    bool const opened = m_ModelFactory.OpenModel(attributes);
    // An item refreshes at its parent's priority. Set after the model is opened, it overrides one
    // that the opening may have applied.
    if (m_ParentSkinData != nullptr)
        m_SkinData->SetRefreshPriority(m_ParentSkinData->GetRefreshPriority());
    return opened;
}

void CSkinUIElementsHandler::PushTextStyle(Containers::IConstNamedAttributes const& attributes)
{
    // Works on a copy of the current font, so attributes that are absent keep the inherited look.
    // A font and a colour are pushed even when no attribute is given, because the closing side
    // pops one of each.
    Graphics::CSharedFont font(GetFont());
    ApplyFontAttributes(font, attributes);
    PushFont(font);
    PushTextColor(PackColor(Containers::GetAttributeAsColor(attributes, "text_color", UnpackColor(GetTextColor()))));
}

// With nothing open the root state's cell answers, which is null when the state has none; callers
// have to allow for that.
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
    // The top entry counts even when both its pointers are null. That is how an unplaced widget
    // hides the default parents from its children.
    if (!m_Hosts.empty())
        return m_Hosts.back();
    return {m_RootState.defaultNativeParent, m_RootState.defaultLightParent};
}

// The reference leads into the font stack or the root state, so it has to be copied before another
// font is pushed, as PushTextStyle does.
Graphics::CSharedFont const& CSkinUIElementsHandler::GetFont() const
{
    if (!m_Fonts.empty())
        return m_Fonts.back();
    // Made on first use and then kept in the root state, so later calls and captured states share
    // it.
    if (!m_RootState.font.has_value())
        m_RootState.font.emplace(MakeRootFont());
    return *m_RootState.font;
}

std::uint32_t CSkinUIElementsHandler::GetTextColor() const
{
    return TopOr(m_TextColors, m_RootState.textColor);
}

void CSkinUIElementsHandler::PushUnplacedWidget()
{
    // The empty host keeps the stack balanced for CloseWidget, while the openings of its children
    // find no host and are not queued.
    PushHost({});
    // Pushes the current cell a second time, so that closing this widget pops the copy and not its
    // parent's cell. Without a cell the stack is empty and the pop does nothing.
    if (Layout::IGroupLayoutCell* const cell = GetParentCell())
        PushParentCell(*cell);
}

void CSkinUIElementsHandler::PopHost()
{
    if (m_Hosts.empty())
    {
        // Nothing is open, so the anchor goes back to where the root state began.
        m_Anchor = m_RootState.defaultAnchor;
        return;
    }
    // The widget just closed becomes the anchor for the next one at this level: after native
    // widget A closes, B is opened with A as its anchor. A light widget leaves a null native
    // anchor.
    m_Anchor = m_Hosts.back();
    m_Hosts.pop_back();
}

// Takes one font, one colour and one cell. The opening side must have pushed one of each, or a
// close would remove an entry of the enclosing element.
void CSkinUIElementsHandler::PopElement()
{
    PopIfAny(m_Fonts);
    PopIfAny(m_TextColors);
    PopIfAny(m_ParentCells);
}

bool CSkinUIElementsHandler::CloseWidget()
{
    // Undoes the host pushed by the attach methods or by PushUnplacedWidget, then the element's
    // style and cell.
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
    // A table is on two stacks, as the table for its rows and as a parent cell, so both are
    // popped.
    PopIfAny(m_Tables);
    PopElement();
    return true;
}

// A row has a text style but no cell of its own; popping a cell here would take the table's.
bool CSkinUIElementsHandler::CloseTableRow()
{
    PopIfAny(m_Fonts);
    PopIfAny(m_TextColors);
    return true;
}

// A view is a widget as well as the outermost 3D parent, so it leaves the 3D stack and then closes
// as a widget does.
bool CSkinUIElementsHandler::CloseView3D()
{
    PopIfAny(m_3DParents);
    PopHost();
    PopElement();
    return true;
}

// Objects inside a view push no host, style or cell, so only the 3D stack changes.
bool CSkinUIElementsHandler::Close3DObject()
{
    PopIfAny(m_3DParents);
    return true;
}

bool CSkinUIElementsHandler::CloseCollection()
{
    std::unique_ptr<CSkinUICollectionItemFactory> factory = MakeItemFactory(false);
    // No factory means that there is nothing to repeat, which counts as success; only a factory
    // that the collection refuses makes this false.
    return factory == nullptr || m_ModelFactory.SetCollectionItemFactory(std::move(factory));
}

bool CSkinUIElementsHandler::CloseForEach()
{
    std::unique_ptr<CSkinUICollectionItemFactory> factory = MakeItemFactory(true);
    return factory == nullptr || m_ModelFactory.SetForEachItemFactory(std::move(factory));
}

std::unique_ptr<CSkinUICollectionItemFactory> CSkinUIElementsHandler::MakeItemFactory(bool forEach)
{
    // Recording is ended before anything is tested, so the parser stops recording even when the
    // content is then thrown away.
    std::unique_ptr<IParsedTemplate> content = m_Parser->StopRecording();
    // Only a collection that takes the factory keeps it alive until the build step.
    bool const taken = forEach ? m_ModelFactory.IsForEachOpen() : m_ModelFactory.IsCollectionOpen();
    if (content == nullptr || content->IsEmpty() || !taken)
        return nullptr;
    // Nested collections file their items with the outermost skin, as their objects.
    ISkinUI& itemSkin = m_ParentSkinData != nullptr ? *m_ParentSkinData : *m_SkinData;
    // The content was recorded rather than built, so the stacks still describe the place of the
    // element itself, and the captured state is where item 0 starts.
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(itemSkin, std::move(content), *m_ResourcesManager,
                                                                  CaptureState(), m_Parser->GetPublicState(), m_Owner);
    // Until the build step the items' openings queue with those around them, so an item's widgets
    // are not opened before the widget that holds them.
    factory->SetWidgetOpenList(m_WidgetOpenList);
    // Remembered only so that BuildWidgets can switch the factory to immediate opening; ownership
    // passes to the caller.
    m_CollectionItemFactories.push_back(factory.get());
    return factory;
}

// Prepares both ends of a connection. The link command finds the object by its identifier later,
// so a widget may name an object that is declared after it. The reset command connects the target
// to the placeholder when the skin data is cleared, so that it does not keep a pointer to a
// deleted object. Both hold the target by address, so it must live until they have run or been
// dropped.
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

void CSkinUIElementsHandler::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                              Containers::IConstNamedAttributes const& attributes, char const* prefix)
{
    // There is no separate placeholder for the info: it is taken from the placeholder parameter.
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
    // Uses the same attribute name and placeholder parameter as ConnectParam, but takes no prefix.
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
    // The attribute and the placeholder are those of ConnectString; only the type that the target
    // accepts differs.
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
    // "action" wins over "action_id" whenever it is present, even if it is empty; the second is
    // read only when the first is missing.
    char const* identifier = attributes.GetValue("action");
    if (identifier == nullptr)
        identifier = attributes.GetValue("action_id");
    QueueConnect<Core::TIConnect<DataModel::Objects::IConstAction>, DataModel::Objects::IConstAction>(
        target, &Core::TIConnect<DataModel::Objects::IConstAction>::Connect, identifier,
        m_SkinData->GetModel().GetPlaceholderAction());
}

// Places a light widget in one of two ways: directly in the light parent, or wrapped in an adapter
// that makes it a native widget. The adapter is used when there is no light parent, when light
// mode is off, or when the element asks for a system widget. Either way a host is pushed, which
// CloseWidget pops.
bool CSkinUIElementsHandler::AttachLightWidget(std::unique_ptr<GUI::ILightWidget> widget,
                                               Containers::IConstNamedAttributes const& attributes, bool mouseSensitive,
                                               Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                               bool applySize)
{
    // Taken before the ownership moves; the object stays at its address, so the reference holds to
    // the end of the method.
    GUI::ILightWidget& placed = *widget;
    GUI::ILightWidget* const lightParent = GetHost().light;
    bool ok = false;
    if (lightParent != nullptr && m_RootState.lightMode &&
        !Containers::AttributeEquals(attributes, "system_widget", "true"))
    {
        // Both steps run before their results are combined, so a bad attribute does not cost the
        // widget its cell.
        bool const parsed = m_WidgetAttributes->ParseLightWidgetAttributes(placed, attributes);
        bool const cell = m_LayoutElements->CreateLayoutCell<GUI::CLightWidgetLayoutCell>(
                              placed, attributes, size, autoWidth, autoHeight, applySize) != nullptr;
        // The skin data owns it and takes it out of its parent before it goes, so the parent
        // never deletes it.
        lightParent->AddChild(&placed, false);
        m_SkinData->AddLightWidget(std::move(widget));
        // No native part: children see a light parent only, and light ones among them can be
        // placed directly in it.
        PushHost({nullptr, &placed});
        ok = parsed && cell;
    }
    else
    {
        // The widget is released to the adapter, which owns it from here; the skin data in turn
        // owns the adapter.
        auto adapter = std::make_unique<GUI::CLightWidgetAdapter>(*widget.release(), true);
        GUI::CLightWidgetAdapter& host = *adapter;
        m_SkinData->AddWidget(std::move(adapter));
        bool const parsed = m_WidgetAttributes->ParseWidgetAttributes(host, attributes);
        bool const cell = AttachLightWidgetAdapter(host, attributes, size, autoWidth, autoHeight, applySize);
        ok = parsed && cell;
    }
    // The caller's flag sets the default and only the opposite word changes it. A sensitive widget
    // is switched off by "false" alone and an insensitive one on by "true" alone, so a value such
    // as "yes" leaves either as it was.
    if (mouseSensitive)
        placed.SetBehaviorFlag(!Containers::AttributeEquals(attributes, "mouse_sensitive", "false"));
    else
        placed.SetBehaviorFlag(Containers::AttributeEquals(attributes, "mouse_sensitive", "true"));
    return ok;
}

bool CSkinUIElementsHandler::AttachLightWidgetAdapter(GUI::CLightWidgetAdapter& adapter,
                                                      Containers::IConstNamedAttributes const& attributes,
                                                      Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                                      bool applySize)
{
    // Placing and opening both read the current host as the parent, so the adapter is pushed only
    // after them; otherwise it would become its own parent.
    bool const cell = PlaceNativeWidget(adapter, attributes, size, autoWidth, autoHeight, applySize);
    OpenWidget(adapter);
    // With its light root pushed too, light widgets inside are placed directly and need no adapter
    // of their own.
    PushHost({&adapter, adapter.GetRootLightWidget()});
    return cell;
}

bool CSkinUIElementsHandler::AttachWidget(std::unique_ptr<GUI::ICreatableWidget> widget,
                                          Containers::IConstNamedAttributes const& attributes,
                                          Core::C2DSize const& size, bool autoWidth, bool autoHeight, bool applySize)
{
    GUI::ICreatableWidget& placed = *widget;
    bool const cell = PlaceNativeWidget(placed, attributes, size, autoWidth, autoHeight, applySize);
    OpenWidget(placed);
    m_SkinData->AddWidget(std::move(widget));
    // A plain native widget offers no light parent, so a light widget directly inside it is
    // wrapped in an adapter.
    PushHost({&placed, nullptr});
    return cell;
}

bool CSkinUIElementsHandler::PlaceNativeWidget(GUI::IWidget& widget,
                                               Containers::IConstNamedAttributes const& attributes,
                                               Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                               bool applySize)
{
    GUI::CWidgetLayoutCell* const cell = m_LayoutElements->CreateLayoutCell<GUI::CWidgetLayoutCell>(
        widget, attributes, size, autoWidth, autoHeight, applySize);
    // The caller still opens the widget and pushes it as host, so its children and closing tag
    // work even without a cell.
    if (cell == nullptr)
        return false;
    // The view is created in the light parent's host, moved by the light parent's place there.
    if (GUI::ILightWidget* const lightParent = GetHost().light)
        cell->SetReferenceLightWidget(lightParent);
    return true;
}

// Returns the handler to having nothing open and nothing queued. The root state, the anchor and
// the chosen open list are kept.
void CSkinUIElementsHandler::Reset()
{
    m_OpenedWidgets.clear();
    // Their collections, not this handler, own them; they may be gone already.
    m_CollectionItemFactories.clear();
    m_ParentCells.clear();
    m_Tables.clear();
    m_Hosts.clear();
    m_3DParents.clear();
    m_TextColors.clear();
    m_Fonts.clear();
    m_PopupMenuElements->Reset();
    m_ModelFactory.Clear();
}

// Answers whether the picture has transparency, not whether it was loaded: false comes back for an
// opaque picture as well as for a failure. Success is read from the image, which is null when
// there is none.
bool CSkinUIElementsHandler::LoadImage(Containers::IConstNamedAttributes const& attributes,
                                       CSkinFiles::CNameParts const& parts,
                                       std::unique_ptr<Graphics::ISharedImage>& image,
                                       std::unique_ptr<Graphics::ISharedBitmap>& mouseMask)
{
    // Emptied first, so that the early return below leaves no picture from an earlier call in
    // them.
    image.reset();
    mouseMask.reset();
    // Nested collections file their items with the outermost skin, and their pictures too.
    Graphics::CPictureBudget& budget =
        (m_ParentSkinData != nullptr ? *m_ParentSkinData : *m_SkinData).GetPictureBudget();
    // A skin past its bound or its time limit, or whose build gave way, is given up: none of its
    // other pictures is worth decoding.
    if (budget.IsSpent() || m_Parser->IsBuildStopped())
        return false;
    // Held until the method returns, so the picture and its mouse mask are fetched from the shared
    // cache under one lock.
    Core::CAutoLock const lock(&m_ResourcesManager->GetLock());
    Graphics::CGraphicResourcesManager& cache = m_ResourcesManager->GetGraphicResources();
    // Each file not decoded yet is refused from its header when it would pass the bound; each
    // picture is counted before the next file is decoded.
    auto const mayDecode = [&budget](Core::C2DSize const& size, int bitsPerPixel)
    { return budget.Admit(size, bitsPerPixel); };
    // A large picture decodes for seconds: the build's time limit is read between its rows too,
    // and once passed it stops the decode and fails the build.
    auto const shouldStop = [this] { return !m_Parser->CheckBuildTime(); };
    CSkinFiles::CPath const picture = m_Parser->ResolveFileAttribute(attributes, parts);
    CSkinFiles::CPath const mask = m_Parser->ResolveSuffixedFileAttribute(attributes, parts, {"_mask"});
    bool transparent = false;
    // Without a picture file the flag stays false, and a mask file by itself loads nothing.
    image.reset(picture != nullptr ? cache.GetImage(picture.get(), mask.get(), &transparent, mayDecode, shouldStop)
                                   : nullptr);
    if (image != nullptr)
        budget.Take(*image);
    // The clock is read again before the mask: its decode, or the picture's alpha read out, is
    // a step of its own.
    if (!budget.IsSpent() && m_Parser->CheckBuildTime())
    {
        CSkinFiles::CPath const mouse = m_Parser->ResolveSuffixedFileAttribute(attributes, parts, {"_mouse", "_mask"});
        // A mouse mask file decides if there is one. Without it, a transparent picture is hit
        // where its alpha says, while an opaque one goes the file way with a null path. The alpha
        // branch needs the flag set, which only a loaded picture does, so its path is not null
        // there.
        if (!transparent || mouse != nullptr)
            mouseMask.reset(cache.GetMaskBitmap(mouse.get(), mayDecode, shouldStop));
        else
            mouseMask.reset(cache.GetAlphaBitmap(picture.get()));
        if (mouseMask != nullptr)
            budget.Take(*mouseMask);
    }
    if (m_Parser->IsBuildStopped())
    {
        // The parser logged why, unless the build gave way. Nothing of a picture cut short is
        // shown, nor the picture whose mouse mask was.
        image.reset();
        mouseMask.reset();
        return false;
    }
    // The usual way out, also taken when no file was found and the image is null.
    if (!budget.IsSpent())
        return transparent;
    image.reset();
    mouseMask.reset();
    // Shifting by 20 turns bytes into whole megabytes, rounded down: 268435456 bytes read as 256.
    std::string const megabytes = std::to_string(budget.GetMostBytes() >> 20);
    // Logged by the call that spends the budget; while it stays spent, later calls leave at the
    // check near the top without a message.
    m_ModelFactory.LogMessage(Core::IMessageLog::kError,
                              "Too many pictures: more than " + megabytes + " MB once decoded.");
    return false;
}

bool CSkinUIElementsHandler::LoadNamedImage(Containers::IConstNamedAttributes const& attributes, char const* name,
                                            std::unique_ptr<Graphics::ISharedImage>& image,
                                            std::unique_ptr<Graphics::ISharedBitmap>& mouseMask)
{
    return LoadImage(attributes, {name}, image, mouseMask);
}

bool CSkinUIElementsHandler::LoadStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                             Containers::IConstNamedAttributes const& attributes)
{
    // A picture that is missing or cannot be loaded does not fail the element: the answer is true
    // in any case.
    LoadPushableStateImages(*this, graphics, attributes);
    return true;
}

bool CSkinUIElementsHandler::LoadStateImages(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                                             Containers::IConstNamedAttributes const& attributes)
{
    LoadPushableStateImages(*this, graphics, attributes);
    return true;
}

std::unique_ptr<GUI::CCursor> CSkinUIElementsHandler::ParseCursor(Containers::IConstNamedAttributes const& attributes)
{
    char const* const text = attributes.GetValue("cursor");
    // An absent or empty attribute is the ordinary case and returns before any file lookup,
    // without a message.
    if (text == nullptr || *text == '\0')
        return nullptr;
    CSkinFiles::CPath const path = m_Parser->GetFilePathAttribute(attributes, "cursor", nullptr, nullptr);
    if (path == nullptr)
        return nullptr;
    // Searched for anywhere in the resolved path, not just at its start, because the lookup may
    // have put a folder before it.
    char const* const marker = std::strstr(path.get(), kSystemCursorMarker);
    if (marker != nullptr)
    {
        std::string const name(marker + std::strlen(kSystemCursorMarker));
        // The comparison is exact, so "Ibeam" is known and "ibeam" is not.
        auto const found = std::find_if(std::begin(kSystemCursorNames), std::end(kSystemCursorNames),
                                        [&name](char const* known) { return name == known; });
        // The position in the table is the kind: "system::hand" leaves "hand", found at index 1,
        // and "size_h" is at 6. Reordering the names would change the cursors.
        if (found != std::end(kSystemCursorNames))
            return GUI::CreateSystemCursor(static_cast<int>(found - std::begin(kSystemCursorNames)));
        m_ModelFactory.LogMessage(Core::IMessageLog::kWarning,
                                  ("'" + name + "': unknown system cursor. Using default cursor instead."));
        return nullptr;
    }
    // A failed load is only a warning; the null cursor is returned and the caller goes without
    // one.
    std::unique_ptr<GUI::CCursor> cursor = GUI::LoadCursorFromFile(path.get());
    if (cursor == nullptr)
        m_ModelFactory.LogMessage(
            Core::IMessageLog::kWarning,
            ("'" + std::string(path.get()) + "': could not load cursor. Using default cursor instead."));
    return cursor;
}

bool CSkinUIElementsHandler::ApplyTextLayout(Graphics::CTextDrawer& drawer,
                                             Containers::IConstNamedAttributes const& attributes)
{
    // The code below tests positions in these arrays, so their order must match it.
    static char const* const kFitModes[] = {"truncate", "abbreviate"};
    static char const* const kHorizontal[] = {"left", "right"};
    static char const* const kVertical[] = {"top", "bottom"};
    // Font and colour come from the element on top of the stacks, so its text style has to be
    // pushed before this call.
    drawer.SetFont(GetFont());
    drawer.SetTextColor(UnpackColor(GetTextColor()));
    drawer.SetTransparent(true);
    int const fitMode = FindWord(attributes, "fit_text", kFitModes);
    // An absent or unknown word leaves the drawer's own mode alone, unlike the alignments below,
    // which are set every time.
    if (fitMode >= 0)
        drawer.SetAbbreviationMode(fitMode == 0 ? Graphics::CTextDrawer::kAbbreviationTruncate
                                                : Graphics::CTextDrawer::kAbbreviationAbbreviate);
    Graphics::CTextFormat format;
    format.m_Flags = 0;
    // Text is single-line unless the attribute is exactly "true". The word break flag is read
    // independently, so both can be set.
    if (!Containers::AttributeEquals(attributes, "multiline", "true"))
        format.m_Flags |= Graphics::CTextFormat::kSingleLine;
    if (Containers::AttributeEquals(attributes, "word_break", "true"))
        format.m_Flags |= Graphics::CTextFormat::kWordBreak;
    int const horizontal = FindWord(attributes, "text_h_align", kHorizontal);
    int const vertical = FindWord(attributes, "text_v_align", kVertical);
    // "left" is index 0 and "right" index 1. Anything else, including "center" or no attribute,
    // gives -1 and so the centre; the vertical alignment works the same way.
    format.m_HAlign = horizontal == 0   ? Core::Align::EHAlign::Left
                      : horizontal == 1 ? Core::Align::EHAlign::Right
                                        : Core::Align::EHAlign::Center;
    format.m_VAlign = vertical == 0   ? Core::Align::EVAlign::Top
                      : vertical == 1 ? Core::Align::EVAlign::Bottom
                                      : Core::Align::EVAlign::Center;
    drawer.SetTextFormat(format);
    return true;
}

bool CSkinUIElementsHandler::OpenLoadFont(Containers::IConstNamedAttributes const& attributes)
{
    // Tested apart from the lookup so that a forgotten attribute gets a message of its own.
    if (attributes.GetValue("file") == nullptr)
    {
        m_ModelFactory.LogMessage(Core::IMessageLog::kError, "Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // A file outside the skin's folders is refused, and the refusal logged, by the lookup.
    CSkinFiles::CPath const path = m_Parser->GetFilePathAttribute(attributes, "file", nullptr, nullptr);
    if (path == nullptr)
        return false;
    // Undoes an earlier load of the same path first, so that building the skin again does not add
    // a second load on top.
    Graphics::UnloadFontFile(path.get());
    bool const loaded = Graphics::LoadFontFile(path.get());
    // The path is filed with the skin data whether or not the load worked; only the answer and the
    // log tell the difference.
    m_SkinData->AddFontFile(path.get());
    if (!loaded)
        m_ModelFactory.LogMessage(Core::IMessageLog::kError, ("Could not load font " + std::string(path.get())));
    return loaded;
}
}
