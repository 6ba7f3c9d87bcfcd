#pragma once
// What the listing driver needs of the main window: the project tree, the progress bar,
// the settings capture before a layout and the orientation restored after a formatting
// run. The program uses the main window; tests install a fake.
#include <string>

struct Tree_Node;

class Listing_Host {
public:
    virtual ~Listing_Host() = default;
    virtual int Node_Count() = 0;
    virtual const Tree_Node& Node(int index) = 0;   // 1-based
    // Makes the node visible and the tree's drop highlight.
    virtual void Show_Node(int index) {}
    virtual void Progress_Start(int max) {}
    virtual void Progress_Value(int value) {}
    virtual void Progress_Hide() {}
    // Copies the option controls into Print_Settings.
    virtual void Save_Default() {}
    // Gives the printer back the orientation it had before a formatting run and sets the
    // orientation options from the saved portrait value.
    virtual void Restore_Orientation(int savedOrientation, int savedPortrait) {}
};

// The host the next run uses; nullptr when none was installed.
Listing_Host* Current_Listing_Host();
void Install_Listing_Host(Listing_Host* host);
// Installs the main window's host unless another one is installed.
void Use_Main_Window_Host();
