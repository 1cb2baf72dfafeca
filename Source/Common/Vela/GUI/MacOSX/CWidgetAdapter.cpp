/*
 * Puts a widget behind a foreign view and takes it away again. GetWidgetForView hands out the
 * widget a view has already and makes an adapter only where there is none; the constructor then
 * attaches, and from there the view's messages run through the widget base. Detach, Destroy and
 * the view's own deallocation each end the tie, switching the class back and dropping the table
 * entry.
 */
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"

#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/CViewAdapterTable.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

namespace Vela::GUI
{
CWidgetAdapter::CWidgetAdapter(Platform::ObjC::Object* view)
{
    Attach(view);
    m_LastSize = GetSize();
    m_LastPosition = GetPosition();
    CLockedList::GetLiveWidgetAdapters().AddLiveObject(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    // The widget base's end would take the view out of its superview, still switched.
    if (m_NativeView != nullptr)
        Detach();
    CLockedList::GetLiveWidgetAdapters().RemoveLiveObject(this);
}

IWidget* CWidgetAdapter::GetWidgetForView(Platform::ObjC::Object* view)
{
    if (OSXGUIUtils::CastToView(view) == nullptr)
        return nullptr;
    if (CWidgetBase* const widget = OSXGUIUtils::GetWidgetFromView(view))
        return widget;
    return new CWidgetAdapter(view);
}

CWidgetAdapter* CWidgetAdapter::FindAdapter(Platform::ObjC::Object* view)
{
    return CViewAdapterTable::GetInstance().Find(view);
}

void CWidgetAdapter::Unregister(Platform::ObjC::Object* view)
{
    CViewAdapterTable::GetInstance().Remove(view);
}

void CWidgetAdapter::Attach(Platform::ObjC::Object* view)
{
    if (OSXGUIUtils::GetWidgetFromView(view) != nullptr)
        return;
    m_NativeView = OSXGUIUtils::CastToView(view);
    if (m_NativeView != nullptr)
    {
        // Asked before the class switch: afterwards the view answers canBecomeKeyView from this
        // very field.
        m_AcceptsKeyView =
            OSXGUIUtils::SendNamed<Platform::ObjC::Bool>(m_NativeView, Selectors::kCanBecomeKeyView) != 0;
        Platform::ObjC::Class* const adapterClass =
            GetRuntimeClass(*this, Platform::ObjC::GetObjectClass(m_NativeView), "GUIWidgetAdapter");
        OSXGUIUtils::SetObjectClass(m_NativeView, adapterClass);
        BindToCurrentThread();
    }
    InstallObservers();
    if (m_NativeView != nullptr)
        CViewAdapterTable::GetInstance().Add(m_NativeView, this);
}

void CWidgetAdapter::Detach()
{
    // Comes first, while m_NativeView is set and the view still has the frame-changed method that
    // the notification centre sends to it.
    RemoveObservers();
    if (m_NativeView == nullptr)
        return;
    if (m_NativeSuperclass != nullptr)
        OSXGUIUtils::SetObjectClass(m_NativeView, m_NativeSuperclass);
    Unregister(m_NativeView);
    m_NativeView = nullptr;
}

void CWidgetAdapter::Destroy()
{
    if (m_NativeView == nullptr)
        return;
    // Listeners hear of the end while the view is still attached.
    m_DestroyEvent.Notify();
    Private::CDummyEvent const detached;
    OnDetached(detached);
    Detach();
}

void CWidgetAdapter::DetachNativeObject(INativeEvent& event)
{
    if (m_NativeSuperclass != nullptr)
        OSXGUIUtils::SetObjectClass(m_NativeView, m_NativeSuperclass);
    Unregister(m_NativeView);
    CWidgetBase::DetachNativeObject(event);
    // The destructor also leaves the live-adapter list; nothing may touch the adapter after this.
    delete this;
}
}
