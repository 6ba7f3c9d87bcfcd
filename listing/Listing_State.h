#pragma once
// The listing run state and the output-mode flags that the commands set before a run.
// One object, reset for tests. The listing engine and page composition keep all of their
// working state here: the bracket stack, the page texts, the line and blank-line flags.
// Flags hold -1 for true and 0 for false, as the rest of the program's stored flags.
#include <string>
#include <vector>

class Surface;

// One page chosen in the preview for printing: its page number as text.
struct PageSelect {
    std::string SelectPage;
};

// A word as the layout placed it on its page: its text, the pen it was placed at (twips at
// 100 percent, X from the left edge of its half of a landscape sheet) and its font, an index
// into Listing_Group::Placed_Fonts.
struct Placed_Word {
    std::string Text;
    double X = 0, Y = 0;
    int Font = 0;
};

// A font words were placed in.
struct Placed_Font {
    std::string Name;
    double Size = 0;
    bool Bold = false, Italic = false, Underline = false, Strikethru = false;
    long Color = 0;
    bool operator==(const Placed_Font&) const = default;
};

// The words of one output line as the layout placed them, kept with the line's record: the
// page draws them there. `Top` is the line's top, where the pen stands when the line ends;
// `Height` the height of the first word's font, along which the line's brackets are drawn.
struct Placed_Line {
    std::vector<Placed_Word> Words;
    double Top = 0;
    double Height = 0;
};

// Number of bracket stack slots a run starts with; the stack grows past it when a source
// nests deeper, so a deep nesting never fails.
constexpr int Bracket_Stack_Slots = 51;

// What a rewritten file starts with: nothing of one file carries into the next (open
// structures, a pending If, pending blank lines). A run starts with it too.
struct Listing_File_State {
    // Tree walk and sections
    int Blank_Line_Pending = 0;

    // Bracket stack: the open control structures, innermost at Bracket_Level.
    std::vector<std::string> Bracket_Stack = std::vector<std::string>(Bracket_Stack_Slots);
    int Bracket_Level = -1;
    int Bracket_State = 0;
    int Close_After_Line = 0;
    int Closing_Line = 0;
    int Bracket_Popped = 0;
    int Single_Line_Pending = 0;

    // Line processor
    std::string Line_Buffer;
    int Comment_On_Line = 0;
    int Comment_Opened = 0;
    int In_Comment = 0;
    int Procedure_End = 0;
    int In_Procedure = 0;
    int Declaration_Line = 0;
    int Procedure_Started = 0;
    int Spacing_After_Pending = 0;
    int Module_Directive = 0;
    int Structure_Closed = 0;
    int Then_Before = 0;   // the line goes on with a statement that follows a Then
    int Then_Before_Line = 0; // Then_Before as the line being analysed found it
    int Line_Continues = 0; // the last line ended with " _": the next one goes on with it
    int Continuation = 0;  // the line being analysed goes on with the line before it
    // A replayed record goes on with an output line that the layout wrapped (it is stored
    // led by a blank): it stands where the wrap put it.
    int Wrap_Goes_On = 0;
    int Starts_Quoted = 0;   // the replayed record goes on inside a string literal of the wrapped line
    int Ends_Quoted = 0;     // the replayed record before it ended inside a string literal
    int Word_Quoted = 0;     // the word being laid out begins inside a string literal
    int Piece_Quoted = 0;    // the output line the layout wrapped to begins inside a string literal
    // The last part of a broken word ends in a blank of its record, which the replay draws
    // in the font of the word after it: the pen passes it when that word comes.
    int Record_Blank_Owed = 0;
    // The word being laid out is in a keyword's style (a user keyword, GoSub, Return, Exit
    // Sub): the next ordinary word, and the " _" that ends its line when the line wraps after
    // it, returns to the line's style, the comment's or the code's.
    int Keyword_Style_On = 0;
    int In_Declare = 0;    // the line being analysed goes on with a source line of a Declare statement
    int Declare_Continues = 0; // the last line was part of a Declare statement and ended with " _"

    // Pending If
    int If_Condition_Open = 0;
    int Then_Continued = 0;
    int Then_Line_No = 0;
    int If_Statement_Open = 0;
    int If_Statement_Line_No = 0;
    int If_Statement_Marked = 0;
    int If_Page = 0;

    // Blank lines around structures
    int Blank_Line_Count = 0;
    int Blank_Just_Written = 0;
    int Skip_Blank_Line = 0;

