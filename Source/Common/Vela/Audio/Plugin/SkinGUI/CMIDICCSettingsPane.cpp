/*
 * Builds a scrollable table of native editors and light widgets in which a user edits MIDI CC
 * settings row by row. Values sit in the middle: an editor shows a value, a value made with
 * MakeField reads and writes one property of a setting, and links carry changes from one value to
 * others for the whole-column row, for learning and for disabling the table. OnQuery starts the
 * build, at once or after the view has entered a window, and OnNotify takes the content down
 * again. Teardown has two stages: ReleaseContent cuts the connections and moves the objects to
 * retired lists, and DeleteRetired destroys them later. Values, links and widgets belong to
 * vectors of the pane, while layout cells live only as long as BuildTable runs.
 */
#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"

#include "Vela/Audio/Plugin/SkinGUI/EnabledStateField.h"
#include "Vela/Audio/Plugin/SkinGUI/MIDICCSettingFields.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/Layout/CTableLayoutCell.h"

#include <algorithm>
#include <string>

namespace Vela::Audio::Plugin
{
namespace
{
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::kLayoutHorizontal;
using Layout::kLayoutVertical;

// The last CC message's channel or controller number, announced with the message's changes.
using CMessageWrapper =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::IEventProvider>;
// A parameter that announces every write, changed or not.
using CValueSetWrapper =
    DataModel::TConstCaptureValueWrapper<CCaptureParam, IConstParamInfo, CParamInfo, double, Core::IEventProvider>;

// Layout cells that their parent deletes.
int constexpr kOwnedCell = 1;
int constexpr kColumnHMargin = 15;
int constexpr kColumnVMargin = 5;
int constexpr kColumnSpacing = 15;
int constexpr kUseGlobalSpacing = 5;
int constexpr kTableColumnSpacing = 10;
int constexpr kTableRowSpacing = 5;
int constexpr kSpacerRowHeight = 5;
int constexpr kFontHeight = 14;
int constexpr kBoldWeight = 700;
int constexpr kHorizontalLineScroll = 5;
int constexpr kVerticalLineScroll = 20;
Core::C2DSize const kEditBoxSize{30, 20};
Core::C2DSize const kLearnSize{60, 25};

char const* const kAllParameters = "All Parameters ";

// Makes a value that stands alone, with no setting behind it, for the "All Parameters " editors
// and the learn states. The description goes in before the value, so the value is set on a
// parameter that already has its description.
std::unique_ptr<CCaptureParam> MakeParam(CParamInfo const& info, double value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetWritableInfo() = info;
    param->SetValue(value);
    return param;
}

CLayoutOptions Aligned(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign)
{
    CLayoutOptions options;
    options.SetHAlign(static_cast<int>(hAlign));
    options.SetVAlign(static_cast<int>(vAlign));
    return options;
}

// An empty column of a row.
CGroupLayoutCell* MakeEmptyCell()
{
    return new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutVertical);
}

// A header cell: its first and second lines.
struct CHeader
{
    // A null first line marks a column without a heading; addCell tests this member and then
    // leaves m_Second unread.
    char const* m_First = nullptr;
    char const* m_Second = nullptr;
    bool m_SecondBold = true;
};
}

// The iterator is ignored, so the result is 0 even when a source is 1. If row 2 is learning and
// row 5 starts, the exclusivity link has 0 to hand to row 2, where a sum or a maximum would give 1
// or more.
double ZeroAggregation(DataModel::Objects::CValueIterator&)
{
    return 0.0;
}

