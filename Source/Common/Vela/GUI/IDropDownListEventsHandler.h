#pragma once

// What hears the user's choices in a drop-down list: one group of three calls per choice,
// made once the list shows the chosen item (an owner typically begins an edit gesture,
// applies the index and ends the gesture). Choices made in code call nothing.
// Thread: GUI.
class IDropDownListEventsHandler
{
public:
    virtual void OnBeginSelection() = 0;
    virtual void OnSelection(int index) = 0;
    virtual void OnEndSelection() = 0;
    virtual ~IDropDownListEventsHandler() = default;
};
