#pragma once

#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include "Support/GreyPanel/CGreyPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the skin widgets' tests share: input events as the host hands them on, film strips
// drawn pixel by pixel, parameters of each type, a recording fine-edit dialog, and the grey
// panel with its light-widget host.
namespace Vela::DataModel::GUIWidgets::Testing
{
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using namespace GUI::OSXGUIUtils;
using Vela::Testing::CGreyPanel;
using Vela::Testing::CLightWidgetHost;

int constexpr kOption = 1 << 0;
int constexpr kShift = 1 << 1;
int constexpr kControl = 1 << 2;
int constexpr kLeftButton = 1 << 0;
int constexpr kRightButton = 1 << 1;

// A mouse event at a host position with the modifiers (kOption, kShift, kControl) and the
// buttons held.
class CMouseEvent : public GUI::IMouseEvent
{
public:
    CMouseEvent(C2DPoint position, int modifiers = 0, int buttons = 0)
        : m_Position(position)
        , m_Modifiers(modifiers)
        , m_Buttons(buttons)
    {
    }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierDown(int modifier) const override { return (m_Modifiers >> modifier & 1) != 0; }
    bool IsButtonDown(int button) const override { return (m_Buttons >> button & 1) != 0; }
    bool IsAnyButtonDown() const override { return m_Buttons != 0; }

private:
    C2DPoint m_Position;
    int m_Modifiers;
    int m_Buttons;
};

class CWheelEvent : public GUI::IMouseWheelEvent
{
public:
    explicit CWheelEvent(int delta, int modifiers = 0)
        : m_Delta(delta)
        , m_Modifiers(modifiers)
    {
    }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    int GetWheelDelta() const override { return m_Delta; }
    bool IsModifierDown(int modifier) const override { return (m_Modifiers >> modifier & 1) != 0; }

private:
    int m_Delta;
    int m_Modifiers;
};

// A key by its code, or a typed character (code 0).
class CKeyEvent : public GUI::IKeyEvent
{
public:
    explicit CKeyEvent(int code, int modifiers = 0)
        : m_Code(code)
        , m_Modifiers(modifiers)
    {
    }
    static CKeyEvent Typed(char character, int modifiers = 0)
    {
        CKeyEvent event(GUI::OSXGUIUtils::kKeyOther, modifiers);
        event.m_Character = character;
        return event;
    }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    int GetKeyCode() const override { return m_Code; }
    int GetCharacter() const override { return m_Character; }
    bool IsModifierDown(int modifier) const override { return (m_Modifiers >> modifier & 1) != 0; }
    int GetRepeatCount() const override { return 1; }

private:
    int m_Code;
    int m_Modifiers;
    int m_Character = -1;
};

// A vertical film strip of frames of that size, each pixel painted by paint(frame, x, y), with
// its image.
class CStrip
{
public:
    CStrip(C2DSize frame, int frames, std::function<CRGBColor(int frame, int x, int y)> const& paint)
        : m_Bitmap(C2DSize(frame.GetWidth(), frame.GetHeight() * frames), 32)
    {
        std::unique_ptr<Graphics::IRGBPixelAccess> const access(m_Bitmap.CreatePixelAccess());
        for (int index = 0; index < frames; ++index)
            for (int y = 0; y < frame.GetHeight(); ++y)
                for (int x = 0; x < frame.GetWidth(); ++x)
                    access->SetPixel(C2DPoint(x, index * frame.GetHeight() + y), paint(index, x, y));
        m_Image.reset(m_Bitmap.CreateImage());
    }

    Graphics::ISharedImage const& GetImage() const { return *m_Image; }

private:
    Graphics::CDIBBitmap m_Bitmap;
    std::unique_ptr<Graphics::ISharedImage> m_Image;
};

// The colour of a pixel word 0xRRGGBB; higher bits are ignored.
inline CRGBColor ToColor(std::uint32_t rgb)
{
    return CRGBColor(static_cast<unsigned char>(rgb >> 16U), static_cast<unsigned char>(rgb >> 8U),
                     static_cast<unsigned char>(rgb));
}

// The colour that tells the strip and the frame of a drawn pixel: red 40 × strip, green the
// frame, blue 0x80.
inline CRGBColor CodeColour(int strip, int frame)
{
    return CRGBColor(static_cast<unsigned char>(40 * strip), static_cast<unsigned char>(frame), 0x80);
}

// A parameter of a type with a range, a default and a value.
inline void SetUpParam(Objects::CCaptureParam& param, int type, double min, double max, double defaultValue,
                       double value)
{
    param.GetWritableInfo().SetType(type);
    param.GetWritableInfo().SetMin(min);
    param.GetWritableInfo().SetMax(max);
    param.GetWritableInfo().SetDefault(defaultValue);
    param.SetValue(value);
}

// Counts the begin and end of the parameter's (or any object's) captures; open tells whether
// one is open.
class CCaptureCounter
{
public:
    explicit CCaptureCounter(Core::IConstCapture& param)
        : m_Param(param)
    {
        m_Param.GetBeginCaptureEventProvider().AddCommand(&m_BeginCommand);
        m_Param.GetEndCaptureEventProvider().AddCommand(&m_EndCommand);
    }
    ~CCaptureCounter()
    {
        m_Param.GetBeginCaptureEventProvider().RemoveCommand(&m_BeginCommand);
        m_Param.GetEndCaptureEventProvider().RemoveCommand(&m_EndCommand);
    }
    CCaptureCounter(CCaptureCounter const&) = delete;
    CCaptureCounter& operator=(CCaptureCounter const&) = delete;

