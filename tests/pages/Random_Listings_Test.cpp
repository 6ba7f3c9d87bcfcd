// Generated listings laid out with settings drawn at random from a seed, each looked at as
// drawn: every word stands where the layout placed it (the preview at 100 percent against
// the layout pass), nothing of the body is drawn on or under the footer's rule (on the
// preview, and for some seeds on paper), and no word reaches past the page's right margin
// (on both halves of a landscape sheet).
//
// A seed picks the modules (generated, with Rem comments indented far, long continued
// strings, comments and strings in the text of its code page: Western, Thai, Arabic,
// Simplified or Traditional Chinese, Korean), the fonts of code, comments, declarations and
// the three keywords (installed faces and one that is not, 8 to 14 points with fractions,
// bold, italic, underlined), the keywords themselves (words of the modules, so that they
// stand in code, comments, strings and continued lines), paper, orientation, margins in
// inches or millimetres, brackets, header and footer items, title page, function index,
// separators and what is done with comments. The seeds 5, 13, 21... (8k + 5) are printed
// too: through the test queue, or for a landscape sheet to a PDF file.
//
// The seeds are 1 to 32, or those TAMBERLOX_SEEDS names ("first:count"). Each seed prints
// one line of figures, "seed N: ..." (tests/long_runs/random_listings.sh sums them). With
// TAMBERLOX_DUMP_CALLS set, each seed also prints the layout pass's calls ("L ...") and the
// replay's ("R ..."); with TAMBERLOX_PAGES_TO naming a folder, the preview's pictures of its
// pages at 100 percent go there as PNG files.
#include "Ink_Below_Rule.h"
#include "generator/Project_Generator.h"
#include "platform/Code_Page.h"
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The faces the fonts are drawn from: installed (.ci/setup.sh), and one that is not.
const char* const Installed_Faces[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans",
                                       "Nimbus Sans",     "Nimbus Roman",     "C059",            "P052",
                                       "URW Gothic",      "Noto Mono",        "Garuda",          "Amiri",
                                       "WenQuanYi Zen Hei", "Droid Sans Fallback"};
const char* const Missing_Face = "Quillet Nowhere Sans";

// The body in colour, the header and footer in black (0: the default's black).
constexpr int32_t Red = 0x0000FF, Green = 0x008000, Blue = 0xFF0000, Magenta = 0xFF00FF, Teal = 0x808000;

// Text of a code page (UTF-8) for comments and strings: a comment, a short note, a string's
// text and a run of characters without a blank longer than a line.
struct Script_Text {
    int code_page;
    const char* language;
    const char* comment;
    const char* note;
    const char* string;
    const char* unbroken;
};

