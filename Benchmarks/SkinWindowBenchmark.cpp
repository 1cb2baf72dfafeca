// The editor loads its skin window whenever it opens and unloads it when it closes, and every
// change of a persistent parameter posts one refresh to the GUI thread. A skin of 300 model
// elements with 100 widget bindings loaded and unloaded, milliseconds; 200 persistent
// parameters all changed, then the posted refreshes delivered, posts per second.
#include "CTemporaryFolder.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Platform::ObjC::Object;
using Vela::AppEngine::ModelObjects::CParam;

// The benchmark names count on the sum: 200 parameters and 100 strings make the 300 elements.
int constexpr kParams = 200;
int constexpr kStrings = 100;
// Load binds every second parameter, so this must not exceed half of kParams: the last binding,
// 99, takes p198.
int constexpr kBindings = 100;

// The argument types are deduced from the call, so each caller must pass exactly the type the
// message expects. A bare nullptr would deduce std::nullptr_t, which is why a null object is cast
// to Object*.
template <typename Result, typename... Arguments>
Result SendTo(Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

bool InstallWindowSystem()
{
    // The static keeps the first call's result, so the installation is tried once per process and
    // both benchmarks get the same answer.
    static bool const s_Installed =
        Platform::Cocoa::InstallWindowSystem(std::make_unique<Platform::Cocoa::CMemoryWindowSystem>(1440, 900));
    return s_Installed;
}

// What the widget builders bind: a part that keeps its parameter.
class CBoundPart final : public Vela::Core::TIConnect<CParam>
{
public:
    // A later connection replaces the earlier one, so a part can be bound again on every load.
    void Connect(CParam& param) override { m_Param = &param; }

private:
    // Null until the first connection; the part does not own the parameter.
    CParam* m_Param = nullptr;
};

// A skin of 200 persistent parameters and 100 strings in a temporary folder, and a shown
// window whose content holds the skin window's parent.
class CSkinEditor
{
public:
    CSkinEditor()
    {
        if (!m_Folder.IsMade())
            return;
        std::string skin = "<SKIN><MODEL>";
        // The ids run from p0 to p199, and both Load and the refresh benchmark rebuild them by
        // number.
        for (int index = 0; index < kParams; ++index)
            skin += "<PARAM id='p" + std::to_string(index) + "' persistent='true' max='1'/>";
        for (int index = 0; index < kStrings; ++index)
            skin += "<STRING id='s" + std::to_string(index) + "' persistent='true' default='text'/>";
        m_Folder.Write("skin.xml", skin + "</MODEL></SKIN>");

        Object* const window = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
        // The initializer's result is the one kept, since a Cocoa initializer may return an object
        // other than its receiver.
        m_Window = SendTo<Object*>(
            window,
            "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{100.0, 100.0}, {400.0, 300.0}},
            Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
        // By default a window made in code releases itself on closing; the destructor closes it
        // and then releases it, which would be one release too many.
        SendTo<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        SendTo<void>(m_Window, "orderFront:", static_cast<Object*>(nullptr));
        m_Parent.SetSize({400, 300});
        m_Parent.CreateInNativeParent(SendTo<Object*>(m_Window, "contentView"));
        m_SkinWindow.SetSize({400, 300});
    }
    // Goes from the inside out: the skin window is destroyed while its parent and the native
    // window still exist.
    ~CSkinEditor()
    {
        m_SkinWindow.Destroy();
        SendTo<void>(m_Window, "close");
        SendTo<void>(m_Window, "release");
    }
    // A copy would hold the same window pointer and release it a second time.
    CSkinEditor(CSkinEditor const&) = delete;
    CSkinEditor& operator=(CSkinEditor const&) = delete;

    // Queues the bindings the widget elements would, then creates the view.
    bool Load()
    {
        Vela::AppEngine::CSkinUIElementsHandler& handler = m_SkinWindow.GetUIFactory().GetElementsHandler();
        for (int index = 0; index < kBindings; ++index)
        {
            Vela::Containers::CNamedAttributes element;
            // Binding 0 takes p0 and binding 3 takes p6, so the odd-numbered parameters stay
            // unbound.
            element.SetValue("param_id", ("p" + std::to_string(index * 2)).c_str());
            handler.ConnectParam(m_Parts[static_cast<std::size_t>(index)], element, nullptr);
        }
        return m_SkinWindow.Create(m_Parent, m_Folder.Path("skin.xml").c_str(), true);
    }

    Vela::AppEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }

private:
    // Declared first, so it is made before the other members and drained after they are destroyed.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    CTemporaryFolder const m_Folder{"vela-skin-window"};
    Object* m_Window = nullptr;
    Vela::GUI::CIsolationWidget m_Parent;
    // Makes 100 default parts, as an int does not convert to a part. The handler receives
    // references to them, so the vector must not be resized; being declared before the skin
    // window, it also outlives it.
    std::vector<CBoundPart> m_Parts{kBindings};
    Vela::AppEngine::CGUISkinWindow m_SkinWindow;
};

void BM_LoadAndUnloadASkinOfThreeHundredElements(benchmark::State& state)
{
    if (!InstallWindowSystem())
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CSkinEditor editor;
    for (auto _ : state)
    {
        // The window and the skin file are made once, outside the loop; each timed pass covers
        // queueing the bindings, creating the skin window and destroying it.
        if (!editor.Load())
        {
            state.SkipWithError("the skin did not load");
            return;
        }
        editor.GetSkinWindow().Destroy();
    }
}
BENCHMARK(BM_LoadAndUnloadASkinOfThreeHundredElements)->Unit(benchmark::kMillisecond);

void BM_RefreshPostsOfTwoHundredParameters(benchmark::State& state)
{
    if (!InstallWindowSystem())
    {
        state.SkipWithError("another window system is installed");
        return;
    }
    CSkinEditor editor;
    if (!editor.Load())
    {
        state.SkipWithError("the skin did not load");
        return;
    }
    // Looked up before the loop, so that the search is not timed. The pointers lead into the
    // loaded skin's model, so the skin stays loaded throughout.
    std::vector<CParam*> params;
    for (int index = 0; index < kParams; ++index)
        params.push_back(
            Vela::AppEngine::FindModelObject<CParam>(editor.GetSkinWindow().GetSkinData().GetModel().GetAllObjects(),
                                                     ("p" + std::to_string(index)).c_str(), false));
    int step = 0;
    for (auto _ : state)
    {
        // Steps run 1 to 99 and then 0, giving 0.01 up to 0.99 and back to 0.0. Successive passes
        // thus never set the same value, and all values stay within the parameters' maximum of 1.
        step = (step + 1) % 100;
        for (CParam* param : params)
            param->SetValue(step / 100.0);
        // Run inside the timed pass, so that delivering the refreshes is measured along with
        // posting them.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    }
    // Counts one post per parameter set, by calculation: 50 passes count as 10,000.
    state.SetItemsProcessed(state.iterations() * kParams);
}
BENCHMARK(BM_RefreshPostsOfTwoHundredParameters)->Unit(benchmark::kMicrosecond);
}
