// The settings record and the option controls: capturing the controls into the record,
// showing the record in the controls, and the system defaults.
#include "app/settings/Settings_Store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "options/brackets/Bracket_Options.h"
#include "options/fonts/Keyword_Combo.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace {

// The font of a sample label set to a face without asking whether it is installed (the
// system defaults name "Arial", which the platform may substitute).
void Set_Label_Face(QLabel* label, const std::string& name)
{
    QFont font = label->font();
    font.setFamilies({Files::Decode(name)});
    label->setFont(font);
}

const char* const Font_Message = "The previous font setting is not avaliable on this system.";

// After a showing that stopped early the keyword list may not show the record's keywords
// (a slot after an empty one has no place in it): the record keeps the keywords the list
// shows, so that what is saved later reads back and shows without error.
void Keep_Keywords_As_Shown(const QComboBox* list)
{
    if (!list)
        return;
    auto& s = Print_Settings();
    std::string* texts[3] = {&s.Keyword1, &s.Keyword2, &s.Keyword3};
    for (int i = 0; i < 3; ++i)
        *texts[i] = i < list->count() ? Files::Encode(list->itemText(i)) : std::string();
}

} // namespace

void Mod_Main::Save_Default()
{
    int step = 0;
    try {
        FrmMain& w = Forms::FrmMain();
        auto& s = Print_Settings();
        // The box being edited is taken as leaving it would leave it (a toolbar click
        // takes no focus).
        w.Settle_Number_Boxes();
        w.Settle_Margin_Boxes();

        step = 1;
        s.Brack_All_Check = int16_t(Check_Value(w.chkBrack_All));
        s.Brack_If_Check = int16_t(Check_Value(w.chkBrack_If));
        s.Brack_Case_Check = int16_t(Check_Value(w.chkBrack_Case));
        s.Brack_Do_Check = int16_t(Check_Value(w.chkBrack_Do));
        s.Brack_While_Check = int16_t(Check_Value(w.chkBrack_While));
        s.Brack_ForNext_Check = int16_t(Check_Value(w.chkBrack_ForNext));
        s.Brack_With_Check = int16_t(Check_Value(w.chkBrack_With));

        step = 2;
        s.Brack_Indent = Vb::CInt(Text_Of(w.txtBrack_Indent));
        s.Use_Spacing = int16_t(Check_Value(w.chkUse_Spacing));

        step = 3;
        if (!Listing().Formatting_Source) s.Lines_Before = Vb::CInt(Text_Of(w.txtLines_Before));

        step = 4;
        s.Code_Font = Label_Font(w.lblCode_Font);
        s.Comment_Font = Label_Font(w.lblComment_Font);
        s.Procedure_Font = Label_Font(w.lblProcedure_Font);
        s.Header_Font = Label_Font(w.lblHeader_Font);
        s.Footer_Font = Label_Font(w.lblFooter_Font);

        step = 5;
        s.Title_Page = int16_t(Check_Value(w.chkTitle_Page));
        s.Function_Index = int16_t(Check_Value(w.chkFunction_Index));
        s.Code_Author1 = Text_Of(w.txtCode_Author1);
        s.Code_Author2 = Text_Of(w.txtCode_Author2);
        s.Code_Author3 = Text_Of(w.txtCode_Author3);
        s.Code_Author4 = Text_Of(w.txtCode_Author4);
        s.Client = Text_Of(w.txtClient);
        s.Report_Author = Text_Of(w.txtReport_Author);

        step = 6;
        // A keyword without a font of its own is printed in the comment font.
        if (!s.Keyword1.empty() && s.Keyword1_Font.Name.empty()) s.Keyword1_Font = s.Comment_Font;
        if (!s.Keyword2.empty() && s.Keyword2_Font.Name.empty()) s.Keyword2_Font = s.Comment_Font;
        if (!s.Keyword3.empty() && s.Keyword3_Font.Name.empty()) s.Keyword3_Font = s.Comment_Font;

        step = 7;
        if (Settings().Saving_User_Default) {
            s.Project_Name.clear();
        } else if ((!s.Report_Author.empty() || !s.Client.empty() || !s.Code_Author1.empty()) &&
                   Text_Of(w.txtProject_Name).empty()) {
            if (w.TreeView1 && w.TreeView1->Count() >= 1) {
                s.Project_Name = w.TreeView1->Nodes(1).Text;
                Set_Text(w.txtProject_Name, s.Project_Name);
            }
        } else {
            s.Project_Name = Text_Of(w.txtProject_Name);
        }

        step = 8;
        s.Portrait = Option_Value(w.optPortrait);
        s.Landscape = Option_Value(w.optLandscape);
        s.Paper_Letter = Option_Value(w.optLetter);
        s.Paper_Legal = Option_Value(w.optLegal);
        s.Print_Monochrome = Option_Value(w.optMonochrome);
        s.Print_Color = Option_Value(w.optColor);
        s.Page_Num_Cont = Option_Value(w.optPage_Num_Cont);
        s.Page_Num_Mod = Option_Value(w.optPage_Num_Mod);
        s.Margin_Units_Inch = Option_Value(w.optMargin_Units_Inch);
        s.Margin_Units_Mil = Option_Value(w.optMargin_Units_Mil);

        step = 9;
        s.Margin_Top = Vb::CSng(Text_Of(w.txtMargin_Top));
        s.Margin_Bottom = Vb::CSng(Text_Of(w.txtMargin_Bottom));
        s.Margin_Left = Vb::CSng(Text_Of(w.txtMargin_Left));
        s.Margin_Right = Vb::CSng(Text_Of(w.txtMargin_Right));

        step = 10;
        s.Header_File_Name = int16_t(Check_Value(w.chkHeader_File_Name));
        s.Header_Current_Sub = int16_t(Check_Value(w.chkHeader_Current_Sub));
        s.Header_Date = int16_t(Check_Value(w.chkHeader_Date));
        s.Header_Page = int16_t(Check_Value(w.chkHeader_Page));
        s.Footer_File_Name = int16_t(Check_Value(w.chkFooter_File_Name));
        s.Footer_Current_Sub = int16_t(Check_Value(w.chkFooter_Current_Sub));
        s.Footer_Date = int16_t(Check_Value(w.chkFooter_Date));
        s.Footer_Page = int16_t(Check_Value(w.chkFooter_Page));
        s.No_Comment = Option_Value(w.optNo_Comment);
        s.Only_Comment = Option_Value(w.optOnly_Comment);
        s.Comment_Unchanged = Option_Value(w.optComment_Unchanged);
        s.Print_Attributes = int16_t(Check_Value(w.chkPrint_Attributes));
        s.Proced_Sep_Line = Option_Value(w.optProced_Sep_Line);
        s.Proced_Sep_Page = Option_Value(w.optProced_Sep_Page);
        s.Proced_Sep_No_Sep = Option_Value(w.optProced_Sep_No_Sep);
        s.File_Sep_Line = Option_Value(w.optFile_Sep_Line);
        s.File_Sep_Page = Option_Value(w.optFile_Sep_Page);
        s.File_Sep_No_Sep = Option_Value(w.optFile_Sep_No_Sep);
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.Save_Default", step);
    }
}

