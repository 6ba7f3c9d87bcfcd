// Word placement on the layout surface: each output line is indented by its structure
// level, its words are measured and placed at the pen, lines are wrapped at the right
// limit, a line is laid out again when a taller font comes, pages are broken above the
// footer, and every output line is recorded in the page text. The same placement draws a
// stored line again when a page is replayed at 100 percent.
#include "listing/Printing.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Listing_Host.h"
#include "listing/Page_Composition.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "platform/Code_Page.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/Text_Breaks.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

#include <map>
#include <unordered_map>

namespace Printing {

// ---- measuring -------------------------------------------------------------------------
// Text measurement dominates a layout run: each distinct text is measured once per font.

namespace {

struct Font_Measures {
    std::string Name;
    double Size = 0;
    int Style = 0;
    double Height = -1;
    double Mark = -1; // the width of " _"
    std::unordered_map<std::string, double> Widths;
    std::map<std::string, double> Inks; // how far below the pen each text's ink reaches
};

std::vector<Font_Measures>& Measures()
{
    static std::vector<Font_Measures> fonts;
    return fonts;
}

size_t Last_Font = 0;
size_t Measured_Texts = 0;

Font_Measures& Measures_Of(const Surface& s)
{
    auto& fonts = Measures();
    const int style = (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) |
                      (s.FontStrikethru ? 8 : 0);
    auto same = [&](const Font_Measures& f) { return f.Size == s.FontSize && f.Style == style && f.Name == s.FontName; };
    if (Last_Font < fonts.size() && same(fonts[Last_Font]))
        return fonts[Last_Font];
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (same(fonts[i])) {
            Last_Font = i;
            return fonts[i];
        }
    }
    Font_Measures f;
    f.Name = s.FontName;
    f.Size = s.FontSize;
    f.Style = style;
    fonts.push_back(std::move(f));
    Last_Font = fonts.size() - 1;
    return fonts.back();
}

} // namespace

namespace {

// The text engine sums a line's advances in fixed point at its reference size: a run of some
// 16,000 full-width characters or 35,000 Thai letters without a blank overflows the sum and
// measures next to nothing. A text longer than this is measured in parts, each cut between
// two characters, and the parts' widths added: such a text is many lines wide, and the few
// hundredths of a point the cuts may take from its kerning make no difference there.
constexpr size_t Longest_Text_Measured_Whole = 4096;

double Width_In_Parts(Surface& pic, const std::string& text)
{
    double width = 0;
    for (size_t from = 0; from < text.size();) {
        size_t to = from;
        while (to < text.size() && to - from < Longest_Text_Measured_Whole)
            to += Code_Page::Char_Size(text, to);
        width += pic.TextWidth(text.substr(from, to - from));
        from = to;
    }
    return width;
}

} // namespace

namespace {

// The width of a text in the picture's font, whose measures are `f`.
double Width_In(Surface& pic, Font_Measures& f, const std::string& text)
{
    if (text.size() > Longest_Text_Measured_Whole)
        return Width_In_Parts(pic, text);
    auto found = f.Widths.find(text);
    if (found != f.Widths.end())
        return found->second;
    // A run over a very large project keeps its memory bounded (the fonts' measures stay
    // where they are: a caller may hold them).
    if (++Measured_Texts > 2000000) {
        for (Font_Measures& m : Measures())
            m.Widths.clear();
        Measured_Texts = 1;
    }
    const double w = pic.TextWidth(text);
    f.Widths.emplace(text, w);
    return w;
}

} // namespace

double Measure_Width(const std::string& text)
{
    Surface* pic = Listing().Layout_Picture;
    if (!pic)
        return 0;
    if (text.size() > Longest_Text_Measured_Whole)
        return Width_In_Parts(*pic, text);
    return Width_In(*pic, Measures_Of(*pic), text);
}

double Line_Height_Of_Font()
{
    Surface* pic = Listing().Layout_Picture;
    if (!pic)
        return 0;
    Font_Measures& f = Measures_Of(*pic);
    if (f.Height < 0)
        f.Height = pic->TextHeight("W");
    return f.Height;
}

void Clear_Measures()
{
    Measures().clear();
    Last_Font = 0;
    Measured_Texts = 0;
}

void Pop_Single_Line()
{
    auto& L = Listing();
    Pop_Bracket();
    L.Bracket_Popped = -1;
    L.Single_Line_Pending = 0;
    L.Spacing_After_Pending = -1;
    L.Close_After_Line = 0;
}

namespace {

// ---- helpers ---------------------------------------------------------------------------

// The right limit of the current output line (the width test's).
double Width_Limit()
{
    auto& L = Listing();
    if (Print_Settings().Landscape)
        return L.Layout_Page % 2 != 0 ? L.Left_Half_Limit : L.Right_Half_Limit;
    return L.Right_Limit;
}

double Round_Twips(double v) { return static_cast<double>(Vb::Round_Even(v)); }

void Pen_X()
{
    auto& L = Listing();
    if (!L.Layout_Picture)
        return;
    L.Layout_Picture->CurrentX = L.Line_Start_X + (Right_Hand_Page() ? L.Right_Half_X : 0);
}

double Pen_Y() { return Listing().Layout_Picture ? Listing().Layout_Picture->CurrentY : 0; }

void Move_Pen_Y(double y)
{
    if (Listing().Layout_Picture)
        Listing().Layout_Picture->CurrentY = y;
}

double Footer_Rule_Y();

// Whether the pen stands in the page's bottom quarter, where a line may reach the footer. The
// quarter's top, and there the footer rule's place, are kept for the words of the line.
bool In_Bottom_Quarter()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic)
        return false;
    L.Bottom_Quarter_Y = static_cast<float>(0.75 * pic->ScaleHeight());
    const bool in = pic->CurrentY > L.Bottom_Quarter_Y;
    L.Footer_Rule_At = in ? Footer_Rule_Y() : 0;
    return in;
}

// How far below the pen a word of plain ASCII characters in the surface's font, whose
// measures are `f`, may draw: its font's line, and under it no more than the font's size (its
// underline, a face's letters that end a little under its line). Other characters may draw
// further: marks stacked under a letter, letters of faces the font falls back on.
double Reach_Of_Font(Surface& pic, Font_Measures& f)
{
    if (f.Height < 0)
        f.Height = pic.TextHeight("W");
    return f.Height + pic.FontSize * 20;
}

// True when every character of a word is ASCII: its ink is bounded by Reach_Of_Font.
// True for the continuation mark " _" that ends a wrapped line.
bool Is_Mark(const std::string& word) { return word.size() == 2 && word[0] == ' ' && word[1] == '_'; }

bool Is_Ascii(const std::string& word)
{
    for (const char c : word)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// How far below the pen a text in the surface's font, whose measures are `f`, draws its ink;
// each text measured once per font (and no more than so many texts kept). Only words of other
// characters than ASCII near the page's foot ask.
[[gnu::noinline]] double Ink_Of(Surface& pic, Font_Measures& f, const std::string& text)
{
    const auto found = f.Inks.find(text);
    if (found != f.Inks.end())
        return found->second;
    if (f.Inks.size() >= 100000)
        f.Inks.clear();
    const double ink = pic.Ink_Depth(text);
    f.Inks.emplace(text, ink);
    return ink;
}

void Keep_Above_Footer(const std::string& word);

// The index of the surface's font among the fonts words were placed in, added when new.
int Placed_Font_Of(const Surface& pic)
{
    auto& fonts = Listing().Placed_Fonts;
    static size_t last = 0;
    auto same = [&pic](const Placed_Font& f) {
        return f.Size == pic.FontSize && f.Color == pic.ForeColor && f.Bold == pic.FontBold &&
               f.Italic == pic.FontItalic && f.Underline == pic.FontUnderline && f.Strikethru == pic.FontStrikethru &&
               f.Name == pic.FontName;
    };
    if (last < fonts.size() && same(fonts[last]))
        return static_cast<int>(last);
    for (size_t i = 0; i < fonts.size(); ++i)
        if (same(fonts[i])) {
            last = i;
            return static_cast<int>(i);
        }
    fonts.push_back({pic.FontName, pic.FontSize, pic.FontBold, pic.FontItalic, pic.FontUnderline, pic.FontStrikethru,
                     pic.ForeColor});
    last = fonts.size() - 1;
    return static_cast<int>(last);
}

} // namespace

// The word placed last was in a keyword's style.
static int Last_Placed_Keyword = 0;

void Use_Placed_Font(Surface& s, const Placed_Font& f, double zoom)
{
    s.FontName = f.Name;
    s.FontSize = f.Size * zoom;
    s.FontBold = f.Bold;
    s.FontItalic = f.Italic;
    s.FontUnderline = f.Underline;
    s.FontStrikethru = f.Strikethru;
    s.ForeColor = f.Color;
}

void Place_Word(Surface& pic, const std::string& word, double width)
{
    auto& L = Listing();
    Placed_Line& line = L.Line_Placed;
    if (line.Words.empty())
        line.Height = L.Font_Height;
    Last_Placed_Keyword = L.Keyword_Style_On;
    line.Words.push_back({word, pic.CurrentX - (Right_Hand_Page() ? L.Right_Half_X : 0), pic.CurrentY,
                          Placed_Font_Of(pic)});
    pic.Place(word, width);
}

