#pragma once
// Replaying crafted stored pages on the recording surface: the settings of a small listing
// (distinct fonts and colours per line kind, three bracket kinds) and readers of the
// recorded draw calls.
#include <gtest/gtest.h>
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "pages/Page_Drawing.h"
#include "pages/Page_Services.h"
#include "platform/Code_Page.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbStrings.h"
#include "settings/Print_Settings.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One recorded call: "print X,Y font size style colour|text", "line X1,Y1-X2,Y2 width colour",
// "box X1,Y1-X2,Y2 colour".
struct Drawn {
    std::string kind;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string font;
    double size = 0;
    std::string style;
    long color = 0;
    int width = 0;
    std::string text;
};

inline Drawn Parse_Call(const std::string& call)
{
    Drawn d;
    std::istringstream in(call);
    in >> d.kind;
    char sep;
    if (d.kind == "print") {
        const size_t bar = call.find('|');
        d.text = call.substr(bar + 1);
        std::istringstream head(call.substr(6, bar - 6));
        head >> d.x >> sep >> d.y;
        // the font name may hold blanks: the last three fields are size, style, colour
        std::vector<std::string> parts;
        std::string p;
        while (head >> p)
            parts.push_back(p);
        const size_t n = parts.size();
        d.color = std::stol(parts[n - 1]);
        d.style = parts[n - 2];
        d.size = std::stod(parts[n - 3]);
        for (size_t i = 0; i + 3 < n; ++i)
            d.font += (i ? " " : "") + parts[i];
    } else if (d.kind == "line" || d.kind == "box") {
        in >> d.x >> sep >> d.y >> sep >> d.x2 >> sep >> d.y2;
        if (d.kind == "line")
            in >> d.width;
        in >> d.color;
    }
    return d;
}

// The parts of a text that `token` matches, in the order they stand (words and numbers of
// right-to-left text, in reading order), and the same joined by single blanks.
inline std::vector<std::string> Tokens_Of(const QString& text, const QRegularExpression& token)
{
    std::vector<std::string> out;
    for (auto it = token.globalMatch(text); it.hasNext();)
        out.push_back(it.next().captured().toStdString());
    return out;
}

inline std::string Joined(const std::vector<std::string>& tokens)
{
    std::string s;
    for (const std::string& t : tokens)
        s += (s.empty() ? "" : " ") + t;
    return s;
}

// A word as a draw call places it: its text, font and place.
struct Word_At {
    std::string text, font, style;
    double size = 0, x = 0, y = 0;
};

// The word of a "place " or "print " call, the first `skip` characters of the call left out.
inline Word_At Word_Of(const std::string& call, size_t skip)
{
    const Drawn d = Parse_Call("print " + call.substr(skip));
    Word_At w;
    w.text = d.text;
    w.font = d.font;
    w.size = d.size;
    w.style = d.style;
    w.x = d.x;
    w.y = d.y;
    return w;
}