const Script_Text Scripts[] = {
    {1252, "Western", "Pr\xC3\xBC" "fung der Kundendaten \xE2\x80\x93 vollst\xC3\xA4ndig? caf\xC3\xA9 na\xC3\xAFve",
     "\xC3\xA9t\xC3\xA9 \xE2\x80\x9Cnote\xE2\x80\x9D",
     "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA0 \xC3\xB8re",
     "Donaudampfschifffahrtsgesellschaftskapit\xC3\xA4nsm\xC3\xBCtzenabzeichenhersteller"},
    // Thai: vowels and marks above and under letters, six marks stacked under one letter
    {874, "Thai",
     "\xE0\xB8\x95\xE0\xB8\xA3\xE0\xB8\xA7\xE0\xB8\x88\xE0\xB8\xAA\xE0\xB8\xAD\xE0\xB8\x9A\xE0\xB8\x82\xE0\xB9\x89"
     "\xE0\xB8\xAD\xE0\xB8\xA1\xE0\xB8\xB9\xE0\xB8\xA5 \xE0\xB8\xA4\xE0\xB8\x94\xE0\xB8\xB9 \xE0\xB8\x81\xE0\xB8\xB9"
     "\xE0\xB9\x89 \xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93",
     "\xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93 \xE0\xB8\x81\xE0\xB8\xB8\xE0\xB8\x94\xE0\xB8\xB9",
     "\xE0\xB8\x81\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8 \xE0\xB8\xA4\xE0\xB8\x94"
     "\xE0\xB8\xB9",
     "\xE0\xB8\x95\xE0\xB8\xA3\xE0\xB8\xA7\xE0\xB8\x88\xE0\xB8\xAA\xE0\xB8\xAD\xE0\xB8\x9A\xE0\xB8\x82\xE0\xB9\x89"
     "\xE0\xB8\xAD\xE0\xB8\xA1\xE0\xB8\xB9\xE0\xB8\xA5\xE0\xB8\xA5\xE0\xB8\xB9\xE0\xB8\x81\xE0\xB8\x84\xE0\xB9\x89"
     "\xE0\xB8\xB2\xE0\xB8\xA7\xE0\xB9\x88\xE0\xB8\xB2\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\x9A\xE0\xB8\x96\xE0\xB9\x89"
     "\xE0\xB8\xA7\xE0\xB8\x99\xE0\xB8\x81\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93"},
    // Arabic: kasra and kasratan under letters
    {1256, "Arabic",
     "\xD8\xA7\xD9\x84\xD8\xAA\xD8\xAD\xD9\x82\xD9\x82 \xD9\x85\xD9\x86 "
     "\xD8\xA8\xD9\x8A\xD8\xA7\xD9\x86\xD8\xA7\xD8\xAA "
     "\xD9\x83\xD9\x90\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8D \xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D",
     "\xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D 12",
     "\xD9\x85\xD9\x90\xD8\xAD\xD9\x90 \xD8\xA8\xD9\x90\xD9\x83\xD9\x90 \xD8\xAD\xD9\x8D",
     "\xD8\xA7\xD9\x84\xD8\xAA\xD8\xAD\xD9\x82\xD9\x82\xD9\x85\xD9\x86\xD8\xA8\xD9\x8A\xD8\xA7\xD9\x86\xD8\xA7\xD8\xAA"
     "\xD8\xA7\xD9\x84\xD8\xB9\xD9\x85\xD9\x8A\xD9\x84\xD9\x83\xD9\x90\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8D\xD8\xAD\xD9\x90"
     "\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D\xD8\xA7\xD9\x84\xD8\xAA\xD8\xAD\xD9\x82\xD9\x82"},
    // "检查客户资料 是否完整 付款状态"
    {936, "Simplified Chinese",
     "\xE6\xA3\x80\xE6\x9F\xA5\xE5\xAE\xA2\xE6\x88\xB7\xE8\xB5\x84\xE6\x96\x99 \xE6\x98\xAF\xE5\x90\xA6\xE5\xAE\x8C"
     "\xE6\x95\xB4 \xE4\xBB\x98\xE6\xAC\xBE\xE7\x8A\xB6\xE6\x80\x81",
     "\xE4\xBC\x9A\xE8\xAE\xAE \xE7\x8A\xB6\xE6\x80\x81",
     "\xE8\xAE\xB8\xE5\x8A\x9F\xE7\x9B\x96 \xE4\xBC\x9A\xE8\xAE\xAE",
     "\xE6\xA3\x80\xE6\x9F\xA5\xE5\xAE\xA2\xE6\x88\xB7\xE8\xB5\x84\xE6\x96\x99\xE6\x98\xAF\xE5\x90\xA6\xE5\xAE\x8C"
     "\xE6\x95\xB4\xE5\xB9\xB6\xE4\xB8\x94\xE6\x9B\xB4\xE6\x96\xB0\xE4\xBB\x98\xE6\xAC\xBE\xE7\x8A\xB6\xE6\x80\x81"
     "\xE8\xAE\xB8\xE5\x8A\x9F\xE7\x9B\x96\xE4\xBC\x9A\xE8\xAE\xAE\xE5\xAE\xA4\xE6\xAF\x8F\xE4\xB8\x80\xE7\xAC\x94"
     "\xE8\xAE\xA2\xE5\x8D\x95\xE9\x83\xBD\xE8\xA6\x81\xE6\xA0\xB8\xE5\xAF\xB9\xE9\x87\x91\xE9\xA2\x9D"},
    // "檢查客戶資料 是否完整 許功蓋" (Big5: second bytes "\", "|", "~")
    {950, "Traditional Chinese",
     "\xE6\xAA\xA2\xE6\x9F\xA5\xE5\xAE\xA2\xE6\x88\xB6\xE8\xB3\x87\xE6\x96\x99 \xE6\x98\xAF\xE5\x90\xA6\xE5\xAE\x8C"
     "\xE6\x95\xB4 \xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B",
     "\xE6\x9C\x83\xE8\xAD\xB0 \xE6\x89\x8D\xE4\xBA\xA1",
     "\xE7\xB9\xB3\xE8\xB2\xBB\xE6\x97\xA5\xE6\x9C\x9F \xE8\xA8\xB1"
     "\xE5\x8A\x9F\xE8\x93\x8B",
     "\xE6\xAA\xA2\xE6\x9F\xA5\xE5\xAE\xA2\xE6\x88\xB6\xE8\xB3\x87\xE6\x96\x99\xE6\x98\xAF\xE5\x90\xA6\xE5\xAE\x8C"
     "\xE6\x95\xB4\xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B\xE6\x9C\x83\xE8\xAD\xB0\xE5\xAE\xA4\xE6\x89\x8D\xE5\xA4\x96"
     "\xE5\xB9\xB4\xE4\xBA\xA1\xE6\xAF\x8F\xE4\xB8\x80\xE7\xAD\x86\xE8\xA8\x82\xE5\x96\xAE\xE9\x83\xBD\xE8\xA6\x81"},
    // "고객 정보 확인 결제 상태"
    {949, "Korean",
     "\xEA\xB3\xA0\xEA\xB0\x9D \xEC\xA0\x95\xEB\xB3\xB4 \xED\x99\x95\xEC\x9D\xB8 \xEA\xB2\xB0\xEC\xA0\x9C \xEC\x83\x81"
     "\xED\x83\x9C",
     "\xEA\xB2\xB0\xEC\xA0\x9C \xEC\x83\x81\xED\x83\x9C", "\xED\x95\x9C\xEA\xB8\x80 \xEB\xB7\x81",
     "\xEA\xB3\xA0\xEA\xB0\x9D\xEC\xA0\x95\xEB\xB3\xB4\xED\x99\x95\xEC\x9D\xB8\xEA\xB2\xB0\xEC\xA0\x9C\xEC\x83\x81"
     "\xED\x83\x9C\xEA\xB3\xA0\xEA\xB0\x9D\xEC\xA0\x95\xEB\xB3\xB4\xED\x99\x95\xEC\x9D\xB8\xEA\xB2\xB0\xEC\xA0\x9C"
     "\xEC\x83\x81\xED\x83\x9C\xED\x95\x9C\xEA\xB8\x80\xEB\xB7\x81"},
};

