#pragma once

#include "Vela/GUI/TNativeObjectTable.h"

namespace Vela::GUI
{
class IWindow;

// Which framework window stands behind a native window that carries no back pointer (one the
// framework took over rather than made); the windows are not owned. The framework's own
// windows carry their back pointer and are never listed.
// Thread: any; every call takes the table's lock.
class CWindowTable : public TNativeObjectTable<IWindow>
{
public:
    // This image's table, made as the image loads, after the class registry and torn down
    // before it. Other instances serve tests.
    // Thread: any.
    static CWindowTable& GetInstance();
};
}