// The words of each sheet as the calls give them, texts without a visible character left
// out.
// In the layout pass a portrait title page is drawn and the first page laid out after
// it on the same picture: `titleSheet` starts a sheet at the first laid-out word.
inline std::vector<std::vector<Word_At>> Sheets_Of(const std::vector<std::string>& calls, bool startsSheet,
                                                   bool titleSheet = false)
{
    std::vector<std::vector<Word_At>> sheets;
    if (startsSheet)
        sheets.emplace_back();
    for (const std::string& c : calls) {
        if (titleSheet && c.rfind("place ", 0) == 0) {
            titleSheet = false;
            sheets.emplace_back();
        }
        if (c == "cls") {
            sheets.emplace_back();
            continue;
        }
        size_t skip = 0;
        if (c.rfind("place ", 0) == 0)
            skip = 6;
        else if (c.rfind("print ", 0) == 0)
            skip = 6;
        else
            continue;
        Word_At w = Word_Of(c, skip);
        // Where its first visible character stands.
        const size_t lead = w.text.find_first_not_of(' ');
        if (lead != std::string::npos && lead > 0) {
            static Picture_Surface measure;
            measure.FontName = w.font;
            measure.FontSize = w.size;
            const Drawn d = Parse_Call("print " + c.substr(skip));
            measure.FontBold = d.style.find("bold") != std::string::npos;
            measure.FontItalic = d.style.find("italic") != std::string::npos;
            w.x += measure.TextWidth(w.text.substr(0, lead));
            w.text.erase(0, lead);
        }
        // A piece of a broken word is placed with its continuation mark, and drawn
        // before it.
        if (w.text.size() >= 2 && w.text.compare(w.text.size() - 2, 2, " _") == 0)
            w.text.erase(w.text.size() - 2);
        std::string t = w.text;
        t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
        if (Vb::Trim(t).empty() || Vb::Trim(t) == "_")
            continue;
        if (sheets.empty())
            sheets.emplace_back();
        sheets.back().push_back(w);
    }
    // The header and footer lines (the first and last line of a sheet) name the page's
    // facts, which the layout pass learns only later: they are left out.
    for (auto& sheet : sheets) {
        if (sheet.empty())
            continue;
        double top = sheet.front().y, bottom = top;
        for (const Word_At& w : sheet) {
            top = std::min(top, w.y);
            bottom = std::max(bottom, w.y);
        }
        std::erase_if(sheet, [&](const Word_At& w) { return w.y == top || w.y == bottom; });
    }
    return sheets;
}

// The words the layout placed (`laid`) and a page drew (`drawn`), sheet by sheet, compared in
// order: text, font and place. The report names each sheet's first difference (the rest of
// a sheet follows from it), "" when every word stands where it was laid. `words` counts the
// words compared; `blankShifted` those that stand a blank to the left as they may: the layout
// places the piece that goes on a wrapped line's next output line with the blank before it,
// and the page draws it from its first visible character, so that piece, and the rest of its
// line, stand one blank to the left.
inline std::string Misplaced_Words(const std::vector<std::vector<Word_At>>& laid,
                                   const std::vector<std::vector<Word_At>>& drawn, int& words, int& blankShifted)
{
    // Twips. The layout places a page's lines from the body's top with its fraction of a twip
    // and rounds their tops to whole twips; the replay may start from that top in whole
    // twips, and a piece of a broken word keeps its fraction on one side only: the same line
    // stands at most one twip apart, never more (a line's height is a whole number of twips on
    // both sides).
    constexpr double X_Tolerance = 0.5, Y_Tolerance = 1.0 + 1e-6;
    int wrong = 0;
    double lineShift = 0, shiftedY = -1e9; // the shift of the line met last, and its Y
    std::string report;
    for (size_t s = 0; s < std::max(laid.size(), drawn.size()); ++s) {
        const std::vector<Word_At> none;
        const auto& a = s < laid.size() ? laid[s] : none;
        const auto& b = s < drawn.size() ? drawn[s] : none;
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            ++words;
            const bool same = i < a.size() && i < b.size() && a[i].text == b[i].text && a[i].font == b[i].font &&
                              a[i].size == b[i].size && std::fabs(a[i].x - b[i].x) < X_Tolerance &&
                              std::fabs(a[i].y - b[i].y) < Y_Tolerance;
            if (same)
                continue;
            if (i < a.size() && i < b.size() && a[i].text == b[i].text && std::fabs(a[i].y - b[i].y) < Y_Tolerance &&
                b[i].x < a[i].x) {
                static Picture_Surface measure;
                measure.FontName = a[i].font;
                measure.FontSize = a[i].size;
                const double blank = measure.TextWidth(" "), shift = a[i].x - b[i].x;
                const double blanks = std::round(shift / blank);
                // (a smaller word lowered on the line stands up to 100 twips below its top)
                const bool restOfLine = a[i].y > shiftedY - Y_Tolerance && a[i].y < shiftedY + 100 &&
                                        std::fabs(shift - lineShift) < X_Tolerance;
                if (restOfLine || (blanks >= 1 && std::fabs(shift - blanks * blank) < X_Tolerance)) {
                    ++blankShifted;
                    if (!restOfLine) {
                        lineShift = shift;
                        shiftedY = a[i].y;
                    }
                    continue;
                }
            }
            if (++wrong <= 20) {
                report += "sheet " + std::to_string(s + 1) + " word " + std::to_string(i) + ": laid ";
                report += i < a.size() ? a[i].text + " " + a[i].font + " " + std::to_string(a[i].size) + " @" +
                                             std::to_string(a[i].x) + "," + std::to_string(a[i].y)
                                       : "-";
                report += " | drawn ";
                report += i < b.size() ? b[i].text + " " + b[i].font + " " + std::to_string(b[i].size) + " @" +
                                             std::to_string(b[i].x) + "," + std::to_string(b[i].y)
                                       : "-";
                report += "\n";
            }
            break;
        }
    }
    return report;
}