struct Paper_Size {
    int code;
    const char* name;
    bool legal; // the settings' "legal" choice (B4 on a printer of A4 paper)
};
const Paper_Size Papers[] = {{1, "letter", false}, {5, "legal", true}, {9, "A4", false}, {12, "B4", true}};

// The seeds to run: TAMBERLOX_SEEDS "first:count", else 1 to 32.
std::vector<int> Seeds()
{
    int first = 1, count = 32;
    if (const char* e = std::getenv("TAMBERLOX_SEEDS"); e && *e) {
        const std::string s = e;
        const size_t colon = s.find(':');
        first = std::atoi(s.substr(0, colon).c_str());
        count = colon == std::string::npos ? 1 : std::atoi(s.substr(colon + 1).c_str());
    }
    std::vector<int> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(first + i);
    return seeds;
}

// A listing drawn from a seed: its settings (applied to Print_Settings), its modules, and the
// settings told in words for a failure's message.
struct Random_Listing {
    int seed = 0;
    const Script_Text* script = nullptr;
    Paper_Size paper{};
    bool landscape = false;
    bool on_paper = false; // also printed and looked at on paper
    bool keyword_face_missing = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::string told;
};

double Fraction(Generator::Random& r, double low, double high, double step)
{
    const int steps = static_cast<int>(std::lround((high - low) / step));
    return low + step * r.Below(steps + 1);
}

std::string Number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Text of the code page in UTF-8, for a message.
std::string Shown(const std::string& bytes) { return Code_Page::Decode(bytes).toStdString(); }

std::string Font_Told(const Font_Setting& f)
{
    return "\"" + f.Name + "\" " + Number(f.Size) + (f.Bold ? " bold" : "") + (f.Italic ? " italic" : "") +
           (f.Underline ? " underlined" : "");
}

void Random_Font(Generator::Random& r, Font_Setting& f, int32_t color)
{
    const int faces = static_cast<int>(std::size(Installed_Faces));
    const int pick = r.Below(faces + 1);
    f.Name = pick == faces ? Missing_Face : Installed_Faces[pick];
    f.Size = static_cast<float>(Fraction(r, 8, 14, 0.05));
    f.Bold = r.Below(3) == 0;
    f.Italic = r.Below(3) == 0;
    f.Underline = r.Below(4) == 0;
    f.Strikethru = false;
    f.Color = color;
}

// The words of a line that may be keywords: split at blanks and at the signs of code (bytes
// below 0x40 other than digits, and "."), which no second byte of a double-byte character is.
std::vector<std::string> Words_Of(const std::string& line)
{
    std::vector<std::string> words;
    std::string w;
    for (char ch : line) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if ((b < 0x40 && !(b >= '0' && b <= '9')) || b == '.') {
            if (!w.empty())
                words.push_back(w);
            w.clear();
        } else
            w += ch;
    }
    if (!w.empty())
        words.push_back(w);
    return words;
}