    // Line geometry and styles (twips)
    double Line_No = 0;

    // Format mode: the file being rewritten is built here whole and written in one piece.
    std::string Format_Output;          // the formatted text of the current file
    int Format_File_Failed = 0;         // a line of the current file could not be formatted
    int Blank_Source_Lines = 0;         // blank source lines read since the last line written
};

// What a run starts with: the file state and the state of pages, lines and copies that a
// run builds up.
struct Listing_Run_State : Listing_File_State {
    // Output modes
    int Replay_Mode = 0;        // a stored page is being replayed

    // Tree walk and sections
    int Procedure_Count = 0;
    int No_Declarations = 0;
    int Declarations_Section = 0;
    int Section_Ended = 0;
    std::string Open_File_Name;
    int Function_Name_Width = 0;
    int Function_Last = 0;

    // Bracket stack
    int Bracket_Tick_Pending = 0;
    int Stack_Changes = 0;      // pushes and marks made by the line being analysed
    // The inner loops a "Next j, i" took off at its start, outermost first: a page that
    // begins with that line carries them in its prefix, so that its replay closes them again.
    std::vector<std::string> Loops_Closed;
    int Bracket_Drawn = 0;
    int Close_At_Page_End = 0;

    // Line processor
    std::string Previous_Word;
    int Declaration_Style = 0;
    int Separator_Count = 0;
    // A procedure ended inside a module-level #If: its separator waits for the #End If, or
    // for the next procedure's section if that begins first.
    int Separator_Held = 0;
    // A procedure's section begins at the line being handed over (a file listed whole).
    int Section_Starts = 0;
    int Abandon_Line = 0;
    int Redraw_Line = 0;
    int Font_Changed = 0;
    int In_Code = 0;
    int In_Declaration = 0;
    int Wrapped_Comment = 0;
    int Wrapped_Declaration = 0;

    // Pending If
    int If_Marker_Pos = 0;

    // Line geometry and styles (twips)
    double Line_Top_Y = 0;
    double Line_Height = 0;
    int Last_Line_Height = 0;
    int Next_Line_Offset = 0;
    int Height_Run_Line = 0;
    int Line_Was_Redrawn = 0;
    double Tallest_Height = 0;
    double Tallest_Font_Twips = 0;
    int Font_Height = 0;
    int Font_Twips = 0;
    // Word placement: the output line's mark, re-rendering with a taller font, the width
    // test and the long-word breaking.
    std::string Line_Mark;              // "$^", "$~", "^^", "^#" or "" before Line_Buffer
    int Redraw_Height = 0;
    double Redrawn_Line_Top = 0;        // top of the line laid out again
    double Line_Top_Now = 0;            // top of the output line being placed
    double Pen_Below_Top = 0;           // how far a smaller word lowered the pen below it
    double Line_Drawn_Bottom = 0;       // a replay: the lowest bottom of a word drawn on the line
    double Bottom_Quarter_Y = 0;        // the layout: below this Y a word may reach the footer
    double Footer_Rule_At = 0;          // the layout: the footer rule's Y, there (0 above the quarter)
    size_t Line_Texts_Mark = 0;         // a replay: the device's mark of its texts where the line began
    int Redraw_Led_By_Blank = 0;        // the line laid out again goes on with a wrapped line: led by its blank
    int Output_Line_Wrapped = 0;        // the layout: the output line goes on with a line it wrapped
    int Just_Redrawn = 0;               // the output line before was laid out again at Redraw_Height
    std::vector<double> Raised_Words;   // a replay: x1, y1, x2, y2 of each word drawn above its line's top
    // The layout: the words placed on the current output line, written with its record, and
    // the layout picture's count of places where the line began (a line laid out again takes
    // its places back from there).
    Placed_Line Line_Placed;
    size_t Line_Places_Mark = 0;
    // The placed lines of the page being laid out, each with where its record begins in
    // Page_Text, counted from the end of the page's open-structure prefix.
    std::vector<std::pair<size_t, Placed_Line>> Page_Placed;
    // A replay: the line drawn is a record's placed words; the word writer only keeps the
    // structures and the line's count.
    int Drawing_Placed = 0;
    int Redraw_Start = 0;
    int Redraw_Taller = 0;              // the tallest word met while a line is laid out again
    // The layout: a pass laying a line out again has wrapped it into a comment's later line,
    // which the page draws from its record as a line of its own, as tall as its tallest word.
    int Redraw_Comment_Wrapped = 0;
    int Redraw_Wrapped = 0;             // the layout: a pass laying a line out again has wrapped it
    int Redraw_Page_Broke = 0;          // the layout: ... and onto the next page
    int Redraw_Strips_Blanks = 0;       // the line's first word lost its blanks to the indent
    int Comment_Column_Dropped = 0;     // the layout: the comment's column leaves no room for its words
    int Reposition_Pending = 0;
    int Word_Too_Long = 0;