void Begin_Placed_Line()
{
    auto& L = Listing();
    L.Line_Placed.Words.clear();
    L.Line_Places_Mark = L.Layout_Picture ? L.Layout_Picture->Places_Made() : 0;
}

namespace {

// Draws the word at the pen (a replay), or moves the pen past it (the layout pass).
void Put_Word(const std::string& word)
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic)
        return;
    if (L.Replay_Mode) {
        L.Line_Drawn_Bottom = std::max(L.Line_Drawn_Bottom, pic->CurrentY + L.Font_Height);
        if (pic->CurrentY < L.Line_Top_Now)
            L.Raised_Words.insert(L.Raised_Words.end(), {pic->CurrentX, pic->CurrentY,
                                                         pic->CurrentX + Measure_Width(word),
                                                         pic->CurrentY + L.Font_Height});
        pic->Print(word);
    } else {
        Font_Measures& f = Measures_Of(*pic);
        // The footer is tested only where the word can reach it: in the page's bottom
        // quarter (the line's start has found it, and the rule's place), as far above the
        // rule as an ASCII word may draw, and a word of other characters as far as its ink
        // reaches.
        bool near = false;
        if (pic->CurrentY > L.Bottom_Quarter_Y) {
            double reach = Reach_Of_Font(*pic, f);
            if (pic->CurrentY + reach <= L.Footer_Rule_At && !Is_Ascii(word))
                reach = std::max(f.Height, Ink_Of(*pic, f, word));
            near = pic->CurrentY + reach > L.Footer_Rule_At;
        }
        if (near) {
            Keep_Above_Footer(word);
            Place_Word(*pic, word, Measure_Width(word));
        } else {
            Place_Word(*pic, word, Width_In(*pic, f, word));
        }
    }
    L.Pen_Below_Top = pic->CurrentY - L.Line_Top_Now;
}

// The pen stands at the top of a new output line.
// How tall the output line being laid out was made by a word taller than the words before it
// (Line_Taller_By_Word), 0 when none was.
double Raised_Line_Height = 0;

void New_Line_Top(double top)
{
    auto& L = Listing();
    Raised_Line_Height = 0;
    L.Line_Top_Now = top;
    L.Pen_Below_Top = 0;
    L.Line_Drawn_Bottom = 0;
}

// The top of the current line, wherever a word of a smaller font left the pen.
double Current_Line_Top()
{
    return Round_Twips(Pen_Y() - Listing().Pen_Below_Top);
}

void Set_Line_Heights(double height)
{
    auto& L = Listing();
    const int h = static_cast<int>(Vb::Round_Even(height));
    L.Next_Line_Offset = h;
    L.Line_Advance = h;
    L.Last_Line_Height = h;
    L.Line_Height = height;
}

void Set_Bracket_Geometry()
{
    auto& L = Listing();
    L.Text_Start_X = L.Layout_Picture ? L.Layout_Picture->CurrentX : 0;
    L.Line_Mid_Y = Pen_Y() + L.Font_Height / 2.0;
    L.Line_Bottom_Y = Pen_Y() + L.Font_Height;
}

std::string Joined(const std::vector<std::string>& words, size_t from)
{
    std::string s;
    for (size_t i = from; i < words.size(); ++i)
        s += words[i];
    return s;
}

// ---- line start ------------------------------------------------------------------------

void Line_Start(std::string& word)
{
    auto& L = Listing();
    const auto& S = Print_Settings();
    const bool layout = !L.Replay_Mode;

    // A blank source line pending outside every structure.
    if (layout && !L.Spacing_After_Pending && L.Bracket_Level == -1 && L.Blank_Line_Pending && !S.Only_Comment &&
        !L.Redraw_Line && !L.At_Page_Top) {
        L.Blank_Line_Pending = 0;
        L.Blank_Just_Written = -1;
        if (In_Bottom_Quarter())
            Check_Footer(static_cast<int>(Vb::Round_Even(L.Line_Height)));
        if (L.At_Page_Top) {
            TopPage();
        } else {
            Move_Pen_Y(Pen_Y() + 2 * L.Line_Height);
            L.Line_No += 1;
            Page_Writer::Blank();
            L.Line_Advance = static_cast<int>(Vb::Round_Even(L.Line_Height));
            L.Last_Line_Height = L.Line_Advance;
            L.Line_Top_Y = Pen_Y() - L.Line_Height;
        }
    }
    // Blank lines after a structure that closed.
    if (layout && L.Spacing_After_Pending && !S.Only_Comment && !L.At_Page_Top && !L.Redraw_Line) {
        AdjustBlankLines(-1);
        if (L.At_Page_Top)
            TopPage();
        L.Spacing_After_Pending = 0;
        L.Blank_Line_Pending = 0;
    }
    if (!L.Redraw_Line) {
        L.Output_Line_Wrapped = 0;
        if (layout)
            Begin_Placed_Line();
    }
    // Indentation and the bracket stack. A line laid out again keeps the place and the
    // stack of its first layout: it stands at one depth whatever redraws it.
    if (L.Redraw_Line) {
        if (L.Redraw_Strips_Blanks) {
            size_t lead = word.find_first_not_of(' ');
            word.erase(0, lead == std::string::npos ? word.size() : lead);
        } else if (L.Redraw_Led_By_Blank && !word.empty() && word[0] != ' ') {
            // the rest of a line that the layout wrapped keeps the blank it is placed and
            // stored with
            word.insert(0, 1, ' ');
        }
    } else if (L.Bracket_Level < 0 || S.Only_Comment) {
        L.Redraw_Strips_Blanks = 0;
        L.Line_Start_X = L.Left_Margin_Twips;
    } else {
        L.Blank_Line_Pending = 0;
        L.Bracket_State = Innermost_State();
        L.Redraw_Strips_Blanks = L.In_Comment ? -1 : 0;
        if (L.In_Comment) {
            size_t lead = word.find_first_not_of(' ');
            word.erase(0, lead == std::string::npos ? word.size() : lead);
        }
        const int digit = L.Bracket_State;
        if (digit == 1 || digit == 2 || digit == 4) {
            L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 1);
            if (L.Close_After_Line || L.Single_Line_Pending) {
                Pop_Single_Line();
                if (layout)
                    L.Line_Mark = "$^";
            }
            if (layout) {
                if (digit == 1 || digit == 2) {
                    if (!L.At_Page_Top && !L.Redraw_Line && !L.Blank_Just_Written && !L.Module_Directive) {
                        // the line keeps the place just decided for it, also on a new page
                        const double x = L.Line_Start_X;
                        AdjustBlankLines(-1);
                        if (L.At_Page_Top)
                            TopPage();
                        L.Line_Start_X = x;
                    }
                    L.Module_Directive = 0;
                    if (L.If_Condition_Open || L.Then_Continued || L.If_Statement_Marked)
                        L.Line_Mark = "$~";
                } else {
                    Pop_Bracket();
                    L.Spacing_After_Pending = -1;
                    if (!L.Redraw_Line)
                        AdjustBlankLines(0);
                    L.Structure_Closed = -1;
                }
                L.Line_Height = L.Line_Advance;
            }
        } else if (digit == 3 || digit == 5) {
            L.Line_Start_X = L.Left_Margin_Twips + Indentation(L.Bracket_Level + 2);
            if (layout && !L.Redraw_Line) {
                if (digit == 5 && L.Close_After_Line) {
                    // An If found single-line on this line, which continues its If line: the
                    // If line is marked "$^", so a drawn page takes the If off there, and
                    // this line stands where the page draws it, in the structure around it.
                    Pop_Single_Line();
                    L.Line_Start_X =
                        L.Left_Margin_Twips + (L.Bracket_Level < 0 ? 0 : Indentation(L.Bracket_Level + 2));
                }
                AdjustBlankLines(0);
            }
        }
        L.Closing_Line = 0;
    }
    L.Comment_On_Line = 0;
    // The line's place is decided: a page that starts under it keeps it there, also when a
    // structure that opened and closed on the line before was taken off above.
    const double lineX = L.Line_Start_X;
    // Page-full test, only in the bottom quarter of the page.
    if (layout && In_Bottom_Quarter()) {
        const bool again = L.Redraw_Start != 0;
        Check_Footer(static_cast<int>(Vb::Round_Even(Line_Height_Of_Font())));
        if (L.At_Page_Top) {
            TopPage();
            L.Line_Start_X = lineX;
            if (again) {
                // A line laid out again at its tallest word's height that no longer fits
                // is laid out at that height at the next page's top: its smaller words stand
                // on the tallest word's base there, as the page's replay draws them.
                L.Tallest_Height = L.Redraw_Height;
                L.Line_Advance = static_cast<int>(L.Redraw_Height);
                L.Last_Line_Height = L.Line_Advance;
                L.Line_Height = L.Line_Advance;
                L.Redraw_Start = -1;
                L.Redrawn_Line_Top = Pen_Y();
            }
        }
    }
    // The line's top.
    if (L.At_Page_Top) {
        TopPage();
        L.Line_Start_X = lineX;
    } else if (L.Wrap_Goes_On && !L.Redraw_Line && !L.Redraw_Start) {
        // The layout wrapped the line here: the next output line stands one height of the
        // font of the word that did not fit below the line's top, and it counts as no line
        // of its own. A lowering owed to a taller word stays owed to the line after it.
        L.Reposition_Pending = 0;
        L.Line_Top_Y = Round_Twips(Pen_Y());
        // (below a line laid out again at a taller word's height, at least that height; the
        // line itself is as tall as its font, as the layout counts it)
        const double h = Round_Twips(Line_Height_Of_Font());
        const double step = L.Just_Redrawn ? std::max<double>(h, L.Redraw_Height) : h;
        Set_Line_Heights(h);
        L.Next_Line_Offset = static_cast<int>(step);
        Move_Pen_Y(Pen_Y() + step);
        New_Line_Top(Pen_Y());
    } else {
        if (!L.Redraw_Line) {
            L.Line_No += 1;
            L.Next_Line_Offset = L.Title_Block ? 0 : L.Last_Line_Height;
        }
        if (L.Redraw_Start) {
            L.Redraw_Start = 0;
            New_Line_Top(L.Redrawn_Line_Top);
            Reposition_Y();
            L.Reposition_Pending = -1;
        } else {
            // A new line: a lowering owed to a word of the line before is not this line's.
            L.Reposition_Pending = 0;
            if (S.Only_Comment)
                L.Blank_Just_Written = 0;
            // The pen stands at the top of the line before (the line's end put it back
            // there when a smaller word had lowered it).
            if (!L.Blank_Just_Written)
                L.Line_Top_Y = Round_Twips(Pen_Y());
            if (L.Line_Was_Redrawn) {
                // A line laid out again advances by its tallest height; one that ends in a
                // comment's later line, or on a page after the one it began on, by its last
                // line's own height, as the page draws that line from its record.
                int advance = L.Redraw_Height;
                if ((L.Redraw_Comment_Wrapped || L.Redraw_Page_Broke) && !L.Blank_Just_Written)
                    advance = L.Last_Line_Height;
                if (L.Blank_Just_Written)
                    L.Blank_Just_Written = 0;
                else
                    Move_Pen_Y(L.Line_Top_Y + advance);
                L.Line_Was_Redrawn = 0;
                L.Next_Line_Offset = advance;
                L.Height_Run_Line = static_cast<int>(L.Line_No) - 1;
            } else {
                if (L.Blank_Just_Written) {
                    L.Blank_Just_Written = 0;
                    L.Line_Top_Y = Pen_Y() - L.Line_Advance;
                } else {
                    Move_Pen_Y(L.Line_Top_Y + L.Next_Line_Offset);
                }
                if (L.Line_No > 1 && !L.Redraw_Line && L.Line_No > L.Height_Run_Line + 1) {
                    L.Next_Line_Offset = L.Last_Line_Height;
                    L.Height_Run_Line = static_cast<int>(L.Line_No) - 1;
                    L.Line_Advance = 0;
                }
            }
            New_Line_Top(Pen_Y());
        }
    }
    L.Just_Redrawn = 0;
    if (!L.Redraw_Line)
        L.Redraw_Comment_Wrapped = 0;
    // The pen at the line's start.
    Pen_X();
    if (!layout && !L.Redraw_Line && L.Layout_Picture) {
        L.Line_Texts_Mark = L.Layout_Picture->Texts_Drawn();
        L.Raised_Words.clear();
    }
}

