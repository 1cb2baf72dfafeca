/*
 * Builds and takes down the content of a window that edits one MIDI CC setting of a parameter. The
 * constructor publishes the setting's values and the learner's switch as fields of the dialog's
 * own model. OnQuery then lays out a header row and an editor row over the background widget, and
 * each editor finds its field by identifier, so an edit goes from the widget through the field to
 * the setting. The editors' captures are passed on to the capture given by the caller. OnNotify
 * and the destructor take the content down; its widgets are set aside first and freed at the next
 * OnQuery or with the dialog.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGUIControlSetupDialog.h"

#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/Plugin/SkinGUI/MIDICCSettingFields.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFramedColorDrawer.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/Layout/CTableLayoutCell.h"

#include <string>

namespace Vela::Audio::Plugin
{
namespace
{
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::kLayoutVertical;

// The field, its description and its defaults, under every reference.
int constexpr kFieldReferences = 7;
// Layout cells that their parent deletes.
int constexpr kParentDeletesCell = 1;
int constexpr kMargin = 10;
// The window's own edge, inside the margin: without a window manager's decoration the panel
// would be a white block over the editor's labels.
int constexpr kFrameWidth = 2;
Graphics::CRGBColor const kFrameColor(96, 102, 110);
int constexpr kFieldColumnSpacing = 10;
int constexpr kFieldRowSpacing = 5;
int constexpr kFontHeight = 14;
int constexpr kBoldWeight = 700;

char const* const kTitleSuffix = " - MIDI & Automation Settings";

// A label of the header; an empty text is no label.
struct CLabel
{
    char const* m_Text = "";
    bool m_Bold = true;
    // Handed to the text widget inverted, see addCell in BuildHeaderRow.
    bool m_Opaque = true;
};

// One column's header: the upper label stacked on the lower one. An empty upper text leaves the
// whole column blank, whatever the lower one says.
struct CHeaderCell
{
    CLabel m_Upper;
    CLabel m_Lower;
};

// A field of the object as a parameter of the model, which owns it; it follows the object's
// change event.
template <class Object, class Value>
void PublishField(AppEngine::CSkinModel& model, char const* identifier, Object& object, Value (Object::*getter)() const,
                  void (Object::*setter)(Value), Core::IEventProvider& changed, CParamInfo const& info)
{
    // The field keeps the object's address, so the object must live until the model is cleared.
    // The info is set before the model gets the field.
    auto* const field = new TFieldWrapper<Object, Value>(&object, getter, setter, nullptr, nullptr, &changed);
    field->GetWritableInfo() = info;
    model.AddParamWrapper(identifier, field, kFieldReferences, true);
}

// An empty group: a column of the table without a header or an editor.
CGroupLayoutCell* MakeEmptyCell()
{
    return new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutVertical);
}
}

// The setting and editCapture must outlive the dialog: the fields reach into the first, and both
// capture commands hold the address of the second. The output flag decides whether there is an
// automation switch, which channel range applies and how the response curve list is set up.
CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage const& message,
                                               IConstParamInfo const& param, Core::ICapture& editCapture, bool output)
    : CWidgetEventsTarget(m_WidgetEventsHandler)
    , m_Setting(setting)
    , m_Param(param)
    , m_Output(output)
    , m_Model(&GetTimerProvider(), &GetThreadInvoker(), nullptr)
    , m_Learner(message, setting, false, &editCapture)
    , m_Background(*new GUI::LightWidgets::CGraphicsLightWidget(
                       new Graphics::CFramedColorDrawer(GUI::GetSystemRGBColor(GUI::kSystemTextBackgroundColor),
                                                        kFrameColor, kFrameWidth, false),
                       true),
                   true)
    , m_BeginCaptureCommand(&Core::ICapture::BeginCapture, &editCapture)
    , m_EndCaptureCommand(&Core::ICapture::EndCapture, &editCapture)
{
    PublishFields();
}

CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
    // The fields let go of the setting and the learner before anything goes.
    m_Model.Clear();
    // After an OnNotify this finds the lists empty and adds nothing to the retired widgets, which
    // then go with the members.
    DestroyContent();
}

// The identifiers are the only link to BuildEditorRow, which looks the fields up by the same
// strings; a changed name here silently drops its editor there. An output setting gets eight
// fields, an input one seven, without "automationEnabled".
void CGUIControlSetupDialog::PublishFields()
{
    // The setting has one change event for all its values, so each field bound to it hears of a
    // change to any of them.
    Core::IEventProvider& changed = m_Setting.GetChangedEventProvider();
    if (m_Output)
        PublishField(m_Model, "automationEnabled", m_Setting, &IMIDICCSetting::IsAutomationEnabled,
                     &IMIDICCSetting::SetAutomationEnabled, changed, MakeSwitchFieldInfo());
    PublishField(m_Model, "midiEnabled", m_Setting, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::SetMIDIEnabled,
                 changed, MakeSwitchFieldInfo());
    PublishField(m_Model, "channel", m_Setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, changed,
                 MakeChannelFieldInfo(m_Output));
    PublishField(m_Model, "number", m_Setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, changed,
                 MakeCCNumberFieldInfo());
    PublishField(m_Model, "curve", m_Setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, changed,
                 MakeResponseCurveFieldInfo());
    PublishField(m_Model, "min", m_Setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, changed,
                 MakeRangeFieldInfo(m_Param, false));
    PublishField(m_Model, "max", m_Setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, changed,
                 MakeRangeFieldInfo(m_Param, true));
    // This field is bound to the learner, not to the setting, and so follows the learner's own
    // event. The button thereby also follows a SetEnabled made by code, such as the one in
    // DestroyContent.
    PublishField(m_Model, "learn", m_Learner, &CMIDILearner::IsEnabled, &CMIDILearner::SetEnabled,
                 m_Learner.GetEnableChangedEventProvider(), MakeSwitchFieldInfo());
}

bool CGUIControlSetupDialog::OnQuery(GUI::IEvent const& event)
{
    // Widgets that DestroyContent set aside are freed here, not during the notification that took
    // them down.
    m_RetiredEditorWidgets.clear();
    m_RetiredLightWidgets.clear();
    SetWindowMode(true);
    CWidgetEventsTarget::OnQuery(event);
    // A parameter named Cutoff gives the title "Cutoff" - MIDI & Automation Settings, with the
    // quotes; a null name leaves the quotes empty.
    char const* const name = m_Param.GetName();
    std::string const title = "\"" + std::string(name != nullptr ? name : "") + "\"" + kTitleSuffix;
    SetTitle(title.c_str());
    GUI::IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return false;

    Graphics::CFont normal(Graphics::GetDefaultFontDescription());
    normal.SetHeight(kFontHeight);
    // Copied after the height was set, so both fonts are 14 high and differ in weight alone.
    Graphics::CFont bold(normal);
    bold.SetWeight(kBoldWeight);

    // The cells only place the content: they go when the build ends, the widgets keep their
    // places.
    GUI::CWidgetLayoutCell root(*content, 0, 0, 0, kLayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);
    // Must come before the rows: the native editors are created inside the background, and the
    // labels and range controls join its root light widget.
    m_Background.CreateInWidget(*content);
    auto* const backgroundCell = new GUI::CWidgetLayoutCell(m_Background, kMargin, kMargin, 0, kLayoutVertical);
    backgroundCell->SetAutoWidth(true);
    backgroundCell->SetAutoHeight(true);
    root.AddChild(backgroundCell, CLayoutOptions(), kParentDeletesCell);
    auto* const table = new Layout::CTableLayoutCell(0, 0, 0, 0, kFieldColumnSpacing, kFieldRowSpacing);
    backgroundCell->AddChild(table, CLayoutOptions(), kParentDeletesCell);

    BuildHeaderRow(*table, normal, bold);
    BuildEditorRow(*table, normal);
    // Runs last, since it places just the cells added so far.
    root.Layout({0, 0});
    return true;
}

// Any notification takes the content down, whatever its kind, once the base class has handled it.
void CGUIControlSetupDialog::OnNotify(GUI::IEvent const& event)
{
    CWidgetEventsTarget::OnNotify(event);
    DestroyContent();
}

// The columns must match BuildEditorRow one for one: nine for an input setting, ten for an output,
// whose automation column comes first. The first blank header stands over the Learn button, the
// other two over empty cells.
void CGUIControlSetupDialog::BuildHeaderRow(Layout::CTableLayoutCell& table, Graphics::IFont const& normal,
                                            Graphics::IFont const& bold)
{
    CHeaderCell const automation{{"Enable"}, {"Autom.", true, false}};
    CHeaderCell const cells[] = {
        {{"Enable"}, {"MIDI", true, false}},
        // An input setting's channel 0 listens on every channel; an output sends on one.
        {{"Channel"}, {m_Output ? "(1-16)" : "(0-16)", false, true}},
        {{"CC"}, {"(0-127)", false, false}},
        {{""}, {""}},
        {{""}, {""}},
        {{""}, {""}},
        {{"Control"}, {"Response", true, false}},
        {{"Control"}, {"Min", true, false}},
        {{"Control"}, {"Max", true, false}},
    };
    CLayoutOptions atTop;
    atTop.SetHAlign(static_cast<int>(Core::Align::EHAlign::Center));
    atTop.SetVAlign(static_cast<int>(Core::Align::EVAlign::Top));
    auto const addCell = [&](CHeaderCell const& cell)
    {
        CGroupLayoutCell* const group = MakeEmptyCell();
        if (cell.m_Upper.m_Text[0] == '\0')
        {
            table.AddCell(group, CLayoutOptions(), kParentDeletesCell);
            return;
        }
        for (CLabel const& label : {cell.m_Upper, cell.m_Lower})
        {
            // The layout cell and the background refer to the text widget by address. Moving the
            // pointer into AddLightWidget leaves the widget where it is, so both stay valid.
            auto text = std::make_unique<GUI::LightWidgets::CTextLightWidget>(!label.m_Opaque);
            text->GetTextDrawer().SetFont(label.m_Bold ? bold : normal);
            text->GetText().SetValue(label.m_Text);
            group->AddChild(new GUI::CLightWidgetLayoutCell(*text, 0, 0, 0, kLayoutVertical), CLayoutOptions(),
                            kParentDeletesCell);
            AddLightWidget(std::move(text));
        }
        table.AddCell(group, atTop, kParentDeletesCell);
    };

    table.AddRow({});
    if (m_Output)
        addCell(automation);
    for (CHeaderCell const& cell : cells)
        addCell(cell);
}

// An editor whose field is missing adds no cell at all, so the ones after it would move one column
// to the left. For an input setting that is right for "automationEnabled", as the header leaves
// that column out too.
void CGUIControlSetupDialog::BuildEditorRow(Layout::CTableLayoutCell& table, Graphics::IFont const& normal)
{
    table.AddRow({});

    // Takes over a native editor already created in the background: gives it a cell, keeps it in
    // m_EditorWidgets and subscribes to its capture.
    auto const placeNative = [&](std::unique_ptr<GUI::CWidget> editor, Core::IConstCapture& capture)
    {
        table.AddCell(new GUI::CWidgetLayoutCell(*editor, 0, 0, 0, kLayoutVertical), CLayoutOptions(),
                      kParentDeletesCell);
        m_EditorWidgets.push_back(std::move(editor));
        AddCaptureSource(capture);
    };
    auto const addCheckBox = [&](char const* identifier)
    {
        if (AppEngine::ModelObjects::CParam* const field = FindField(identifier))
        {
            auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*field);
            box->CreateInWidget(m_Background);
            // Fetched in a statement of its own: within the call below, the box could be moved
            // from before GetCapture is reached, as the order of arguments is not fixed. The
            // reference stays good because the widget itself does not move.
            Core::IConstCapture& capture = box->GetCapture();
            placeNative(std::move(box), capture);
        }
    };
    auto const addNumberBox = [&](char const* identifier)
    {
        if (AppEngine::ModelObjects::CParam* const field = FindField(identifier))
        {
            auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(*field);
            box->GetFormatter().SetTemplate("{value}");
            box->CreateInWidget(m_Background);
            box->SetSize({30, 20});
            Core::IConstCapture& capture = box->GetCapture();
            placeNative(std::move(box), capture);
        }
    };
    // The range controls are light widgets, so they are owned through AddLightWidget instead of
    // placeNative, and their capture comes from the inner control.
    auto const addRangeControl = [&](char const* identifier, int height)
    {
        AppEngine::ModelObjects::CParam* const field = FindField(identifier);
        if (field == nullptr)
            return;
        std::unique_ptr<DataModel::GUIWidgets::CGUIParamTextControl> control = MakeRangeControl(*field, normal, height);
        table.AddCell(new GUI::CLightWidgetLayoutCell(*control, 0, 0, 0, kLayoutVertical), CLayoutOptions(),
                      kParentDeletesCell);
        // Has to precede the move in the next statement, which leaves control null.
        AddCaptureSource(control->GetControl());
        AddLightWidget(std::move(control));
    };

    addCheckBox("automationEnabled");
    addCheckBox("midiEnabled");
    addNumberBox("channel");
    addNumberBox("number");
    if (AppEngine::ModelObjects::CParam* const field = FindField("learn"))
    {
        auto button = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*field);
        // A check box that looks like a button: it stays pressed while the learner is enabled.
        button->SetPushLike(true);
        button->CreateInWidget(m_Background);
        // The box takes its title into an existing view only.
        button->SetText("Learn");
        button->SetSize({60, 25});
        Core::IConstCapture& capture = button->GetCapture();
        placeNative(std::move(button), capture);
    }
    // Two fillers keep the response curve under its header: for an input setting Learn is column
    // 4, these are 5 and 6, and the curve is 7.
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kParentDeletesCell);
    table.AddCell(MakeEmptyCell(), CLayoutOptions(), kParentDeletesCell);
    if (AppEngine::ModelObjects::CParam* const field = FindField("curve"))
    {
        auto list = std::make_unique<DataModel::GUIWidgets::CGUISysParamDropDownList>(*field);
        list->CreateInWidget(m_Background);
        SetUpResponseCurveList(*list, m_Output, normal);
        Core::IConstCapture& capture = list->GetCapture();
        placeNative(std::move(list), capture);
    }
    addRangeControl("min", 14);
    addRangeControl("max", 10);
}

// Null when no field of that identifier was published; the callers then leave the editor out.
AppEngine::ModelObjects::CParam* CGUIControlSetupDialog::FindField(char const* identifier)
{
    return AppEngine::FindModelObject<AppEngine::ModelObjects::CParam>(m_Model.GetAllObjects(), identifier, false);
}

// The start of an edit triggers two commands, the caller's BeginCapture and m_EditEventCommand;
// its end triggers EndCapture alone. The subscriptions use the source's event providers, so they
// must go before the widget that owns the source.
void CGUIControlSetupDialog::AddCaptureSource(Core::IConstCapture& source)
{
    m_CaptureSubscriptions.emplace_back(&source.GetBeginCaptureEventProvider(), &m_BeginCaptureCommand);
    m_CaptureSubscriptions.emplace_back(&source.GetBeginCaptureEventProvider(), &m_EditEventCommand);
    m_CaptureSubscriptions.emplace_back(&source.GetEndCaptureEventProvider(), &m_EndCaptureCommand);
}

void CGUIControlSetupDialog::RemoveCaptureSources()
{
    m_CaptureSubscriptions.clear();
}

// The background gets a plain pointer while m_LightWidgets owns the widget, so the background has
// to let go of it before it is freed.
void CGUIControlSetupDialog::AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget)
{
    m_Background.GetRootLightWidget()->AddChild(widget.get(), false);
    m_LightWidgets.push_back(std::move(widget));
}

// Detaches everything before any widget can be freed: the capture subscriptions first, then the
// background's pointers. Nothing is deleted here, and a second call in a row changes nothing.
void CGUIControlSetupDialog::DestroyContent()
{
    // The learner belongs to the dialog, not to the content, and would otherwise stay enabled with
    // no button left to turn it off.
    m_Learner.SetEnabled(false);
    RemoveCaptureSources();
    m_Background.RemoveAllLightWidgets();
    // Appended, so that widgets retired earlier are kept. The moves leave null pointers behind,
    // which the clear removes.
    for (std::unique_ptr<GUI::ILightWidget>& widget : m_LightWidgets)
        m_RetiredLightWidgets.push_back(std::move(widget));
    m_LightWidgets.clear();
    for (std::unique_ptr<GUI::CWidget>& widget : m_EditorWidgets)
        m_RetiredEditorWidgets.push_back(std::move(widget));
    m_EditorWidgets.clear();
}
}