// Nothing is built here: the constructor stores its references and prepares an empty content with
// a background. SetOutput and SetBuildWhenShown therefore still take effect after construction,
// until OnQuery runs.
CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage& message, CParams const& params,
                                         Containers::IVector<IMIDICCSetting>& settings,
                                         Core::TValue<bool, Core::CEventProvider>* useGlobal)
    : CWidgetEventsTarget(m_DefaultEventsTarget)
    , m_Message(message)
    , m_Params(params)
    , m_Settings(settings)
    , m_UseGlobal(useGlobal)
    , m_Content(*new GUI::LightWidgets::CGraphicsLightWidget(
                    new Graphics::CColorDrawer(GUI::GetSystemRGBColor(GUI::kSystemTextBackgroundColor), false), true),
                true)
{
    SetHorizontalLineScroll(kHorizontalLineScroll);
    SetVerticalLineScroll(kVerticalLineScroll);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    // The pane must stop referring to m_Content before that member is destroyed. ReleaseContent
    // then fills the retired lists, so DeleteRetired has to come last to empty them in its own
    // order.
    SetContent(nullptr, false);
    ReleaseContent();
    DeleteRetired();
}

bool CMIDICCSettingsPane::OnQuery(GUI::IEvent const&)
{
    // Content retired by an earlier view is deleted here, before a new build adds its own; by now
    // the events of the old view are over.
    DeleteRetired();
    if (m_BuildWhenShown)
        m_WindowChanged.Subscribe(&GetWindowChangedEvent(), &m_WindowChangedCommand);
    else
        BuildTable();
    return true;
}

// The subscription stays after the build, so later window changes arrive here too. m_Built keeps
// them from building a second table, and the window test ignores a change that leaves the view
// without a window.
void CMIDICCSettingsPane::OnWindowChanged()
{
    if (!m_Built && GetOwningWindow() != nullptr)
        BuildTable();
}

// The order matters. The learn sources and the exclusivity link must exist before the parameter
// rows use them, the content needs its view before editors are created in it, and m_GlobalSetting
// must be set before the first PlaceEditor call, which dereferences it.
void CMIDICCSettingsPane::BuildTable()
{
    m_Built = true;
    // What learning copies into a row: the last message's channel and controller number.
    auto channel = std::make_unique<CMessageWrapper>(&m_Message, &IConstMIDICCMessage::GetChannel,
                                                     &m_Message.GetChangedEventProvider());
    channel->GetWritableInfo() = MakeChannelFieldInfo(m_Output);
    m_LearnChannel = &KeepValue(std::move(channel));
    auto number = std::make_unique<CMessageWrapper>(&m_Message, &IConstMIDICCMessage::GetNumber,
                                                    &m_Message.GetChangedEventProvider());
    number->GetWritableInfo() = MakeCCNumberFieldInfo();
    // The learned number starts from the same description as a row's CC field, but with its
    // default set to 0.
    number->GetWritableInfo().SetDefault(0.0);
    m_LearnNumber = &KeepValue(std::move(number));

    // A row that starts learning stops every other.
    m_LearnExclusivity = &MakeGroupLink(true);
    // Without this the link would combine the learn states of the rows in its own way instead of
    // always giving 0.
    m_LearnExclusivity->SetAggregationFunction(&ZeroAggregation);

    m_Content.CreateInWidget(*this);
    SetContent(&m_Content, false);

    Graphics::CFont normal(Graphics::GetDefaultFontDescription());
    normal.SetHeight(kFontHeight);
    Graphics::CFont bold(normal);
    bold.SetWeight(kBoldWeight);
    // Copied from the bold font, so the "All Parameters " label is both bold and italic.
    Graphics::CFont italic(bold);
    italic.SetItalic(true);
    CFonts const fonts{normal, bold, italic};

    // The cells only place the content: they go when the build ends, the widgets keep their
    // places.
    CGroupLayoutCell column(0, 0, kColumnHMargin, kColumnVMargin, kColumnSpacing, kLayoutVertical);

    // Ticking "Use global setting" disables every editor of the table.
    m_GlobalSetting = &MakeGroupLink(false);
    // Reversed because the source says "use global" while the targets say "enabled": a ticked box
    // gives 1 and the editors receive 0, an unticked box gives 0 and they receive 1. With a null
    // m_UseGlobal the link gets neither sources nor targets, and the editors stay enabled.
    m_GlobalSetting->SetReverse(true);
    if (m_UseGlobal != nullptr)
        BuildUseGlobalRow(column);

    auto* const table = new Layout::CTableLayoutCell(0, 0, 0, 0, kTableColumnSpacing, kTableRowSpacing);
    column.AddChild(table, CLayoutOptions(), kOwnedCell);
    BuildHeaderRow(*table, fonts);
    table->AddRow({});
    // These pointers refer to links owned by m_GroupLinks. They stay valid while the rows add more
    // links, since the vector may move its unique_ptrs but not the links themselves.
    CColumnLinks const links = BuildAllParametersRow(*table, fonts);
    Layout::CTableLayoutCell::CRowOptions spacer;
    spacer.height = kSpacerRowHeight;
    table->AddRow(spacer);
    // The shorter list decides: 10 parameters with 8 settings give rows 0 to 7, so neither GetAt
    // is called past its end. With an empty list the table keeps just its fixed rows.
    int const rows = std::min(m_Params.GetCount(), m_Settings.GetCount());
    for (int index = 0; index < rows; ++index)
        BuildParameterRow(*table, fonts, index, links);

    // Sizes and places are known only after this pass, so the content takes its size afterwards;
    // that size is what the pane scrolls over.
    column.Layout({0, 0});
    m_Content.SetSize(column.GetSize());
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
}