// ---- re-rendering ----------------------------------------------------------------------

// The line is laid out again at the height of its tallest word. A pass that lays a line out
// again never starts another one: a still taller word met in it is placed, and the line is
// laid out once more at that word's height when the pass has ended. Heights only grow, so
// the line is laid out again at most once per font on it.
void Rerender(std::string& line)
{
    auto& L = Listing();
    int height = L.Font_Height;
    // What a pass writes of the line is written again by the next one: the page keeps the
    // last pass's records only.
    const size_t pageText = L.Page_Text.size();
    const int page = L.Layout_Page;
    // The output line that a wrap began inside a string literal begins there in every pass.
    const int quoted = L.Replay_Mode ? L.Starts_Quoted : L.Piece_Quoted;
    // The later line of a wrapped declaration or comment is laid out again as one, in its
    // font, as the page draws it from its mark.
    const int wrappedDeclaration = L.Wrapped_Declaration, wrappedComment = L.Wrapped_Comment;
    // Each pass places the line's words anew.
    const size_t places = L.Line_Places_Mark;
    if (!L.Replay_Mode) {
        if (L.Line_Mark == "^#")
            L.Wrapped_Declaration = -1;
        else if (L.Line_Mark == "^^")
            L.Wrapped_Comment = -1;
    }
    for (int pass = 0; pass < Max_Redraw_Passes; ++pass) {
        if (pass > 0 && !L.Replay_Mode && L.Layout_Page == page && L.Page_Text.size() > pageText)
            L.Page_Text.resize(pageText);
        if (!L.Replay_Mode) {
            if (L.Layout_Picture)
                L.Layout_Picture->Take_Back_Places(places);
            L.Line_Placed.Words.clear();
            L.Line_Places_Mark = places;
        }
        L.Starts_Quoted = quoted;
        if (!L.Replay_Mode)
            L.Piece_Quoted = quoted;
        L.Redraw_Led_By_Blank = !L.Replay_Mode && L.Output_Line_Wrapped && !line.empty() && line[0] == ' ' ? -1 : 0;
        L.Tallest_Height = height;
        L.Line_Advance = height;
        L.Last_Line_Height = L.Line_Advance;
        Pen_X();
        L.Redraw_Line = -1;
        Move_Pen_Y(L.Line_Top_Y + L.Next_Line_Offset);
        L.Redrawn_Line_Top = Pen_Y();
        L.Word_Height = height;
        // On a replayed page what was drawn of the line is taken back (on paper, where the
        // line is then printed once), else erased, a word that an earlier pass lowered
        // below the line's new height too.
        if (L.Replay_Mode && L.Layout_Picture && !L.Layout_Picture->Take_Back_Texts(L.Line_Texts_Mark)) {
            Surface& pic = *L.Layout_Picture;
            const double x = pic.CurrentX, y = pic.CurrentY;
            pic.Fill_Box(x, y, Round_Twips(pic.ScaleWidth() - L.Right_Margin_Twips),
                         std::max(y + L.Word_Height, L.Line_Drawn_Bottom), 0xFFFFFF);
            // a word raised above the line's top by a pass is erased where it stands
            for (size_t i = 0; i + 3 < L.Raised_Words.size(); i += 4)
                pic.Fill_Box(L.Raised_Words[i], L.Raised_Words[i + 1], L.Raised_Words[i + 2], L.Raised_Words[i + 3],
                             0xFFFFFF);
            pic.CurrentX = x;
            pic.CurrentY = y;
        }
        L.Raised_Words.clear();
        L.Redraw_Start = -1;
        L.Line_Height = L.Line_Advance;
        L.Redraw_Height = height;
        L.Redraw_Taller = 0;
        L.Redraw_Comment_Wrapped = 0;
        L.Redraw_Wrapped = 0;
        L.Redraw_Page_Broke = 0;
        // The nested pass lays the line out again from its first word and writes its
        // record; the line keeps its mark.
        std::string again = line;
        Process_Line(again);
        if (L.Redraw_Taller <= height)
            break;
        // A pass that wrapped the line onto the next page has committed the page before with
        // the line's first output lines: a further pass would lay the whole line out again
        // under the new page's header and print its words twice. The line stays as this
        // pass placed it, its taller word on its own output line's height.
        if (!L.Replay_Mode && L.Layout_Page != page)
            break;
        height = L.Redraw_Taller;
    }
    L.Redraw_Line = 0;
    L.Wrapped_Declaration = wrappedDeclaration;
    L.Wrapped_Comment = wrappedComment;
    L.Just_Redrawn = L.Replay_Mode ? -1 : 0;
    L.Redraw_Led_By_Blank = 0;
    L.Redraw_Taller = 0;
    L.Abandon_Line = -1;
    L.Line_Was_Redrawn = -1;
}

// ---- a word that does not fit ----------------------------------------------------------

// The first output line of a source line has been written and the line goes on. A structure
// that closes on the line is gone from here on: a page that breaks before the line's end
// does not carry it in its prefix, as the line's end would not.
void Line_Begun()
{
    auto& L = Listing();
    if (L.Bracket_State != 4)
        return;
    const size_t above = static_cast<size_t>(L.Bracket_Level + 1);
    if (above < L.Bracket_Stack.size())
        L.Bracket_Stack[above].clear();
    L.Bracket_State = 8;
}

void Word_Fits(std::string& word, std::string& line, int index);
double Mark_Width();
bool Fill_Line_With_Words(std::string& word, std::string& line, int index);

