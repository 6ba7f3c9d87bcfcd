#pragma once
// What the listing engine needs of the windows: the project tree, the progress bar, the
// settings capture before a layout, the orientation restored after a formatting run, its
// message boxes and the Keyword Font dialog. The program uses the main window; tests
// install a fake.
#include <string>

struct Tree_Node;

class Listing_Host {
public:
    virtual ~Listing_Host() = default;
    virtual int Node_Count() = 0;
    virtual const Tree_Node& Node(int index) = 0;   // 1-based
    // Makes the node visible and the tree's drop highlight.
    virtual void Show_Node(int /*index*/) {}
    virtual void Progress_Start(int /*max*/) {}
    virtual void Progress_Value(int /*value*/) {}
    virtual void Progress_Hide() {}
    // Copies the option controls into Print_Settings.
    virtual void Save_Default() {}
    // Gives the printer back the orientation it had before a formatting run and sets the
    // orientation options from the saved portrait value.
    virtual void Restore_Orientation(int /*savedOrientation*/, int /*savedPortrait*/) {}
    // Shows a message box; returns the button chosen. Without an override: the platform's
    // message box.
    virtual int Message_Box(const std::string& prompt, int buttons, const std::string& title);
    // Shows the Keyword Font dialog modally, after a user keyword's font was found missing.
    virtual void Show_Keyword_Font_Dialog() {}
    // Lets pending window events run while a very long word is broken.
    virtual void Let_Events_Run() {}
};

// The host the next run uses; nullptr when none was installed.
Listing_Host* Current_Listing_Host();
void Install_Listing_Host(Listing_Host* host);
// A message box of the listing engine, shown through the installed host (the platform's
// message box when none is installed).
int Listing_Message(const std::string& prompt, int buttons, const std::string& title = std::string());
