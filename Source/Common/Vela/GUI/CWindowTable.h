#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/System/CCriticalSection.h"

#include <unordered_map>

namespace Vela::GUI
{
class IWindow;

// Which framework window stands behind a native window that carries no back pointer (one the
// framework took over rather than made). One entry per native window; the windows are not
// owned. The framework's own windows carry their back pointer and are never listed.
// Thread: any; every call takes the table's lock.
class CWindowTable
{
public:
    // Other instances serve tests: the image's table is GetInstance's.
    CWindowTable() = default;

    // This image's table, made as the image loads, after the class registry and torn down
    // before it.
    // Thread: any.
    static CWindowTable& GetInstance();

    // The native window's framework window; null for nil and for a window without one.
    // Thread: any. Takes the table's lock.
    IWindow* Find(Platform::ObjC::Object* nativeWindow) const;
    // False, keeping the earlier entry, when the native window has one, and for nil or no
    // window.
    // Thread: any. Takes the table's lock.
    bool Add(Platform::ObjC::Object* nativeWindow, IWindow* window);
    // Forgets the native window's entry; nothing when it has none.
    // Thread: any. Takes the table's lock.
    void Remove(Platform::ObjC::Object* nativeWindow);

    CWindowTable(CWindowTable const&) = delete;
    CWindowTable& operator=(CWindowTable const&) = delete;

private:
    mutable Vela::System::CCriticalSection m_Lock;
    std::unordered_map<Platform::ObjC::Object*, IWindow*> m_Windows;
};
}