    // Page composition
    std::string Page_Text;
    // The source line being laid out when it holds right-to-left text: the records of its
    // output lines carry the text of the line around them (Page_Writer::Paragraph_Starts).
    // How much of it the records written so far show, and for each of them its page, where
    // it begins in Page_Text and how much the records before it showed.
    std::string Paragraph;
    size_t Paragraph_Shown = 0;
    struct Paragraph_Record {
        int Page;
        size_t At;
        size_t Shown;
    };
    std::vector<Paragraph_Record> Paragraph_Records;
    std::string Open_Bracket_List;
    int Has_Title_Page = 0;
    int Header_Printed = 0;
    int Footer_Printed = 0;
    int Final_Footer = 0;
    int At_Page_Top = 0;
    int Footer_Measured = 0;
    int Page_Number_Restarts = 0;       // the page that the footer starts is numbered 1
    // The facts the header and footer of the page being laid out name: the file and
    // procedure of the page's first text line and of its last (the header's own facts until
    // a line is written), and the header's record in Header_Info.
    int Page_Facts_Page = 0;            // the page they belong to
    int Page_Has_Lines = 0;
    std::string Page_First_File, Page_First_Sub, Page_Last_File, Page_Last_Sub;
    int Page_First_File_Node = 0, Page_Last_File_Node = 0;
    size_t Page_Header_Record = 0;
    int Section_Page = 0;               // number of the page that holds the first text line
                                        // of the section begun last; 0 before it is written

    // Format mode: the file being rewritten is built here whole and written in one piece.
    const std::string* Format_Source_Line = nullptr; // the line as read, before tab expansion
    std::vector<std::string> Temporary_Copies; // ".zak" copies made by this run
    std::vector<std::string> Run_Copies;       // every copy (bak or zak) made by this run
    std::vector<std::string> Run_Notes;        // back-ups kept under another name
    std::vector<std::string> Formatted_Paths;  // files rewritten by this run
    std::vector<std::string> Failed_Files;     // files of this run left as they were after a failure
    std::vector<std::string> Failed_Reasons;   // why, for each of Failed_Files, in plain words
                                               // ("" when an error report told it)
};

// The whole listing state: the run state and what stays from run to run (output modes,
// the tree walk, the stored pages and their measures).
struct Listing_Group : Listing_Run_State {
    // Output modes
    int Listing_Busy = 0;       // -1 while the listing driver runs
    int Print_Job_Running = 0;  // -1 while a print job sends the pages
    int Print_Canceled = 0;     // -1 once the user aborts the job in the progress window;
                                // 0 when that window loads and when it is unloaded
    int To_Printer = 0;         // output goes to the printer
    // A stored page is being printed: it is replayed as the preview shows it at 100
    // percent, with the printer as the picture (To_Printer is clear meanwhile).
    int Printing_Page = 0;
    // The deepest structure level that indents its lines further: deeper levels keep at
    // least a third of the line for the text (set with the margins).
    int Deepest_Indent_Level = 1 << 20;
    int Formatting_Source = 0;  // the engine rewrites source files
    int Backup_Originals = 0;   // keep ".bak" copies instead of temporary ".zak" ones
    int Saved_Orientation = 1;  // printer orientation before a formatting run
    int Saved_Portrait = -1;    // value of the portrait option before a formatting run
    double Zoom = 1;
    double Indent_Unit = 150;
    Surface* Layout_Picture = nullptr;
    int Twips_Per_Pixel_X = 15;

    // Tree walk and sections
    int Node_Index = 0;
    int Whole_File = 0;
    std::string Current_File;
    int Current_File_Node = 0;          // the tree node of that file: files of one name differ here
    std::string Current_Sub;
    int Start_Line = 0;
    std::string Format_Output_File;
    std::vector<std::string> Function_List;

    // Bracket stack
    std::string Exit_Word;

