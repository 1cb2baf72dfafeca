#pragma once

#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/Objects/AggregationFunctions.h"
#include "Vela/DataModel/Objects/CCaptureParamLink.h"
#include "Vela/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"

#include <memory>
#include <vector>

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::Layout
{
class CGroupLayoutCell;
class ILayoutCell;
class CTableLayoutCell;
}

namespace Vela::Audio::Plugin
{
// The aggregation of the learn links' exclusivity link: 0 whatever the learn states, so that
// a row that starts learning switches every other row's learning off.
double ZeroAggregation(DataModel::Objects::CValueIterator& values);

// The settings dialog's scrollable table of the MIDI CC settings of all input (or all output)
// parameters: one row per parameter with its MIDI enable, channel, controller number, learn
// button, response curve and range (and, for outputs, automation), above them an
// "All Parameters " row whose editors write their column into every row, and, when the dialog
// passes a use-global value, a "Use global setting" box that disables the whole table while
// ticked. Every edit goes to the setting of its row at once; keeping or dropping the settings
// is the dialog's business.
// The table is built when the pane's view is made (or, for a pane built when shown, when its
// view first enters a window) and goes with the view: a pane made again shows the settings as
// they are then. The row editors read their setting when they refresh and follow the writes
// made through the pane; they do not listen to the settings. At most one row learns at a
// time, from the last CC message, and learning always starts off.
// The message, the parameters, the settings and the use-global value are borrowed: they
// outlive the pane.
// Thread: GUI, all of it, the message's change event included (hand it a timer proxy).
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    using CParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CParams = Containers::IConstVector<CParam>;

    // params: the parameters whose descriptions name and range the rows; row i edits
    // settings' element i, for i below the smaller count. useGlobal may be null: no
    // "Use global setting" box then.
    CMIDICCSettingsPane(IConstMIDICCMessage& message, CParams const& params,
                        Containers::IVector<IMIDICCSetting>& settings,
                        Core::TValue<bool, Core::CEventProvider>* useGlobal);
    // Lets go of the content first.
    ~CMIDICCSettingsPane() override;

    CMIDICCSettingsPane(CMIDICCSettingsPane const&) = delete;
    CMIDICCSettingsPane& operator=(CMIDICCSettingsPane const&) = delete;

    // False: the input pane (the default). True: the output pane, with the automation column,
    // channels 1 to 16 and the response names the other way round. Set before the view.
    void SetOutput(bool output) { m_Output = output; }
    bool IsOutput() const { return m_Output; }
    // True: the table waits until the view is in a window, for a pane that is made out of sight
    // (the pane of a tab that is not shown), so that only the tabs a user opens pay for their
    // tables. Set before the view.
    void SetBuildWhenShown(bool whenShown) { m_BuildWhenShown = whenShown; }
    // The pane's window goes: a table that still waits is not built when the view enters the
    // window after all (a closing dialog's tab view shows each tab in turn as it takes the tabs
    // away). A view made again waits anew.
    void StopWaitingToBuild() { m_WindowChanged.Reset(); }

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    // The view exists: the table is built and laid out once, both scrollers shown, now or, for
    // a pane built when shown, once the view is in a window. Always true.
    bool OnQuery(GUI::IEvent const& event) override;
    // The view goes: the content goes with it.
    void OnNotify(GUI::IEvent const& event) override;

    // Releases what the build made: the learn links let go of their ends, the group links of
    // their sources and targets, then the links, the editors, the light widgets and the values
    // go. The editors and light widgets leave the content at once; those of a view that went
    // are deleted by the next build or the destructor, since the view may go inside one of
    // their own events (Escape in a focused editor).
    void ReleaseContent();

