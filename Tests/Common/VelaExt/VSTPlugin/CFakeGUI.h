#pragma once

#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"
#include "VST24Host.h"

#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "Platform/ObjC/Types.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/System/IThreadInvoker.h"

#include <functional>
#include <thread>
#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
// What the fake GUI was asked, kept apart from it: the engine deletes the GUI.
struct CGUIRecord
{
    std::vector<Platform::ObjC::Object*> openedIn;
    int closeCount = 0;
    // The thread of the last Close.
    std::thread::id closedOn;
    std::vector<bool> shown;
    std::vector<Vela::Audio::Plugin::IPluginGUIConnections const*> connections;
    bool destroyed = false;
    // Runs at the start of each Open, on the opening thread: a test holds a build there.
    std::function<void()> onOpen;
};

// A GUI of a fixed size whose top view is a framework view (which answers the
// should-not-move-while-resize message), made in the first parent and moved into the next.
class CFakeGUI : public Vela::Audio::Plugin::IPluginGUI
{
public:
    CFakeGUI(CGUIRecord& record, Vela::Core::C2DSize size)
        : m_Record(record)
        , m_Size(size)
    {
        m_View.SetSize(size);
    }
    ~CFakeGUI() override { m_Record.destroyed = true; }

    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
    void SetConnections(Vela::Audio::Plugin::IPluginGUIConnections const* given) override
    {
        m_Record.connections.push_back(given);
    }
    bool Open(void* parentView) override
    {
        if (m_Record.onOpen)
            m_Record.onOpen();
        auto* const parent = static_cast<Platform::ObjC::Object*>(parentView);
        m_Record.openedIn.push_back(parent);
        if (m_View.IsCreated())
        {
            Vela::GUI::OSXGUIUtils::SetViewParent(m_View.GetNativeView(), parent);
            return true;
        }
        return m_View.CreateInNativeParent(parent);
    }
    void Close() override
    {
        ++m_Record.closeCount;
        m_Record.closedOn = std::this_thread::get_id();
        m_View.Destroy();
    }
    void Show(bool visible) override
    {
        m_Record.shown.push_back(visible);
        m_View.Show(visible);
    }
    void SetRectangle(CRectangle const&) override {}
    void Redraw() override {}
    Vela::Core::C2DSize GetSize() const override { return m_Size; }
    char const* GetText() const override { return ""; }
    void* GetNativeView() const override { return m_View.GetNativeView(); }
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    Vela::Core::IEventProvider& GetRefreshEvent() override { return m_OtherEvents; }
    double GetOpacity() const override { return 1.0; }
    Vela::Core::IEventProvider& GetOpacityChangedEvent() override { return m_OtherEvents; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}
    void RestartHistory() override {}

    // The invoker of the top view, bound to the thread that opened it; the GUI's close unbinds
    // it and drops its pending calls.
    Vela::System::IThreadInvoker& GetViewInvoker() { return m_View.GetThreadInvoker(); }

    // The GUI's size changes, as when its skin is resized.
    void Resize(Vela::Core::C2DSize size)
    {
        m_Size = size;
        m_SizeChanged.Notify();
    }

private:
    CGUIRecord& m_Record;
    Vela::Core::C2DSize m_Size;
    Vela::GUI::CIsolationWidget m_View;
    Vela::Core::CEventProvider m_SizeChanged;
    Vela::Core::CEventProvider m_OtherEvents;
};

// An effect of the fake filter with a fake GUI of the size, which the effect's engine owns,
// for the host: null when the effect could not be made.
inline CVSTPlug* CreatePlugWithFakeGUI(CGUIRecord& record, Vela::Core::C2DSize size, CFakeGUI** gui = nullptr,
                                       Platform::VST2::audioMasterCallback host = &VST24Host)
{
    auto* const made = new CFakeGUI(record, size);
    if (gui != nullptr)
        *gui = made;
    Vela::Audio::Plugin::CAudioPluginDescription description;
    description.filter = new CFakeExtrasFilter();
    description.gui = made;
    return CreateVSTPlug(host, kFakeUniqueID, description);
}
}
