#include "app/settings/Settings_Check.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <variant>

#include "app/settings/Settings_Text.h"
#include "platform/Surface.h"
#include "settings/Settings_Fields.h"

namespace Settings_Check {

namespace {

using R = Print_Settings_Record;

Font_Setting Default_Font(int32_t color)
{
    Font_Setting f;
    f.Name = "Arial";
    f.Size = float(Default_Font_Size);
    f.Color = color;
    return f;
}

Print_Settings_Record Make_System_Defaults()
{
    R s;
    s.Brack_All_Check = 0; s.Brack_All_Color = 1; s.Brack_All_Width = 3;
    s.Brack_If_Check = 1; s.Brack_If_Color = 1; s.Brack_If_Width = 3;
    s.Brack_Case_Check = 1; s.Brack_Case_Color = 255; s.Brack_Case_Width = 1;
    s.Brack_Do_Check = 1; s.Brack_Do_Color = 0xFF0000; s.Brack_Do_Width = 5;
    s.Brack_While_Check = 1; s.Brack_While_Color = 0x8000; s.Brack_While_Width = 5;
    s.Brack_ForNext_Check = 1; s.Brack_ForNext_Color = 0xFFFF; s.Brack_ForNext_Width = 5;
    s.Brack_With_Check = 1; s.Brack_With_Color = 1; s.Brack_With_Width = 1;
    s.Brack_Indent = 2; s.Use_Spacing = 1; s.Lines_Before = 1;
    s.Code_Font = Default_Font(1);
    s.Comment_Font = Default_Font(255);
    s.Procedure_Font = Default_Font(0xFF0000);
    s.Header_Font = Default_Font(1);
    s.Footer_Font = Default_Font(1);
    s.Portrait = -1; s.Paper_Letter = -1; s.Print_Monochrome = -1; s.Page_Num_Cont = -1;
    s.Margin_Units_Inch = -1;
    s.Margin_Top = s.Margin_Bottom = s.Margin_Left = s.Margin_Right = Default_Margin(true);
    s.Header_File_Name = s.Header_Current_Sub = s.Header_Date = s.Header_Page = 1;
    s.Footer_File_Name = s.Footer_Current_Sub = s.Footer_Date = s.Footer_Page = 1;
    s.Comment_Unchanged = -1; s.Proced_Sep_Line = -1; s.File_Sep_Line = -1;
    return s;
}

bool Between(double value, double low, double high)
{
    return value >= low && value <= high;
}

// A check box shows 0, 1 and 2 (grayed).
bool Check_Value_Shown(int16_t value)
{
    return Between(value, 0, 2);
}

bool Colour_Shown(int32_t color)
{
    return Between(color, 0, 0xFFFFFF);
}

// Collects the records that held a value that had to go.
struct Replacer {
    R& s;
    std::vector<int> records;

