#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"

#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using Layout::kLayoutHorizontal;
using Layout::kLayoutVertical;

// Layout cells that their parent deletes.
int constexpr kOwnedCell = 1;
int constexpr kMargin = 4;
int constexpr kButtonRowMargin = 2;
int constexpr kButtonSpacing = 5;
// The system's arrow cursor, shown while the panes build.
int constexpr kArrowCursor = 11;
std::int32_t constexpr kStateVersion = 0;

// The arrow cursor while it lives; the cursor that was current before, afterwards.
class CArrowCursorScope
{
public:
    CArrowCursorScope()
        : m_Previous(GUI::GetCurrentNativeCursor())
        , m_Arrow(GUI::CreateSystemCursor(kArrowCursor))
    {
        if (m_Arrow != nullptr)
            GUI::SetCurrentNativeCursor(m_Arrow->GetNativeCursor());
    }
    ~CArrowCursorScope()
    {
        if (m_Previous != nullptr)
            GUI::SetCurrentNativeCursor(m_Previous);
    }
    CArrowCursorScope(CArrowCursorScope const&) = delete;
    CArrowCursorScope& operator=(CArrowCursorScope const&) = delete;

private:
    Platform::ObjC::Object* const m_Previous;
    std::unique_ptr<GUI::CCursor> const m_Arrow;
};
}

Core::C2DSize const CPluginSettingsDialog::kTabsSize{700, 540};
Core::C2DSize const CPluginSettingsDialog::kPaneSize{685, 510};

CPluginSettingsDialog::CPluginSettingsDialog(IConstMIDICCMessage& message, DataModel::CCaptureText& skinFile,
                                             CParams const& inputParams,
                                             Containers::IVector<IMIDICCSetting>& inputSettings,
                                             CParams const& outputParams,
                                             Containers::IVector<IMIDICCSetting>& outputSettings,
                                             CDoubleValue* outputRefreshRate, CBoolValue* useGlobalSkin,
                                             CBoolValue* useGlobalInputSettings, CBoolValue* useGlobalOutputSettings)
    : CWidgetEventsTarget(m_WidgetEventsHandler)
    , m_GeneralPane(skinFile, useGlobalSkin, outputRefreshRate)
    , m_InputSettings(inputSettings)
    , m_InputPane(message, inputParams, inputSettings, useGlobalInputSettings)
    , m_OutputSettings(outputSettings)
    , m_OutputPane(message, outputParams, outputSettings, useGlobalOutputSettings)
{
    m_OutputPane.SetOutput(true);
    // A tab's table is built when the tab first shows: opening the dialog builds only the tab
    // that it shows.
    m_InputPane.SetBuildWhenShown(true);
    m_OutputPane.SetBuildWhenShown(true);
    SetWindowMode(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // The window's end reaches OnNotify while every member still lives.
    Destroy();
    GetDefaultButtonManager().RemoveAllButtons();
}

bool CPluginSettingsDialog::Begin(std::function<void(bool accepted)> onEnded)
{
    m_Accepted = false;
    return BeginModal([this, onEnded = std::move(onEnded)] { onEnded(m_Accepted); });
}

bool CPluginSettingsDialog::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    std::int32_t const tab = m_Tabs.GetSelectedTab();
    bool const versionWritten = stream.WriteInt("v", kStateVersion);
    bool const tabWritten = stream.WriteInt("tab", tab);
    return versionWritten && tabWritten;
}

bool CPluginSettingsDialog::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    std::int32_t version = 0;
    std::int32_t tab = 0;
    if (!stream.ReadInt("v", version) || !stream.ReadInt("tab", tab))
        return false;
    m_Tabs.SelectTab(tab);
    return true;
}

bool CPluginSettingsDialog::OnQuery(GUI::IEvent const& event)
{
    CArrowCursorScope const cursor;
    CWidgetEventsTarget::OnQuery(event);
    GUI::IWidget* const content = GetContentWidget();
    if (content == nullptr)
        return false;

    // The cells only place the content: they go when the build ends, the widgets keep their
    // places.
    GUI::CWidgetLayoutCell root(*content, kMargin, kMargin, kMargin, kLayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);
    m_Tabs.CreateInWidget(*content);
    root.AddChild(new GUI::CWidgetLayoutCell(m_Tabs, 0, 0, 0, kLayoutVertical), Layout::CLayoutOptions(), kOwnedCell);
    // The General pane builds its content when the tab makes its view; a MIDI pane, when its
    // tab first shows.
    m_GeneralPane.SetSize(kPaneSize);
    m_Tabs.AddTab(m_GeneralPane, "General");
    if (m_InputSettings.GetCount() > 0)
    {
        m_InputPane.SetSize(kPaneSize);
        m_Tabs.AddTab(m_InputPane, "Control Input");
    }
    if (m_OutputSettings.GetCount() > 0)
    {
        m_OutputPane.SetSize(kPaneSize);
        m_Tabs.AddTab(m_OutputPane, "Control Output");
    }
    m_Tabs.SetSize(kTabsSize);

    auto* const buttons =
        new Layout::CGroupLayoutCell(0, 0, kButtonRowMargin, kButtonRowMargin, kButtonSpacing, kLayoutHorizontal);
    for (GUI::Widgets::CButton* const button : {&m_OkButton, &m_CancelButton})
    {
        button->CreateInWidget(*content);
        buttons->AddChild(new GUI::CWidgetLayoutCell(*button, 0, 0, 0, kLayoutVertical), Layout::CLayoutOptions(),
                          kOwnedCell);
    }
    // Return presses "Ok" wherever the keys are: no other button takes the role.
    GetDefaultButtonManager().SetDefaultButton(&m_OkButton);
    // The buttons take their titles into existing views only.
    m_OkButton.SetText("Ok");
    m_CancelButton.SetText("Cancel");
    Layout::CLayoutOptions right;
    right.SetHAlign(static_cast<int>(Core::Align::EHAlign::Right));
    root.AddChild(buttons, right, kOwnedCell);
    root.Layout({0, 0});

    m_OkClicked.Subscribe(&m_OkButton.GetClickEvent(), &m_OkCommand);
    m_CancelClicked.Subscribe(&m_CancelButton.GetClickEvent(), &m_CancelCommand);
    return true;
}

void CPluginSettingsDialog::OnNotify(GUI::IEvent const& event)
{
    CWidgetEventsTarget::OnNotify(event);
    // Each tab taken away shows the next one: a control tab never opened must not build its
    // table now, only to drop it (the close would hold the host's call that long).
    m_InputPane.StopWaitingToBuild();
    m_OutputPane.StopWaitingToBuild();
    m_Tabs.RemoveAllTabs();
}

void CPluginSettingsDialog::OnOk()
{
    m_Accepted = true;
    Destroy();
}

void CPluginSettingsDialog::OnCancel()
{
    m_Accepted = false;
    Destroy();
}
}
