#pragma once
// Drawing a stored page again: the word writer of the preview below 100 percent, the
// structure brackets, and the line processor's steps in a replay.
#include <string>
#include <vector>

class Surface;
struct Font_Setting;

namespace Printing {

// The surface a replay draws on: the preview picture, or the printer while a page is
// printed, which takes the picture's place (nullptr when there is none).
Surface* Replay_Device();

// Draws the brackets of every open structure for the current output line, then advances
// the innermost structure (popped when it closes on the line, else continuing).
void Print_Brackets();
// Ends every open structure's bracket at the current output line with a closing tick and
// empties the stack (a structures' end record, where a listed file ends).
void Close_Open_Brackets();
// Draws one open structure's bracket for the current line.
void Print_Bracket(int state, const std::string& name, int level);

// The preview's word writer below 100 percent.
void PrintWord_Zoom(std::string& word, std::string& line, int index, const std::vector<std::string>& words);

// The line processor's word step in a replay: the layout's writer at 100 percent, or the
// picture writer of the zoom. `codeKept` is the line processor's code-kept flag.
void Replay_Word(std::string& word, std::string& line, int index, const std::vector<std::string>& words,
                 bool& codeKept);
// The line processor's line end in a preview replay: the line's brackets.
void Replay_Line_End();

// The height of a text in the surface's current font, as TextHeight gives it, kept per
// surface and font until Forget_Text_Heights: a replayed page measures every word, and the
// words of one font are all as high. Forgotten at every replayed page, so that another
// printer or picture is measured again.
double Kept_Text_Height(Surface& s, const std::string& text);
void Forget_Text_Heights();

} // namespace Printing
