// The settings record and the option controls: capturing the controls into the record,
// showing the record in the controls, and the system defaults.
#include "app/settings/Settings_Store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <type_traits>
#include <variant>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Check.h"
#include "settings/Print_Settings.h"
#include "settings/Settings_Fields.h"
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

using R = Print_Settings_Record;

// The option control of a field, by its object name; raises 424 when the window has none.
QWidget* Control_Of(FrmMain& w, const Settings_Field& field)
{
    QWidget* control = w.findChild<QWidget*>(QString::fromLatin1(field.Control));
    if (!control) Raise(424, std::string("Object required: ") + field.Control);
    return control;
}

// A control of the kind a field needs; raises 424 when it is of another kind.
template <class C>
C* As(QWidget* control)
{
    C* kind = qobject_cast<C*>(control);
    if (!kind) Raise(424, "Object required: " + control->objectName().toStdString());
    return kind;
}

// Takes a field's value from its control: a check box's value, an option button's -1/0, a
// text box's text or number, a sample label's font.
void Take(QWidget* control, R& s, const Settings_Field::Member& field)
{
    std::visit([&](auto member) {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, Font_Setting>) {
            s.*member = Label_Font(As<QLabel>(control));
        } else if constexpr (std::is_same_v<T, std::string>) {
            s.*member = Text_Of(As<QLineEdit>(control));
        } else if constexpr (std::is_same_v<T, float>) {
            s.*member = Vb::CSng(Text_Of(As<QLineEdit>(control)));
        } else if constexpr (std::is_same_v<T, int16_t>) {
            if (auto* box = qobject_cast<QCheckBox*>(control)) s.*member = int16_t(Check_Value(box));
            else if (auto* button = qobject_cast<QRadioButton*>(control)) s.*member = Option_Value(button);
            else s.*member = Vb::CInt(Text_Of(As<QLineEdit>(control)));
        } else {
            Raise(424, "Object required: " + control->objectName().toStdString());
        }
    }, field);
}

// Shows a field's value in its control. A text box keeps its text for an empty text field;
// fonts are shown apart.
void Show_Field(QWidget* control, const R& s, const Settings_Field::Member& field)
{
    std::visit([&](auto member) {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, std::string>) {
            if (!(s.*member).empty()) Set_Text(As<QLineEdit>(control), s.*member);
        } else if constexpr (std::is_same_v<T, float>) {
            Set_Text(As<QLineEdit>(control), Float_Text(s.*member));
        } else if constexpr (std::is_same_v<T, int16_t>) {
            if (auto* box = qobject_cast<QCheckBox*>(control)) Set_Check_Value(box, s.*member);
            else if (auto* button = qobject_cast<QRadioButton*>(control)) Set_Option_Value(button, s.*member != 0);
            else Set_Text(As<QLineEdit>(control), std::to_string(s.*member));
        } else {
            Raise(424, "Object required: " + control->objectName().toStdString());
        }
    }, field);
}

