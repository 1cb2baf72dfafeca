/*
 * Builds the pieces that the MIDI CC setting editors have in common: the entries of the
 * response-curve list, a ready-made range control and the parameter descriptions of the fields.
 * The list functions build on each other, from one entry's text to the filled and styled list, and
 * all take the curve count from one constant. The descriptions start from a bare one, except the
 * range's, which starts from the parameter it bounds.
 */
#include "Vela/Audio/Plugin/SkinGUI/MIDICCSettingFields.h"

#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/MacOSX/Widgets/CDropDownListWidgetBase.h"
#include "Vela/Graphics/CTextFormat.h"

namespace Vela::Audio::Plugin
{
namespace
{
using DataModel::Objects::CParamInfo;

Core::C2DSize const kResponseCurveListSize{72, 22};
int constexpr kRangeControlWidth = 70;
int constexpr kRangeDragPixels = 100;
// The system's up-down resize cursor.
int constexpr kUpDownCursor = 7;

// In curve value order; the engine saves the same values under words of its own.
char const* const kResponseCurveNames[kResponseCurveCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",   "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

// No name, unit, comment, value text of its own or mapping: the framework's default value text.
CParamInfo MakePlainInfo(int type, double min, double max, double defaultValue)
{
    return CParamInfo(type, nullptr, nullptr, nullptr, nullptr, nullptr, min, max, defaultValue);
}
}

char const* GetResponseCurveEntry(int entry, bool output)
{
    // Checked before the table is indexed, as the mirrored index is in range only when the entry
    // is.
    if (entry < 0 || entry >= kResponseCurveCount)
        return nullptr;
    // The output order mirrors the index: entry 0 becomes 13 - 1 - 0 = 12, "Slow 5", and entry 12
    // becomes 0, "Fast 5". Entry 6 maps to itself, so "Linear" keeps its place in both orders.
    return kResponseCurveNames[output ? kResponseCurveCount - 1 - entry : entry];
}

void AddResponseCurveEntries(GUI::Widgets::CDropDownListWidgetBase& list, bool output)
{
    // Appends in entry order, since an entry's position in the list stands for its curve value.
    // The loop stays within the table, so no null text is added.
    for (int entry = 0; entry < kResponseCurveCount; ++entry)
        list.AddItem(GetResponseCurveEntry(entry, output));
}

void SetUpResponseCurveList(DataModel::GUIWidgets::CGUISysParamDropDownList& list, bool output,
                            Graphics::IFont const& font)
{
    list.SetListHeight(kResponseCurveCount, 0);
    AddResponseCurveEntries(list, output);
    list.SetSize(kResponseCurveListSize);
    list.SetFont(&font);
    list.Invalidate();
}

std::unique_ptr<DataModel::GUIWidgets::CGUIParamTextControl> MakeRangeControl(
    DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& field, Graphics::IFont const& font,
    int height)
{
    auto control = std::make_unique<DataModel::GUIWidgets::CGUIParamTextControl>(field, false);
    char const* const unit = field.GetInfo().GetUnit();
    DataModel::Objects::CParamDataToText& formatter = control->GetTextViewer().GetFormatter();
    // A null or empty unit gets the template without one, so the text doesn't end in a stray
    // blank.
    formatter.SetTemplate(unit != nullptr && unit[0] != '\0' ? "{text_value} {unit}" : "{text_value}");
    formatter.SetUseMetricPrefix(true);
    Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
    drawer.SetFont(font);
    drawer.SetTextFormat(
        {Graphics::CTextFormat::kSingleLine, Core::Align::EVAlign::Center, Core::Align::EHAlign::Right});
    drawer.SetAutoSize(false, true);
    control->GetGraphics().SetSize({kRangeControlWidth, height});
    control->SetPixelRange(kRangeDragPixels);
    std::unique_ptr<GUI::CCursor> const cursor = GUI::CreateSystemCursor(kUpDownCursor);
    control->SetCursor(cursor.get());
    return control;
}

CParamInfo MakeSwitchFieldInfo()
{
    return MakePlainInfo(DataModel::Objects::kParamTypeBoolean, 0.0, 1.0, 0.0);
}

CParamInfo MakeChannelFieldInfo(bool output)
{
    // The default is the minimum too, so it stays in range for both directions: 0 for an input, 1
    // for an output.
    double const lowest = output ? 1.0 : 0.0;
    return MakePlainInfo(DataModel::Objects::kParamTypeInteger, lowest, 16.0, lowest);
}

CParamInfo MakeCCNumberFieldInfo()
{
    return MakePlainInfo(DataModel::Objects::kParamTypeInteger, 0.0, 127.0, 65.0);
}

CParamInfo MakeResponseCurveFieldInfo()
{
    // Values count from 0, so the highest is 13 - 1 = 12.
    return MakePlainInfo(DataModel::Objects::kParamTypeInteger, 0.0, kResponseCurveCount - 1, kLinearResponseCurve);
}

CParamInfo MakeRangeFieldInfo(DataModel::Objects::IConstParamInfo const& param, bool max)
{
    CParamInfo info(param);
    // Replaces the default copied from the parameter. For a range of -24 to 24, the lower bound's
    // field defaults to -24 and the upper one's to 24.
    info.SetDefault(max ? param.GetMax() : param.GetMin());
    return info;
}
}