void Mod_Main::Reset_Default()
{
    int step = 0;
    try {
        FrmMain& w = Forms::FrmMain();
        auto& s = Print_Settings();

        step = 1;
        w.picBrack_All->Cls();
        w.picBrack_All->Set_DrawWidth(3);
        s.Brack_All_Width = int16_t(w.picBrack_All->DrawWidth());
        w.picBrack_All->Scale_29();
        s.Brack_All_Color = 1;

        step = 2;
        struct Kind_Default {
            Bracket_Sample* pic;
            int width;
            int32_t color;
            int16_t Print_Settings_Record::*widthField;
            int32_t Print_Settings_Record::*colorField;
            void (*draw)();
        };
        using R = Print_Settings_Record;
        const Kind_Default kinds[6] = {
            {w.picBrack_If, 3, 1, &R::Brack_If_Width, &R::Brack_If_Color, Draw_If_Brack},
            {w.picBrack_Case, 1, 255, &R::Brack_Case_Width, &R::Brack_Case_Color, Draw_Case_Brack},
            {w.picBrack_Do, 5, 0xFF0000, &R::Brack_Do_Width, &R::Brack_Do_Color, Draw_Do_Brack},
            {w.picBrack_While, 5, 0x8000, &R::Brack_While_Width, &R::Brack_While_Color, Draw_While_Brack},
            {w.picBrack_ForNext, 5, 0xFFFF, &R::Brack_ForNext_Width, &R::Brack_ForNext_Color, Draw_ForNext_Brack},
            {w.picBrack_With, 1, 1, &R::Brack_With_Width, &R::Brack_With_Color, Draw_With_Brack},
        };
        for (const Kind_Default& k : kinds) {
            k.pic->Set_DrawWidth(k.width);
            s.*k.widthField = int16_t(k.pic->DrawWidth());
            s.*k.colorField = k.color;
            k.draw();
        }

        step = 3;
        Set_Check_Value(w.chkBrack_All, 0);
        Set_Check_Value(w.chkBrack_Case, 1);
        Set_Check_Value(w.chkBrack_Do, 1);
        Set_Check_Value(w.chkBrack_ForNext, 1);
        Set_Check_Value(w.chkBrack_While, 1);
        Set_Check_Value(w.chkBrack_With, 1);
        Set_Check_Value(w.chkBrack_If, 1);

        step = 4;
        Set_Text(w.txtBrack_Indent, "2");
        Set_Tag(w.IndentScroll, "2");
        Set_Scroll_Value(w.IndentScroll, 2);
        Set_Check_Value(w.chkUse_Spacing, 1);
        Set_Text(w.txtLines_Before, "1");
        Set_Tag(w.LinesScroll, "1");
        Set_Scroll_Value(w.LinesScroll, 1);

        step = 5;
        const std::pair<QLabel*, int32_t> labels[5] = {
            {w.lblCode_Font, 1}, {w.lblComment_Font, 255}, {w.lblProcedure_Font, 0xFF0000},
            {w.lblHeader_Font, 1}, {w.lblFooter_Font, 1}};
        for (const auto& [label, color] : labels) {
            Set_Label_Face(label, "Arial");
            Set_Label_FontSize(label, 10);
            Set_Label_FontStyle(label, false, false, false, false);
            Set_Label_ForeColor(label, color);
        }

        step = 6;
        Set_Check_Value(w.chkFunction_Index, 0);
        Set_Check_Value(w.chkTitle_Page, 0);
        for (QLineEdit* box : {w.txtProject_Name, w.txtCode_Author1, w.txtCode_Author2, w.txtCode_Author3,
                               w.txtCode_Author4, w.txtClient, w.txtReport_Author})
            Set_Text(box, "");

        step = 7;
        Set_Option_Value(w.optPortrait, true);
        Set_Option_Value(w.optLetter, true);
        Set_Option_Value(w.optMonochrome, true);
        Set_Option_Value(w.optPage_Num_Cont, true);
        Set_Option_Value(w.optMargin_Units_Inch, true);

        step = 8;
        int paper = Printer().PaperSize();
        const char* margin = "0.5";
        if (paper == 9 || paper == 10 || paper == 12) {
            Set_Option_Value(w.optMargin_Units_Mil, true);
            margin = "13";
        } else {
            Set_Option_Value(w.optMargin_Units_Inch, true);
        }
        Set_Text(w.txtMargin_Top, margin);
        Set_Text(w.txtMargin_Bottom, margin);
        Set_Text(w.txtMargin_Left, margin);
        Set_Text(w.txtMargin_Right, margin);

        step = 9;
        for (QCheckBox* box : {w.chkHeader_File_Name, w.chkHeader_Current_Sub, w.chkHeader_Date, w.chkHeader_Page,
                               w.chkFooter_File_Name, w.chkFooter_Current_Sub, w.chkFooter_Date, w.chkFooter_Page})
            Set_Check_Value(box, 1);
        Set_Option_Value(w.optComment_Unchanged, true);
        Set_Check_Value(w.chkPrint_Attributes, 0);
        Set_Option_Value(w.optProced_Sep_Line, true);
        Set_Option_Value(w.optFile_Sep_Line, true);

        step = 10;
        w.cboKeywords->clear();
        for (auto [text, font] : {std::pair{&s.Keyword1, &s.Keyword1_Font}, std::pair{&s.Keyword2, &s.Keyword2_Font},
                                  std::pair{&s.Keyword3, &s.Keyword3_Font}}) {
            text->clear();
            font->Name.clear();
            font->Size = 0;
            font->Bold = false;
            font->Italic = false;
            font->Underline = false;
            font->Color = 0;
        }

        step = 11;
        w.cmdKeyword_Font->setEnabled(false);
        w.cmdDelete_Keyword->setEnabled(true);
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.Reset_Default", step);
    }
}