    // What the pane shows, for its tests: the document widget with the labels and the range
    // controls, and the native editors in building order ("Use global setting", the
    // "All Parameters " row, then row by row), none while the view is gone.
    GUI::CLightWidgetAdapter& GetContent() { return m_Content; }
    std::vector<std::unique_ptr<GUI::CWidget>> const& GetEditorWidgets() const { return m_EditorWidgets; }

private:
    using CValue = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CConstValue = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CGroupLink = DataModel::Objects::CMultipleCaptureParamLink;
    using CLearnLink = DataModel::Objects::CCaptureParamLink;

    // The "All Parameters " links of the columns that have one; null for the others.
    struct CColumnLinks
    {
        CGroupLink* automation = nullptr;
        CGroupLink* midi = nullptr;
        CGroupLink* channel = nullptr;
        CGroupLink* curve = nullptr;
    };

    // The fonts of the table's texts.
    struct CFonts
    {
        Graphics::IFont const& normal;
        Graphics::IFont const& bold;
        Graphics::IFont const& italic;
    };

    void BuildTable();
    // A pane built when shown builds its table as its view first enters a window.
    void OnWindowChanged();
    void BuildUseGlobalRow(Layout::CGroupLayoutCell& column);
    void BuildHeaderRow(Layout::CTableLayoutCell& table, CFonts const& fonts);
    CColumnLinks BuildAllParametersRow(Layout::CTableLayoutCell& table, CFonts const& fonts);
    void BuildParameterRow(Layout::CTableLayoutCell& table, CFonts const& fonts, int index, CColumnLinks const& links);

    // The editor's enabled state joins the link's targets, when there is a use-global value.
    void LinkEnabledToGlobalSetting(Core::IEnable& editor, CGroupLink& link);
    // Kept by the pane until the content goes.
    template <class Value>
    Value& KeepValue(std::unique_ptr<Value> value);
    // Connected; a quiet link writes only in answer to a change of a source.
    CGroupLink& MakeGroupLink(bool quiet);
    // A native editor made in the content, refreshed, kept and disabled with the table; the
    // cell that places it.
    Layout::ILayoutCell* PlaceEditor(std::unique_ptr<GUI::CWidget> editor);
    // The response list over the curve: entry k is curve k.
    Layout::ILayoutCell* PlaceCurveList(CValue& curve, Graphics::IFont const& font);
    // A label of the content and the cell that places it.
    Layout::ILayoutCell* MakeLabel(char const* text, Graphics::IFont const& font);
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget);
    // Deletes the content of a view that went.
    void DeleteRetired();

    IConstMIDICCMessage& m_Message;
    CParams const& m_Params;
    Containers::IVector<IMIDICCSetting>& m_Settings;
    Core::TValue<bool, Core::CEventProvider>* const m_UseGlobal;
    bool m_Output = false;
    bool m_BuildWhenShown = false;
    // The table stands: built and not released since.
    bool m_Built = false;
    Core::TCommand<CMIDICCSettingsPane> m_WindowChangedCommand{&CMIDICCSettingsPane::OnWindowChanged, this};
    Core::CSubscription m_WindowChanged;
    GUI::CLightWidgetAdapter m_Content;
    std::vector<std::unique_ptr<GUI::CWidget>> m_EditorWidgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_LightWidgets;
    std::vector<std::unique_ptr<CConstValue>> m_Values;
    std::vector<std::unique_ptr<CLearnLink>> m_LearnLinks;
    std::vector<std::unique_ptr<CGroupLink>> m_GroupLinks;
    // What the build refers to between its steps.
    CConstValue* m_LearnChannel = nullptr;
    CConstValue* m_LearnNumber = nullptr;
    CGroupLink* m_LearnExclusivity = nullptr;
    CGroupLink* m_GlobalSetting = nullptr;
    // The content of a view that went, deleted by the next build or the destructor: editors
    // first, then light widgets, then the values they show.
    std::vector<std::unique_ptr<GUI::CWidget>> m_RetiredEditorWidgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_RetiredLightWidgets;
    std::vector<std::unique_ptr<CConstValue>> m_RetiredValues;
};
}