    // Line processor
    int Separator_Written = 0;

    // Line geometry and styles (twips)
    double Line_Start_X = 0;
    int Line_Advance = 0;
    double Word_Height = 0;
    double Zoom_Height_Ratio = 1;

    // Page composition
    std::vector<std::string> PageArray;     // index = Layout_Page; element 0 never written
    // The placed lines of each stored page (by the index of PageArray), and the fonts their
    // words name; emptied with PageArray.
    std::vector<std::vector<std::pair<size_t, Placed_Line>>> Placed_Pages;
    std::vector<Placed_Font> Placed_Fonts;
    std::vector<std::string> Header_Info;
    std::vector<std::string> Footer_Info;
    int Header_Info_Count = 0;
    int Footer_Info_Count = 0;
    int Layout_Page = 1;
    int Sheet_Page = 1;
    int Page_Number = 1;
    int Current_Page = 1;
    double Top_Margin_Twips = 0;
    double Bottom_Margin_Twips = 0;
    double Left_Margin_Twips = 0;
    double Right_Margin_Twips = 0;
    double Right_Half_X = 0;
    double Right_Limit = 0;
    double Left_Half_Limit = 0;
    double Right_Half_Limit = 0;
    double Pixel_Ratio_Y = 1;
    double Body_Top_Y = 0;
    // Half of the paper's width and of its height outside the printer's printable area,
    // in twips; set when the preview sizes its picture for the paper, read by the margin
    // conversion.
    double Gap_Left_Right = 0;
    double Gap_Top_Bottom = 0;
    // The pages chosen in the preview for printing, keyed by SelectPage, in the order
    // chosen; emptied whenever the pages are laid out again.
    std::vector<PageSelect> Selected_Pages;

    // Page-full test: the footer's height and the body font kept across a page break.
    int Footer_Height = 0;
    std::string Saved_Font_Name;        // "" when nothing was saved
    double Saved_Font_Size = 0;
    bool Saved_Font_Italic = false;
    int Saved_Font_Bold = 0;
    int Saved_Font_Strikethru = 0;
    int Saved_Font_Underline = 0;
    long Saved_Font_Color = 0;
    // The printer's page as the page-full test and the footer measure it: its height and
    // the height of one of its pixels, in twips (taken when the margins are converted).
    double Printer_Page_Height = 15840;
    double Printer_Twips_Per_Pixel_Y = 1.2;
    int Printer_Color_Mode = 2;         // 1 monochrome, 2 colour

    // Format mode: the file being rewritten is built here whole and written in one piece.
    int Run_Failed = 0;                 // the last run ended on an error

    // Replay drawing: the brackets' per-level positions on the page being replayed (sized
    // like the stack, so that every level that is indented is also drawn), the first
    // word's position and the middle and bottom of the current output line.
    std::vector<double> Bracket_X = std::vector<double>(Bracket_Stack_Slots);
    std::vector<double> Bracket_Top_Y = std::vector<double>(Bracket_Stack_Slots);
    // The vertical of each level that continues on the lines drawn so far, drawn once when
    // its structure gives way to another at its level or the page ends: a line on every
    // line of every level would make a deep page cost its depth times its lines.
    struct Bracket_Vertical {
        bool pending = false;
        double x = 0, top = 0, bottom = 0;
        long color = 0;
        int width = 1;
    };
    std::vector<Bracket_Vertical> Bracket_Pending;
    double Text_Start_X = 0;
    double Line_Mid_Y = 0;
    double Line_Bottom_Y = 0;
    int Title_Block = 0;          // inside a file banner's title block
    int First_Zoom_Line = 0;      // below 100 %: the line just started was the page's first
    int Zoom_Redraw_Start = 0;    // below 100 %: the first word of a line drawn again

    // Every field back to its start.
    void reset() { *this = Listing_Group(); }
    // The run state back to its start; the output modes, the tree walk and the stored
    // pages stay.
    void Reset_Run() { static_cast<Listing_Run_State&>(*this) = Listing_Run_State(); }
    // The file state back to its start, before each rewritten file. A rewritten file has
    // no pages: its pending If is kept against page 0.
    void Reset_File()
    {
        static_cast<Listing_File_State&>(*this) = Listing_File_State();
        Layout_Page = 0;
    }
};

// The one listing group. Inline: the listing engine asks for it at every word.
inline Listing_Group& Listing()
{
    static Listing_Group group;
    return group;
}