void CMIDICCSettingsPane::OnNotify(GUI::IEvent const&)
{
    // Dropped first, so that a window change during the teardown of the view cannot start a new
    // build.
    m_WindowChanged.Reset();
    ReleaseContent();
}

// The box is placed by hand and not through PlaceEditor, which would add its enabled state to the
// targets of m_GlobalSetting. Ticking the box would then disable the box itself, and the user
// could not untick it.
void CMIDICCSettingsPane::BuildUseGlobalRow(Layout::CGroupLayoutCell& column)
{
    using CUseGlobal = Core::TValue<bool, Core::CEventProvider>;
    auto useGlobal = MakeField(*m_UseGlobal, &CUseGlobal::GetValue, &CUseGlobal::SetValue, MakeSwitchFieldInfo());
    CValue& value = KeepValue(std::move(useGlobal));
    m_GlobalSetting->AddSource(&value);

    auto* const row = new CGroupLayoutCell(0, 0, 0, 0, kUseGlobalSpacing, kLayoutHorizontal);
    auto box = std::make_unique<CGUISysParamCheckBox>(value);
    box->CreateInWidget(m_Content);
    box->Invalidate();
    row->AddChild(new GUI::CWidgetLayoutCell(*box, 0, 0, 0, kLayoutVertical), CLayoutOptions(), kOwnedCell);
    m_EditorWidgets.push_back(std::move(box));
    Graphics::CFont const font(Graphics::GetDefaultFontDescription());
    row->AddChild(MakeLabel("Use global setting", font), CLayoutOptions(), kOwnedCell);
    column.AddChild(row, Aligned(Core::Align::EHAlign::Left, Core::Align::EVAlign::Center), kOwnedCell);
}

