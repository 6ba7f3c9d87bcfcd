#pragma once
// The listing engine: the driver that walks the marked tree, the line processor with its
// word splitter, the bracket stack, the blank-line rules, the line styles and the word
// writers. Source lines are bytes in the ANSI code page throughout.
#include <string>
#include <vector>

class Surface;
struct Placed_Font;

namespace Printing {

// ---- Driver ----------------------------------------------------------------------------
// One layout or formatting run over the marked nodes (Formatting_Source decides which).
void Build_Listing();
// Replaces every tab of the line by four blanks, in place; returns the new line.
std::string& Expand_Tabs(std::string& line);

// ---- Word splitter ---------------------------------------------------------------------
// Cuts a line into words, each carrying the blanks that stood before it.
void Parse2(const std::string& line, std::vector<std::string>& words);
// True when the line, leading blanks dropped, begins with an apostrophe or the whole
// word Rem: a comment line, which keeps its own indentation.
bool Is_Comment_Line(const std::string& line);

// ---- Line processor --------------------------------------------------------------------
void Process_Line(std::string& line);
void LabelLine(const std::vector<std::string>& words);
// True when the line, trailing blanks removed, ends with the continuation "_".
bool Ends_With_Continuation(const std::string& line);

// ---- Bracket stack ---------------------------------------------------------------------
// Structure names of the stack items.
extern const char* const Brack_If;
extern const char* const Brack_Case;
extern const char* const Brack_Do;
extern const char* const Brack_While;
extern const char* const Brack_ForNext;
extern const char* const Brack_With;
extern const char* const Brack_Begin;
extern const char* const Brack_Type;
extern const char* const Brack_Enum;

void Push_Bracket(const char* name);
// Replaces the innermost item's digit (nothing when the stack is empty); sets
// Bracket_Tick_Pending unless tick is false.
void Mark_Bracket(char digit, bool tick = true);
// Takes the innermost item off (nothing when the stack is empty); the item stays in its slot.
void Pop_Bracket();
// The innermost item's state digit as a number, 0 when nothing is open.
int Innermost_State();
// The innermost item, "" when nothing is open.
std::string Innermost_Item();
// The items of slots 0 to level, each followed by "," (the page prefix without "~|").
std::string Open_Structures(int level);
// Empties the stack (level -1, every slot "").
void Clear_Brackets();
// Draws the bracket verticals kept back on the page being replayed (at its end).
void Draw_Kept_Brackets();
// Takes the innermost structure off when it opened and closed on one line; the blank lines
// after a structure follow.
void Pop_Single_Line();

// ---- Blank lines around structures -----------------------------------------------------
void Add_Blank_Line(int position);
void Delete_Blank_Line();
// wanted: -1 for Lines_Before, 0 for none (or a count).
void AdjustBlankLines(int wanted);

// ---- Line styles -----------------------------------------------------------------------
void CodeLine();
void CommentLine();
void ProcedureLine();
void GoSubLine();
void PrintFontSize(double size);

// ---- Word writers ----------------------------------------------------------------------
// Format mode: builds the formatted line in Line_Buffer.
void WriteWord(std::string& word, int index, const std::vector<std::string>& words);
// Layout pass and replay at zoom 1.
void PrintWord(std::string& word, std::string& line, int index, const std::vector<std::string>& words);
// Page-full test before a line of the given height is placed. `nextLine`: the height is
// that of the next output line of a line being wrapped, counted also while the line is laid
// out again at a taller word's height.
void Check_Footer(int height, bool nextLine = false);
// Resets the line state under a new page's header.
void TopPage();
// Sets Word_Too_Long when the text, placed at the pen, would end beyond the right limit;
// `continued`: more words follow on the line, and room is kept for the " _" that ends it
// when the next one does not fit.
void Is_Line_Too_Long(const std::string& text, bool continued = false);
// At a line's end the pen goes back to the line's top, where a word of a smaller font may
// have moved it: the next line starts from there, in the layout and in a replay alike.
void Pen_To_Line_Top();
// Moves the pen's Y so that words of different fonts on one line share a base.
void Reposition_Y();
// A line is laid out or drawn again at most this many times (once per taller font met on it).
constexpr int Max_Redraw_Passes = 8;
// Breaks a word too wide for its line into pieces, each recorded as a line of its own; the
// last part stays on the line (goesOn) or ends it. `keepRoom`: more words follow on the
// line, and the last part keeps room for the " _" that ends its line when the next one does
// not fit.
void Trim_Long_Word(std::string& word, bool goesOn, bool keepRoom = false);
// Moves the pen past a word laid out on the picture (Surface::Place) and keeps where it was
// placed, and in which font, with the output line being laid out: its record carries them,
// and the page draws the word there.
void Place_Word(Surface& pic, const std::string& word, double width);
// Gives the surface a font words were placed in, its size at the zoom.
void Use_Placed_Font(Surface& s, const Placed_Font& f, double zoom = 1);
// The output line being laid out starts anew: no word of it is placed yet.
void Begin_Placed_Line();
// Records an output line through the page writer; a pending If's line keeps its page and
// the position of its mark.
void Write_Line_Record(const std::string& mark, const std::string& text);
// Puts the body font saved before a page break back on the layout picture.
void Restore_Saved_Font();
// Width of a text in the layout picture's current font, and the font's line height; each
// distinct text is measured once per font. Clear_Measures forgets them.
double Measure_Width(const std::string& text);
double Line_Height_Of_Font();
void Clear_Measures();

// Appends one line (with CRLF) to the formatted text of the file being rewritten.
void Format_Append_Line(const std::string& text);

} // namespace Printing
