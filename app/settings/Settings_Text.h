#pragma once
// The text of a settings file: 22 records of comma-separated items, one record a line ended
// by CR LF. Texts in double quotes, integers in decimal, floats with "." (0.5 is written
// "0.5"), Booleans as #TRUE# or #FALSE#.
#include <string>
#include <vector>
#include "settings/Print_Settings.h"

namespace Settings_Text {

constexpr int Record_Count = 22;

// One record without its line end (record numbers 1 to 22).
std::string Record(const Print_Settings_Record& settings, int record);
// The whole file.
std::string All_Records(const Print_Settings_Record& settings);

// Reads items the way a sequential input of comma-separated items does: an item ends at a
// comma or at the end of its line; a text in double quotes ends at its closing quote (what
// follows it up to the next comma or line end is dropped). Reading past the end raises 62.
class Item_Reader {
public:
    explicit Item_Reader(std::string data = std::string()) : data_(std::move(data)) {}
    std::string Text();
    int16_t Integer();   // 13 for text that is no number, 6 out of range
    int32_t Long();
    float Single();
    bool Boolean();      // #TRUE#, #FALSE# or a number
    bool At_End() const;
    // Whether the next item begins a line: the last one ended its line (or none was read).
    bool At_Line_Start() const;
    // For a reader of one record's line: an item missing at the end does not fit its field
    // (13) instead of ending the file (62), and the record reads as one on its own line.
    void Read_One_Line() { oneLine_ = true; }
    bool One_Line() const { return oneLine_; }
    const std::string& Data() const { return data_; }
private:
    std::string Raw(bool& quoted);
    std::string data_;
    size_t pos_ = 0;
    bool afterComma_ = false;
    bool oneLine_ = false;
};

// The lines of a settings file (line ends CR LF, LF or CR), without their line ends; the
// empty lines and lines of blanks after the last line that holds something are dropped.
std::vector<std::string> Record_Lines(const std::string& data);
// Whether a line holds nothing but blanks.
bool Blank_Line(const std::string& line);

// Reads one record's items and only then stores them, so a record that fails part-way
// (the file ends) leaves its fields as they were. In a record that fills its own line, an
// item that does not fit its field gives the field its system default, and the result
// tells whether one did; in a record whose items are not on a line of their own, such an
// item fails the read (13 or 6). A reader of one line reads the record as on its own line.
bool Read_Record(Item_Reader& reader, Print_Settings_Record& settings, int record);

}