// A generated module with the seed's text in its comments and strings, Rem comments indented
// far, and procedures building long continued strings.
std::vector<std::string> Module_Of(Generator::Random& r, const std::string& name, bool form, const Script_Text& text)
{
    const bool big5 = text.code_page == 950 && r.Below(2) == 0;
    std::vector<std::string> lines = Generator::Module(r, name, 60 + r.Below(160), form,
                                                       big5 ? Generator::Script::Big5 : Generator::Script::Western);
    const std::string comment = Code_Page::Encode(QString::fromUtf8(text.comment));
    const std::string note = Code_Page::Encode(QString::fromUtf8(text.note));
    const std::string string = Code_Page::Encode(QString::fromUtf8(text.string));
    const std::string unbroken = Code_Page::Encode(QString::fromUtf8(text.unbroken));
    const auto replace = [](std::string& line, const std::string& from, const std::string& to) {
        const size_t at = line.find(from);
        if (at != std::string::npos)
            line.replace(at, from.size(), to);
    };
    for (std::string& line : lines) {
        replace(line, "' a comment   with  spacing",
                "' a comment " + comment + (r.Below(4) == 0 ? " " + unbroken : ""));
        replace(line, "'   trailing    note", "'   " + note);
        replace(line, "caf\xE9 \x93q\x94", string);
        replace(line, "Rem old style note", "Rem " + comment);
    }
    // Rem comments indented far: after a line that does not go on, past the declarations.
    const auto start = std::find(lines.begin(), lines.end(), std::string("Option Explicit"));
    const size_t from = static_cast<size_t>(start - lines.begin()) + 1;
    for (int k = 0, n = 2 + r.Below(5); k < n; ++k) {
        const size_t at = from + static_cast<size_t>(r.Below(static_cast<int>(lines.size() - from)));
        const std::string& before = lines[at - 1];
        if (before.size() >= 2 && before.compare(before.size() - 2, 2, " _") == 0)
            continue;
        std::string rem(static_cast<size_t>(30 + r.Below(90)), ' ');
        rem += "Rem " + comment + " indented far";
        if (r.Below(2))
            rem += ", and long enough to go on past the end of the line when it starts so far to the right";
        lines.insert(lines.begin() + static_cast<long>(at), rem);
    }
    // Long strings joined with "&" and continued, some of them inside open structures.
    for (int p = 0, n = r.Below(3); p < n; ++p) {
        lines.push_back("");
        lines.push_back("Private Sub Text" + std::to_string(p) + "()");
        const bool nested = r.Below(2);
        if (nested)
            lines.push_back("    If bShow Then");
        for (int s = 0, m = 1 + r.Below(3); s < m; ++s)
            Generator::Long_String_Statement(r, lines, nested ? "        " : "    ");
        if (r.Below(2))
            lines.push_back("    s = \"" + string + "\" & _\n        \"" + string + "\" ' " + note);
        if (nested)
            lines.push_back("    End If");
        lines.push_back("End Sub");
    }
    // (a line pushed with "\n" is two lines)
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const size_t nl = l.find('\n');
        if (nl == std::string::npos)
            out.push_back(l);
        else {
            out.push_back(l.substr(0, nl));
            out.push_back(l.substr(nl + 1));
        }
    }
    return out;
}

