#include "app/settings/Settings_Text.h"

#include <cmath>
#include <limits>

#include "app/settings/Option_Controls.h"
#include "platform/VbError.h"

namespace Settings_Text {

namespace {

// A text item. The format has no escape: a double quote inside a text would end it early
// and a line break would split the record, so they are written as a single quote and a
// blank; everything else is kept byte for byte.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '\'';
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    out += '"';
    return out;
}

std::string Flag(bool value)
{
    return value ? "#TRUE#" : "#FALSE#";
}

struct Line {
    std::string text;
    Line& operator<<(const std::string& item)
    {
        if (!text.empty() || started) text += ',';
        started = true;
        text += item;
        return *this;
    }
    Line& operator<<(int32_t n) { return *this << std::to_string(n); }
    Line& operator<<(int16_t n) { return *this << std::to_string(n); }
    Line& Real(float v) { return *this << Float_Text(v); }
    bool started = false;
};

std::string Font_Record(const Font_Setting& f)
{
    Line l;
    l << Quote(f.Name);
    l.Real(f.Size);
    l << Flag(f.Bold) << Flag(f.Italic) << Flag(f.Strikethru) << Flag(f.Underline) << f.Color;
    return l.text;
}

std::string Bracket_Record(int16_t check, int32_t color, int16_t width)
{
    Line l;
    l << check << color << width;
    return l.text;
}

void Read_Font(Item_Reader& r, Font_Setting& f)
{
    Font_Setting t;
    t.Name = r.Text();
    t.Size = r.Single();
    t.Bold = r.Boolean();
    t.Italic = r.Boolean();
    t.Strikethru = r.Boolean();
    t.Underline = r.Boolean();
    t.Color = r.Long();
    f = t;
}

void Read_Bracket(Item_Reader& r, int16_t& check, int32_t& color, int16_t& width)
{
    int16_t c = r.Integer();
    int32_t k = r.Long();
    int16_t w = r.Integer();
    check = c;
    color = k;
    width = w;
}

} // namespace

std::string Record(const Print_Settings_Record& s, int record)
{
    switch (record) {
    case 1: return Bracket_Record(s.Brack_All_Check, s.Brack_All_Color, s.Brack_All_Width);
    case 2: return Bracket_Record(s.Brack_If_Check, s.Brack_If_Color, s.Brack_If_Width);
    case 3: return Bracket_Record(s.Brack_Case_Check, s.Brack_Case_Color, s.Brack_Case_Width);
    case 4: return Bracket_Record(s.Brack_Do_Check, s.Brack_Do_Color, s.Brack_Do_Width);
    case 5: return Bracket_Record(s.Brack_While_Check, s.Brack_While_Color, s.Brack_While_Width);
    case 6: return Bracket_Record(s.Brack_ForNext_Check, s.Brack_ForNext_Color, s.Brack_ForNext_Width);
    case 7: return Bracket_Record(s.Brack_With_Check, s.Brack_With_Color, s.Brack_With_Width);
    case 8: {
        Line l;
        l << s.Brack_Indent << s.Use_Spacing << s.Lines_Before;
        return l.text;
    }
    case 9: return Font_Record(s.Code_Font);
    case 10: return Font_Record(s.Comment_Font);
    case 11: return Font_Record(s.Procedure_Font);
    case 12: return Font_Record(s.Header_Font);
    case 13: return Font_Record(s.Footer_Font);
    case 14: {
        Line l;
        l << Quote(s.Keyword1) << Quote(s.Keyword2) << Quote(s.Keyword3);
        return l.text;
    }
    case 15: return Font_Record(s.Keyword1_Font);
    case 16: return Font_Record(s.Keyword2_Font);
    case 17: return Font_Record(s.Keyword3_Font);
    case 18: {
        Line l;
        l << s.Function_Index << Quote(s.Project_Name) << Quote(s.Code_Author1) << Quote(s.Code_Author2)
          << Quote(s.Code_Author3) << Quote(s.Code_Author4) << Quote(s.Client) << Quote(s.Report_Author)
          << s.Title_Page;
        return l.text;
    }
    case 19: {
        Line l;
        l << s.Portrait << s.Landscape << s.Paper_Letter << s.Paper_Legal << s.Print_Monochrome << s.Print_Color
          << s.Page_Num_Cont << s.Page_Num_Mod << s.Margin_Units_Inch << s.Margin_Units_Mil;
        l.Real(s.Margin_Top);
        l.Real(s.Margin_Bottom);
        l.Real(s.Margin_Left);
        l.Real(s.Margin_Right);
        return l.text;
    }
    case 20: {
        Line l;
        l << s.Header_File_Name << s.Header_Current_Sub << s.Header_Date << s.Header_Page;
        return l.text;
    }
    case 21: {
        Line l;
        l << s.Footer_File_Name << s.Footer_Current_Sub << s.Footer_Date << s.Footer_Page;
        return l.text;
    }
    case 22: {
        Line l;
        l << s.No_Comment << s.Only_Comment << s.Comment_Unchanged << s.Print_Attributes << s.Proced_Sep_Line
          << s.Proced_Sep_Page << s.Proced_Sep_No_Sep << s.File_Sep_Line << s.File_Sep_Page << s.File_Sep_No_Sep;
        return l.text;
    }
    default: Raise(Err::Subscript_Out_Of_Range);
    }
}