    void Note(int record) { Note_Records(records, {record}); }
    // Gives a field its default when it fails the test.
    template <class T, class Test>
    void Field(int record, T R::*field, Test usable)
    {
        if (usable(s.*field)) return;
        s.*field = System_Defaults().*field;
        Note(record);
    }
    // A font: a face that this system lacks, a size the font dialog does not offer and a
    // colour that is no 24-bit colour each get the default's; the styles are always shown.
    // A face "" and a size or colour 0 mean "not set" and are kept; a sample label's font
    // (label) keeps a size 0 with a face too, as the label keeps its own size then.
    void Font(int record, Font_Setting R::*field, bool label)
    {
        Font_Setting& f = s.*field;
        const Font_Setting& d = System_Defaults().*field;
        if (!f.Name.empty() && !Fonts::Is_Available(f.Name)) {
            f.Name = d.Name.empty() ? "Arial" : d.Name;
            Note(record);
        }
        const bool sizeUnset = f.Size == 0 && f.Name.empty();
        const bool labelSizeUnset = f.Size == 0 && label;
        if (!sizeUnset && !labelSizeUnset && !Font_Size_Offered(f.Size)) {
            f.Size = float(Default_Font_Size);
            Note(record);
        }
        if (!Colour_Shown(f.Color)) {
            f.Color = d.Color;
            Note(record);
        }
    }
};

} // namespace

bool Font_Size_Offered(double size)
{
    return Between(size, Smallest_Font_Size, Largest_Font_Size);
}

float Smallest_Margin(bool inches)
{
    return inches ? 0.25f : 6.35f;
}

float Largest_Margin(bool inches, bool landscape)
{
    if (inches) return landscape ? 0.75f : 2.0f;
    return landscape ? 19.0f : 50.0f;
}

float Default_Margin(bool inches)
{
    return inches ? 0.5f : 13.0f;
}

const Print_Settings_Record& System_Defaults()
{
    static const Print_Settings_Record defaults = Make_System_Defaults();
    return defaults;
}

std::vector<int> Make_Usable(Print_Settings_Record& s)
{
    Replacer fix{s, {}};
    auto check = [](int16_t v) { return Check_Value_Shown(v); };
    auto colour = [](int32_t v) { return Colour_Shown(v); };
    // The widths a bracket sample takes: 1 to 5 (a click steps 5, 3, 1).
    auto width = [](int16_t v) { return Between(v, 1, 5); };

    struct Kind { int16_t R::*check; int32_t R::*color; int16_t R::*width; };
    const Kind kinds[7] = {
        {&R::Brack_All_Check, &R::Brack_All_Color, &R::Brack_All_Width},
        {&R::Brack_If_Check, &R::Brack_If_Color, &R::Brack_If_Width},
        {&R::Brack_Case_Check, &R::Brack_Case_Color, &R::Brack_Case_Width},
        {&R::Brack_Do_Check, &R::Brack_Do_Color, &R::Brack_Do_Width},
        {&R::Brack_While_Check, &R::Brack_While_Color, &R::Brack_While_Width},
        {&R::Brack_ForNext_Check, &R::Brack_ForNext_Color, &R::Brack_ForNext_Width},
        {&R::Brack_With_Check, &R::Brack_With_Color, &R::Brack_With_Width},
    };
    for (int i = 0; i < 7; ++i) {
        fix.Field(i + 1, kinds[i].check, check);
        fix.Field(i + 1, kinds[i].color, colour);
        fix.Field(i + 1, kinds[i].width, width);
    }

    // The spinners beside the indent and blank-line boxes.
    auto spinner = [](int16_t v) { return Between(v, 0, Largest_Spacing); };
    fix.Field(8, &R::Brack_Indent, spinner);
    fix.Field(8, &R::Use_Spacing, check);
    fix.Field(8, &R::Lines_Before, spinner);

    fix.Font(9, &R::Code_Font, true);
    fix.Font(10, &R::Comment_Font, true);
    fix.Font(11, &R::Procedure_Font, true);
    fix.Font(12, &R::Header_Font, true);
    fix.Font(13, &R::Footer_Font, true);

    // The keyword list has no place for a keyword after an empty slot.
    if (s.Keyword1.empty() && !s.Keyword2.empty()) {
        s.Keyword2.clear();
        fix.Note(14);
    }
    if ((s.Keyword1.empty() || s.Keyword2.empty()) && !s.Keyword3.empty()) {
        s.Keyword3.clear();
        fix.Note(14);
    }
    // The keyword fonts as the print fonts: a face this system lacks would fail every line
    // that shows the keyword.
    fix.Font(15, &R::Keyword1_Font, false);
    fix.Font(16, &R::Keyword2_Font, false);
    fix.Font(17, &R::Keyword3_Font, false);

    fix.Field(18, &R::Function_Index, check);
    fix.Field(18, &R::Title_Page, check);

    // The margins are numbers in a unit: one of the two unit buttons is chosen once the
    // settings are shown. With neither, the unit is the default's.
    if (s.Margin_Units_Inch == 0 && s.Margin_Units_Mil == 0) {
        s.Margin_Units_Inch = System_Defaults().Margin_Units_Inch;
        s.Margin_Units_Mil = System_Defaults().Margin_Units_Mil;
        fix.Note(19);
    }
    // A group of option buttons shows one choice: with more than one chosen the later one
    // is shown (the buttons are set in their order), and the record keeps that one.
    auto one_choice = [&](int record, std::initializer_list<int16_t R::*> group) {
        int16_t R::*shown = nullptr;
        int chosen = 0;
        for (int16_t R::*option : group)
            if (s.*option != 0) {
                shown = option;
                ++chosen;
            }
        if (chosen <= 1) return;
        for (int16_t R::*option : group)
            if (option != shown) s.*option = 0;
        fix.Note(record);
    };
    one_choice(19, {&R::Portrait, &R::Landscape});
    one_choice(19, {&R::Paper_Letter, &R::Paper_Legal});
    one_choice(19, {&R::Print_Monochrome, &R::Print_Color});
    one_choice(19, {&R::Page_Num_Cont, &R::Page_Num_Mod});
    one_choice(19, {&R::Margin_Units_Inch, &R::Margin_Units_Mil});
    one_choice(22, {&R::No_Comment, &R::Only_Comment, &R::Comment_Unchanged});
    one_choice(22, {&R::Proced_Sep_Line, &R::Proced_Sep_Page, &R::Proced_Sep_No_Sep});
    one_choice(22, {&R::File_Sep_Line, &R::File_Sep_Page, &R::File_Sep_No_Sep});

    // The margins keep to the limits of the margin boxes in the unit and orientation that
    // the option buttons will show.
    const bool inches = s.Margin_Units_Inch != 0 && s.Margin_Units_Mil == 0;
    const bool landscape = s.Landscape != 0;
    const float low = Smallest_Margin(inches), high = Largest_Margin(inches, landscape);
    for (float R::*margin : {&R::Margin_Top, &R::Margin_Bottom, &R::Margin_Left, &R::Margin_Right}) {
        const float v = s.*margin;
        if (std::isfinite(v) && v >= low && v <= high) continue;
        s.*margin = Default_Margin(inches);
        fix.Note(19);
    }

    for (int16_t R::*item : {&R::Header_File_Name, &R::Header_Current_Sub, &R::Header_Date, &R::Header_Page})
        fix.Field(20, item, check);
    for (int16_t R::*item : {&R::Footer_File_Name, &R::Footer_Current_Sub, &R::Footer_Date, &R::Footer_Page})
        fix.Field(21, item, check);
    fix.Field(22, &R::Print_Attributes, check);

    return fix.records;
}

std::string Record_Topic(int record)
{
    static const char* const topics[Settings_Text::Record_Count] = {
        "All Control Structures", "If Statements", "Case Statements", "Do Loops", "While Loops",
        "For Next Loops", "With Loops", "Indent Spacing and blank lines", "Code Font", "Comment Font",
        "Procedure/Function Font", "Header Font", "Footer Font", "Keywords Highlighted",
        "font of the first keyword", "font of the second keyword", "font of the third keyword",
        "Project Info.", "Page Layout", "Page Header", "Page Footer", "Comments and separations",
    };
    return record >= 1 && record <= Settings_Text::Record_Count ? topics[record - 1] : std::string();
}

std::string Replaced_Message(const std::string& file, const std::vector<int>& records)
{
    std::string text = "Some settings in " + file +
                       " cannot be used on this system or lie beyond their limits; their default values are used:";
    for (int record : records)
        text += "\r\nrecord " + std::to_string(record) + " (" + Record_Topic(record) + ")";
    return text;
}

std::string Load_Message(const std::string& file, int unreadFrom, const std::vector<int>& replaced)
{
    std::vector<int> before;
    for (int record : replaced)
        if (unreadFrom == 0 || record < unreadFrom) before.push_back(record);
    std::string text;
    if (unreadFrom != 0) {
        text = "The settings file " + file + " ends early or is damaged at record " + std::to_string(unreadFrom) +
               " (" + Record_Topic(unreadFrom) + "): ";
        const int last = Settings_Text::Record_Count;
        text += unreadFrom == last ? std::string("that record takes its default values.")
                                   : "records " + std::to_string(unreadFrom) + " to " + std::to_string(last) +
                                         " take their default values.";
    }
    if (!before.empty()) {
        if (!text.empty()) text += "\r\n";
        text += Replaced_Message(file, before);
    }
    return text;
}

void Default_Record(Print_Settings_Record& settings, int record)
{
    const Print_Settings_Record& d = System_Defaults();
    for (const Settings_Field& field : Settings_Fields()) {
        if (field.Record != record) continue;
        std::visit([&](auto member) { settings.*member = d.*member; }, field.Field);
    }
}

void Note_Records(std::vector<int>& list, const std::vector<int>& records)
{
    for (int record : records)
        if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
    std::sort(list.begin(), list.end());
}

}
