#include "app/settings/Settings_Text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Check.h"
#include "settings/Settings_Fields.h"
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

// Reads one item. An item that does not fit its field (no number, or a number too large for
// it) has been passed over all the same: the field takes the fallback, the first such
// failure is kept, and the items after it are read into their own fields.
template <class T, class Read>
T Item_Or(Read read, const T& fallback, std::optional<VbError>& failure)
{
    try {
        return read();
    } catch (const VbError& e) {
        if (e.Number != Err::Type_Mismatch && e.Number != Err::Overflow) throw;
        if (!failure) failure = e;
        return fallback;
    }
}

void Read_Font(Item_Reader& r, Font_Setting& f, const Font_Setting& d, std::optional<VbError>& failure)
{
    Font_Setting t;
    t.Name = Item_Or([&] { return r.Text(); }, d.Name, failure);
    t.Size = Item_Or([&] { return r.Single(); }, d.Size, failure);
    t.Bold = Item_Or([&] { return r.Boolean(); }, d.Bold, failure);
    t.Italic = Item_Or([&] { return r.Boolean(); }, d.Italic, failure);
    t.Strikethru = Item_Or([&] { return r.Boolean(); }, d.Strikethru, failure);
    t.Underline = Item_Or([&] { return r.Boolean(); }, d.Underline, failure);
    t.Color = Item_Or([&] { return r.Long(); }, d.Color, failure);
    f = t;
}

// Reads one field of the kind member names into t; an item that does not fit takes the
// field's system default.
struct Field_Reader {
    Item_Reader& r;
    Print_Settings_Record& t;
    std::optional<VbError>& failure;
    const Print_Settings_Record& d = Settings_Check::System_Defaults();
    void operator()(int16_t Print_Settings_Record::*m) { t.*m = Item_Or([&] { return r.Integer(); }, d.*m, failure); }
    void operator()(int32_t Print_Settings_Record::*m) { t.*m = Item_Or([&] { return r.Long(); }, d.*m, failure); }
    void operator()(float Print_Settings_Record::*m) { t.*m = Item_Or([&] { return r.Single(); }, d.*m, failure); }
    void operator()(std::string Print_Settings_Record::*m) { t.*m = Item_Or([&] { return r.Text(); }, d.*m, failure); }
    void operator()(Font_Setting Print_Settings_Record::*m) { Read_Font(r, t.*m, d.*m, failure); }
};

} // namespace

std::string Record(const Print_Settings_Record& s, int record)
{
    Line l;
    bool any = false;
    for (const Settings_Field& field : Settings_Fields()) {
        if (field.Record != record) continue;
        any = true;
        std::visit([&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, float>) l.Real(s.*member);
            else if constexpr (std::is_same_v<T, std::string>) l << Quote(s.*member);
            else if constexpr (std::is_same_v<T, Font_Setting>) l << Font_Record(s.*member);
            else l << s.*member;
        }, field.Field);
    }
    if (!any) Raise(Err::Subscript_Out_Of_Range);
    return l.text;
}

std::string All_Records(const Print_Settings_Record& settings)
{
    std::string out;
    for (int r = 1; r <= Record_Count; ++r) out += Record(settings, r) + "\r\n";
    return out;
}

// ---------------------------------------------------------------- reading

bool Blank_Line(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

std::vector<std::string> Record_Lines(const std::string& data)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= data.size()) {
        size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos) end = data.size();
        lines.push_back(data.substr(start, end - start));
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
        start = end + 1;
    }
    while (!lines.empty() && Blank_Line(lines.back())) lines.pop_back();
    return lines;
}

bool Item_Reader::At_End() const
{
    return pos_ >= data_.size();
}

bool Item_Reader::At_Line_Start() const
{
    return !afterComma_;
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
        if (!afterComma_) Raise(oneLine_ ? Err::Type_Mismatch : Err::Input_Past_End);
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

bool Read_Record(Item_Reader& r, Print_Settings_Record& s, int record)
{
    // Read into a copy: the record's fields change only once all its items were read.
    Print_Settings_Record t = s;
    bool any = false;
    std::optional<VbError> failure;
    const bool startsLine = r.At_Line_Start();
    for (const Settings_Field& field : Settings_Fields()) {
        if (field.Record != record) continue;
        any = true;
        std::visit(Field_Reader{r, t, failure}, field.Field);
    }
    if (!any) Raise(Err::Subscript_Out_Of_Range);
    // An item that does not fit is passed over only in a record that fills its own line:
    // in a file whose items have slipped from their lines (a record is missing) every item
    // after the slip lies in another field, and the read stops at the first that does not fit.
    if (failure && !r.One_Line() && !(startsLine && r.At_Line_Start())) throw *failure;
    s = t;
    return failure.has_value();
}

} // namespace Settings_Text