void FrmMain::Set_Defaults()
{
    int step = 0;
    bool fontStep = false;
    try {
        const auto& s = Print_Settings();

        step = 1;
        picBrack_All_Click();
        picBrack_If_Click();
        picBrack_Case_Click();
        picBrack_Do_Click();
        picBrack_While_Click();
        picBrack_ForNext_Click();
        picBrack_With_Click();

        step = 2;
        if (s.Brack_All_Check == 1) {
            Set_Check_Value(chkBrack_All, 1);
            chkBrack_All_Click();
        } else if (s.Brack_All_Check == 0) {
            Set_Check_Value(chkBrack_All, 0);
            chkBrack_All_Click();
        }

        step = 3;
        Set_Check_Value(chkBrack_If, s.Brack_If_Check);
        Set_Check_Value(chkBrack_Case, s.Brack_Case_Check);
        Set_Check_Value(chkBrack_Do, s.Brack_Do_Check);
        Set_Check_Value(chkBrack_While, s.Brack_While_Check);
        Set_Check_Value(chkBrack_ForNext, s.Brack_ForNext_Check);
        Set_Check_Value(chkBrack_With, s.Brack_With_Check);

        step = 4;
        Set_Text(txtBrack_Indent, std::to_string(s.Brack_Indent));
        Set_Tag(IndentScroll, std::to_string(s.Brack_Indent));
        Set_Scroll_Value(IndentScroll, s.Brack_Indent);

        step = 5;
        Set_Check_Value(chkUse_Spacing, s.Use_Spacing);

        step = 6;
        Set_Text(txtLines_Before, std::to_string(s.Lines_Before));
        Set_Tag(LinesScroll, Text_Of(txtLines_Before));
        Set_Scroll_Value(LinesScroll, s.Lines_Before);

        step = 7;
        Set_Check_Value(chkFunction_Index, s.Function_Index);
        Set_Check_Value(chkTitle_Page, s.Title_Page);

        step = 8;
        const std::pair<QLineEdit*, const std::string*> texts[7] = {
            {txtProject_Name, &s.Project_Name}, {txtCode_Author1, &s.Code_Author1},
            {txtCode_Author2, &s.Code_Author2}, {txtCode_Author3, &s.Code_Author3},
            {txtCode_Author4, &s.Code_Author4}, {txtClient, &s.Client},
            {txtReport_Author, &s.Report_Author}};
        for (const auto& [box, text] : texts)
            if (!text->empty()) Set_Text(box, *text);

        step = 9;
        Set_Option_Value(optPortrait, s.Portrait != 0);
        Set_Option_Value(optLandscape, s.Landscape != 0);
        Set_Option_Value(optLetter, s.Paper_Letter != 0);
        Set_Option_Value(optLegal, s.Paper_Legal != 0);
        Set_Option_Value(optMonochrome, s.Print_Monochrome != 0);
        Set_Option_Value(optColor, s.Print_Color != 0);
        Set_Option_Value(optPage_Num_Cont, s.Page_Num_Cont != 0);
        Set_Option_Value(optPage_Num_Mod, s.Page_Num_Mod != 0);
        Set_Option_Value(optMargin_Units_Inch, s.Margin_Units_Inch != 0);
        Set_Option_Value(optMargin_Units_Mil, s.Margin_Units_Mil != 0);

        step = 10;
        Set_Text(txtMargin_Top, Float_Text(s.Margin_Top));
        Set_Text(txtMargin_Bottom, Float_Text(s.Margin_Bottom));
        Set_Text(txtMargin_Left, Float_Text(s.Margin_Left));
        Set_Text(txtMargin_Right, Float_Text(s.Margin_Right));

        step = 11;
        Set_Check_Value(chkHeader_File_Name, s.Header_File_Name);
        Set_Check_Value(chkHeader_Current_Sub, s.Header_Current_Sub);
        Set_Check_Value(chkHeader_Date, s.Header_Date);
        Set_Check_Value(chkHeader_Page, s.Header_Page);
        Set_Check_Value(chkFooter_File_Name, s.Footer_File_Name);
        Set_Check_Value(chkFooter_Current_Sub, s.Footer_Current_Sub);
        Set_Check_Value(chkFooter_Date, s.Footer_Date);
        Set_Check_Value(chkFooter_Page, s.Footer_Page);

        step = 12;
        Set_Option_Value(optNo_Comment, s.No_Comment != 0);
        Set_Option_Value(optOnly_Comment, s.Only_Comment != 0);
        Set_Option_Value(optComment_Unchanged, s.Comment_Unchanged != 0);
        Set_Check_Value(chkPrint_Attributes, s.Print_Attributes);
        Set_Option_Value(optProced_Sep_Line, s.Proced_Sep_Line != 0);
        Set_Option_Value(optProced_Sep_Page, s.Proced_Sep_Page != 0);
        Set_Option_Value(optProced_Sep_No_Sep, s.Proced_Sep_No_Sep != 0);
        Set_Option_Value(optFile_Sep_Line, s.File_Sep_Line != 0);
        Set_Option_Value(optFile_Sep_Page, s.File_Sep_Page != 0);
        Set_Option_Value(optFile_Sep_No_Sep, s.File_Sep_No_Sep != 0);

        step = 13;
        cboKeywords->clear();
        if (!s.Keyword1.empty()) {
            cmdKeyword_Font->setEnabled(true);
            cmdDelete_Keyword->setEnabled(true);
            Insert_Keyword_Item(cboKeywords, 0, Files::Decode(s.Keyword1));
        }
        // A slot after an empty one has no place in the list.
        if (!s.Keyword2.empty()) {
            if (cboKeywords->count() < 1) Raise(Err::Invalid_Procedure_Call);
            Insert_Keyword_Item(cboKeywords, 1, Files::Decode(s.Keyword2));
        }
        if (!s.Keyword3.empty()) {
            if (cboKeywords->count() < 2) Raise(Err::Invalid_Procedure_Call);
            Insert_Keyword_Item(cboKeywords, 2, Files::Decode(s.Keyword3));
        }

        step = 14;
        const std::pair<QLabel*, const Font_Setting*> fonts[5] = {
            {lblCode_Font, &s.Code_Font}, {lblComment_Font, &s.Comment_Font},
            {lblProcedure_Font, &s.Procedure_Font}, {lblHeader_Font, &s.Header_Font},
            {lblFooter_Font, &s.Footer_Font}};
        for (const auto& [label, font] : fonts) {
            if (!font->Name.empty()) {
                fontStep = true;
                Set_Label_FontName(label, font->Name);
            }
            if (font->Size != 0) Set_Label_FontSize(label, font->Size);
            Set_Label_FontStyle(label, font->Bold, font->Italic, font->Strikethru, font->Underline);
            if (font->Color != 0) Set_Label_ForeColor(label, font->Color);
        }
    } catch (const std::exception& e) {
        if (fontStep)
            MsgBox(std::string(Font_Message) + "\r\n" + App::Comments, Vb::vbExclamation,
                   std::string(App::Title) + " Error.");
        else
            Report_Error(e, "FrmMain.Set_Defaults", step);
        Keep_Keywords_As_Shown(cboKeywords);
    }
}