// The output lines of stored page `page` whose tallest word does not stand at the line's top
// (a word of a line's tallest font stands there, and the line's smaller words on its base
// below it), or that stand on that word of the line before: a line begins no higher than the
// line before's top and tallest height. "" when each line's tallest word stands at its top,
// over the lines after it.
inline std::string Tallest_Words_Off_Their_Line(int page)
{
    const auto& L = Listing();
    if (page < 0 || static_cast<size_t>(page) >= L.Placed_Pages.size())
        return "";
    Picture_Surface measure;
    auto height_of = [&](const Placed_Word& w) {
        const Placed_Font& f = L.Placed_Fonts.at(static_cast<size_t>(w.Font));
        measure.FontName = f.Name;
        measure.FontSize = f.Size;
        measure.FontBold = f.Bold;
        measure.FontItalic = f.Italic;
        return measure.TextHeight("W");
    };
    std::string report;
    double below = -1e9; // where the line before's tallest word ends
    for (const auto& [at, line] : L.Placed_Pages[static_cast<size_t>(page)]) {
        double tallest = 0;
        for (const Placed_Word& w : line.Words)
            tallest = std::max(tallest, height_of(w));
        if (line.Top < below - 1)
            report += "page " + std::to_string(page) + ": the line of \"" + line.Words.front().Text + "\" at " +
                      std::to_string(line.Top) + " begins above the line before's end, " + std::to_string(below) + "\n";
        below = line.Top + tallest;
        for (const Placed_Word& w : line.Words)
            if (height_of(w) > tallest - 0.5 && std::fabs(w.Y - line.Top) > 1) {
                report += "page " + std::to_string(page) + ": \"" + w.Text + "\" at " + std::to_string(w.Y) +
                          ", its line's top at " + std::to_string(line.Top) + "\n";
                break;
            }
    }
    return report;
}

// Every stored page of the listing drawn again on `picture` at 100 percent, one after the
// other as the preview shows them (the two pages of a landscape sheet on one picture): the
// calls of all of them, each picture cleared with a "cls".
inline std::vector<std::string> Replayed_Calls(Recording_Surface& picture, bool landscape)
{
    auto& L = Listing();
    L.Zoom = 1;
    L.Indent_Unit = 150;
    L.To_Printer = 0;
    Printing::Margins_To_Twips();
    std::vector<std::string> calls;
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    for (int p = 1; p <= pages; ++p) {
        picture.Calls.clear();
        if (!landscape || p % 2 == 1)
            picture.Cls();
        L.Current_Page = p;
        std::string text = L.PageArray[static_cast<size_t>(p)];
        Printing::Feed_PageArray(text);
        calls.insert(calls.end(), picture.Calls.begin(), picture.Calls.end());
    }
    return calls;
}

// Draws stored page `page` of the listing again on `picture`, whose calls then hold only
// that page's drawing.
inline void Draw_Stored_Page(Recording_Surface& picture, int page)
{
    auto& L = Listing();
    picture.Cls();
    picture.Calls.clear();
    L.Current_Page = page;
    std::string text = L.PageArray.at(static_cast<size_t>(page));
    Printing::Feed_PageArray(text);
}