// Draws the seed's listing: sets the code page and Print_Settings, and makes its modules.
Random_Listing Draw_Listing(int seed)
{
    Random_Listing out;
    out.seed = seed;
    Generator::Random r(static_cast<uint64_t>(seed) * 7919 + 17);
    // Western text half the time, else one of the others.
    const int scripts = static_cast<int>(std::size(Scripts));
    out.script = r.Below(2) == 0 ? &Scripts[0] : &Scripts[1 + r.Below(scripts - 1)];
    Code_Page::Set_Active(out.script->code_page);
    out.paper = Papers[r.Below(4)];
    out.landscape = r.Below(2) == 0;
    out.on_paper = seed % 8 == 5;

    auto& S = Print_Settings();
    Random_Font(r, S.Code_Font, Red);
    Random_Font(r, S.Comment_Font, Green);
    Random_Font(r, S.Procedure_Font, Red);
    Random_Font(r, S.Keyword1_Font, Blue);
    Random_Font(r, S.Keyword2_Font, Blue);
    Random_Font(r, S.Keyword3_Font, Teal);
    for (const Font_Setting* f : {&S.Keyword1_Font, &S.Keyword2_Font, &S.Keyword3_Font})
        out.keyword_face_missing = out.keyword_face_missing || f->Name == Missing_Face;
    S.Header_Font = Font_Setting{"Liberation Sans", static_cast<float>(Fraction(r, 8, 14, 0.5)), r.Below(2) == 0,
                                 false, false, false, 0};
    S.Footer_Font = Font_Setting{Installed_Faces[r.Below(static_cast<int>(std::size(Installed_Faces)))],
                                 static_cast<float>(Fraction(r, 8, 12, 0.25)), false, r.Below(2) == 0, false, false, 0};

    // Paper, orientation and margins.
    S.Paper_Letter = out.paper.legal ? 0 : -1;
    S.Paper_Legal = out.paper.legal ? -1 : 0;
    const bool inches = r.Below(2) == 0;
    S.Margin_Units_Inch = inches ? -1 : 0;
    S.Margin_Units_Mil = inches ? 0 : -1;
    for (float* m : {&S.Margin_Top, &S.Margin_Bottom, &S.Margin_Left, &S.Margin_Right})
        *m = static_cast<float>(inches ? Fraction(r, 0.25, 1.25, 0.05) : Fraction(r, 6, 32, 0.5));
    S.Print_Color = -1;
    S.Print_Monochrome = 0;
    S.Page_Num_Cont = r.Below(2) ? -1 : 0;
    S.Page_Num_Mod = S.Page_Num_Cont ? 0 : -1;

    // Brackets, spacing, header and footer, title page and index, separators, comments.
    const int brackets = r.Below(3);
    S.Brack_All_Check = brackets == 2 ? 1 : 0;
    for (int16_t* b : {&S.Brack_If_Check, &S.Brack_Case_Check, &S.Brack_Do_Check, &S.Brack_While_Check,
                       &S.Brack_ForNext_Check, &S.Brack_With_Check})
        *b = brackets == 1 ? static_cast<int16_t>(r.Below(2)) : 0;
    for (int32_t* c : {&S.Brack_All_Color, &S.Brack_If_Color, &S.Brack_Case_Color, &S.Brack_Do_Color,
                       &S.Brack_While_Color, &S.Brack_ForNext_Color, &S.Brack_With_Color})
        *c = Magenta;
    for (int16_t* w : {&S.Brack_All_Width, &S.Brack_If_Width, &S.Brack_Case_Width, &S.Brack_Do_Width,
                       &S.Brack_While_Width, &S.Brack_ForNext_Width, &S.Brack_With_Width})
        *w = static_cast<int16_t>(1 + r.Below(5));
    S.Brack_Indent = static_cast<int16_t>(1 + r.Below(4));
    S.Use_Spacing = static_cast<int16_t>(r.Below(2));
    S.Lines_Before = static_cast<int16_t>(r.Below(3));
    // (the header and the footer name the page: in the layout pass, where the facts are not
    // yet known, that leaves them a word, which tells them from the body's first and last
    // lines; see Sheets_Of)
    S.Header_File_Name = static_cast<int16_t>(r.Below(2));
    S.Header_Current_Sub = static_cast<int16_t>(r.Below(2));
    S.Header_Date = 0;
    S.Header_Page = 1;
    S.Footer_File_Name = static_cast<int16_t>(r.Below(2));
    S.Footer_Current_Sub = static_cast<int16_t>(r.Below(2));
    S.Footer_Date = 0;
    S.Footer_Page = 1;
    S.Title_Page = static_cast<int16_t>(r.Below(3) == 0);
    S.Project_Name = "Quillet";
    S.Function_Index = static_cast<int16_t>(r.Below(3) == 0);
    const int comments = r.Below(8);
    S.Comment_Unchanged = comments < 6 ? -1 : 0;
    S.No_Comment = comments == 6 ? -1 : 0;
    S.Only_Comment = comments == 7 ? -1 : 0;
    S.Print_Attributes = static_cast<int16_t>(r.Below(2));
    const int procSep = r.Below(3), fileSep = r.Below(3);
    S.Proced_Sep_Line = procSep == 0 ? -1 : 0;
    S.Proced_Sep_Page = procSep == 1 ? -1 : 0;
    S.Proced_Sep_No_Sep = procSep == 2 ? -1 : 0;
    S.File_Sep_Line = fileSep == 0 ? -1 : 0;
    S.File_Sep_Page = fileSep == 1 ? -1 : 0;
    S.File_Sep_No_Sep = fileSep == 2 ? -1 : 0;

    // The modules.
    const int modules = 2 + r.Below(3);
    for (int m = 0; m < modules; ++m) {
        const bool form = r.Below(4) == 0;
        const std::string name = (form ? "frmRand" : "modRand") + std::to_string(m);
        out.files.emplace_back(name + (form ? ".frm" : ".bas"), Module_Of(r, name, form, *out.script));
    }

    // The keywords: a word of a continued line, a word of a comment or string, and any word.
    std::vector<std::string> continued, quoted, any;
    for (const auto& [name, lines] : out.files)
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            const bool goesOn = l.size() >= 2 && l.compare(l.size() - 2, 2, " _") == 0;
            const bool wentOn = i > 0 && lines[i - 1].size() >= 2 &&
                                lines[i - 1].compare(lines[i - 1].size() - 2, 2, " _") == 0;
            for (const std::string& w : Words_Of(l)) {
                any.push_back(w);
                if (goesOn || wentOn)
                    continued.push_back(w);
            }
            const size_t mark = l.find_first_of("'\"");
            if (mark != std::string::npos)
                for (const std::string& w : Words_Of(l.substr(mark)))
                    quoted.push_back(w);
        }
    const auto pick = [&](const std::vector<std::string>& words) {
        return words.empty() ? any[static_cast<size_t>(r.Below(static_cast<int>(any.size())))]
                             : words[static_cast<size_t>(r.Below(static_cast<int>(words.size())))];
    };
    std::string* lists[] = {&S.Keyword1, &S.Keyword2, &S.Keyword3};
    const int first = r.Below(3);
    *lists[first] = pick(continued);
    *lists[(first + 1) % 3] = pick(quoted);
    *lists[(first + 2) % 3] = pick(any);

    std::ostringstream t;
    t << "seed " << seed << ": " << out.script->language << " text (code page " << out.script->code_page << "), "
      << out.paper.name << (out.landscape ? " landscape" : " portrait") << ", margins " << S.Margin_Top << " "
      << S.Margin_Bottom << " " << S.Margin_Left << " " << S.Margin_Right << (inches ? " in" : " mm")
      << "; code " << Font_Told(S.Code_Font) << ", comments " << Font_Told(S.Comment_Font) << ", declarations "
      << Font_Told(S.Procedure_Font) << "; keywords \"" << Shown(S.Keyword1) << "\" " << Font_Told(S.Keyword1_Font)
      << ", \"" << Shown(S.Keyword2) << "\" " << Font_Told(S.Keyword2_Font) << ", \"" << Shown(S.Keyword3) << "\" "
      << Font_Told(S.Keyword3_Font) << "; header " << Font_Told(S.Header_Font) << ", footer "
      << Font_Told(S.Footer_Font) << "; brackets " << (brackets == 2 ? "all" : brackets == 1 ? "some" : "none")
      << ", indent " << S.Brack_Indent << (S.Title_Page ? ", title page" : "")
      << (S.Function_Index ? ", function index" : "")
      << (S.No_Comment ? ", no comments" : S.Only_Comment ? ", only comments" : "") << "; " << modules << " modules"
      << (out.on_paper ? "; on paper too" : "");
    out.told = t.str();
    return out;
}