    // "begins/ends" since the last call.
    std::string Take()
    {
        std::string const counts = std::to_string(m_Begins) + "/" + std::to_string(m_Ends);
        m_Begins = 0;
        m_Ends = 0;
        return counts;
    }
    bool IsOpen() const { return m_Param.IsCaptured(); }

private:
    void OnBegin() { ++m_Begins; }
    void OnEnd() { ++m_Ends; }

    Core::IConstCapture& m_Param;
    int m_Begins = 0;
    int m_Ends = 0;
    Core::TCommand<CCaptureCounter> m_BeginCommand{&CCaptureCounter::OnBegin, this};
    Core::TCommand<CCaptureCounter> m_EndCommand{&CCaptureCounter::OnEnd, this};
};

// A fine-edit dialog that writes down the calls it receives, and its deletion, in one log
// shared by every dialog the factory made.
class CRecordingDialog : public IParamFineEditDialog
{
public:
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> s_Log;
        return s_Log;
    }
    static std::unique_ptr<IParamFineEditDialog> Make(Controls::IParamControl&)
    {
        return std::make_unique<CRecordingDialog>();
    }

    CRecordingDialog() { Log().push_back("made"); }
    ~CRecordingDialog() override { Log().push_back("deleted"); }
    void Show(bool show) override { Log().push_back(show ? "shown" : "hidden"); }
    bool CreateInNativeParent(Platform::ObjC::Object* window) override
    {
        Log().push_back(window != nullptr ? "created in a window" : "created without a window");
        return true;
    }
    bool SetPosition(C2DPoint const& position) override
    {
        Log().push_back("at " + std::to_string(position.GetX()) + "," + std::to_string(position.GetY()));
        return true;
    }
    void BringToFront() override { Log().push_back("to front"); }
};

// Puts the recording dialog behind the factory while it lives.
class CRecordingDialogFactory
{
public:
    CRecordingDialogFactory()
        : m_Previous(SetParamFineEditDialogFactory(&CRecordingDialog::Make))
    {
        CRecordingDialog::Log().clear();
    }
    ~CRecordingDialogFactory() { SetParamFineEditDialogFactory(m_Previous); }
    CRecordingDialogFactory(CRecordingDialogFactory const&) = delete;
    CRecordingDialogFactory& operator=(CRecordingDialogFactory const&) = delete;

    static std::vector<std::string> Take() { return std::exchange(CRecordingDialog::Log(), {}); }

private:
    CParamFineEditDialogFactory m_Previous;
};

// Counts the notifications of an event while it lives.
class CEventCounter
{
public:
    explicit CEventCounter(Core::IEventProvider& event)
        : m_Event(event)
    {
        m_Event.AddCommand(&m_Command);
    }
    ~CEventCounter() { m_Event.RemoveCommand(&m_Command); }
    CEventCounter(CEventCounter const&) = delete;
    CEventCounter& operator=(CEventCounter const&) = delete;

    // The count since the last call.
    int Take() { return std::exchange(m_Count, 0); }

private:
    void OnNotify() { ++m_Count; }

    Core::IEventProvider& m_Event;
    int m_Count = 0;
    Core::TCommand<CEventCounter> m_Command{&CEventCounter::OnNotify, this};
};

// Makes no dialog while it lives.
class CNoDialogFactory
{
public:
    CNoDialogFactory()
        : m_Previous(SetParamFineEditDialogFactory(nullptr))
    {
    }
    ~CNoDialogFactory() { SetParamFineEditDialogFactory(m_Previous); }
    CNoDialogFactory(CNoDialogFactory const&) = delete;
    CNoDialogFactory& operator=(CNoDialogFactory const&) = delete;

private:
    CParamFineEditDialogFactory m_Previous;
};
}
