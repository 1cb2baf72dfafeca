/*
 * Builds a settings pane whose controls work directly on values that the caller owns. The
 * constructor makes the controls, with a parameter round each optional value; OnQuery then puts
 * them into the content view, row by row, and lays them out. One link carries the global skin
 * value, reversed, to the enabled state of the path box and the browse button. OnNotify undoes
 * just what the next OnQuery makes again, so the two have to alternate. Browsing runs beside all
 * this and ends in a callback that sets the skin file text.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGeneralSettingsPane.h"

#include "Vela/Audio/Plugin/SkinGUI/EnabledStateField.h"
#include "Vela/Audio/Plugin/SkinGUI/MIDICCSettingFields.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/System/FileSystem.h"

namespace Vela::Audio::Plugin
{
namespace
{
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::kLayoutHorizontal;
using Layout::kLayoutVertical;

// Layout cells that their parent deletes.
int constexpr kOwnedCell = 1;
int constexpr kColumnHMargin = 15;
int constexpr kColumnVMargin = 5;
// Counts on both sides of the empty cell that OnQuery adds, so the gap between the global skin row
// and the path label is 5 + 0 + 5 = 10.
int constexpr kColumnSpacing = 5;
int constexpr kRowSpacing = 5;
int constexpr kPathRowSpacing = 10;
int constexpr kRefreshRateWidth = 35;
Core::C2DSize const kPathEditSize{450, 20};

// In hertz, as the label beside the box says. The class comment in the header names the same
// limits, so change both together.
double constexpr kMinRefreshRate = 1.0;
double constexpr kMaxRefreshRate = 500.0;
double constexpr kDefaultRefreshRate = 20.0;

CParamInfo MakeInfo(int type, double min, double max, double defaultValue)
{
    return CParamInfo(type, nullptr, nullptr, nullptr, nullptr, nullptr, min, max, defaultValue);
}

CLayoutOptions LeftAligned()
{
    CLayoutOptions options;
    options.SetHAlign(static_cast<int>(Core::Align::EHAlign::Left));
    return options;
}

// Returns a new cell that the caller must add to a parent with kOwnedCell, or it leaks. The label
// itself stays a member of the pane.
GUI::CLightWidgetLayoutCell* PlaceLabel(GUI::LightWidgets::CTextLightWidget& label, char const* text)
{
    label.GetText().SetValue(text);
    return new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, kLayoutVertical);
}

GUI::CWidgetLayoutCell* PlaceWidget(GUI::CWidget& widget)
{
    return new GUI::CWidgetLayoutCell(widget, 0, 0, 0, kLayoutVertical);
}
}

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& skinFile, CUseGlobalSkin* useGlobalSkin,
                                           CRefreshRate* outputRefreshRate)
    : CWidgetEventsTarget(m_DefaultEventsTarget)
    , m_Content(*new GUI::LightWidgets::CGraphicsLightWidget(
                    new Graphics::CColorDrawer(GUI::GetSystemRGBColor(GUI::kSystemTextBackgroundColor), false), true),
                true)
    , m_SkinFile(skinFile)
    , m_PathEdit(skinFile)
    , m_PathTooltip(skinFile)
    , m_PathLabel(false)
    , m_GlobalSkinLabel(false)
    , m_RefreshRateLabel(false)
    , m_RefreshRateUnitLabel(false)
{
    m_PathEdit.SetAbbreviatedInMiddle(true);
    if (useGlobalSkin != nullptr)
    {
        m_GlobalSkinLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
        m_GlobalSkinLink->SetEnabled(true);
        // A ticked box (1) thus reaches the targets as 0, disabled, and a clear one (0) as 1,
        // enabled.
        m_GlobalSkinLink->SetReverse(true);
        // The parameter goes through the caller's own GetValue and SetValue, so the pane holds no
        // copy to bring up to date. It has to exist before the link and the check box, which both
        // refer to it.
        m_GlobalSkinParam = MakeField(*useGlobalSkin, &CUseGlobalSkin::GetValue, &CUseGlobalSkin::SetValue,
                                      MakeInfo(DataModel::Objects::kParamTypeBoolean, 0, 1, 0));
        m_GlobalSkinLink->AddSource(m_GlobalSkinParam.get());
        m_GlobalSkinCheckBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*m_GlobalSkinParam);
    }
    if (outputRefreshRate != nullptr)
    {
        m_RefreshRateParam = MakeField(
            *outputRefreshRate, &CRefreshRate::GetValue, &CRefreshRate::SetValue,
            MakeInfo(DataModel::Objects::kParamTypeReal, kMinRefreshRate, kMaxRefreshRate, kDefaultRefreshRate));
        m_RefreshRateEdit = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(*m_RefreshRateParam);
    }
}

CGeneralSettingsPane::~CGeneralSettingsPane()
{
    // m_Content is a member and is destroyed before the base class, which would otherwise still
    // point to it.
    SetContent(nullptr, false);
    ReleaseContent();
    // The controls let go of their parameters before the parameters go.
    m_GlobalSkinLink.reset();
    // The explicit order matters: the parameters are declared after the controls in the class, so
    // the members' own destruction would delete the parameters first.
    m_GlobalSkinCheckBox.reset();
    m_GlobalSkinParam.reset();
    m_RefreshRateEdit.reset();
    m_RefreshRateParam.reset();
}

bool CGeneralSettingsPane::OnQuery(GUI::IEvent const&)
{
    m_Content.CreateInWidget(*this);
    SetContent(&m_Content, false);
    GUI::ILightWidget& root = *m_Content.GetRootLightWidget();

    // The cells only place the controls: they go when the build ends, the controls keep their
    // places.
    CGroupLayoutCell column(0, 0, kColumnHMargin, kColumnVMargin, kColumnSpacing, kLayoutVertical);
    // The link, the check box and its parameter are made together, so testing the link is enough
    // for all three.
    if (m_GlobalSkinLink != nullptr)
    {
        auto* const row = new CGroupLayoutCell(0, 0, 0, 0, kRowSpacing, kLayoutHorizontal);
        m_GlobalSkinCheckBox->CreateInWidget(m_Content);
        m_GlobalSkinCheckBox->Invalidate();
        row->AddChild(PlaceWidget(*m_GlobalSkinCheckBox), CLayoutOptions(), kOwnedCell);
        root.AddChild(&m_GlobalSkinLabel, false);
        row->AddChild(PlaceLabel(m_GlobalSkinLabel, "Use global skin"), CLayoutOptions(), kOwnedCell);
        column.AddChild(row, LeftAligned(), kOwnedCell);
    }
    // One more spacing step before the path.
    column.AddChild(new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutVertical), CLayoutOptions(), kOwnedCell);
    root.AddChild(&m_PathLabel, false);
    column.AddChild(PlaceLabel(m_PathLabel, "Skin file path:"), LeftAligned(), kOwnedCell);

    auto* const pathRow = new CGroupLayoutCell(0, 0, 0, 0, kPathRowSpacing, kLayoutHorizontal);
    m_PathEdit.CreateInWidget(m_Content);
    m_PathEdit.SetSize(kPathEditSize);
    m_PathEdit.Invalidate();
    // The tooltip is made inside the path box, whose view therefore has to be created first.
    m_PathTooltip.CreateInWidget(m_PathEdit);
    pathRow->AddChild(PlaceWidget(m_PathEdit), CLayoutOptions(), kOwnedCell);
    m_BrowseButton.CreateInWidget(m_Content);
    // The button takes its title into an existing view only.
    m_BrowseButton.SetText("Browse...");
    m_BrowseButton.Invalidate();
    pathRow->AddChild(PlaceWidget(m_BrowseButton), CLayoutOptions(), kOwnedCell);
    LinkEnabledToGlobalSkin(m_PathEdit);
    LinkEnabledToGlobalSkin(m_BrowseButton);
    column.AddChild(pathRow, LeftAligned(), kOwnedCell);

    if (m_RefreshRateEdit != nullptr)
    {
        auto* const row = new CGroupLayoutCell(0, 0, 0, 0, kRowSpacing, kLayoutHorizontal);
        root.AddChild(&m_RefreshRateLabel, false);
        row->AddChild(PlaceLabel(m_RefreshRateLabel, "Output data refresh rate:"), CLayoutOptions(), kOwnedCell);
        // The box shows whole numbers, so 59.6 reads as 60, although the parameter is a real one.
        // The template leaves the unit out because a separate label shows it.
        m_RefreshRateEdit->GetFormatter().SetNumberFormat("%.0f");
        m_RefreshRateEdit->GetFormatter().SetTemplate("{value}");
        m_RefreshRateEdit->CreateInWidget(m_Content);
        // Only the width is set; the height is the one the box has once its view is created.
        m_RefreshRateEdit->SetSize({kRefreshRateWidth, m_RefreshRateEdit->GetSize().GetHeight()});
        m_RefreshRateEdit->Invalidate();
        row->AddChild(PlaceWidget(*m_RefreshRateEdit), CLayoutOptions(), kOwnedCell);
        root.AddChild(&m_RefreshRateUnitLabel, false);
        row->AddChild(PlaceLabel(m_RefreshRateUnitLabel, "Hz"), CLayoutOptions(), kOwnedCell);
        column.AddChild(row, LeftAligned(), kOwnedCell);
    }

    // The column knows its size only after the layout, so the content is sized last.
    column.Layout({0, 0});
    m_Content.SetSize(column.GetSize());
    return true;
}

void CGeneralSettingsPane::OnNotify(GUI::IEvent const&)
{
    ReleaseContent();
}

void CGeneralSettingsPane::ReleaseContent()
{
    // The link holds plain pointers to the wrappers in m_EnableParams, so it must forget them
    // before the vector deletes them.
    if (m_GlobalSkinLink != nullptr)
        m_GlobalSkinLink->RemoveAllTargets();
    m_EnableParams.clear();
    m_Content.RemoveAllLightWidgets();
}

void CGeneralSettingsPane::LinkEnabledToGlobalSkin(Core::IEnable& widget)
{
    if (m_GlobalSkinLink == nullptr)
        return;
    // The link keeps the wrapper's address; holding it by unique_ptr keeps that address valid when
    // the vector grows for the next widget. Each build adds new wrappers, so without
    // ReleaseContent in between a control would be linked twice.
    m_EnableParams.push_back(std::make_unique<CEnabledField>(widget));
    m_GlobalSkinLink->AddTarget(m_EnableParams.back().get());
}

void CGeneralSettingsPane::OnBrowse()
{
    // The pointer doubles as the open flag: it stays set until the callback or a failed start
    // resets it, so a second click makes no second dialog.
    if (m_BrowseDialog != nullptr)
        return;
    m_BrowseDialog = std::make_unique<GUI::Dialogs::CFileOpenDialog>();
    m_BrowseDialog->AddFilter("Skin Files (*.xml)", "*.xml");
    char const* const current = m_PathEdit.GetTextValue().GetValue();
    // With a null or empty text, or a path where no file exists, the dialog opens without a file
    // name set.
    if (current != nullptr && current[0] != '\0' && System::FileExists(current))
        m_BrowseDialog->SetFileName(current);
    // Over the settings dialog, which stands over its editor.
    m_BrowseDialog->SetParentWindow(GetOwningWindow());
    // The dialog ends with the pane, dropping this: the pane is there whenever it runs.
    bool const begun = m_BrowseDialog->Begin(
        [this](Core::CCharString const& path)
        {
            m_BrowseDialog.reset();
            if (path.GetLength() > 0)
                m_SkinFile.SetValue(path.GetString());
        });
    // A pointer left set after a failed start would make each later click return at the top.
    if (!begun)
        m_BrowseDialog.reset();
}
}