// The figures of one checked listing.
struct Figures {
    int pages = 0, words = 0, misplaced_sheets = 0;
    double misplaced_by = 0; // the farthest a word stands from its place on its page, in points
    int on_other_page = 0;   // sheets whose first misplaced word is drawn on another page
    double preview_ink = 0, paper_ink = -1; // points under the rule's top (-1: not printed)
    double text_ink = 0;                    // on the preview, the brackets left out
    int past_margin = 0;
    double past_margin_by = 0; // points
};

// The farthest apart, in points, that the two places of a word that Misplaced_Words names
// stand ("laid TEXT FONT SIZE @x,y | drawn TEXT FONT SIZE @x,y") on one page; a sheet whose
// words differ there counts as 0. `otherPage` counts the words laid on one page and drawn on another (the other
// half of a landscape sheet, whose middle is at `middle`, or half a page `height` away: a line
// the page moved on or back): their distance says nothing of how far off they are.
double Farthest_Apart(const std::string& report, double middle, double height, int& otherPage)
{
    static const QRegularExpression place(
        QStringLiteral("laid (.*) @(-?[0-9.]+),(-?[0-9.]+) \\| drawn (.*) @(-?[0-9.]+),(-?[0-9.]+)$"));
    double far = 0;
    for (const QString& line : QString::fromStdString(report).split('\n')) {
        const auto m = place.match(line);
        // (the same text in the same font on both sides)
        if (!m.hasMatch() || m.captured(1) != m.captured(4))
            continue;
        const std::pair<double, double> at[] = {{m.captured(2).toDouble(), m.captured(3).toDouble()},
                                                {m.captured(5).toDouble(), m.captured(6).toDouble()}};
        if ((middle > 0 && (at[0].first < middle) != (at[1].first < middle)) ||
            std::fabs(at[0].second - at[1].second) > height / 2)
            ++otherPage;
        else
            far = std::max(far, std::hypot(at[0].first - at[1].first, at[0].second - at[1].second) / 20);
    }
    return far;
}

