#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/GUI/MacOSX/Widgets/CButton.h"
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

#include <memory>
#include <vector>

namespace Vela::Audio::Plugin
{
// The "General" tab of the settings dialog: the skin file path with "Browse..." (a path longer
// than its box shows with "…" in its middle, and whole in the box's tooltip and while edited),
// and, when the dialog passes them, "Use global skin" (which disables the path and "Browse..."
// while ticked) and the output data refresh rate (1 to 500 Hz), in one plain column at the
// pane's top left. Every edit lands in the caller's objects at once; the pane writes nothing
// anywhere else. The controls and wrappers are made with the pane; the layout and the
// use-global link's targets are made each time the pane's view is made and go with it. The skin
// text and the two values are borrowed: they outlive the pane.
// Thread: GUI, all of it.
class CGeneralSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    using CUseGlobalSkin = Core::TValue<bool, Core::CEventProvider>;
    using CRefreshRate = Core::TValue<double, Core::CEventProvider>;

    // skinFile is required; useGlobalSkin and outputRefreshRate may be null: no row for them
    // then.
    CGeneralSettingsPane(DataModel::CCaptureText& skinFile, CUseGlobalSkin* useGlobalSkin,
                         CRefreshRate* outputRefreshRate);
    // Takes the content out of the pane and releases it first.
    ~CGeneralSettingsPane() override;

    CGeneralSettingsPane(CGeneralSettingsPane const&) = delete;
    CGeneralSettingsPane& operator=(CGeneralSettingsPane const&) = delete;

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    // The view exists: the rows are built and laid out once; the content takes the column's
    // size. Always true.
    bool OnQuery(GUI::IEvent const& event) override;
    // The view goes: ReleaseContent.
    void OnNotify(GUI::IEvent const& event) override;
    // The use-global link forgets its targets (its source stays, so that a later build follows
    // the box again), the enabled-state wrappers go, the labels leave the content.
    void ReleaseContent();

    // "Browse...": a file dialog for skin files, starting at the current path when that file
    // exists, returning at once; the chosen path becomes the text when it closes. Nothing while
    // it is open; the pane's end closes it as cancelled.
    void OnBrowse();

    // What the pane shows, for its tests.
    GUI::Widgets::CTextEditBoxBase& GetPathEdit() { return m_PathEdit; }
    GUI::LightWidgets::CTextLightWidget& GetPathLabel() { return m_PathLabel; }
    GUI::LightWidgets::CTextLightWidget& GetGlobalSkinLabel() { return m_GlobalSkinLabel; }
    GUI::Widgets::CTooltipBase& GetPathTooltip() { return m_PathTooltip; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_BrowseButton; }
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetGlobalSkinCheckBox() { return m_GlobalSkinCheckBox.get(); }
    DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateEdit() { return m_RefreshRateEdit.get(); }
    GUI::CLightWidgetAdapter& GetContent() { return m_Content; }

private:
    using CParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // Ties the widget's enabled state to the use-global-skin value: enabled exactly while the
    // value is false. Nothing without the value.
    void LinkEnabledToGlobalSkin(Core::IEnable& widget);

    Core::TCommand<CGeneralSettingsPane> m_BrowseCommand{&CGeneralSettingsPane::OnBrowse, this};
    GUI::CLightWidgetAdapter m_Content;
    DataModel::CCaptureText& m_SkinFile;
    GUI::Widgets::CTextEditBoxBase m_PathEdit;
    GUI::Widgets::CTooltipBase m_PathTooltip;
    GUI::LightWidgets::CTextLightWidget m_PathLabel;
    GUI::Widgets::CButton m_BrowseButton;
    Core::CSubscription m_BrowseOnClick{&m_BrowseButton.GetClickEvent(), &m_BrowseCommand};
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_GlobalSkinCheckBox;
    GUI::LightWidgets::CTextLightWidget m_GlobalSkinLabel;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_RefreshRateEdit;
    GUI::LightWidgets::CTextLightWidget m_RefreshRateLabel;
    GUI::LightWidgets::CTextLightWidget m_RefreshRateUnitLabel;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_GlobalSkinLink;
    std::unique_ptr<CParam> m_GlobalSkinParam;
    std::unique_ptr<CParam> m_RefreshRateParam;
    std::vector<std::unique_ptr<CParam>> m_EnableParams;
    // While "Browse..." is open.
    std::unique_ptr<GUI::Dialogs::CFileOpenDialog> m_BrowseDialog;
};
}
