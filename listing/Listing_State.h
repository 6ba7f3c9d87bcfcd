#pragma once
// The listing run state and the output-mode flags that the commands set before a run.
// One object, reset for tests. The listing engine adds its own working state here.
#include <string>

class Surface;

struct Listing_Group {
    int Listing_Busy = 0;       // -1 while the listing driver runs
    int To_Printer = 0;         // output goes to the printer
    int Replay_Mode = 0;        // a stored page is being replayed
    int Formatting_Source = 0;  // the engine rewrites source files
    int Backup_Originals = 0;   // keep ".bak" copies instead of temporary ".zak" ones
    int Saved_Orientation = 1;  // printer orientation before a formatting run
    int Saved_Portrait = -1;    // value of the portrait option before a formatting run
    double Zoom = 1;
    double Indent_Unit = 150;
    Surface* Layout_Picture = nullptr;
    void reset() { *this = Listing_Group(); }
};

Listing_Group& Listing();
