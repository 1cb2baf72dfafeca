#pragma once

#include "Vela/AppEngine/CSkinFiles.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/SkinUI/ISkinWidgetOpenList.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/Graphics/CSharedFont.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Vela::DataModel::Controls
{
class CParamViewerConfig;
}

namespace Vela::DataModel::GUIWidgets
{
class CParamKnobGraphics;
class CPushableImageWidgetGraphics;
}

namespace Vela::GUI
{
class CCursor;
class CLightWidgetAdapter;
class CResourcesManager;
class IChildCreate;
class ICreatableWidget;
class IObject;
class ILightWidget;
class IWidget;
}

namespace Vela::GUI::OpenGL
{
class I3DObject;
}

namespace Vela::Graphics
{
class CTextDrawer;
}

namespace Vela::Layout
{
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
}

namespace Vela::AppEngine
{
class CButtonElements;
class CCustomWidgetParser;
class CGraphElements;
class CKnobSliderMeterElements;
class CLayoutElements;
class CPadElements;
class CPopupMenuElements;
class CScaleElements;
class CSkinParser;
class CSkinUICollectionItemFactory;
class CTextImageElements;
class CTooltipElements;
class CView3DElements;
class CWidgetAttributes;
class ICustomWidgetFactory;
class ISkinUI;

// The build state of one skin pass and the home of the element builders: the stacks of parent
// cells, tables, 3D parents, hosts, fonts and text colours, the root state that stands in for
// an empty stack, and the openings of the native widgets created in the pass, queued until
// the "Building widgets..." step. Its model factory builds the skin's inline model elements
// into the skin data's model. The UI factory embeds one per skin window; log, parser, skin
// data and resources manager are borrowed.
// Thread: GUI, the thread that loads the skin; no lock.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
    // A host-stack entry: where the next widget is attached. Either half may be null; a light
    // parent takes precedence.
    struct CHost
    {
        GUI::IWidget* native = nullptr;
        GUI::ILightWidget* light = nullptr;
    };

    // The defaults used while a stack is empty.
    struct CHandlerState
    {
        CHandlerState() = default;

        // The parent cell, and the child of it behind which new children go (null: at the
        // front).
        Layout::IGroupLayoutCell* rootCell = nullptr;
        Layout::ILayoutCell* rootCellInsertionPoint = nullptr;
        // The table, and its row that receives new cells.
        Layout::CTableLayoutCell* rootTable = nullptr;
        Layout::ITableLayoutRow* rootTableCurrentRow = nullptr;
        GUI::IWidget* defaultNativeParent = nullptr;
        GUI::ILightWidget* defaultLightParent = nullptr;
        // The z-order anchor once the host stack has been emptied.
        CHost defaultAnchor;
        GUI::OpenGL::I3DObject* default3DParent = nullptr;
        // The default user-interface font at weight 400, not underlined; none until GetFont
        // first falls back on it, since finding the system's font loads the font configuration,
        // which a plug-in instance whose editor never opens must not pay for.
        std::optional<Graphics::CSharedFont> font;
        // Red in the low byte, then green, then blue.
        std::uint32_t textColor = 0;
        // Whether the skin's widgets may be light widgets.
        bool lightMode = true;
    };