std::string All_Records(const Print_Settings_Record& settings)
{
    std::string out;
    for (int r = 1; r <= Record_Count; ++r) out += Record(settings, r) + "\r\n";
    return out;
}

// ---------------------------------------------------------------- reading

bool Item_Reader::At_End() const
{
    return pos_ >= data_.size();
}

std::string Item_Reader::Raw(bool& quoted)
{
    quoted = false;
    auto blank = [&](char c) { return c == ' ' || c == '\t'; };
    auto eol = [&](char c) { return c == '\r' || c == '\n'; };
    // A new item starts after blanks; at the start of a line, empty lines are passed over.
    for (;;) {
        while (pos_ < data_.size() && blank(data_[pos_])) ++pos_;
        if (pos_ < data_.size() && eol(data_[pos_]) && !afterComma_) {
            ++pos_;
            continue;
        }
        break;
    }
    if (pos_ >= data_.size()) {
        if (!afterComma_) Raise(Err::Input_Past_End);
        afterComma_ = false;
        return std::string();
    }
    std::string item;
    if (data_[pos_] == '"') {
        quoted = true;
        ++pos_;
        size_t close = data_.find('"', pos_);
        if (close == std::string::npos) close = data_.size();
        item = data_.substr(pos_, close - pos_);
        pos_ = close < data_.size() ? close + 1 : close;
        // Anything after the closing quote up to the delimiter is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !eol(data_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !eol(data_[pos_])) ++pos_;
        item = data_.substr(start, pos_ - start);
        while (!item.empty() && blank(item.back())) item.pop_back();
    }
    afterComma_ = false;
    if (pos_ < data_.size()) {
        if (data_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        } else if (data_[pos_] == '\n') {
            ++pos_;
        }
    }
    return item;
}

std::string Item_Reader::Text()
{
    bool quoted;
    return Raw(quoted);
}

namespace {
double Item_Number(const std::string& item, bool quoted)
{
    if (item.empty()) return 0;
    if (quoted) Raise(Err::Type_Mismatch);
    return Number_Of(item);
}

double Round_Half_Even(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds half to even
}
}

int16_t Item_Reader::Integer()
{
    bool quoted;
    std::string item = Raw(quoted);
    double v = Round_Half_Even(Item_Number(item, quoted));
    if (v < -32768 || v > 32767) Raise(Err::Overflow);
    return int16_t(v);
}

int32_t Item_Reader::Long()
{
    bool quoted;
    std::string item = Raw(quoted);
    double v = Round_Half_Even(Item_Number(item, quoted));
    if (v < -2147483648.0 || v > 2147483647.0) Raise(Err::Overflow);
    return int32_t(v);
}

float Item_Reader::Single()
{
    bool quoted;
    std::string item = Raw(quoted);
    double v = Item_Number(item, quoted);
    if (std::fabs(v) > std::numeric_limits<float>::max()) Raise(Err::Overflow);
    return float(v);
}