// The columns must match those of the rows below: 12 for outputs and 11 for inputs, the difference
// being the automation column after the name and its spacer.
void CMIDICCSettingsPane::BuildHeaderRow(Layout::CTableLayoutCell& table, CFonts const& fonts)
{
    CHeader const automation{"Enable", "Autom."};
    // The three entries without text stand over the learn button and the two empty columns that
    // follow it.
    CHeader const after[] = {
        {"Enable", "MIDI"},
        {"Channel", m_Output ? "(1-16)" : "(0-16)", false},
        {"CC", "(0-127)", false},
        {},
        {},
        {},
        {"Control", "Response"},
        {"Control", "Min"},
        {"Control", "Max"},
    };
    // Headings are aligned to the top, so the one-line "Parameter Name" sits level with the first
    // line of the two-line headings.
    CLayoutOptions const atTop = Aligned(Core::Align::EHAlign::Center, Core::Align::EVAlign::Top);
    auto const addCell = [&](CHeader const& header)
    {
        CGroupLayoutCell* const group = MakeEmptyCell();
        if (header.m_First == nullptr)
        {
            table.AddCell(group, CLayoutOptions(), kOwnedCell);
            return;
        }
        group->AddChild(MakeLabel(header.m_First, fonts.bold), CLayoutOptions(), kOwnedCell);
        group->AddChild(MakeLabel(header.m_Second, header.m_SecondBold ? fonts.bold : fonts.normal), CLayoutOptions(),
                        kOwnedCell);
        table.AddCell(group, atTop, kOwnedCell);
    };

    table.AddRow({});
    table.AddCell(MakeLabel("Parameter Name", fonts.bold), atTop, kOwnedCell);
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);
    if (m_Output)
        addCell(automation);
    for (CHeader const& header : after)
        addCell(header);
}

// The links returned have a source but no targets yet; BuildParameterRow adds the field of its row
// to each. The editors here start from fixed values and do not reflect what the rows hold, so a
// box can be unticked above rows that are all ticked.
CMIDICCSettingsPane::CColumnLinks CMIDICCSettingsPane::BuildAllParametersRow(Layout::CTableLayoutCell& table,
                                                                             CFonts const& fonts)
{
    CColumnLinks links;
    // Quiet: the rows get the value of an editor when the user changes it, never the
    // editor's starting value.
    auto const makeLink = [&](CConstValue& source)
    {
        CGroupLink& link = MakeGroupLink(true);
        link.AddSource(&source);
        return &link;
    };
    auto const addCheckBox = [&]
    {
        CCaptureParam& param = KeepValue(MakeParam(MakeSwitchFieldInfo(), 0.0));
        table.AddCell(PlaceEditor(std::make_unique<CGUISysParamCheckBox>(param)), CLayoutOptions(), kOwnedCell);
        return makeLink(param);
    };

    table.AddRow({});
    table.AddCell(MakeLabel(kAllParameters, fonts.italic),
                  Aligned(Core::Align::EHAlign::Left, Core::Align::EVAlign::Center), kOwnedCell);
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);
    if (m_Output)
        links.automation = addCheckBox();
    links.midi = addCheckBox();

    CParamInfo const channelInfo = MakeChannelFieldInfo(m_Output);
    CCaptureParam& channel = KeepValue(MakeParam(channelInfo, channelInfo.GetDefault()));
    auto channelBox = std::make_unique<CGUISysParamTextEditBox>(channel);
    channelBox->GetFormatter().SetTemplate("{value}");
    channelBox->SetSize(kEditBoxSize);
    table.AddCell(PlaceEditor(std::move(channelBox)), CLayoutOptions(), kOwnedCell);
    links.channel = makeLink(channel);

    // These fill the CC column, the learn column and the two empty columns, so the response list
    // lands under its heading. The row ends there, with no cells under "Control Min" and "Control
    // Max".
    for (int empty = 0; empty < 4; ++empty)
        table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);

    // Choosing the entry already shown writes it into every row again.
    CCaptureParam& curve = KeepValue(MakeParam(MakeResponseCurveFieldInfo(), kLinearResponseCurve));
    table.AddCell(PlaceCurveList(curve, fonts.normal), CLayoutOptions(), kOwnedCell);
    // The link listens to this wrapper and not to the parameter, because the wrapper is tied to
    // the event for writes. If the list shows linear and the user picks linear again, the value
    // stays the same, yet rows set to other curves still receive it.
    auto everyWrite =
        std::make_unique<CValueSetWrapper>(&curve, &CCaptureParam::GetValue, &curve.GetValueSetEventProvider());
    everyWrite->GetWritableInfo() = MakeResponseCurveFieldInfo();
    links.curve = makeLink(KeepValue(std::move(everyWrite)));
    return links;
}

