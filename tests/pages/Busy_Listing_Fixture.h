#pragma once
// Whole listings drawn in different ways and compared: the settings of a busy listing (every
// bracket, every header and footer item, title page and function index, 14 pt bold
// declarations, a keyword taller than its line's first word, smaller comments in another
// face, margins that differ side to side) and files added with their procedures' nodes.
#include "listing/Layout_Fixture.h"
#include <string>
#include <vector>

class Busy_Listing_Fixture : public Layout_Fixture {
protected:
    void SetUp() override
    {
        Layout_Fixture::SetUp();
        SetUp_Print_Settings();
    }

    // The busy listing's settings.
    static void SetUp_Print_Settings()
    {
        auto& S = Print_Settings();
        S.Brack_All_Check = 1;
        S.Header_File_Name = S.Header_Current_Sub = S.Header_Page = 1;
        S.Footer_File_Name = S.Footer_Current_Sub = S.Footer_Page = 1;
        S.Title_Page = 1;
        S.Project_Name = "Quillet";
        S.Function_Index = 1;
        S.Procedure_Font.Size = 14;
        S.Procedure_Font.Bold = true;
        S.Keyword1 = "Else";
        S.Keyword1_Font = S.Code_Font;
        S.Keyword1_Font.Size = 13;
        S.Comment_Font.Name = "Times New Roman";
        S.Comment_Font.Size = 9;
        S.Margin_Top = S.Margin_Bottom = 0.6f;
        S.Margin_Left = 0.7f;
        S.Margin_Right = 0.4f;
    }

    // A file node with its Declarations part and procedures as the project reader reads them.
    void Add_File(const std::string& name, const std::vector<std::string>& lines) { Add_Read_File(name, lines); }
};
