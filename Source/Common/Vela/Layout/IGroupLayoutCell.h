#pragma once

#include "Vela/Layout/CLayoutOptions.h"
#include "Vela/Layout/ILayoutCell.h"

namespace Vela::Layout
{
// A cell that places child cells.
// Thread: GUI.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    // Answers the group's own copy of the options, through which they change later; null for
    // a null child. With ownership 1 the group deletes the child.
    virtual ILayoutOptions* AddChild(ILayoutCell* child, CLayoutOptions const& options, int ownership) = 0;
    virtual void RemoveChild(ILayoutCell* child, bool destroy) = 0;
    // Children are added right behind this one; null means at the front.
    virtual void SetInsertionPoint(ILayoutCell* after) = 0;
    virtual ILayoutCell* GetInsertionPoint() const = 0;
    virtual void SetAutoWidth(bool autoWidth) = 0;
    virtual void SetAutoHeight(bool autoHeight) = 0;
    // The size of a dimension that does not follow the content.
    virtual void SetFixedGroupSize(Core::C2DSize const& size) = 0;
    // Where the run of children sits when it is smaller or larger than the group.
    virtual void SetInternalAlignment(int hAlign, int vAlign) = 0;
    virtual void SetHAlign(int hAlign) = 0;
    virtual int GetHAlign() const = 0;
    virtual void SetVAlign(int vAlign) = 0;
    virtual int GetVAlign() const = 0;
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};
}