// Adds the row for one index. The cells must be added in heading order, and the fields join the
// column links as they are made. The parameter gives the name and the range, the setting at the
// same index holds what is edited, so both lists must be in the same order.
void CMIDICCSettingsPane::BuildParameterRow(Layout::CTableLayoutCell& table, CFonts const& fonts, int index,
                                            CColumnLinks const& links)
{
    IConstParamInfo const& param = m_Params.GetAt(index).GetInfo();
    IMIDICCSetting& setting = m_Settings.GetAt(index);
    auto const addCheckBox = [&](CValue& field)
    { table.AddCell(PlaceEditor(std::make_unique<CGUISysParamCheckBox>(field)), CLayoutOptions(), kOwnedCell); };
    auto const addNumberBox = [&](CValue& field)
    {
        auto box = std::make_unique<CGUISysParamTextEditBox>(field);
        box->GetFormatter().SetTemplate("{value}");
        box->SetSize(kEditBoxSize);
        table.AddCell(PlaceEditor(std::move(box)), CLayoutOptions(), kOwnedCell);
    };
    auto const addRangeControl = [&](bool max)
    {
        // The range of the field is derived from the parameter's own description. The name is
        // prefixed to tell the two ends apart: a parameter "Gain" gives "Min Gain" and "Max Gain",
        // and a null name leaves the bare prefix.
        CParamInfo info = MakeRangeFieldInfo(param, max);
        char const* const name = param.GetName();
        info.SetName(((max ? "Max " : "Min ") + std::string(name != nullptr ? name : "")).c_str());
        CValue& field = KeepValue(max ? MakeField(setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, info)
                                      : MakeField(setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, info));
        std::unique_ptr<CGUIParamTextControl> control = MakeRangeControl(field, fonts.normal, kFontHeight);
        table.AddCell(new GUI::CLightWidgetLayoutCell(*control, 0, 0, 0, kLayoutVertical), CLayoutOptions(),
                      kOwnedCell);
        // Range controls are light widgets and do not pass through PlaceEditor, so their enabled
        // state has to be linked here; otherwise they would stay editable while the global
        // settings are in use.
        LinkEnabledToGlobalSetting(*control, *m_GlobalSetting);
        AddLightWidget(std::move(control));
    };

    table.AddRow({});
    char const* const name = param.GetName();
    table.AddCell(MakeLabel(name != nullptr ? name : "", fonts.normal),
                  Aligned(Core::Align::EHAlign::Left, Core::Align::EVAlign::Center), kOwnedCell);
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);

    if (m_Output)
    {
        CValue& automation = KeepValue(MakeField(setting, &IMIDICCSetting::IsAutomationEnabled,
                                                 &IMIDICCSetting::SetAutomationEnabled, MakeSwitchFieldInfo()));
        // The target is the field and not its check box, so a column write passes through the
        // field's setter into the setting.
        links.automation->AddTarget(&automation);
        addCheckBox(automation);
    }
    CValue& midi = KeepValue(
        MakeField(setting, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::SetMIDIEnabled, MakeSwitchFieldInfo()));
    links.midi->AddTarget(&midi);
    addCheckBox(midi);
    CValue& channel = KeepValue(
        MakeField(setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, MakeChannelFieldInfo(m_Output)));
    links.channel->AddTarget(&channel);
    addNumberBox(channel);
    CValue& number =
        KeepValue(MakeField(setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, MakeCCNumberFieldInfo()));
    // The number joins no column link: the "All Parameters " row has an empty cell in this column,
    // so a controller number is set per row, by typing or by learning.
    addNumberBox(number);

    // Learning: the row's learn state switches the two links that copy the last message into
    // the row; the exclusivity link switches every other row's learning off.
    auto* const learnChannel = m_LearnLinks.emplace_back(std::make_unique<CLearnLink>(m_LearnChannel, &channel)).get();
    auto* const learnNumber = m_LearnLinks.emplace_back(std::make_unique<CLearnLink>(m_LearnNumber, &number)).get();
    // The learn state belongs to the pane and not to the setting, so it is lost with the content
    // and starts at 0 in a new build.
    CCaptureParam& learn = KeepValue(MakeParam(MakeSwitchFieldInfo(), 0.0));
    // Not quiet, unlike the column links: the two copying links must also follow the starting 0,
    // or they could copy the last message into the row before the user presses "Learn".
    CGroupLink& learnSwitch = MakeGroupLink(false);
    learnSwitch.AddSource(&learn);
    learnSwitch.AddTarget(&KeepValue(std::make_unique<CEnabledField>(*learnChannel)));
    learnSwitch.AddTarget(&KeepValue(std::make_unique<CEnabledField>(*learnNumber)));
    // The state is a source so that its start is noticed, and a target so that another row can
    // stop it. If row 2 learns and row 5 starts, row 2's state gets 0, and its own learnSwitch
    // then disables both of its copying links.
    m_LearnExclusivity->AddSource(&learn);
    m_LearnExclusivity->AddTarget(&learn);
    auto button = std::make_unique<CGUISysParamCheckBox>(learn);
    button->SetPushLike(true);
    // Taken before the move, since PlaceEditor receives the ownership and returns just the cell;
    // the pane keeps the button alive.
    CGUISysParamCheckBox& learnButton = *button;
    Layout::ILayoutCell* const learnCell = PlaceEditor(std::move(button));
    // The box takes its title into an existing view only.
    learnButton.SetText("Learn");
    learnButton.SetSize(kLearnSize);
    table.AddCell(learnCell, CLayoutOptions(), kOwnedCell);

    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kOwnedCell);

    CValue& curve = KeepValue(
        MakeField(setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, MakeResponseCurveFieldInfo()));
    links.curve->AddTarget(&curve);
    table.AddCell(PlaceCurveList(curve, fonts.normal), CLayoutOptions(), kOwnedCell);

    addRangeControl(false);
    addRangeControl(true);
}