    // With a parent skin data (a collection item's handler), identifiers are looked up in the
    // parent's model, and the model's objects are filed there too. Registers the build
    // handlers on the parser. The owner is the skin window (borrowed), over whose window the
    // skin's built-in boxes and dialogs open (RegisterBuiltInSkinActions); null for none. Their
    // answers are edit gestures of the skin data.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinData,
                           GUI::CResourcesManager& resources, ISkinUI* parentSkinData,
                           GUI::IObject const* owner = nullptr);
    // Reset.
    ~CSkinUIElementsHandler() override;

    // The tag tables of the two passes: the model factory's handlers, then the builders', then
    // the custom widget tags in the order of their registration.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();
    // Adds a custom widget tag: its elements become widgets made by the factory, from the next
    // parse on. The handler deletes an owned factory when it goes. Always true.
    bool RegisterCustomWidget(char const* name, ICustomWidgetFactory* factory, bool owned);

    void AddOpenedWidget(GUI::IChildCreate& widget, std::unique_ptr<Core::ICommand> command) override;
    void RemoveOpenedWidget(GUI::IChildCreate& widget) override;

    // Queues the opening of a native widget in the current host, a light parent before a
    // native one, placed above the z-order anchor; nothing is queued without a host.
    void OpenWidget(GUI::ICreatableWidget& widget);
    // The same for an object that lives inside a widget (a tooltip, a popup menu), without
    // an anchor.
    void OpenChild(GUI::IChildCreate& object);
    // The link pass (its result is the answer), the root cell's layout switched to the
    // layout-on-build flag, then every queued opening run and deleted in creation order; the
    // item factories made in the pass are then left to open their later items themselves.
    bool BuildWidgets();
    // Null selects the handler itself.
    void SetWidgetOpenList(ISkinWidgetOpenList* list);
    void SetLayoutOnBuild(bool layoutOnBuild) { m_LayoutOnBuild = layoutOnBuild; }

    // The state becomes the root state: its table gets its current row back and its cell its
    // insertion point, and its default anchor becomes the z-order anchor.
    void SetState(CHandlerState const& state);
    // The root state with the z-order anchor as default anchor, and the insertion point and
    // current row read back from its cell and table: where the next collection item starts.
    CHandlerState GetState() const;
    // Where the element being closed stands: each field from the top of its stack, or from
    // the root state for an empty one; the cell's insertion point is its last child, so that
    // items go where the element stood, and the table's current row the row that takes them.
    CHandlerState CaptureState() const;
    // The MODEL step of a collection item's content: the model factory's OpenModel, whose
    // answer it gives, then the parent skin's refresh priority taken over.
    bool OpenItemModel(Containers::IConstNamedAttributes const& attributes);

    // The builders' stacks. A pop on an empty stack does nothing.
    void PushParentCell(Layout::IGroupLayoutCell& cell) { m_ParentCells.push_back(&cell); }
    void PushTable(Layout::CTableLayoutCell& table) { m_Tables.push_back(&table); }
    void Push3DParent(GUI::OpenGL::I3DObject& parent) { m_3DParents.push_back(&parent); }
    void PushHost(CHost const& host) { m_Hosts.push_back(host); }
    void PushFont(Graphics::CSharedFont const& font) { m_Fonts.push_back(font); }
    void PushTextColor(std::uint32_t color) { m_TextColors.push_back(color); }
    // For an element that placed no widget: what CloseWidget pops as if one had been placed,
    // an empty host, so that what the element holds goes nowhere, and the enclosing cell
    // again, which stays the parent of what follows.
    void PushUnplacedWidget();
    // Pushes a copy of the inherited font changed by the element's font attributes, and the
    // element's "text_color" ("#rrggbb"; otherwise the inherited colour).
    void PushTextStyle(Containers::IConstNamedAttributes const& attributes);
    // The tops, or the root state's defaults for an empty stack.
    Layout::IGroupLayoutCell* GetParentCell() const;
    Layout::CTableLayoutCell* GetTable() const;
    GUI::OpenGL::I3DObject* Get3DParent() const;
    CHost GetHost() const;
    Graphics::CSharedFont const& GetFont() const;
    std::uint32_t GetTextColor() const;
    // The host entry popped last.
    CHost GetAnchor() const { return m_Anchor; }
    Layout::IGroupLayoutCell* GetRootCell() const { return m_RootState.rootCell; }
    Layout::CTableLayoutCell* GetRootTable() const { return m_RootState.rootTable; }

    // Close handlers: each pops what its element pushed when it opened.
    // The top host entry becomes the z-order anchor; on an empty stack the root state's
    // default anchor does.
    void PopHost();
    // The font, text colour and parent cell.
    void PopElement();
    bool CloseWidget();
    bool CloseLayout();
    bool CloseTable();
    bool CloseTableRow();
    bool CloseView3D();
    bool Close3DObject();
    // The closes of COLLECTION and FOREACH, whose content the model factory's open handlers
    // recorded: the state where the element stands goes with the content to a UI item factory,
    // which the collection takes, and which opens its items' widgets through this handler's
    // open list until the build step. True without content.
    bool CloseCollection();
    bool CloseForEach();

    // Binding by identifier. Each reads its attribute (the prefix, null for none, put in front
    // of the name), queues on the model factory's link list a command that looks the
    // identifier up as the kind and hands the object to the target (an owned copy of the text;
    // null when the element lacks the attribute, which then fails), and leaves the skin data a
    // command that hands the target the model's placeholder of the kind when the skin is
    // cleared. Nothing is looked up or reported here.
    // "param_info_id": the description of a parameter.
    void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                          Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // "param_id".
    void ConnectParam(Core::TIConnect<ModelObjects::CParam>& target,
                      Containers::IConstNamedAttributes const& attributes, char const* prefix);
    void ConnectConstParam(Core::TIConnect<ModelObjects::CConstParam>& target,
                           Containers::IConstNamedAttributes const& attributes);
    // "string_id".
    void ConnectString(Core::TIConnect<ModelObjects::CString>& target,
                       Containers::IConstNamedAttributes const& attributes, char const* prefix);
    void ConnectConstString(Core::TIConnect<ModelObjects::CConstString>& target,
                            Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // "curve_id".
    void ConnectConstCurve(Core::TIConnect<ModelObjects::CConstCurve>& target,
                           Containers::IConstNamedAttributes const& attributes, char const* prefix);
    // "surface_id".
    void ConnectConstSurface(Core::TIConnect<ModelObjects::CConstSurface>& target,
                             Containers::IConstNamedAttributes const& attributes);
    // "action", or "action_id" when the element has no "action" at all.
    void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                       Containers::IConstNamedAttributes const& attributes);

    // Placement, the last step of a widget element: the widget goes under the current host,
    // gets its cell in the current parent cell, is registered with the skin data (which owns
    // it from then on, whatever the answer) and becomes the host of what its element holds:
    // one host entry per placed widget, popped by the element's close. The size and the three
    // flags go to the cell unchanged. False when the common attributes or the cell failed.
    // A light widget becomes a child of the current light parent, with its light attributes,
    // while light mode is on and "system_widget" is not "true"; otherwise an adapter that owns
    // it is placed as a native widget and hosts it. Its mouse sensitivity comes last:
    // "mouse_sensitive" exactly "true" or "false", else the builder's default.
    bool AttachLightWidget(std::unique_ptr<GUI::ILightWidget> widget,
                           Containers::IConstNamedAttributes const& attributes, bool mouseSensitive,
                           Core::C2DSize const& size, bool autoWidth, bool autoHeight, bool applySize);
    // The adapter's cell, placed from the current light parent's position in its host when
    // there is one, its queued opening, and (adapter, its root light widget) as host entry.
    bool AttachLightWidgetAdapter(GUI::CLightWidgetAdapter& adapter,
                                  Containers::IConstNamedAttributes const& attributes, Core::C2DSize const& size,
                                  bool autoWidth, bool autoHeight, bool applySize);
    // A native widget: its cell as an adapter's, its queued opening, its registration, and
    // (widget, no light parent) as host entry.
    bool AttachWidget(std::unique_ptr<GUI::ICreatableWidget> widget,
                      Containers::IConstNamedAttributes const& attributes, Core::C2DSize const& size, bool autoWidth,
                      bool autoHeight, bool applySize);

    // Deletes the queued openings unrun, forgets the item factories, empties every stack and
    // resets the model factory.
    void Reset();

    // The loaders the builders share: pictures next to the skin file, cursors, text layout and
    // font files. Files resolve through the parser, confined to the skin's allowed folders.
    // The picture named by its name parts ("image", "_hover"), from the resources manager's
    // cache with its "_mask" companion applied, and its mouse mask: the "_mouse" "_mask"
    // companion, or for a transparent picture without one the picture's own alpha. Either may
    // come back null. The answer: whether the picture has transparent parts. Both count against
    // the skin's picture budget, a file not decoded yet from its header before it is decoded:
    // the first that passes it logs an error (the skin fails) and comes back null, and so does
    // every picture after it. Their decodes stop between rows once the build passes its time
    // limit (the parser logs it; the skin fails): both come back null, and so does every picture
    // after them.
    bool LoadImage(Containers::IConstNamedAttributes const& attributes, CSkinFiles::CNameParts const& parts,
                   std::unique_ptr<Graphics::ISharedImage>& image, std::unique_ptr<Graphics::ISharedBitmap>& mouseMask);
    bool LoadNamedImage(Containers::IConstNamedAttributes const& attributes, char const* name,
                        std::unique_ptr<Graphics::ISharedImage>& image,
                        std::unique_ptr<Graphics::ISharedBitmap>& mouseMask);
    // Puts the picture at the index of the graphics, a transparent one blended at full opacity,
    // each with its mouse mask; without a picture the index keeps what it had, and the answer
    // is false. Pictures: any class with the picture setters of Graphics::CImageCatalog.
    template <class Pictures>
    bool SetStateImage(Pictures& graphics, Containers::IConstNamedAttributes const& attributes,
                       CSkinFiles::CNameParts const& parts, int index);
    // The picture of each pushable state from "image" and its state suffixes, then the size
    // fitted to them; always true.
    bool LoadStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                         Containers::IConstNamedAttributes const& attributes);
    // The same with a film strip for each state.
    bool LoadStateImages(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                         Containers::IConstNamedAttributes const& attributes);
    // The "cursor": "system::" and a system cursor's name, or a cursor file. Null, with a
    // warning, for an unknown name or a file that gives no cursor, and for none.
    std::unique_ptr<GUI::CCursor> ParseCursor(Containers::IConstNamedAttributes const& attributes);
    // The current text style, a transparent background, and "fit_text", "multiline",
    // "word_break", "text_h_align" and "text_v_align"; always true.
    bool ApplyTextLayout(Graphics::CTextDrawer& drawer, Containers::IConstNamedAttributes const& attributes);
    // LOAD_FONT: registers the "file" for the fonts made afterwards, and leaves it with the skin
    // data, which unregisters it when the skin goes. False, with the error logged, without a
    // "file" or when the file gives no font.
    bool OpenLoadFont(Containers::IConstNamedAttributes const& attributes);

    CSkinModelFactory& GetModelFactory() { return m_ModelFactory; }
    ISkinUI& GetSkinData() const { return *m_SkinData; }
    CSkinParser& GetParser() const { return *m_Parser; }
    GUI::CResourcesManager& GetResourcesManager() const { return *m_ResourcesManager; }
    // The builders of the layout elements and of the widgets' cells.
    CLayoutElements& GetLayoutElements() const { return *m_LayoutElements; }
    // The common widget attributes and the publication of the widgets' state.
    CWidgetAttributes& GetWidgetAttributes() const { return *m_WidgetAttributes; }
    // The builders of the parameter knob, slider and meters.
    CKnobSliderMeterElements& GetKnobSliderMeterElements() const { return *m_KnobSliderMeterElements; }
    // The builders of the image action and parameter buttons.
    CButtonElements& GetButtonElements() const { return *m_ButtonElements; }
    // The builders of TEXT, PARAM_TEXT and IMAGE.
    CTextImageElements& GetTextImageElements() const { return *m_TextImageElements; }
    // The builders of TOOLTIP and PARAM_TOOLTIP, with the tooltip style they share.
    CTooltipElements& GetTooltipElements() const { return *m_TooltipElements; }
    // The builders of the curve graphs and grids, with the declarations of the grids and XY
    // curves that the 3D elements share.
    CGraphElements& GetGraphElements() const { return *m_GraphElements; }
    // The builders of the scales, rulers and colour maps.
    CScaleElements& GetScaleElements() const { return *m_ScaleElements; }
    // The builders of POPUP_MENU and MENU_ITEM, with the menu of the open POPUP_MENU.
    CPopupMenuElements& GetPopupMenuElements() const { return *m_PopupMenuElements; }
    // The builders of the 3D view and its objects.
    CView3DElements& GetView3DElements() const { return *m_View3DElements; }
    // The builders of the pads, the joystick and the zoom selector.
    CPadElements& GetPadElements() const { return *m_PadElements; }

    CSkinUIElementsHandler(CSkinUIElementsHandler const&) = delete;
    CSkinUIElementsHandler& operator=(CSkinUIElementsHandler const&) = delete;

