#pragma once
// Every print and format setting of the file that is open, the flags around it, and the
// fields the option controls do not carry. Stored flags keep their integer values:
// check boxes 0/1 (2 survives a round trip), option buttons -1/0.
#include <cstdint>
#include <string>
#include <vector>

struct Font_Setting {
    std::string Name;       // "" = not set
    float Size = 0;         // points; 0 = not set
    bool Bold = false;
    bool Italic = false;
    bool Strikethru = false;
    bool Underline = false;
    int32_t Color = 0;      // red in the low byte; 0 = not set, so black is stored as 1
    bool operator==(const Font_Setting&) const = default;
};

struct Print_Settings_Record {
    // R1-R7: bracket kinds
    int16_t Brack_All_Check = 0, Brack_If_Check = 0, Brack_Case_Check = 0, Brack_Do_Check = 0,
            Brack_While_Check = 0, Brack_ForNext_Check = 0, Brack_With_Check = 0;
    int32_t Brack_All_Color = 0, Brack_If_Color = 0, Brack_Case_Color = 0, Brack_Do_Color = 0,
            Brack_While_Color = 0, Brack_ForNext_Color = 0, Brack_With_Color = 0;
    int16_t Brack_All_Width = 0, Brack_If_Width = 0, Brack_Case_Width = 0, Brack_Do_Width = 0,
            Brack_While_Width = 0, Brack_ForNext_Width = 0, Brack_With_Width = 0;
    // R8
    int16_t Brack_Indent = 0;
    int16_t Use_Spacing = 0;
    int16_t Lines_Before = 0;
    // R9-R13
    Font_Setting Code_Font, Comment_Font, Procedure_Font, Header_Font, Footer_Font;
    // R14-R17
    std::string Keyword1, Keyword2, Keyword3;
    Font_Setting Keyword1_Font, Keyword2_Font, Keyword3_Font;
    // R18
    int16_t Function_Index = 0;
    std::string Project_Name, Code_Author1, Code_Author2, Code_Author3, Code_Author4, Client, Report_Author;
    int16_t Title_Page = 0;
    // R19
    int16_t Portrait = 0, Landscape = 0, Paper_Letter = 0, Paper_Legal = 0,
            Print_Monochrome = 0, Print_Color = 0, Page_Num_Cont = 0, Page_Num_Mod = 0,
            Margin_Units_Inch = 0, Margin_Units_Mil = 0;
    float Margin_Top = 0, Margin_Bottom = 0, Margin_Left = 0, Margin_Right = 0;
    // R20-R21
    int16_t Header_File_Name = 0, Header_Current_Sub = 0, Header_Date = 0, Header_Page = 0;
    int16_t Footer_File_Name = 0, Footer_Current_Sub = 0, Footer_Date = 0, Footer_Page = 0;
    // R22
    int16_t No_Comment = 0, Only_Comment = 0, Comment_Unchanged = 0, Print_Attributes = 0,
            Proced_Sep_Line = 0, Proced_Sep_Page = 0, Proced_Sep_No_Sep = 0,
            File_Sep_Line = 0, File_Sep_Page = 0, File_Sep_No_Sep = 0;

    bool operator==(const Print_Settings_Record&) const = default;
};

// The settings group: the record with its change flags. One object, reset for tests.
struct Settings_Group {
    Print_Settings_Record Print_Settings;
    int Settings_Changed = 0;     // -1/0
    int Layout_Changed = 0;       // -1/0
    int Saving_User_Default = 0;  // -1/0
    // The records of the settings file being loaded whose values were replaced by their
    // defaults (numbers 1 to 22), named to the user once the file is shown.
    std::vector<int> Replaced_Records;
    // The first record that the settings file being loaded did not give, because it ends
    // before it or its items stop fitting their fields there (0: every record was read).
    int Unread_From = 0;
    void reset() { *this = Settings_Group(); }
};

// The one settings group. Inline: the listing engine asks for it at every word.
inline Settings_Group& Settings()
{
    static Settings_Group group;
    return group;
}
inline Print_Settings_Record& Print_Settings() { return Settings().Print_Settings; }