// Takes the enable interface and not a widget type, so native editors and light range controls
// share it. The wrapping field is kept with the other values, because the link needs it for as
// long as it is connected.
void CMIDICCSettingsPane::LinkEnabledToGlobalSetting(Core::IEnable& editor, CGroupLink& link)
{
    if (m_UseGlobal == nullptr)
        return;
    link.AddTarget(&KeepValue(std::make_unique<CEnabledField>(editor)));
}

// The reference is taken before the move and stays valid as m_Values grows, since the object
// itself does not move. It ends with the content, so callers must not hold it beyond a release.
template <class Value>
Value& CMIDICCSettingsPane::KeepValue(std::unique_ptr<Value> value)
{
    Value& kept = *value;
    m_Values.push_back(std::move(value));
    return kept;
}

// The trigger mode is set before the link is enabled, while it still has no sources or targets, so
// what is added later is handled in the chosen mode.
CMIDICCSettingsPane::CGroupLink& CMIDICCSettingsPane::MakeGroupLink(bool quiet)
{
    CGroupLink& link = *m_GroupLinks.emplace_back(std::make_unique<CGroupLink>());
    link.SetTriggerOnModify(quiet);
    link.SetEnabled(true);
    return link;
}

// The cell refers to the editor but does not own it; ownership goes to m_EditorWidgets, whose
// order is the building order. The content must already have its view, or the editor would have no
// parent to be created in.
Layout::ILayoutCell* CMIDICCSettingsPane::PlaceEditor(std::unique_ptr<GUI::CWidget> editor)
{
    editor->CreateInWidget(m_Content);
    editor->Invalidate();
    auto* const cell = new GUI::CWidgetLayoutCell(*editor, 0, 0, 0, kLayoutVertical);
    LinkEnabledToGlobalSetting(*editor, *m_GlobalSetting);
    m_EditorWidgets.push_back(std::move(editor));
    return cell;
}

