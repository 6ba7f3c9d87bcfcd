#pragma once
// The main window as the listing engine's host and as the project reader's progress bar.
class Load_Progress;

// Installs the main window's listing host unless another one is installed.
void Use_Main_Window_Host();
// The main window's progress bar, for the project reader.
Load_Progress& Main_Window_Progress();
