#pragma once

#include "Vela/Core/Containers/I2WaysIterator.h"
#include "Vela/GUI/IWidget.h"

namespace Vela::GUI
{
// The widgets behind the subviews of a widget's view, back to front; a foreign subview comes
// as its adapter. Read live from the view at each step.
// Thread: GUI.
class CWidgetIterator : public Vela::Containers::I2WaysIterator<IWidget>
{
public:
    // The parent outlives the iterator.
    explicit CWidgetIterator(IWidget& parent);

    bool IsEnd() const override { return m_Current == nullptr; }
    void Reset() override;
    void First() override;
    void Next() override;
    void Last() override;
    void Previous() override;
    IWidget const& GetCurrent() const override { return *m_Current; }
    IWidget& Get() override { return *m_Current; }

    // The widget behind the subview at the index; null outside the subviews and without a
    // view.
    IWidget* GetChildAt(int index) const;

private:
    void MoveTo(int index);

    IWidget& m_Parent;
    IWidget* m_Current = nullptr;
    int m_Index = -1;
};
}
