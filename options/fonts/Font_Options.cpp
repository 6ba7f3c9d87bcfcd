// The Fonts tab: five font buttons with their sample labels, and the font dialog exchange
// that every font button of the program runs. The keyword controls of the General tab are
// built here too; their handlers are in Keyword_List.cpp.
#include "options/fonts/Font_Options.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Check.h"
#include "platform/Dialogs.h"
#include "settings/Print_Settings.h"
#include "options/fonts/Keyword_Combo.h"
#include "platform/Common_Dialog.h"
#include "platform/Code_Page_Box.h"
#include "platform/Control_Events.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/VbError.h"

namespace {

// The static_cast compiles only because FrmMain derives from Font_Options, so the object is the
// main window itself.
FrmMain& Window(Font_Options* self)
{
    return static_cast<FrmMain&>(*self);
}

// Raises both changed flags to -1. Nothing here lowers them again.
void Mark_Changed()
{
    Settings().Layout_Changed = -1;
    Settings().Settings_Changed = -1;
}

// A font button's handler: the choice for its label; Cancel ends it quietly.
void Font_Button(Font_Options* self, QLabel* label, const Font_Setting& stored, const char* where)
{
    // Errors other than Cancel are rethrown so that Trap reports them under the button's handler
    // name.
    Trap(where, [&] {
        try {
            Choose_Font(Window(self).CommonDialog1, label, stored);
        } catch (const VbError& e) {
            if (e.Number == Err::Cancel) return;
            throw;
        }
    });
}

} // namespace

// The dialog opens on the label's current font, not on the stored one. After the choice, each
// property goes to the label. Any property whose read-back value differs from the stored font
// marks the settings changed. Callers must handle the Cancel error that CancelError produces.
void Choose_Font(Common_Dialog& dialog, QLabel* label, const Font_Setting& stored)
{
    dialog.CancelError = true;
    dialog.Flags = 0x42503;
    // The dialog's Min and Max come from the same bounds that Font_Size_Offered checks below.
    dialog.Max = Settings_Check::Largest_Font_Size;
    dialog.Min = Settings_Check::Smallest_Font_Size;
    Font_Setting shown = Label_Font(label);
    dialog.FontName = shown.Name;
    dialog.FontSize = shown.Size;
    dialog.FontBold = shown.Bold;
    dialog.FontItalic = shown.Italic;
    dialog.FontStrikethru = shown.Strikethru;
    dialog.FontUnderline = shown.Underline;
    dialog.Color = shown.Color;
    dialog.ShowFont();
    // The dialog keeps to its sizes; a size beyond them that reaches here all the same
    // becomes the default size.
    if (!Settings_Check::Font_Size_Offered(dialog.FontSize)) {
        // The message quotes the dialog's own Min and Max, so it always matches the range that was
        // offered.
        MsgBox("Font sizes from " + Float_Text(float(dialog.Min)) + " to " + Float_Text(float(dialog.Max)) +
                   " points can be used; the font gets " + Float_Text(float(Settings_Check::Default_Font_Size)) +
                   " points.",
               Vb::vbExclamation);
        dialog.FontSize = Settings_Check::Default_Font_Size;
    }

    // Each property is assigned, read back from the label and compared with the stored font.
    QFont font = label->font();
    // The dialog's font name passes through Files::Decode before it reaches the label.
    font.setFamilies({Files::Decode(dialog.FontName)});
    label->setFont(font);
    if (Label_Font(label).Name != stored.Name) Mark_Changed();
    // The colour passes through Chosen_Color before it is set, and the comparison uses the label's
    // read-back colour.
    Set_Label_ForeColor(label, Chosen_Color(dialog.Color));
    if (Label_Font(label).Color != stored.Color) Mark_Changed();
    font = label->font();
    font.setBold(dialog.FontBold);
    label->setFont(font);
    if (Label_Font(label).Bold != stored.Bold) Mark_Changed();
    // The size is set through Set_Label_FontSize and read back, so the label's own value is what
    // gets compared with the stored size.
    Set_Label_FontSize(label, float(dialog.FontSize));
    if (Label_Font(label).Size != stored.Size) Mark_Changed();
    font = label->font();
    font.setItalic(dialog.FontItalic);
    label->setFont(font);
    if (Label_Font(label).Italic != stored.Italic) Mark_Changed();
    font = label->font();
    font.setUnderline(dialog.FontUnderline);
    label->setFont(font);
    if (Label_Font(label).Underline != stored.Underline) Mark_Changed();
    font = label->font();
    font.setStrikeOut(dialog.FontStrikethru);
    label->setFont(font);
    if (Label_Font(label).Strikethru != stored.Strikethru) Mark_Changed();
}