bool Is_Font(const Settings_Field& field)
{
    return std::holds_alternative<Font_Setting R::*>(field.Field);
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

        // Every field an option control shows (the line is the field's record).
        for (const Settings_Field& field : Settings_Fields()) {
            if (!*field.Control || field.Is(&R::Project_Name)) continue;
            if (field.Is(&R::Lines_Before) && Listing().Formatting_Source) continue;
            step = field.Record;
            Take(Control_Of(w, field), s, field.Field);
        }

        step = 14;
        // A keyword without a font of its own is printed in the comment font.
        if (!s.Keyword1.empty() && s.Keyword1_Font.Name.empty()) s.Keyword1_Font = s.Comment_Font;
        if (!s.Keyword2.empty() && s.Keyword2_Font.Name.empty()) s.Keyword2_Font = s.Comment_Font;
        if (!s.Keyword3.empty() && s.Keyword3_Font.Name.empty()) s.Keyword3_Font = s.Comment_Font;

        step = 18;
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

        // The values the system defaults give; the check boxes, boxes and option buttons
        // below are set to them.
        const Print_Settings_Record& d = Settings_Check::System_Defaults();

        step = 1;
        w.picBrack_All->Cls();
        w.picBrack_All->Set_DrawWidth(d.Brack_All_Width);
        s.Brack_All_Width = int16_t(w.picBrack_All->DrawWidth());
        w.picBrack_All->Scale_29();
        s.Brack_All_Color = d.Brack_All_Color;

        step = 2;
        struct Kind_Default {
            Bracket_Sample* pic;
            int16_t Print_Settings_Record::*widthField;
            int32_t Print_Settings_Record::*colorField;
            void (*draw)();
        };
        using R = Print_Settings_Record;
        const Kind_Default kinds[6] = {
            {w.picBrack_If, &R::Brack_If_Width, &R::Brack_If_Color, Draw_If_Brack},
            {w.picBrack_Case, &R::Brack_Case_Width, &R::Brack_Case_Color, Draw_Case_Brack},
            {w.picBrack_Do, &R::Brack_Do_Width, &R::Brack_Do_Color, Draw_Do_Brack},
            {w.picBrack_While, &R::Brack_While_Width, &R::Brack_While_Color, Draw_While_Brack},
            {w.picBrack_ForNext, &R::Brack_ForNext_Width, &R::Brack_ForNext_Color, Draw_ForNext_Brack},
            {w.picBrack_With, &R::Brack_With_Width, &R::Brack_With_Color, Draw_With_Brack},
        };
        for (const Kind_Default& k : kinds) {
            k.pic->Set_DrawWidth(d.*k.widthField);
            s.*k.widthField = int16_t(k.pic->DrawWidth());
            s.*k.colorField = d.*k.colorField;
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
        const std::pair<QLabel*, const Font_Setting&> labels[5] = {
            {w.lblCode_Font, d.Code_Font}, {w.lblComment_Font, d.Comment_Font},
            {w.lblProcedure_Font, d.Procedure_Font}, {w.lblHeader_Font, d.Header_Font},
            {w.lblFooter_Font, d.Footer_Font}};
        for (const auto& [label, font] : labels) {
            Set_Label_Face(label, font.Name);
            Set_Label_FontSize(label, font.Size);
            Set_Label_FontStyle(label, font.Bold, font.Italic, font.Strikethru, font.Underline);
            Set_Label_ForeColor(label, font.Color);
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
        w.cmdDelete_Keyword->setEnabled(false);
    } catch (const std::exception& e) {
        Report_Error(e, "Mod_Main.Reset_Default", step);
    }
}

void FrmMain::Set_Defaults()
{
    Settings_Kept_Unchanged shown;
    int step = 0;
    bool fontStep = false;
    struct Showing {
        int& flag;
        explicit Showing(int& f) : flag(f) { flag = -1; }
        ~Showing() { flag = 0; }
    } showing(Showing_Settings);
    try {
        // A value the controls cannot show, or one beyond what a user can type or choose,
        // takes its default in the record too, so that the record and the controls agree
        // and what is written later reads back as it is shown.
        Settings_Check::Note_Records(Settings().Replaced_Records, Settings_Check::Make_Usable(Print_Settings()));
        const auto& s = Print_Settings();

        step = 1;
        picBrack_All_Click();
        picBrack_If_Click();
        picBrack_Case_Click();
        picBrack_Do_Click();
        picBrack_While_Click();
        picBrack_ForNext_Click();
        picBrack_With_Click();

        // Every field an option control shows but the fonts (the line is the field's
        // record). The all-kinds box takes only 0 and 1, each with its click.
        for (const Settings_Field& field : Settings_Fields()) {
            if (!*field.Control || Is_Font(field)) continue;
            step = field.Record;
            if (field.Is(&R::Brack_All_Check)) {
                if (s.Brack_All_Check == 1 || s.Brack_All_Check == 0) {
                    Set_Check_Value(chkBrack_All, s.Brack_All_Check);
                    chkBrack_All_Click();
                }
                continue;
            }
            Show_Field(Control_Of(*this, field), s, field.Field);
            if (field.Is(&R::Brack_Indent)) {
                Set_Tag(IndentScroll, std::to_string(s.Brack_Indent));
                Set_Scroll_Value(IndentScroll, s.Brack_Indent);
            } else if (field.Is(&R::Lines_Before)) {
                Set_Tag(LinesScroll, Text_Of(txtLines_Before));
                Set_Scroll_Value(LinesScroll, s.Lines_Before);
            }
        }

        step = 14;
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

        // The fonts last: a font this system lacks ends the showing with its message.
        for (const Settings_Field& field : Settings_Fields()) {
            if (!*field.Control || !Is_Font(field)) continue;
            step = field.Record;
            QLabel* label = As<QLabel>(Control_Of(*this, field));
            const Font_Setting& font = s.*std::get<Font_Setting R::*>(field.Field);
            if (!font.Name.empty()) {
                fontStep = true;
                Set_Label_FontName(label, font.Name);
            }
            if (font.Size != 0) Set_Label_FontSize(label, font.Size);
            Set_Label_FontStyle(label, font.Bold, font.Italic, font.Strikethru, font.Underline);
            if (font.Color != 0) Set_Label_ForeColor(label, font.Color);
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