// Each line of the body of stored page `page` drawn again on `picture`: its pieces (place,
// text) by their height on the page, the header's and footer's lines left out.
inline std::vector<std::vector<std::pair<double, QString>>> Drawn_Lines_Of_Page(Recording_Surface& picture, int page)
{
    Draw_Stored_Page(picture, page);
    std::map<long, std::vector<std::pair<double, QString>>> rows;
    for (const std::string& call : picture.Calls)
        if (call.rfind("print ", 0) == 0) {
            const Drawn d = Parse_Call(call);
            rows[std::lround(d.y)].emplace_back(d.x, Code_Page::Decode(d.text));
        }
    std::vector<std::vector<std::pair<double, QString>>> lines;
    for (auto& [y, pieces] : rows)
        lines.push_back(pieces);
    if (lines.size() >= 2) {
        lines.erase(lines.begin());
        lines.pop_back();
    }
    return lines;
}

// A text drawn on the preview, split at blanks: each word with its place, font and colour.
struct Drawn_Word {
    std::string text, font;
    double size = 0;
    long color = 0;
    double x = 0, x2 = 0, y = 0, y2 = 0;
};

// The words of stored page `page` drawn again on `picture`, without its header and footer;
// `rule` is the footer rule's place. A line laid out again is erased with a white box before
// it is drawn again: what the box covers is left out.
inline std::vector<Drawn_Word> Drawn_Words_Of_Page(Recording_Surface& picture, int page, double& rule)
{
    Draw_Stored_Page(picture, page);
    std::vector<Drawn> texts;
    for (const std::string& call : picture.Calls) {
        const Drawn d = Parse_Call(call);
        if (d.kind == "print")
            texts.push_back(d);
        else if (d.kind == "box" && (d.color & 0xFFFFFF) == 0xFFFFFF)
            std::erase_if(texts, [&](const Drawn& t) {
                return t.x >= std::min(d.x, d.x2) - 0.5 && t.x < std::max(d.x, d.x2) + 0.5 &&
                       t.y >= std::min(d.y, d.y2) - 0.5 && t.y < std::max(d.y, d.y2) + 0.5;
            });
    }
    rule = -1;
    if (texts.size() < 2) {
        ADD_FAILURE() << "page " << page << " draws no header and footer";
        return {};
    }
    // The footer is drawn last, 10 twips below its rule; the header first.
    rule = texts.back().y - 10;
    const double header = texts.front().y, footer = texts.back().y;
    Picture_Surface measure;
    std::vector<Drawn_Word> words;
    for (const Drawn& d : texts) {
        if (d.y == header || d.y == footer)
            continue;
        measure.FontName = d.font;
        measure.FontSize = d.size;
        measure.FontBold = d.style.find("bold") != std::string::npos;
        measure.FontItalic = d.style.find("italic") != std::string::npos;
        const double height = measure.TextHeight("W");
        size_t at = 0;
        while ((at = d.text.find_first_not_of(" \n", at)) != std::string::npos) {
            const size_t end = std::min(d.text.find_first_of(" \n", at), d.text.size());
            Drawn_Word w{d.text.substr(at, end - at), d.font, d.size, d.color};
            w.x = d.x + measure.TextWidth(d.text.substr(0, at));
            w.x2 = d.x + measure.TextWidth(d.text.substr(0, end));
            w.y = d.y;
            w.y2 = d.y + height;
            words.push_back(w);
            at = end;
        }
    }
    return words;
}

// Prints the stored page `page` to the PDF file `pdf` through the printer, as the print job
// does; `prepare` sets the printer up once it writes to that file.
inline void Print_Stored_Page(const std::string& pdf, std::string page, const std::function<void()>& prepare = {})
{
    Printer().Use_Pdf(pdf);
    if (prepare)
        prepare();
    auto& L = Listing();
    L.To_Printer = -1;
    Printing::Feed_PageArray(page);
    Printer().EndDoc();
    L.To_Printer = 0;
}

class Replay_Test : public ::testing::Test {
protected:
    std::unique_ptr<Recording_Surface> Picture;
    Scripted_Dialogs* Boxes = nullptr;
    static constexpr long Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Comment_Green = 0x008000;