// The surface's font, and the measures of its style, kept to be put back.
struct Kept_Font {
    std::string name;
    double size = 0;
    bool bold = false, italic = false, underline = false, strikethru = false;
    long color = 0;
    int height = 0, twips = 0, keyword = 0;
    explicit Kept_Font(const Surface& pic)
        : name(pic.FontName), size(pic.FontSize), bold(pic.FontBold), italic(pic.FontItalic),
          underline(pic.FontUnderline), strikethru(pic.FontStrikethru), color(pic.ForeColor),
          height(Listing().Font_Height), twips(Listing().Font_Twips), keyword(Listing().Keyword_Style_On)
    {
    }
    void Put_Back(Surface& pic) const
    {
        auto& L = Listing();
        pic.FontName = name;
        pic.FontSize = size;
        pic.FontBold = bold;
        pic.FontItalic = italic;
        pic.FontUnderline = underline;
        pic.FontStrikethru = strikethru;
        pic.ForeColor = color;
        L.Font_Height = height;
        L.Font_Twips = twips;
        L.Keyword_Style_On = keyword;
    }
};

// A user keyword broken into pieces is a keyword no more: the page draws each piece in the
// style of the line around it, the comment's or the code's. The pieces are measured and
// placed in that font.
void Pieces_In_Line_Style()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || !L.Keyword_Style_On || L.Replay_Mode)
        return;
    const auto& S = Print_Settings();
    const Font_Setting& f = L.Comment_On_Line || L.In_Comment ? S.Comment_Font : S.Code_Font;
    Apply_Font(*pic, f);
    PrintFontSize(f.Size);
    L.Keyword_Style_On = 0;
    L.Word_Height = Round_Twips(Line_Height_Of_Font());
}

// The " _" that ends an output line wrapped before the current word: right after the line's
// last word (the blank its record keeps after a broken word's last part is no room of the
// line's), in the font the room for it was kept in: that word's, or after a word in a
// keyword's style the line's style, the comment's or the code's.
void Put_Mark_After_Last_Word()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || L.Replay_Mode || L.Line_Placed.Words.empty()) {
        Put_Word(" _");
        return;
    }
    const Kept_Font kept(*pic);
    const Placed_Word& last = L.Line_Placed.Words.back();
    const Placed_Font& f = L.Placed_Fonts[static_cast<size_t>(last.Font)];
    Use_Placed_Font(*pic, f);
    pic->CurrentX = last.X + (Right_Hand_Page() ? L.Right_Half_X : 0) + Measure_Width(last.Text);
    if (Last_Placed_Keyword) {
        const auto& S = Print_Settings();
        Apply_Font(*pic, L.Comment_On_Line ? S.Comment_Font : S.Code_Font);
    }
    Put_Word(" _");
    kept.Put_Back(*pic);
}

void Word_Does_Not_Fit(std::string& word, std::string& line, int index, const std::vector<std::string>& words)
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    // A run of Thai has no blanks between its words: as many of them as fit end this line,
    // as words between blanks would, and the rest goes on as the next word, indented as
    // the line's later words are.
    bool filled = false;
    if (index >= 1 && !L.Replay_Mode) {
        const size_t whole = word.size();
        if (Fill_Line_With_Words(word, line, index))
            return;
        filled = word.size() < whole;
    }
    // A comment line that keeps its own indentation (no structure open) goes on in its
    // column: the word gets the first word's leading blanks. Inside a structure the line
    // start took them off and the comment stands at the structure's indentation: its later
    // lines stand at the body's, without them (measured in a comment font wider than the
    // code's, they would leave room for a word a line, or none).
    // A comment whose column leaves no room for a word of it on a line of its own goes on at
    // the line's indentation, without the column: its later lines then hold whole words.
    size_t column = 0;
    if ((index >= 2 || filled) && !words.empty() && !L.Redraw_Strips_Blanks && !L.Comment_Column_Dropped) {
        const size_t n = words[0].find_first_not_of(' ');
        if (n != std::string::npos && n >= 1) {
            word.insert(0, n, ' ');
            column = n;
        }
    }
    const double raised = Raised_Line_Height;
    L.Tallest_Height = 0;
    L.Tallest_Font_Twips = 0;
    L.Word_Height = Round_Twips(Line_Height_Of_Font());

    if (index >= 1) {
        // The height of the line that ends here, as a page draws it.
        const double lineHeight = L.Last_Line_Height;
        Put_Mark_After_Last_Word();
        L.Line_Top_Y = Current_Line_Top();
        line = word + Joined(words, static_cast<size_t>(index) + 1);
        Write_Line_Record(L.Line_Mark, L.Line_Buffer + " _");
        L.Line_Mark = (L.Comment_On_Line || L.In_Comment) ? "^^" : (L.In_Declaration ? "^#" : "");
        // Inside a structure a comment's later line stands at the body's indentation from its
        // first visible character, as the page draws it.
        if (L.Line_Mark == "^^" && L.Bracket_Level >= 0 && !Print_Settings().Only_Comment) {
            word.erase(0, std::min(word.size(), word.find_first_not_of(' ')));
            line = word + Joined(words, static_cast<size_t>(index) + 1);
        }
        // A comment that begins with the word carried to the next line goes on to the
        // line's end: the lines its later words wrap to are the comment's too.
        if (L.In_Comment)
            L.Comment_On_Line = -1;
        L.Line_Buffer = word;
        L.Output_Line_Wrapped = -1;
        // The next output line begins with this word: inside a string literal when the line
        // was wrapped between the literal's words.
        L.Piece_Quoted = L.Word_Quoted;
        if (L.Bracket_Level >= 0 && Innermost_State() == 1)
            Mark_Bracket('5', false);
        Line_Begun();
        if (In_Bottom_Quarter())
            Check_Footer(static_cast<int>(L.Word_Height), true);
        Set_Line_Heights(L.Word_Height);
        const bool pageTop = L.At_Page_Top != 0;
        if (pageTop) {
            TopPage();
            // (the page draws no line at a taller word's height above this one)
            if (L.Redraw_Line)
                L.Redraw_Page_Broke = -1;
        } else {
            // The next output line begins where the page draws it. A line that goes on with
            // code stands one height of its font below the line before, and the first one
            // after a line laid out again at its tallest word's height at least that height
            // below. A comment's later line is drawn as a line of its own: below the whole
            // height of the line before it, whatever its own first word's height, and the
            // first one that a line laid out again wraps to below that line's tallest height.
            const bool firstAfterRedraw = L.Redraw_Line && !L.Redraw_Wrapped;
            double advance = L.Word_Height;
            if (L.Line_Mark == "^^")
                advance = L.Redraw_Line && !L.Redraw_Comment_Wrapped ? L.Redraw_Height : lineHeight;
            else if (firstAfterRedraw)
                advance = std::max<double>(advance, L.Redraw_Height);
            // (a line that a taller word made taller than its own words, or that began with a
            // taller word, is as tall as that word)
            advance = std::max({advance, raised, lineHeight});
            Move_Pen_Y(Pen_Y() + advance);
            New_Line_Top(Pen_Y());
        }
        if (L.Redraw_Line) {
            L.Redraw_Comment_Wrapped = L.Line_Mark == "^^" ? -1 : 0;
            L.Redraw_Wrapped = -1;
        }
        // The continuation stands at the body's indentation, on the next page too: the
        // replay draws it there from the page's prefix.
        L.Line_Start_X = L.Left_Margin_Twips + (L.Bracket_Level < 0 ? 0 : Indentation(L.Bracket_Level + 2));
        Pen_X();
        Set_Line_Heights(L.Word_Height);
        // At a page's top the line's top is where the pen stands: a smaller word later on
        // the line is lowered from there, as when the page is drawn.
        if (pageTop)
            L.Next_Line_Offset = 0;
        // The word keeps room for the " _" after it when more words follow, as any word does.
        const bool more = static_cast<size_t>(index) + 1 < words.size();
        L.Word_Too_Long = 0;
        Is_Line_Too_Long(word, more);
        if (L.Word_Too_Long && column > 0) {
            word.erase(0, column);
            line = word + Joined(words, static_cast<size_t>(index) + 1);
            L.Line_Buffer = word;
            L.Comment_Column_Dropped = -1;
            L.Word_Too_Long = 0;
            Is_Line_Too_Long(word, more);
        }
        if (!L.Word_Too_Long) {
            // The continuation's first word counts among its line's sizes, as when its
            // record is drawn: a smaller word after it is lowered to its base.
            L.Tallest_Font_Twips = L.Font_Twips;
            Put_Word(word);
            return;
        }
        Pieces_In_Line_Style();
        Set_Bracket_Geometry();
        Trim_Long_Word(word, true, more);
        line = word + Joined(words, static_cast<size_t>(index) + 1);
        return;
    }

    // The line's first word does not fit.
    // A comment ruler ("'=====...") is drawn as wide as the line; code is never replaced.
    const std::string bare = word.substr(std::min(word.size(), word.find_first_not_of(' ')));
    // (An apostrophe before a double quote ends a string literal: no comment.) The ruler's
    // character may be a double-byte one: it is compared, and repeated, whole.
    const size_t unit = bare.size() >= 2 ? Code_Page::Char_Size(bare, 1) : 1;
    bool oneCharacter = bare.size() >= 2 && bare[0] == '\'' && bare[1] != '"' && (bare.size() - 1) % unit == 0;
    for (size_t i = 1 + unit; oneCharacter && i < bare.size(); i += unit)
        if (bare.compare(i, unit, bare, 1, unit) != 0)
            oneCharacter = false;
    if (!oneCharacter || !pic) {
        // Broken where it may be, else cut at the limit: no character is lost.
        Pieces_In_Line_Style();
        Set_Bracket_Geometry();
        Set_Line_Heights(L.Word_Height);
        // A comment goes on after its word's last part as after any word of it: its next word
        // is a word of the comment, on a later line of it when it does not fit there.
        const bool commentGoesOn = words.size() == 2 && (L.In_Comment || L.Comment_On_Line);
        if (words.size() <= 2 && !commentGoesOn) {
            // The word's last part ends its output line: the line goes on with the next word.
            Trim_Long_Word(word, false);
            line = Joined(words, static_cast<size_t>(index) + 1);
        } else {
            Trim_Long_Word(word, true, true);
            line = word + Joined(words, static_cast<size_t>(index) + 1);
        }
        return;
    }
    // A ruler made of one repeated character: as many as fill the line.
    const std::string last = bare.substr(1, unit);
    const double right = Left_Hand_Page() ? L.Right_Half_X : pic->ScaleWidth();
    const double each = Measure_Width(last);
    long n = each > 0 ? Vb::Round_Even((right - pic->CurrentX - L.Right_Margin_Twips) / each) : 0;
    // A ruler that more words follow ends its line with " _": it leaves room for it, its
    // apostrophe counted.
    const bool more = words.size() > 1;
    if (more && each > 0)
        n = std::min(n, static_cast<long>(std::floor(
                            (Width_Limit() - pic->CurrentX - Measure_Width("'") - Mark_Width()) / each)));
    word.assign(1, '\'');
    for (long k = 0; k < n; ++k)
        word += last;
    if (more) {
        // (measured whole, the ruler may be wider than its characters added up)
        L.Word_Too_Long = 0;
        Is_Line_Too_Long(word, true);
        while (L.Word_Too_Long && word.size() > 1) {
            word.erase(word.size() - last.size());
            L.Word_Too_Long = 0;
            Is_Line_Too_Long(word, true);
        }
        L.Word_Too_Long = 0;
    }
    Set_Line_Heights(L.Word_Height);
    Put_Word(word);
    L.Line_Buffer = word;
    // The words after the ruler are the comment's: on the lines they wrap to too.
    if (more && L.In_Comment)
        L.Comment_On_Line = -1;
}