private:
    // The builders' tags and the custom widget tags, over the model factory's.
    void RegisterOwnBuildHandlers();
    // The cell of a native widget or an adapter, referred to the current light parent.
    bool PlaceNativeWidget(GUI::IWidget& widget, Containers::IConstNamedAttributes const& attributes,
                           Core::C2DSize const& size, bool autoWidth, bool autoHeight, bool applySize);
    // The UI item factory of the content recorded since the element opened, registered for the
    // build step; null without content, or when no collection of the kind is open to take it.
    std::unique_ptr<CSkinUICollectionItemFactory> MakeItemFactory(bool forEach);
    // Queues the connect and leaves the reset of one binding.
    template <class Target, class Object>
    void QueueConnect(Target& target, void (Target::*connect)(Object&), char const* identifier, Object& placeholder);

    struct COpenedWidget
    {
        GUI::IChildCreate* widget = nullptr;
        std::unique_ptr<Core::ICommand> command;
    };

    CSkinParser* m_Parser;
    std::vector<Layout::IGroupLayoutCell*> m_ParentCells;
    std::vector<Layout::CTableLayoutCell*> m_Tables;
    std::vector<GUI::OpenGL::I3DObject*> m_3DParents;
    std::vector<CHost> m_Hosts;
    std::vector<Graphics::CSharedFont> m_Fonts;
    std::vector<std::uint32_t> m_TextColors;
    CHost m_Anchor;
    std::vector<COpenedWidget> m_OpenedWidgets;
    GUI::CResourcesManager* m_ResourcesManager;
    CSkinModelFactory m_ModelFactory;
    ISkinUI* m_SkinData;
    ISkinUI* m_ParentSkinData;
    // Handed on to the collections' item builders.
    GUI::IObject const* m_Owner;
    ISkinWidgetOpenList* m_WidgetOpenList = this;
    // The item factories made in this pass, owned by their collections; the build step hands
    // them over to their items' own handlers.
    std::vector<CSkinUICollectionItemFactory*> m_CollectionItemFactories;
    bool m_LayoutOnBuild = true;
    // Mutable for the root font, which GetFont makes when it first needs it.
    mutable CHandlerState m_RootState;
    std::unique_ptr<CLayoutElements> m_LayoutElements;
    std::unique_ptr<CWidgetAttributes> m_WidgetAttributes;
    std::unique_ptr<CKnobSliderMeterElements> m_KnobSliderMeterElements;
    std::unique_ptr<CButtonElements> m_ButtonElements;
    std::unique_ptr<CTextImageElements> m_TextImageElements;
    std::unique_ptr<CTooltipElements> m_TooltipElements;
    std::unique_ptr<CGraphElements> m_GraphElements;
    std::unique_ptr<CScaleElements> m_ScaleElements;
    std::unique_ptr<CPopupMenuElements> m_PopupMenuElements;
    std::unique_ptr<CView3DElements> m_View3DElements;
    std::unique_ptr<CPadElements> m_PadElements;
    std::vector<std::unique_ptr<CCustomWidgetParser>> m_CustomWidgetParsers;
};

template <class Pictures>
bool CSkinUIElementsHandler::SetStateImage(Pictures& graphics, Containers::IConstNamedAttributes const& attributes,
                                           CSkinFiles::CNameParts const& parts, int index)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    bool const transparent = LoadImage(attributes, parts, image, mouseMask);
    if (image == nullptr)
        return false;
    if (transparent)
        graphics.SetAlphaImage(index, *image, mouseMask.get(), 255);
    else
        graphics.SetImage(index, *image, mouseMask.get());
    return true;
}
}