    void SetUp() override
    {
        Listing().reset();
        Settings().reset();
        Boxes = &Install_Scripted_Dialogs();
        auto& S = Print_Settings();
        auto font = [](Font_Setting& f, const char* name, float size, bool bold, bool italic, long color) {
            f.Name = name;
            f.Size = size;
            f.Bold = bold;
            f.Italic = italic;
            f.Color = static_cast<int32_t>(color);
        };
        font(S.Code_Font, "Arial", 10, false, false, 0);
        font(S.Comment_Font, "Arial", 10, false, true, Comment_Green);
        font(S.Procedure_Font, "Arial", 10, true, false, Blue);
        font(S.Header_Font, "Arial", 12, true, false, 0x808000);
        font(S.Footer_Font, "Arial", 8, false, true, 0x000080);
        S.Keyword1 = "Ledger";
        font(S.Keyword1_Font, "Liberation Mono", 10, true, false, Red);
        S.Brack_Indent = 2;
        S.Brack_If_Check = 1;
        S.Brack_If_Width = 3;
        S.Brack_If_Color = Red;
        S.Brack_Do_Check = 1;
        S.Brack_Do_Width = 5;
        S.Brack_Do_Color = Green;
        S.Brack_ForNext_Check = 1;
        S.Brack_ForNext_Width = 1;
        S.Brack_ForNext_Color = Blue;
        S.Header_File_Name = 1;
        S.Header_Current_Sub = 1;
        S.Header_Page = 1;
        S.Footer_File_Name = 1;
        S.Footer_Page = 1;
        S.Portrait = -1;
        Set_Zoom(1);
        auto& L = Listing();
        L.Header_Info = {"Wrong_Sub,Other.frm,9*14", "Form_Load,Main.frm,3*4"};
        L.Footer_Info = {"Wrong_Sub,Other.frm,9*14", "Form_Unload,Main.frm,3*4"};
        L.Current_Page = 4;
    }
    void TearDown() override { Listing().reset(); }

    // The preview picture of a letter page (a landscape sheet) at the zoom, with margins of
    // 600 twips at 100 percent.
    void Set_Zoom(double zoom)
    {
        auto& L = Listing();
        const bool landscape = Print_Settings().Landscape != 0;
        const double w = landscape ? 15840 : 12240, h = landscape ? 12240 : 15840;
        Picture = std::make_unique<Recording_Surface>(w * zoom, h * zoom);
        L.Layout_Picture = Picture.get();
        L.Zoom = zoom;
        L.Indent_Unit = 150 * zoom;
        L.Top_Margin_Twips = L.Bottom_Margin_Twips = L.Left_Margin_Twips = L.Right_Margin_Twips = 600 * zoom;
        L.Line_Start_X = L.Left_Margin_Twips;
        L.Right_Half_X = landscape ? Picture->ScaleWidth() / 2 : 0;
    }

    std::vector<Drawn> Replay(const std::string& page)
    {
        Picture->Calls.clear();
        std::string text = page;
        Printing::Feed_PageArray(text);
        std::vector<Drawn> out;
        for (const auto& c : Picture->Calls)
            out.push_back(Parse_Call(c));
        return out;
    }

    static std::vector<Drawn> Of_Kind(const std::vector<Drawn>& calls, const std::string& kind)
    {
        std::vector<Drawn> out;
        for (const auto& d : calls)
            if (d.kind == kind)
                out.push_back(d);
        return out;
    }
    // The first print call whose text, blanks trimmed, is `text`.
    static Drawn Printed(const std::vector<Drawn>& calls, const std::string& text)
    {
        for (const auto& d : calls)
            if (d.kind == "print" && Vb::Trim(Vb::Replace(d.text, "\n", "")) == text)
                return d;
        ADD_FAILURE() << "nothing printed as '" << text << "'";
        return Drawn();
    }
    // Lines in a colour.
    static std::vector<Drawn> Lines_In(const std::vector<Drawn>& calls, long color)
    {
        std::vector<Drawn> out;
        for (const auto& d : calls)
            if (d.kind == "line" && d.color == color)
                out.push_back(d);
        return out;
    }
    std::vector<std::string> Messages() const { return Boxes->Messages(); }
};