Layout::ILayoutCell* CMIDICCSettingsPane::PlaceCurveList(CValue& curve, Graphics::IFont const& font)
{
    auto list = std::make_unique<CGUISysParamDropDownList>(curve);
    CGUISysParamDropDownList& widget = *list;
    // The list gets its view here before SetUpResponseCurveList fills it, and m_Output decides
    // which way round the response names go.
    Layout::ILayoutCell* const cell = PlaceEditor(std::move(list));
    SetUpResponseCurveList(widget, m_Output, font);
    return cell;
}

// Labels are not tied to m_GlobalSetting, so they keep their look while the editors are disabled.
Layout::ILayoutCell* CMIDICCSettingsPane::MakeLabel(char const* text, Graphics::IFont const& font)
{
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(false);
    label->GetTextDrawer().SetFont(font);
    label->GetText().SetValue(text);
    auto* const cell = new GUI::CLightWidgetLayoutCell(*label, 0, 0, 0, kLayoutVertical);
    AddLightWidget(std::move(label));
    return cell;
}

void CMIDICCSettingsPane::AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget)
{
    // The root gets a plain pointer while m_LightWidgets owns the widget, which is why
    // ReleaseContent takes the widgets out of the content before it retires them.
    m_Content.GetRootLightWidget()->AddChild(widget.get(), false);
    m_LightWidgets.push_back(std::move(widget));
}

// Runs when the view goes and again from the destructor, where the lists may already be empty and
// the loops then do nothing. Nothing is deleted here except the links; the other objects wait for
// DeleteRetired.
void CMIDICCSettingsPane::ReleaseContent()
{
    // Lets a view that is made again build its table anew through OnWindowChanged.
    m_Built = false;
    // The links hold on to values, so they let go before those values are disconnected and
    // retired; otherwise a late change could still travel through them.
    for (std::unique_ptr<CLearnLink>& link : m_LearnLinks)
        link->Disconnect();
    for (std::unique_ptr<CGroupLink>& link : m_GroupLinks)
        link->Disconnect();
    m_LearnLinks.clear();
    m_GroupLinks.clear();
    // These four point into objects that are retired or already destroyed by now; the next build
    // sets them again.
    m_LearnChannel = nullptr;
    m_LearnNumber = nullptr;
    m_LearnExclusivity = nullptr;
    m_GlobalSetting = nullptr;
    for (std::unique_ptr<GUI::CWidget>& widget : m_EditorWidgets)
        m_RetiredEditorWidgets.push_back(std::move(widget));
    m_EditorWidgets.clear();
    m_Content.RemoveAllLightWidgets();
    for (std::unique_ptr<GUI::ILightWidget>& widget : m_LightWidgets)
        m_RetiredLightWidgets.push_back(std::move(widget));
    m_LightWidgets.clear();
    // The wrappers let go of the settings, the message and the editors' states at once; the
    // retired editors may still read them until they go.
    for (std::unique_ptr<CConstValue>& value : m_Values)
    {
        // m_Values mixes wrappers around outside objects with plain parameters, so the ability to
        // disconnect is asked for at run time. A value without it is simply retired.
        if (auto* const wrapper = dynamic_cast<Core::IDisconnect*>(value.get()))
            wrapper->Disconnect();
        m_RetiredValues.push_back(std::move(value));
    }
    m_Values.clear();
}

void CMIDICCSettingsPane::DeleteRetired()
{
    // Editors and light widgets go before the values, because they hold references to them and may
    // still read them while being destroyed.
    m_RetiredEditorWidgets.clear();
    m_RetiredLightWidgets.clear();
    m_RetiredValues.clear();
}
}