// ---- a word that fits ------------------------------------------------------------------

void Move_Placed_Line(Surface& pic, double dy);

// A word taller than every word placed on its output line so far, met while a line is laid
// out again (on a later output line of it, which is as tall as its own words): the word stands
// at the line's top, the words before it go down to its base, as the smaller words after it
// do, and the output line is as tall as the word.
void Line_Taller_By_Word()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic)
        return;
    const double top = L.Line_Top_Now;
    if (!L.Line_Placed.Words.empty()) {
        // Where the first word stands on the base of the taller one, as a smaller word after
        // it would (Reposition_Y); the words before it go down with it.
        const Placed_Word& first = L.Line_Placed.Words.front();
        const Placed_Font& f = L.Placed_Fonts[static_cast<size_t>(first.Font)];
        const Kept_Font kept(*pic);
        Use_Placed_Font(*pic, f);
        const double height = Round_Twips(Line_Height_Of_Font());
        const double twips = Round_Twips(f.Size * 20);
        kept.Put_Back(*pic);
        const double tallest = L.Font_Height, tallestTwips = std::max<double>(L.Tallest_Font_Twips, L.Font_Twips);
        const double y = (tallestTwips - twips) + top - std::abs((tallest - tallestTwips) / 2 - (height - twips) / 2);
        if (y > first.Y) {
            pic->Take_Back_Places(L.Line_Places_Mark);
            Move_Placed_Line(*pic, y - first.Y);
        }
    }
    L.Word_Height = L.Font_Height;
    L.Tallest_Height = L.Font_Height;
    L.Tallest_Font_Twips = std::max<double>(L.Tallest_Font_Twips, L.Font_Twips);
    L.Line_Advance = L.Font_Height;
    L.Last_Line_Height = L.Font_Height;
    // (the words after it are lowered from the line's top)
    L.Line_Top_Y = top - L.Next_Line_Offset;
    L.Reposition_Pending = -1;
    Raised_Line_Height = L.Font_Height;
    Move_Pen_Y(top);
}

void Word_Fits(std::string& word, std::string& line, int index)
{
    auto& L = Listing();
    if (L.Comment_On_Line)
        L.Font_Changed = 0;
    if (L.In_Comment)
        L.Comment_On_Line = -1;
    // The first word's size counts among the line's sizes, in the font the line before
    // ended in too (a page's second line after its first): a smaller word after it is
    // lowered to its base.
    if (index == 0 && L.Tallest_Font_Twips < L.Font_Twips)
        L.Tallest_Font_Twips = L.Font_Twips;
    if (L.Font_Changed) {
        L.Font_Changed = 0;
        if (index == 0) {
            if (L.Line_Advance != L.Font_Height) {
                L.Line_Advance = L.Font_Height;
                L.Last_Line_Height = L.Font_Height;
                L.Height_Run_Line = static_cast<int>(L.Line_No) - 1;
            }
        } else {
            if (L.Tallest_Font_Twips < L.Font_Twips)
                L.Tallest_Font_Twips = L.Font_Twips;
            if (L.Line_Height != L.Font_Height) {
                if (L.Font_Height <= L.Tallest_Height) {
                    L.Reposition_Pending = -1;
                } else if (L.Font_Height > L.Line_Height && !L.Redraw_Line) {
                    Rerender(line);
                    return;
                } else {
                    if (L.Redraw_Line && L.Font_Height > L.Redraw_Height)
                        L.Redraw_Taller = std::max(L.Redraw_Taller, L.Font_Height);
                    if (L.Tallest_Height == 0)
                        L.Tallest_Height = L.Line_Height;
                    if (!L.Replay_Mode && L.Font_Height > L.Tallest_Height)
                        Line_Taller_By_Word();
                    else
                        Reposition_Y();
                }
            }
            if (L.Reposition_Pending) {
                L.Reposition_Pending = 0;
                Reposition_Y();
            }
        }
    } else if (!L.Redraw_Line || (L.Redraw_Comment_Wrapped && L.Comment_On_Line)) {
        // (a comment's later line that a pass laying its line out again wrapped to is as
        // tall as its tallest word, as when its record is drawn)
        if (L.Line_Advance == 0 || L.Line_Advance < L.Font_Height) {
            L.Line_Advance = L.Font_Height;
            L.Last_Line_Height = L.Font_Height;
            L.Height_Run_Line = static_cast<int>(L.Line_No) - 1;
        }
    }
    L.Line_Height = L.Font_Height;
    if (index == 0)
        Set_Bracket_Geometry();
    Put_Word(word);
    L.Line_Buffer += word;
}

} // namespace

// ---- the record of an output line ------------------------------------------------------

void Pen_To_Line_Top()
{
    auto& L = Listing();
    if (L.Pen_Below_Top != 0) {
        Move_Pen_Y(Pen_Y() - L.Pen_Below_Top);
        L.Pen_Below_Top = 0;
    }
}

void Write_Line_Record(const std::string& mark, const std::string& text)
{
    auto& L = Listing();
    L.Record_Blank_Owed = 0;
    // The line ends: the pen goes back to its top, where a smaller word may have moved it.
    Pen_To_Line_Top();
    // The record carries the places of the line's words (the page writer takes them).
    L.Line_Placed.Top = Pen_Y();
    struct Next_Line {
        ~Next_Line() { Begin_Placed_Line(); }
    } next;
    if (mark == "$~") {
        // The pending If belongs to the page where its line lands.
        if (L.If_Page != L.Layout_Page) {
            L.If_Page = L.Layout_Page;
            // The line numbers the decision compares with are those before the line was
            // counted.
            const int lineNo = static_cast<int>(Vb::Round_Even(L.Line_No)) - 1;
            if (L.If_Statement_Open)
                L.If_Statement_Line_No = lineNo;
            else if (L.Then_Continued)
                L.Then_Line_No = lineNo;
        }
        L.If_Marker_Pos = static_cast<int>(Page_Writer::Text_Line(mark, text));
        return;
    }
    // A line that goes on with the line before it (after a " _") and opens a page is stored
    // led by a blank: the page's replay then goes on with it as the layout did, not as a
    // new statement, and draws it from its first visible character all the same. A line
    // the layout wrapped is stored led by a blank anyway. What the replay cannot tell
    // without the line before, its mark says: "$#", the line goes on with a Declare
    // statement (its Sub or Function declares no procedure of the file); "$_", it goes on
    // with the statements after a Then (they belong to a single-line If); '$"', the line
    // was wrapped inside a string literal, or is a later piece of a literal too long for a
    // line, and begins inside it; "$%", both of the last two.
    const bool quoted = L.Piece_Quoted && !text.empty();
    L.Piece_Quoted = 0;
    // (A line that begins inside a literal is marked so also when a comment follows it.)
    if (((L.Continuation && !L.In_Comment && !L.Comment_On_Line) || quoted) && Page_Writer::Holds_Only_Prefix() &&
        mark != "^^" && mark != "^#" && !text.empty()) {
        const bool then = L.Continuation && L.Then_Before_Line;
        std::string goesOn = mark;
        if (goesOn.empty()) {
            if (quoted)
                goesOn = then ? "$%" : "$\"";
            else if (L.In_Declare)
                goesOn = "$#";
            else if (then)
                goesOn = "$_";
        }
        Page_Writer::Text_Line(goesOn, text[0] == ' ' ? text : " " + text);
        return;
    }
    // A declaration's later line that opens a page inside a string literal: '^"', so the
    // replay reads the literal's close as its end and a comment after it as a comment.
    if (quoted && mark == "^#" && Page_Writer::Holds_Only_Prefix()) {
        Page_Writer::Text_Line("^\"", text);
        return;
    }
    Page_Writer::Text_Line(mark, text);
}

