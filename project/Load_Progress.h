#pragma once
// How the project reader shows its progress while it reads a project file: the window
// that shows it implements this; a reader without one shows nothing.
class Load_Progress {
public:
    virtual ~Load_Progress() = default;
    // Shows the bar at value of maximum.
    virtual void Show(int value, int maximum) = 0;
    // Hides the bar and sets it back to its start.
    virtual void Hide() = 0;
};