// Each font button passes its own sample label and its matching font from Print_Settings to
// Font_Button.
void Font_Options::cmdCode_Font_Click()
{
    Font_Button(this, lblCode_Font, Print_Settings().Code_Font, "FrmMain.cmdCode_Font_Click");
}

void Font_Options::cmdComment_Font_Click()
{
    Font_Button(this, lblComment_Font, Print_Settings().Comment_Font, "FrmMain.cmdComment_Font_Click");
}

void Font_Options::cmdProcedure_Font_Click()
{
    Font_Button(this, lblProcedure_Font, Print_Settings().Procedure_Font, "FrmMain.cmdProcedure_Font_Click");
}

void Font_Options::cmdHeader_Font_Click()
{
    Font_Button(this, lblHeader_Font, Print_Settings().Header_Font, "FrmMain.cmdHeader_Font_Click");
}

void Font_Options::cmdFooter_Font_Click()
{
    Font_Button(this, lblFooter_Font, Print_Settings().Footer_Font, "FrmMain.cmdFooter_Font_Click");
}

void Font_Options::Build_Font_Options(QWidget* fontsPage, QWidget* generalPage)
{
    // Fonts tab.
    auto* frame = new QGroupBox("Set Fonts", fontsPage);
    frame->setObjectName("FontsFrame");
    Place_On_Tab(frame, 480, 960, 4095, 3735);
    auto* sample = new QLabel("Sample", frame);
    {
        QPalette p = sample->palette();
        p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
        sample->setPalette(p);
        QFont f = sample->font();
        f.setBold(true);
        sample->setFont(f);
    }
    Place(sample, 1800, 240, 1335, 240);

    // One row per font button: where the button and its label pointers are stored, their object
    // names, captions, and the top position shared by both.
    struct Row {
        QPushButton** button;
        QLabel** label;
        const char* buttonName;
        const char* buttonCaption;
        const char* labelName;
        const char* labelCaption;
        double top;
        bool singleClick;
    };
    const Row rows[5] = {
        {&cmdCode_Font, &lblCode_Font, "cmdCode_Font", "Code", "lblCode_Font", "Code Font", 480, false},
        {&cmdComment_Font, &lblComment_Font, "cmdComment_Font", "Comments", "lblComment_Font", "Comment Font", 1080, false},
        {&cmdProcedure_Font, &lblProcedure_Font, "cmdProcedure_Font", "Procedures/ Functions", "lblProcedure_Font",
         "Procedure/Function Font", 1680, true},
        {&cmdHeader_Font, &lblHeader_Font, "cmdHeader_Font", "Header", "lblHeader_Font", "Header Font", 2280, false},
        {&cmdFooter_Font, &lblFooter_Font, "cmdFooter_Font", "Footer", "lblFooter_Font", "Footer Font", 2880, true},
    };
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        auto* button = new QPushButton(row.buttonCaption, frame);
        button->setObjectName(row.buttonName);
        // Row 1 sits 15 further right. Row 2, which has the longest caption, is 495 high instead
        // of 375.
        Place(button, i == 1 ? 255 : 240, row.top, 1335, i == 2 ? 495 : 375);
        *row.button = button;
        auto* label = new Sample_Label(row.labelCaption, frame);
        label->setObjectName(row.labelName);
        // Every sample label starts in Arial 8.25 with fore colour 0, until the settings are
        // applied to it.
        label->setFont(Font_Of("Arial", 8.25));
        Set_Label_ForeColor(label, 0);
        Place(label, 1800, row.top, 2055, 495);
        *row.label = label;
    }
    QObject::connect(cmdCode_Font, &QPushButton::clicked, cmdCode_Font, [this] { cmdCode_Font_Click(); });
    QObject::connect(cmdComment_Font, &QPushButton::clicked, cmdComment_Font, [this] { cmdComment_Font_Click(); });
    QObject::connect(cmdProcedure_Font, &QPushButton::clicked, cmdProcedure_Font, [this] { cmdProcedure_Font_Click(); });
    QObject::connect(cmdHeader_Font, &QPushButton::clicked, cmdHeader_Font, [this] { cmdHeader_Font_Click(); });
    QObject::connect(cmdFooter_Font, &QPushButton::clicked, cmdFooter_Font, [this] { cmdFooter_Font_Click(); });
    // The sample labels open the dialog as their buttons do: a double click on the code,
    // comment and header samples, a single click on the procedure and footer samples.
    auto open_on = [](QLabel* label, QEvent::Type type, std::function<void()> click) {
        // Only the left button opens the dialog. The filter returns false, so the label still gets
        // the event.
        On_Event(label, type, [click](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) click();
            return false;
        });
    };
    open_on(lblCode_Font, QEvent::MouseButtonDblClick, [this] { cmdCode_Font_Click(); });
    open_on(lblComment_Font, QEvent::MouseButtonDblClick, [this] { cmdComment_Font_Click(); });
    open_on(lblProcedure_Font, QEvent::MouseButtonRelease, [this] { cmdProcedure_Font_Click(); });
    open_on(lblHeader_Font, QEvent::MouseButtonDblClick, [this] { cmdHeader_Font_Click(); });
    open_on(lblFooter_Font, QEvent::MouseButtonRelease, [this] { cmdFooter_Font_Click(); });

    // General tab: the keyword list.
    auto* heading = new QLabel("Keywords Highlighted", generalPage);
    heading->setObjectName("lblKeywords_Highlighted");
    {
        QPalette p = heading->palette();
        p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
        heading->setPalette(p);
        QFont f = Font_Of("MS Sans Serif", 8.25);
        f.setBold(true);
        heading->setFont(f);
    }
    // The keyword controls are placed on the General page with Place_On_Tab, not inside the Fonts
    // frame.
    Place_On_Tab(heading, 2670, 2565, 2175, 255);
    auto* combo = new Keyword_Combo(generalPage);
    combo->setObjectName("cboKeywords");
    Place_On_Tab(combo, 2640, 2850, 2175, 315);
    cboKeywords = combo;
    Code_Page_Box::Keep_To_Code_Page(combo);
    cmdKeyword_Font = new QPushButton("Keyword Fonts", generalPage);
    cmdKeyword_Font->setObjectName("cmdKeyword_Font");
    Place_On_Tab(cmdKeyword_Font, 2685, 3330, 1815, 315);
    // F1 on the button opens the Fonts topic, not the General tab's.
    ContextIDs::Set_HelpContextID(cmdKeyword_Font, ContextIDs::Help_Fonts);
    cmdDelete_Keyword = new QPushButton("Delete Keyword", generalPage);
    cmdDelete_Keyword->setObjectName("cmdDelete_Keyword");
    Place_On_Tab(cmdDelete_Keyword, 2700, 3840, 1815, 315);
    // Both keyword buttons start disabled.
    cmdKeyword_Font->setEnabled(false);
    cmdDelete_Keyword->setEnabled(false);

    // Removing the quotes with setEditText emits editTextChanged again with the clean text. That
    // second pass reaches cboKeywords_Change, so one paste gives one change.
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this, combo](const QString& text) {
        // A double quote would end the keyword in the settings file: pasted ones go.
        if (text.contains('"')) {
            QString clean = text;
            combo->setEditText(clean.remove('"'));
            return;
        }
        // While the combo reports Picking(), text changes do not reach cboKeywords_Change.
        if (combo->Picking()) return;
        cboKeywords_Change();
    });
    QObject::connect(combo, &Keyword_Combo::DropDown, combo, [this] { cboKeywords_DropDown(); });
    // The keys and the focus go to the combo box itself; its text field gets the keys from it.
    Control_Events::On_KeyDown(combo, [this](int& code, int shift) { cboKeywords_KeyDown(code, shift); });
    Control_Events::On_KeyPress(combo, [this](int& ascii) {
        // A key that Drop_Quote takes is not passed on to cboKeywords_KeyPress.
        if (!Drop_Quote(ascii)) cboKeywords_KeyPress(ascii);
    });
    Control_Events::On_LostFocus(combo, [this] { cboKeywords_LostFocus(); });
    QObject::connect(cmdDelete_Keyword, &QPushButton::clicked, cmdDelete_Keyword, [this] { cmdDelete_Keyword_Click(); });
    QObject::connect(cmdKeyword_Font, &QPushButton::clicked, cmdKeyword_Font, [this] { cmdKeyword_Font_Click(); });
}
