#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Support/SurfaceInput.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include "SkinGUIHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the tests of the control set-up menu and dialog share: the engine's parameter lists
// and the user's input on a window's surface.
namespace Vela::Audio::Plugin::Testing
{
// The widgets a set-up pane shows its settings in.
using Vela::DataModel::GUIWidgets::CGUIParamTextControl;
using Vela::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Vela::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Vela::DataModel::GUIWidgets::CGUISysParamTextEditBox;

// The descriptions of a parameter list, as the global settings size their lists by them.
template <class Item>
class CInfos : public Containers::IConstVector<DataModel::Objects::IConstParamInfo>
{
public:
    CInfos(Containers::IConstVector<Item> const& params, int count)
        : m_Params(params)
        , m_Count(count)
    {
    }
    int GetCount() const override { return m_Count; }
    DataModel::Objects::IConstParamInfo const& GetAt(int index) const override
    {
        return m_Params.GetAt(index).GetInfo();
    }

private:
    Containers::IConstVector<Item> const& m_Params;
    int m_Count;
};

// Real parameters named "Param <i>" in milliseconds from 0 to 20 (default 5), seen as the
// engine's input (writable) or output (read-only) parameter list.
template <class Item>
class CParamList : public Containers::IVector<Item>
{
public:
    explicit CParamList(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
            DataModel::Objects::CParamInfo& info = param->GetWritableInfo();
            info.SetType(DataModel::Objects::kParamTypeReal);
            info.SetName(("Param " + std::to_string(i)).c_str());
            info.SetUnit("ms");
            info.SetMax(20.0);
            info.SetDefault(5.0);
            m_Params.push_back(std::move(param));
        }
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    Item const& GetAt(int index) const override { return *m_Params[index]; }
    Item& GetAt(int index) override { return *m_Params[index]; }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};

using CUserInput = Vela::Testing::CSurfaceInput;

// A click on a check box, as Cocoa delivers it: the box toggled, then its handler told.
inline void Click(DataModel::GUIWidgets::CGUISysParamCheckBox& box)
{
    box.SetChecked(!box.IsChecked());
    box.GetEventsHandler()->OnClick();
}

// The centre of a native widget whose view lies in the host's view, in the host's window.
inline Core::C2DPoint CentreOf(GUI::IWidget& host, GUI::IWidget& widget)
{
    Core::C2DPoint const origin = host.GetPosition();
    Core::C2DPoint const place = widget.GetPosition();
    Core::C2DSize const size = widget.GetSize();
    return {origin.GetX() + place.GetX() + size.GetWidth() / 2, origin.GetY() + place.GetY() + size.GetHeight() / 2};
}

// The same for a light widget of the host's tree.
inline Core::C2DPoint CentreOf(GUI::IWidget& host, GUI::ILightWidget& widget)
{
    Core::C2DPoint const origin = host.GetPosition();
    Core::C2DPoint const place = widget.GetPositionInWindow();
    Core::C2DSize const size = widget.GetSize();
    return {origin.GetX() + place.GetX() + size.GetWidth() / 2, origin.GetY() + place.GetY() + size.GetHeight() / 2};
}

inline std::string ToString(Platform::ObjC::Object* text)
{
    return text != nullptr ? SendTo<char const*>(text, "UTF8String") : "";
}

// The text of a native text field.
inline std::string FieldText(GUI::IWidget const& field)
{
    return ToString(SendTo<Platform::ObjC::Object*>(field.GetNativeView(), "stringValue"));
}

// The title of a pop-up list's item.
inline std::string ItemTitle(GUI::IWidget const& list, int index)
{
    auto* const item = SendTo<Platform::ObjC::Object*>(list.GetNativeView(), "itemAtIndex:", std::int64_t{index});
    return item != nullptr ? ToString(SendTo<Platform::ObjC::Object*>(item, "title")) : "";
}
}