void PrintWord(std::string& word, std::string& line, int index, const std::vector<std::string>& words)
{
    auto& L = Listing();
    Trap_Errors("Printing.PrintWord", [&] {
        if (L.Line_Buffer.empty()) {
            L.Record_Blank_Owed = 0;
            Line_Start(word);
        }
        if (L.Record_Blank_Owed) {
            // the blank after a broken word's last part, as the replay draws it before this
            // word, in this word's font
            L.Record_Blank_Owed = 0;
            if (L.Layout_Picture && !L.Replay_Mode)
                L.Layout_Picture->CurrentX += Measure_Width(" ");
        }
        L.Word_Too_Long = 0;
        // A word with words after it keeps room for the " _" that ends its line when the
        // next word goes to the next line.
        if (!L.Replay_Mode && !Is_Mark(word))
            Is_Line_Too_Long(word, static_cast<size_t>(index) + 1 < words.size());
        if (L.Word_Too_Long && index == 0 && !L.Replay_Mode && L.In_Comment && !word.empty() && word[0] == ' ') {
            // A comment whose column leaves no room for its first word begins at the line's
            // indentation; its later lines then stand there too.
            word.erase(0, std::min(word.size(), word.find_first_not_of(' ')));
            L.Comment_Column_Dropped = -1;
            L.Word_Too_Long = 0;
            Is_Line_Too_Long(word, static_cast<size_t>(index) + 1 < words.size());
        }
        if (L.Word_Too_Long) {
            Word_Does_Not_Fit(word, line, index, words);
            return;
        }
        Word_Fits(word, line, index);
    });
}

namespace {

// The width of the " _" that ends an output line wrapped after the current word, in the font
// it is drawn in: the word's own, or after a word in a keyword's style the line's style, the
// comment's or the code's.
[[gnu::noinline]] double Mark_Width()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || !L.Keyword_Style_On)
        return Measure_Width(" _");
    const auto& S = Print_Settings();
    const Kept_Font kept(*pic);
    Apply_Font(*pic, L.Comment_On_Line ? S.Comment_Font : S.Code_Font);
    const double width = Measure_Width(" _");
    kept.Put_Back(*pic);
    return width;
}

} // namespace

void Is_Line_Too_Long(const std::string& text, bool continued)
{
    auto& L = Listing();
    Trap_Errors("Printing.Is_Line_Too_Long", [&] {
        Surface* pic = L.Layout_Picture;
        if (!pic)
            return;
        const double limit = Width_Limit();
        Font_Measures& f = Measures_Of(*pic);
        double end = pic->CurrentX + Width_In(*pic, f, text);
        if (continued && static_cast<float>(end) <= static_cast<float>(limit)) {
            if (L.Keyword_Style_On)
                end += Mark_Width();
            else
                end += f.Mark >= 0 ? f.Mark : (f.Mark = Measure_Width(" _"));
        }
        if (static_cast<float>(end) > static_cast<float>(limit))
            L.Word_Too_Long = -1;
    });
}

void Reposition_Y()
{
    auto& L = Listing();
    Trap_Errors("Printing.Reposition_Y", [&] {
        Surface* pic = L.Layout_Picture;
        if (!pic)
            return;
        // Heights compare as whole twips, as the line's tallest height is kept.
        double h = Round_Twips(Line_Height_Of_Font());
        if (L.Zoom < 1)
            h = static_cast<float>(L.Zoom_Height_Ratio * h);
        const double top = L.Line_Top_Y + L.Next_Line_Offset;
        if (h == L.Tallest_Height) {
            pic->CurrentY = top;
        } else if (h < L.Tallest_Height) {
            L.Word_Height = h;
            // Lowered to the tallest word's base: by the difference of the font sizes, less
            // the difference of the two fonts' spacing above their letters. The tallest
            // word's height is the line's (the first word of a line laid out again gives
            // the line its own advance).
            pic->CurrentY = (L.Tallest_Font_Twips - L.Font_Twips) + top -
                            std::abs((L.Tallest_Height - L.Tallest_Font_Twips) / 2 - (L.Word_Height - L.Font_Twips) / 2);
            L.Reposition_Pending = -1;
        } else {
            L.Word_Height = h;
            pic->CurrentY -= L.Tallest_Height - L.Word_Height;
        }
    });
}

void TopPage()
{
    auto& L = Listing();
    Trap_Errors("Printing.TopPage", [&] {
        L.Blank_Line_Pending = 0;
        L.At_Page_Top = 0;
        if (!L.Replay_Mode && L.Bracket_Level >= 0) {
            Indent_By_State(L.Bracket_State);
            if (L.Bracket_State == 4)
                Pop_Bracket();
        }
        L.Line_Top_Y = Pen_Y();
        L.Line_Was_Redrawn = 0;
        L.Reposition_Pending = 0;
        L.Redraw_Start = 0;
        if (L.Replay_Mode) {
            L.Next_Line_Offset = 0;
            L.Line_Advance = 0;
            L.Last_Line_Height = 0;
            L.Line_No = 1;
            L.Height_Run_Line = 1;
            L.Font_Changed = 0;
            New_Line_Top(Pen_Y());
            return;
        }
        // Nothing placed before the page's header is taken back with the words of its first
        // line.
        if (L.Line_Placed.Words.empty() && L.Layout_Picture)
            L.Line_Places_Mark = L.Layout_Picture->Places_Made();
        if (Page_Writer::Ends_With_Banner_Rules()) {
            Move_Pen_Y(L.Line_Top_Y + L.Next_Line_Offset);
            L.Line_No = 2;
            L.Height_Run_Line = 2;
        } else {
            L.Next_Line_Offset = 0;
            L.Line_Advance = 0;
            L.Tallest_Height = L.Font_Height;
            L.Line_No = 1;
            L.Last_Line_Height = 0;
            L.Height_Run_Line = 1;
            L.Font_Changed = 0;
        }
        if (L.Separator_Count < 1 && L.Procedure_Started)
            L.Separator_Count = 1;
        New_Line_Top(Pen_Y());
    });
}

// ---- page-full test --------------------------------------------------------------------

namespace {

void Save_Font(bool blackOnMonochrome)
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic)
        return;
    L.Saved_Font_Name = pic->FontName;
    L.Saved_Font_Size = pic->FontSize;
    L.Saved_Font_Italic = pic->FontItalic;
    L.Saved_Font_Bold = pic->FontBold ? -1 : 0;
    L.Saved_Font_Strikethru = pic->FontStrikethru ? -1 : 0;
    L.Saved_Font_Underline = pic->FontUnderline ? -1 : 0;
    L.Saved_Font_Color = pic->ForeColor;
    if (blackOnMonochrome && L.Printer_Color_Mode == 1)
        L.Saved_Font_Color = 0;
}

} // namespace

void Restore_Saved_Font()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || L.Saved_Font_Name.empty())
        return;
    pic->FontName = L.Saved_Font_Name;
    pic->FontSize = L.Saved_Font_Size;
    pic->FontBold = L.Saved_Font_Bold != 0;
    pic->FontItalic = L.Saved_Font_Italic;
    pic->FontStrikethru = L.Saved_Font_Strikethru != 0;
    pic->FontUnderline = L.Saved_Font_Underline != 0;
    pic->ForeColor = L.Saved_Font_Color;
}

namespace {

// The height of the footer's line, measured once a listing run and again after a zoom.
void Measure_Footer()
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || L.Footer_Measured)
        return;
    Save_Font(true);
    Apply_Font_Where_Set(*pic, Print_Settings().Footer_Font);
    L.Footer_Height = static_cast<int>(Vb::Round_Even(pic->TextHeight("Test")));
    L.Footer_Measured = -1;
    Restore_Saved_Font();
}

// Where the footer's rule stands on the page: the body ends above it.
double Footer_Rule_Y()
{
    auto& L = Listing();
    Measure_Footer();
    return L.Printer_Page_Height -
           (L.Printer_Twips_Per_Pixel_Y + L.Footer_Height + 10 + L.Bottom_Margin_Twips);
}