// The lines of each sheet that hold right-to-left text, each as one word: the layout places
// a line's pieces in the order they are written, the page draws each run of right-to-left
// words from right to left in the span they take, and splits the pieces at the runs' ends
// (a string's quote stands apart from the Arabic after it), and a blank between two words of
// a run goes to the run's other side. Such a line's word is its characters, blanks left out,
// in the order of their codes, placed at its top and at its right end (the right end of the
// piece that reaches farthest, its blanks left out): the line stands where laid out when it
// holds the same characters to the same right end at the same height. (A line's words stand
// within 100 twips of its first word, as a smaller word lowered on the line does; the next
// line stands lower.) The page draws a line laid out again for a taller word once.
void Fold_Right_To_Left_Lines(std::vector<std::vector<Word_At>>& sheets)
{
    const auto right_to_left = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
    };
    Picture_Surface measure;
    for (auto& sheet : sheets) {
        std::vector<Word_At> folded;
        for (size_t i = 0; i < sheet.size();) {
            size_t end = i + 1;
            while (end < sheet.size() && std::fabs(sheet[end].y - sheet[i].y) < 100)
                ++end;
            // (a line laid out again for a taller word is placed again from its start: its
            // last placing counts)
            size_t last = i;
            for (size_t k = end; k-- > i + 1;)
                if (sheet[k].text == sheet[i].text && std::fabs(sheet[k].x - sheet[i].x) < 0.5) {
                    last = k;
                    break;
                }
            QString all;
            for (size_t k = last; k < end; ++k)
                all += Code_Page::Decode(sheet[k].text);
            if (!right_to_left(all)) {
                folded.insert(folded.end(), sheet.begin() + static_cast<long>(i),
                              sheet.begin() + static_cast<long>(end));
            } else {
                all.remove(QLatin1Char(' '));
                std::sort(all.begin(), all.end());
                Word_At line = sheet[last];
                line.text = "right-to-left line ending at x: " + all.toStdString();
                line.x = 0;
                for (size_t k = last; k < end; ++k) {
                    measure.FontName = sheet[k].font;
                    measure.FontSize = sheet[k].size;
                    measure.FontBold = sheet[k].style.find("bold") != std::string::npos;
                    measure.FontItalic = sheet[k].style.find("italic") != std::string::npos;
                    std::string text = sheet[k].text;
                    text.erase(text.find_last_not_of(' ') + 1);
                    line.x = std::max(line.x, sheet[k].x + measure.TextWidth(text));
                    line.y = std::min(line.y, sheet[k].y);
                }
                folded.push_back(line);
            }
            i = end;
        }
        sheet = folded;
    }
}

// The picture with the brackets' pixels (magenta, and their blend with white) made white:
// what is left of the body is its text.
QImage Without_Brackets(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(row[x]) - qBlue(row[x])) < 40 &&
                qGreen(row[x]) + 60 < std::min(qRed(row[x]), qBlue(row[x])))
                row[x] = qRgb(255, 255, 255);
    }
    return image;
}

class Random_Listings_Test : public Ink_Below_Rule_Fixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        Code_Page::Set_Active(1252);
        Ink_Below_Rule_Fixture::TearDown();
    }
};

