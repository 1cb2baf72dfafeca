#pragma once

namespace Vela::Layout
{
// How a group places its children; skins name them "horizontal;vertical;stack".
enum ELayoutType : int
{
    kLayoutHorizontal = 0,
    kLayoutVertical = 1,
    kLayoutStack = 2
};
}