// A word whose ink would reach the footer's rule takes its output line to the next page: a
// word of the line turned out taller than the height the page-full test was made with (a
// comment or keyword in a taller font after a wrap, a smaller word lowered to a taller
// word's base), or it draws below its font's line (marks under its letters, letters of a
// face it falls back on, its underline). The line keeps its place across, its heights and
// what it holds; its record is written on the new page. A page's first line stays where it
// is: it would not fit on the next page either. The continuation mark " _" that ends a line
// stands on the line of the word before it, which was tested already.
// The words placed on the output line so far go down by `dy` with the line, to the top of
// the page that the line moved to: they are placed there anew (their places on the page
// before were taken back when it ended).
void Move_Placed_Line(Surface& pic, double dy)
{
    auto& L = Listing();
    L.Line_Places_Mark = pic.Places_Made();
    if (L.Line_Placed.Words.empty())
        return;
    const Kept_Font kept(pic);
    const double x = pic.CurrentX, y = pic.CurrentY;
    for (Placed_Word& w : L.Line_Placed.Words) {
        w.Y += dy;
        const Placed_Font& f = L.Placed_Fonts[static_cast<size_t>(w.Font)];
        Use_Placed_Font(pic, f);
        pic.CurrentX = w.X + (Right_Hand_Page() ? L.Right_Half_X : 0);
        pic.CurrentY = w.Y;
        pic.Place(w.Text, Measure_Width(w.Text));
    }
    kept.Put_Back(pic);
    pic.CurrentX = x;
    pic.CurrentY = y;
}

void Keep_Above_Footer(const std::string& word)
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    if (!pic || L.Formatting_Source || Is_Mark(word) || !In_Bottom_Quarter())
        return;
    const double fontHeight = Line_Height_Of_Font();
    const double rule = Footer_Rule_Y();
    double bottom = pic->CurrentY + fontHeight;
    // The ink is looked at where it may reach the rule: no ASCII text draws further below
    // its font's line than the font's size (Reach_Of_Font); other text is measured.
    if (bottom + pic->FontSize * 20 > rule || !Is_Ascii(word)) {
        const double ink = Ink_Of(*pic, Measures_Of(*pic), word);
        if (ink > fontHeight + 0.5)
            bottom = pic->CurrentY + ink;
    }
    if (static_cast<float>(bottom) <= static_cast<float>(rule) || Page_Writer::Holds_Nothing())
        return;
    const double below = pic->CurrentY - L.Line_Top_Now, oldTop = L.Line_Top_Now;
    const double x = pic->CurrentX - (Right_Hand_Page() ? L.Right_Half_X : 0);
    const double lineX = L.Line_Start_X, height = L.Line_Height, tallest = L.Tallest_Height,
                 tallestFont = L.Tallest_Font_Twips, wordHeight = L.Word_Height;
    const int advance = L.Line_Advance, last = L.Last_Line_Height;
    Save_Font(true);
    const int declaration = L.In_Declaration;
    // The line's words go with it to the next page.
    pic->Take_Back_Places(L.Line_Places_Mark);
    Print_Footer(0);
    L.In_Declaration = declaration;
    if (!L.At_Page_Top) {
        Move_Placed_Line(*pic, 0);
        return;
    }
    TopPage();
    L.Line_Start_X = lineX;
    L.Line_Top_Y = pic->CurrentY;
    L.Next_Line_Offset = 0;
    L.Line_Height = height;
    L.Tallest_Height = tallest;
    L.Tallest_Font_Twips = tallestFont;
    L.Word_Height = wordHeight;
    L.Line_Advance = advance;
    L.Last_Line_Height = last;
    New_Line_Top(pic->CurrentY);
    Move_Placed_Line(*pic, pic->CurrentY - oldTop);
    pic->CurrentY += below;
    pic->CurrentX = x + (Right_Hand_Page() ? L.Right_Half_X : 0);
}

} // namespace

void Check_Footer(int height, bool nextLine)
{
    auto& L = Listing();
    Trap_Errors("Printing.Check_Footer", [&] {
        Surface* pic = L.Layout_Picture;
        if (!pic || L.Formatting_Source) {
            L.Footer_Printed = 0;
            return;
        }
        Measure_Footer();
        // After a blank line the pen stands at the top of the line to come, and the room for
        // it is tested with the blank line's height: only what the line is taller than that
        // counts again (a line in a taller font than the blank line's). A procedure
        // separator's blank lines leave the pen on the last of them, so the line after them
        // counts whole. A line laid out again is tested with its tallest height alone. A
        // line is at least as tall as its font's line, and the line above advances by its
        // tallest word, not by its last one. The next output line of a line wrapped while
        // it is laid out again is a line of its own: it counts, and the line above it
        // advances by the tallest height of the line laid out again.
        if (L.Redraw_Line && !nextLine) {
            height = 0;
        } else {
            if (height > 0)
                height = std::max(height, static_cast<int>(std::ceil(Line_Height_Of_Font())));
            if (Page_Writer::Ends_With_Blank() && L.Blank_Just_Written && (!L.In_Comment || L.In_Procedure) &&
                !L.Declaration_Line)
                height = std::max(0, height - static_cast<int>(Vb::Round_Even(L.Line_Height)));
        }
        double above = std::max<double>(L.Line_Height, L.Last_Line_Height);
        // A line laid out again at its tallest word's height advances by that height.
        if (L.Line_Was_Redrawn || (L.Redraw_Line && nextLine))
            above = std::max<double>(above, L.Redraw_Height);
        const float room = static_cast<float>(L.Printer_Page_Height - pic->CurrentY - height - above -
                                              (L.Printer_Twips_Per_Pixel_Y + L.Footer_Height + 10 +
                                               L.Bottom_Margin_Twips));
        // A page that holds nothing yet takes what comes, however tall: on the next page it
        // would not fit either.
        if (room >= 0 || Page_Writer::Holds_Nothing()) {
            L.Footer_Printed = 0;
            return;
        }
        Save_Font(true);
        // A declaration that goes on onto the next page stays one: its later lines keep
        // their mark and font.
        const int declaration = L.In_Declaration;
        Print_Footer(0);
        L.In_Declaration = declaration;
    });
}

// ---- long words ------------------------------------------------------------------------

namespace {

// The width test of a piece of a broken word, measured without keeping the width: a long
// word has as many pieces as lines, and none of them is met again.
bool Piece_Fits(std::string_view text)
{
    auto& L = Listing();
    Surface* pic = L.Layout_Picture;
    L.Word_Too_Long = 0;
    if (!pic)
        return true;
    const float end = static_cast<float>(pic->CurrentX + pic->TextWidth(std::string(text)));
    if (end > static_cast<float>(Width_Limit()))
        L.Word_Too_Long = -1;
    return !L.Word_Too_Long;
}

bool Is_Break_Character(char c) { return c == ',' || c == '(' || c == '.' || c == ')'; }

// A piece that ends in a break character is measured: pending window events run first, so
// that the windows stay alive while a very long word is broken.
bool Break_Piece_Fits(const std::string& piece)
{
    if (Listing_Host* host = Current_Listing_Host())
        host->Let_Events_Run();
    return Piece_Fits(piece);
}

// Where a long word is cut. The widths of its characters, added up, tell about where the
// room ends; the pieces near there are then measured whole, so the piece found is the
// longest that fits as the width test measures it, and only a few pieces of a line's
// length are measured per output line, however long the word. No piece ends inside a
// character or a character cluster (a letter with its marks); a run of Thai may also be cut
// between its words.
class Word_Breaker {
public:
    explicit Word_Breaker(const std::string& word)
        : word_(word), sum_(word.size() + 1, 0.0), starts_(Text_Breaks::Cluster_Ends(word)),
          words_(Text_Breaks::Word_Ends(word))
    {
        double widest = 0;
        if (!starts_.empty()) {
            // A character or a cluster is measured whole.
            for (size_t i = 0; i < word.size();) {
                size_t size = 1;
                while (i + size < word.size() && !starts_[i + size])
                    ++size;
                const double w = Measure_Width(word.substr(i, size));
                widest = std::max(widest, w);
                for (size_t k = 1; k < size; ++k)
                    sum_[i + k] = sum_[i];
                sum_[i + size] = sum_[i] + w;
                i += size;
            }
        } else {
            for (size_t i = 0; i < word.size(); ++i) {
                const double w = Measure_Width(std::string(1, word[i]));
                widest = std::max(widest, w);
                sum_[i + 1] = sum_[i] + w;
            }
        }
        // Measured whole, a text may differ from its characters' widths added up (kerning);
        // pieces within this much of the room are measured.
        slack_ = 2 * widest + 30;
    }

    // The length of the longest piece of the rest from `from` that ends in a break character
    // (or, with `wordsOnly`, only) between two words of a run of Thai, before the rest's last
    // character, and fits followed by " _"; 0 when none does.
    size_t Break_Piece(size_t from, bool wordsOnly = false) const
    {
        const size_t m = word_.size() - from;
        if (m < 2)
            return 0;
        auto breaks = [&](size_t length) { return Is_Break_At(from, length, wordsOnly); };
        const size_t reach = Reach(from, Measure_Width(" _"), m - 1);
        // The break characters up to the estimated room and a little beyond, longest first.
        size_t k = std::min(m - 1, reach);
        while (k >= 1 && !breaks(k))
            --k;
        // Longer pieces that the estimate may have missed.
        size_t longer = k;
        for (size_t j = (k == 0 ? 1 : k + 1); j <= m - 1 && Estimate(from, j) <= Room() + slack_; ++j) {
            if (breaks(j) && Break_Piece_Fits(Piece(from, j) + " _"))
                longer = j;
        }
        if (longer > k)
            return longer;
        for (; k >= 1; --k) {
            if (breaks(k) && Break_Piece_Fits(Piece(from, k) + " _"))
                return k;
        }
        return 0;
    }