TEST_P(Random_Listings_Test, WordsWhereLaidOutNoInkUnderTheFooterNothingPastTheMargin)
{
    for (const char* face : Installed_Faces)
        ASSERT_TRUE(Fonts::Is_Available(face)) << face << " is not installed";
    ASSERT_FALSE(Fonts::Is_Available(Missing_Face));

    const Random_Listing listing = Draw_Listing(GetParam());
    SCOPED_TRACE(listing.told);
    Paper(listing.paper.code, listing.landscape);
    for (const auto& [name, lines] : listing.files)
        Add_Read_File(name, lines);
    Picture.Calls.clear();
    Printing::Build_Listing();
    // (a keyword font in the face that is not installed is said once, and drawn in another)
    const bool keywordFaceMissing = listing.keyword_face_missing;
    for (const std::string& m : Messages())
        ASSERT_TRUE(keywordFaceMissing &&
                    m.find("font setting for the user-defined Keyword is not") != std::string::npos)
            << m;
    const std::vector<std::string> layoutCalls = Picture.Calls;
    auto& L = Listing();
    Figures f;
    f.pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(f.pages, 1);

    // 1. Every word where the layout placed it, on the preview at 100 percent.
    const std::vector<std::string> replayCalls = Replayed_Calls(Picture, listing.landscape);
    if (std::getenv("TAMBERLOX_DUMP_CALLS")) {
        for (const auto& c : layoutCalls) std::printf("L %s\n", c.c_str());
        for (const auto& c : replayCalls) std::printf("R %s\n", c.c_str());
    }
    auto laid = Sheets_Of(layoutCalls, true, Print_Settings().Title_Page && !listing.landscape);
    auto drawn = Sheets_Of(replayCalls, false);
    Drop_Index_Sheets(laid);
    Drop_Index_Sheets(drawn);
    Follow_Lines_Moved_To_Next_Page(laid, drawn, Picture.ScaleHeight());
    // (the layout pass starts a page it does not fill when the listing ends on a page's last
    // line: an empty sheet at the end)
    for (auto* sheets : {&laid, &drawn})
        while (!sheets->empty() && sheets->back().empty())
            sheets->pop_back();
    Fold_Right_To_Left_Lines(laid);
    Fold_Right_To_Left_Lines(drawn);
    EXPECT_EQ(laid.size(), drawn.size()) << "sheets laid out and drawn";
    int blankShifted = 0;
    const std::string misplaced = Misplaced_Words(laid, drawn, f.words, blankShifted);
    EXPECT_EQ(misplaced, "") << "words drawn away from where they were laid out";
    f.misplaced_sheets = static_cast<int>(std::count(misplaced.begin(), misplaced.end(), '\n'));
    f.misplaced_by = Farthest_Apart(misplaced, listing.landscape ? Picture.ScaleWidth() / 2 : 0,
                                    Picture.ScaleHeight(), f.on_other_page);
    size_t laidWords = 0;
    for (const auto& sheet : laid)
        laidWords += sheet.size();
    EXPECT_GT(laidWords, 20u);

    // 3. No word past the right margin, on either half of a landscape sheet.
    const double width = Picture.ScaleWidth();
    std::string past;
    const bool title = L.Has_Title_Page != 0;
    int checked = 0;
    for (int p = title ? 2 : 1; p <= f.pages; ++p) {
        double rule = -1;
        const std::vector<Drawn_Word> words = Drawn_Words_Of_Page(Picture, p, rule);
        const bool leftHalf = listing.landscape && p % 2 == 1;
        const double limit = (leftHalf ? width / 2 : width) - L.Right_Margin_Twips;
        checked += static_cast<int>(words.size());
        // (the footer's rule reaches the same limit)
        double ruleEnd = -1;
        for (const std::string& call : Picture.Calls)
            if (const Drawn d = Parse_Call(call); d.kind == "line" && d.y == d.y2 && std::fabs(d.y - rule) < 1)
                ruleEnd = std::max(ruleEnd, std::max(d.x, d.x2));
        EXPECT_NEAR(ruleEnd, limit, 1) << "the footer's rule of page " << p;
        for (const Drawn_Word& w : words)
            if (w.x2 > limit + 10) {
                ++f.past_margin;
                f.past_margin_by = std::max(f.past_margin_by, (w.x2 - limit) / 20);
                if (f.past_margin <= 10)
                    past += "page " + std::to_string(p) + ": \"" + Shown(w.text) + "\" " + w.font + " " + Number(w.size) +
                            " at " + Number(w.x) + ",  " + Number(w.y) + " ends at " + Number(w.x2) +
                            ", the margin at " + Number(limit) + "\n";
            }
    }
    EXPECT_EQ(past, "") << "words past the right margin";
    EXPECT_GT(checked, 20);

    if (const char* folder = std::getenv("TAMBERLOX_PAGES_TO"); folder && *folder)
        for (int p = 1; p <= f.pages; ++p) {
            Draw_Stored_Page(Picture, p);
            Picture.Image().save(QString("%1/seed%2-page%3.png").arg(folder).arg(listing.seed).arg(p));
        }

    // 2. No text on or under the footer's rule, on the preview and on paper. The brackets of the
    // structures that go on to the next page are drawn down to the page's end, to the rule:
    // they are left out, and how far all the body's ink reaches is kept for the figures.
    Preview_Ink(f.pages, &f.preview_ink, title);
    EXPECT_EQ(Preview_Ink(f.pages, &f.text_ink, title, Without_Brackets), "") << "on the preview";
    if (listing.on_paper) {
        EXPECT_EQ(Paper_Ink(f.pages, listing.paper.code, listing.landscape, &f.paper_ink, title, Without_Brackets), "")
            << "on paper";
    }

    std::printf("seed %d: pages %d sheets-laid %zu sheets-drawn %zu words %d misplaced-sheets %d misplaced-by %.2f "
                "other-page %d preview-ink %.2f text-ink %.2f paper-ink %.2f past-margin %d past-margin-by %.2f\n",
                listing.seed, f.pages, laid.size(), drawn.size(), f.words, f.misplaced_sheets, f.misplaced_by,
                f.on_other_page, f.preview_ink, f.text_ink, f.paper_ink, f.past_margin, f.past_margin_by);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Random_Listings_Test, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "seed" + std::to_string(info.param); });

} // namespace