bool Item_Reader::Boolean()
{
    bool quoted;
    std::string item = Raw(quoted);
    std::string u;
    for (char c : item) u += char(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (u == "#TRUE#" || u == "TRUE") return true;
    if (u == "#FALSE#" || u == "FALSE" || u.empty()) return false;
    if (quoted) Raise(Err::Type_Mismatch);
    return Number_Of(item) != 0;
}

void Read_Record(Item_Reader& r, Print_Settings_Record& s, int record)
{
    switch (record) {
    case 1: Read_Bracket(r, s.Brack_All_Check, s.Brack_All_Color, s.Brack_All_Width); break;
    case 2: Read_Bracket(r, s.Brack_If_Check, s.Brack_If_Color, s.Brack_If_Width); break;
    case 3: Read_Bracket(r, s.Brack_Case_Check, s.Brack_Case_Color, s.Brack_Case_Width); break;
    case 4: Read_Bracket(r, s.Brack_Do_Check, s.Brack_Do_Color, s.Brack_Do_Width); break;
    case 5: Read_Bracket(r, s.Brack_While_Check, s.Brack_While_Color, s.Brack_While_Width); break;
    case 6: Read_Bracket(r, s.Brack_ForNext_Check, s.Brack_ForNext_Color, s.Brack_ForNext_Width); break;
    case 7: Read_Bracket(r, s.Brack_With_Check, s.Brack_With_Color, s.Brack_With_Width); break;
    case 8: {
        int16_t a = r.Integer(), b = r.Integer(), c = r.Integer();
        s.Brack_Indent = a;
        s.Use_Spacing = b;
        s.Lines_Before = c;
        break;
    }
    case 9: Read_Font(r, s.Code_Font); break;
    case 10: Read_Font(r, s.Comment_Font); break;
    case 11: Read_Font(r, s.Procedure_Font); break;
    case 12: Read_Font(r, s.Header_Font); break;
    case 13: Read_Font(r, s.Footer_Font); break;
    case 14: {
        std::string a = r.Text(), b = r.Text(), c = r.Text();
        s.Keyword1 = a;
        s.Keyword2 = b;
        s.Keyword3 = c;
        break;
    }
    case 15: Read_Font(r, s.Keyword1_Font); break;
    case 16: Read_Font(r, s.Keyword2_Font); break;
    case 17: Read_Font(r, s.Keyword3_Font); break;
    case 18: {
        int16_t index = r.Integer();
        std::string t[7];
        for (auto& x : t) x = r.Text();
        int16_t title = r.Integer();
        s.Function_Index = index;
        s.Project_Name = t[0];
        s.Code_Author1 = t[1];
        s.Code_Author2 = t[2];
        s.Code_Author3 = t[3];
        s.Code_Author4 = t[4];
        s.Client = t[5];
        s.Report_Author = t[6];
        s.Title_Page = title;
        break;
    }
    case 19: {
        int16_t o[10];
        for (auto& x : o) x = r.Integer();
        float m[4];
        for (auto& x : m) x = r.Single();
        s.Portrait = o[0];
        s.Landscape = o[1];
        s.Paper_Letter = o[2];
        s.Paper_Legal = o[3];
        s.Print_Monochrome = o[4];
        s.Print_Color = o[5];
        s.Page_Num_Cont = o[6];
        s.Page_Num_Mod = o[7];
        s.Margin_Units_Inch = o[8];
        s.Margin_Units_Mil = o[9];
        s.Margin_Top = m[0];
        s.Margin_Bottom = m[1];
        s.Margin_Left = m[2];
        s.Margin_Right = m[3];
        break;
    }
    case 20: {
        int16_t h[4];
        for (auto& x : h) x = r.Integer();
        s.Header_File_Name = h[0];
        s.Header_Current_Sub = h[1];
        s.Header_Date = h[2];
        s.Header_Page = h[3];
        break;
    }
    case 21: {
        int16_t f[4];
        for (auto& x : f) x = r.Integer();
        s.Footer_File_Name = f[0];
        s.Footer_Current_Sub = f[1];
        s.Footer_Date = f[2];
        s.Footer_Page = f[3];
        break;
    }
    case 22: {
        int16_t v[10];
        for (auto& x : v) x = r.Integer();
        s.No_Comment = v[0];
        s.Only_Comment = v[1];
        s.Comment_Unchanged = v[2];
        s.Print_Attributes = v[3];
        s.Proced_Sep_Line = v[4];
        s.Proced_Sep_Page = v[5];
        s.Proced_Sep_No_Sep = v[6];
        s.File_Sep_Line = v[7];
        s.File_Sep_Page = v[8];
        s.File_Sep_No_Sep = v[9];
        break;
    }
    default: Raise(Err::Subscript_Out_Of_Range);
    }
}

} // namespace Settings_Text