    // The longest piece of the rest that fits followed by " _", at least one character and
    // whole characters only; 0 when the rest is a single character.
    size_t Any_Piece(size_t from) const
    {
        const size_t m = word_.size() - from;
        const size_t first = Longer(from, 0);
        if (first >= m)
            return 0;
        size_t k = std::max(first, Whole(from, std::min(m - 1, Reach(from, Measure_Width(" _"), m - 1))));
        if (Piece_Fits(Piece(from, k) + " _")) {
            while (Longer(from, k) < m && Piece_Fits(Piece(from, Longer(from, k)) + " _"))
                k = Longer(from, k);
            return k;
        }
        while (k > first && !Piece_Fits(Piece(from, Shorter(from, k)) + " _"))
            k = Shorter(from, k);
        return k > first ? Shorter(from, k) : first;
    }

    // The rest from `from` fits on the line as it stands; when `keepRoom`, followed by the
    // blank and the " _" that end its line when the next word does not fit.
    bool Rest_Fits(size_t from, bool keepRoom) const
    {
        if (Estimate(from, word_.size() - from) > Room() + slack_) {
            Listing().Word_Too_Long = -1;
            return false;
        }
        // (The line's record holds a blank after the last part, before the words after it.)
        if (keepRoom)
            return Piece_Fits(word_.substr(from) + "  _");
        return Piece_Fits(std::string_view(word_).substr(from));
    }

private:
    double Estimate(size_t from, size_t length) const { return sum_[from + length] - sum_[from]; }
    std::string Piece(size_t from, size_t length) const { return word_.substr(from, length); }
    bool Is_Break_At(size_t from, size_t length, bool wordsOnly) const
    {
        const size_t end = from + length;
        if (!words_.empty() && words_[end])
            return true;
        return !wordsOnly && Is_Break_Character(word_[end - 1]) && Ends_Character(end);
    }
    // Piece lengths that end between characters and clusters: the length itself or the next
    // shorter one, the next longer one and the next shorter one.
    bool Ends_Character(size_t end) const { return starts_.empty() || starts_[end]; }
    size_t Whole(size_t from, size_t length) const
    {
        while (length > 0 && !Ends_Character(from + length))
            --length;
        return length;
    }
    size_t Longer(size_t from, size_t length) const
    {
        size_t next = length + 1;
        while (from + next < word_.size() && !Ends_Character(from + next))
            ++next;
        return next;
    }
    size_t Shorter(size_t from, size_t length) const { return Whole(from, length - 1); }
    double Room() const
    {
        Surface* pic = Listing().Layout_Picture;
        return Width_Limit() - (pic ? pic->CurrentX : 0);
    }
    // The longest length, up to `most`, whose estimated width with `suffix` is within the room.
    size_t Reach(size_t from, double suffix, size_t most) const
    {
        const double room = Room() - suffix;
        size_t lo = 0, hi = most;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo + 1) / 2;
            if (Estimate(from, mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

    const std::string& word_;
    std::vector<double> sum_;
    std::vector<bool> starts_; // where characters and clusters start; empty: at every byte
    std::vector<bool> words_;  // where words of a run of Thai start; empty: nowhere
    double slack_ = 0;
};

// Places the words of a run of Thai at the head of `word` that fit on the line followed by
// " _"; `word` keeps the rest, which begins inside a string literal when the words placed
// leave one open. True when the line was laid out again meanwhile (at a taller font's
// height): the word placement is then done.
bool Fill_Line_With_Words(std::string& word, std::string& line, int index)
{
    auto& L = Listing();
    if (!L.Layout_Picture)
        return false;
    if (Text_Breaks::Word_Ends(word).empty())
        return false;
    // (a keyword whose words are shared between lines is drawn in its line's style)
    const Kept_Font kept(*L.Layout_Picture);
    Pieces_In_Line_Style();
    const size_t fit = Word_Breaker(word).Break_Piece(0, true);
    if (fit == 0) {
        kept.Put_Back(*L.Layout_Picture);
        return false;
    }
    std::string head = word.substr(0, fit);
    word.erase(0, fit);
    bool quoted = L.Word_Quoted != 0;
    if (!L.In_Comment)
        for (char ch : head)
            if (ch == '"')
                quoted = !quoted;
    Word_Fits(head, line, index);
    if (L.Abandon_Line)
        return true;
    L.Word_Quoted = quoted ? -1 : 0;
    return false;
}

// The next output line of a broken word: on the next page when this one is full.
void Continue_On_Next_Page_If_Full()
{
    auto& L = Listing();
    // The word goes on at its line's place under the new header (the footer puts the pen
    // back at the margin).
    const double x = L.Line_Start_X;
    if (In_Bottom_Quarter())
        Check_Footer(0);
    if (!L.At_Page_Top)
        return;
    Restore_Saved_Font();
    TopPage();
    L.Line_Start_X = x;
    Pen_X();
    Set_Line_Heights(L.Word_Height);
    // The line's top is where the pen stands under the header: a smaller word later on the
    // line is lowered from there, as when the page is drawn.
    L.Line_Top_Y = Current_Line_Top();
    L.Next_Line_Offset = 0;
}

} // namespace

void Trim_Long_Word(std::string& word, bool goesOn, bool keepRoom)
{
    auto& L = Listing();
    Trap_Errors("Printing.Trim_Long_Word", [&] {
        {
            const size_t lead = word.find_first_not_of(' ');
            if (lead != std::string::npos && word[lead] == '\'')
                L.Comment_On_Line = -1;
        }
        const std::string whole = word;
        const Word_Breaker breaker(whole);
        size_t from = 0; // the rest of the word begins here
        bool quoted = L.Word_Quoted != 0; // inside a string literal there
        for (;;) {
            // A piece that ends after a comma, parenthesis or full stop, the longest that fits
            // with its continuation mark; else the longest that fits at all.
            const size_t n = whole.size() - from;
            size_t cut = breaker.Break_Piece(from);
            if (cut == 0 && n >= 2 && !breaker.Rest_Fits(from, keepRoom))
                cut = breaker.Any_Piece(from);
            if (cut > 0) {
                const std::string piece = whole.substr(from, cut);
                const bool comment = L.Comment_On_Line || L.In_Comment;
                // A piece of code begins its output line with its first visible character,
                // as its record is drawn; a comment keeps its column.
                const size_t shown = comment ? 0 : piece.find_first_not_of(' ');
                Put_Word((shown == std::string::npos || shown == 0 ? piece : piece.substr(shown)) + " _");
                Write_Line_Record(comment ? std::string("^^") : L.Line_Mark, piece + " _ ");
                Line_Begun();
                // The next piece's record is a later line of the declaration it breaks: the
                // page draws it in the declaration's font, as it is laid out.
                L.Line_Mark = !comment && L.In_Declaration ? "^#" : "";
                L.Line_Buffer.clear();
                // The next output line starts one line, in whole twips, below this one's top.
                L.Line_Top_Y = Current_Line_Top();
                L.Next_Line_Offset = static_cast<int>(Vb::Round_Even(Line_Height_Of_Font()));
                Move_Pen_Y(L.Line_Top_Y + L.Next_Line_Offset);
                New_Line_Top(Pen_Y());
                Pen_X();
                from += cut;
                // The next piece begins inside a string literal when the pieces so far leave
                // one open.
                for (char ch : piece)
                    if (ch == '"')
                        quoted = !quoted;
                L.Piece_Quoted = quoted && !comment ? -1 : 0;
                const size_t lead = whole.find_first_not_of(' ', from);
                if (lead == std::string::npos || std::string_view(whole).substr(lead) == "_") {
                    word = whole.substr(from);
                    return;
                }
            }
            if (cut == 0 || breaker.Rest_Fits(from, keepRoom))
                break;
            // Still too wide: its next piece goes on the next output line.
            Continue_On_Next_Page_If_Full();
        }
        word = whole.substr(from);
        // The last part fits.
        if (L.Comment_On_Line)
            L.Line_Mark = "^^";
        L.Line_Buffer = word + " ";
        Save_Font(false);
        Continue_On_Next_Page_If_Full();
        Put_Word(word);
        if (goesOn) {
            // The line goes on after the blank its record holds: the words after it stand
            // where the record's replay draws them, the blank in the next word's font.
            L.Record_Blank_Owed = -1;
            // The last part counts among its line's sizes, as when its record is drawn: a
            // smaller word after it is lowered to its base.
            L.Tallest_Font_Twips = std::max(L.Tallest_Font_Twips, static_cast<double>(L.Font_Twips));
            L.Line_Height = L.Font_Height;
            return;
        }
        Write_Line_Record(L.Line_Mark, L.Line_Buffer + " ");
        L.Line_Mark.clear();
        L.Line_Buffer.clear();
    });
}

} // namespace Printing
