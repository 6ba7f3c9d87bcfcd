/*
 * Builds the modal Keyword Font dialog with three rows, each a button and a sample label, all
 * hidden at first. Show_Modal creates the dialog on the stack over the main window and records it
 * in current_ while exec runs. Before exec, Form_Load shows a row for each non-empty keyword and
 * applies that keyword's stored font to its sample. A row's button, or a left double-click on its
 * sample, runs Choose_Font on that sample. OK copies all three sample fonts into Keyword1_Font ..
 * Keyword3_Font.
 */
#include "options/fonts/frmKeyword.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "app/settings/Option_Controls.h"
#include "settings/Print_Settings.h"
#include "options/fonts/Font_Options.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/VbError.h"

namespace {
// Set by Show_Modal while exec runs; the destructor clears it if it still names the dialog being
// destroyed.
frmKeyword* current_ = nullptr;

// Shown together with App::Comments when applying a stored font throws in Form_Load.
const char* const Font_Message = "The previous font setting is not avaliable on this system.";

// Slot 0 is null so that rows 1 .. 3 index these tables directly; row 0 must not be used.
Font_Setting Print_Settings_Record::* const Stored[4] = {nullptr, &Print_Settings_Record::Keyword1_Font,
                                                          &Print_Settings_Record::Keyword2_Font,
                                                          &Print_Settings_Record::Keyword3_Font};
std::string Print_Settings_Record::* const Texts[4] = {nullptr, &Print_Settings_Record::Keyword1,
                                                        &Print_Settings_Record::Keyword2,
                                                        &Print_Settings_Record::Keyword3};

// A bold 8.25 point caption whose text colour is To_QColor of the value given; it is used for the
// two column headings.
QLabel* Blue_Heading(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
    label->setPalette(p);
    QFont f = Font_Of("MS Sans Serif", 8.25);
    f.setBold(true);
    label->setFont(f);
    return label;
}
}

frmKeyword::frmKeyword(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmKeyword");
    setWindowTitle("Keyword Font");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(5265), Px(3150));
    setModal(true);

    Place(Blue_Heading("Set Font/ Color", this), 720, 120, 1335, 255);
    Place(Blue_Heading("Sample", this), 2400, 120, 1335, 255);
    QPushButton** buttons[3] = {&cmdKeyword1, &cmdKeyword2, &cmdKeyword3};
    QLabel** labels[3] = {&lblKeyword1, &lblKeyword2, &lblKeyword3};
    for (int i = 0; i < 3; ++i) {
        // Rows are 600 apart: row 1 at 480, row 2 at 1080 and row 3 at 1680.
        double top = 480 + i * 600;
        auto* button = new QPushButton(QString("Keyword&%1").arg(i + 1), this);
        button->setObjectName(QString("cmdKeyword%1").arg(i + 1));
        Place(button, 720, top, 1335, 375);
        // Every row starts hidden; Form_Load shows only the rows whose keyword is non-empty.
        button->setVisible(false);
        *buttons[i] = button;
        auto* label = new Sample_Label(QString(), this);
        label->setObjectName(QString("lblKeyword%1").arg(i + 1));
        label->setFont(Font_Of("Arial", 8.25));
        Set_Label_ForeColor(label, 0);
        Place(label, 2400, top, 2655, 495);
        label->setVisible(false);
        *labels[i] = label;
        int row = i + 1;
        connect(button, &QPushButton::clicked, this, [this, row] { Row_Click(row); });
        // A left double-click on the sample acts as its button; returning false lets the label
        // still receive the event.
        On_Event(label, QEvent::MouseButtonDblClick, [this, row](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) Row_Click(row);
            return false;
        });
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    Place(line, 120, 2390, 5040, 30);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    Place(cmdOK, 960, 2640, 1335, 375);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    Place(cmdCancel, 2640, 2640, 1215, 375);
    // No button is auto-default, so Enter is handled only in keyPressEvent, which clicks the
    // focused button.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    for (QPushButton* b : {cmdKeyword1, cmdKeyword2, cmdKeyword3}) b->setAutoDefault(false);
    // F1 opens the Fonts topic of the help file, from the window and its five buttons.
    ContextIDs::Set_HelpContextID(this, ContextIDs::Help_Fonts);
    for (QPushButton* b : {cmdKeyword1, cmdKeyword2, cmdKeyword3, cmdOK, cmdCancel})
        ContextIDs::Set_HelpContextID(b, ContextIDs::Help_Fonts);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmKeyword::~frmKeyword()
{
    if (current_ == this) current_ = nullptr;
}

frmKeyword* frmKeyword::Current()
{
    return current_;
}

void frmKeyword::Show_Modal()
{
    // Without a main window the dialog has no owner, but it is still shown.
    QWidget* owner = Forms::FrmMain_Exists() ? &Forms::FrmMain() : nullptr;
    frmKeyword dialog(owner);
    // The previous value is restored after exec, so a dialog opened while another is shown hands
    // Current back to the outer one.
    frmKeyword* previous = current_;
    current_ = &dialog;
    dialog.Form_Load();
    dialog.exec();
    current_ = previous;
}

QLabel* frmKeyword::Row_Label(int row) const
{
    return row == 1 ? lblKeyword1 : row == 2 ? lblKeyword2 : lblKeyword3;
}

void frmKeyword::Form_Load()
{
    // Set just before the first stored font is applied. An exception from then on gets
    // Font_Message; one thrown before it goes to Report_Error.
    bool applying = false;
    try {
        // An exception ends the loop and leaves the later rows hidden.
        Mod_Main::CntrForm(this);
        const auto& s = Print_Settings();
        for (int row = 1; row <= 3; ++row) {
            const std::string& text = s.*Texts[row];
            // Rows keep their slot: an empty Keyword2 hides row 2, while row 3 still shows
            // Keyword3.
            if (text.empty()) continue;
            QLabel* label = Row_Label(row);
            QPushButton* button = row == 1 ? cmdKeyword1 : row == 2 ? cmdKeyword2 : cmdKeyword3;
            label->setVisible(true);
            button->setVisible(true);
            label->setText(Files::Decode(text));
            applying = true;
            const Font_Setting& f = s.*Stored[row];
            Set_Label_FontName(label, f.Name);
            Set_Label_FontSize(label, f.Size);
            Set_Label_FontStyle(label, f.Bold, f.Italic, f.Strikethru, f.Underline);
            Set_Label_ForeColor(label, f.Color);
        }
    } catch (const std::exception& e) {
        if (applying)
            MsgBox(std::string(Font_Message) + "\r\n" + App::Comments, Vb::vbExclamation,
                   std::string(App::Title) + " Error.");
        else
            Report_Error(e, "frmKeyword.Form_Load");
    }
}

void frmKeyword::Row_Click(int row)
{
    std::string where = "frmKeyword.cmdKeyword" + std::to_string(row) + "_Click";
    Trap(where.c_str(), [&] {
        try {
            // Choose_Font raises Err::Cancel when the font dialog is cancelled. That ends the
            // click quietly with the label unchanged, and any other error goes on to Trap.
            Choose_Font(CommonDialog1, Row_Label(row), Print_Settings().*Stored[row]);
        } catch (const VbError& e) {
            if (e.Number == Err::Cancel) return;
            throw;
        }
    });
}

void frmKeyword::cmdKeyword1_Click() { Row_Click(1); }
void frmKeyword::cmdKeyword2_Click() { Row_Click(2); }
void frmKeyword::cmdKeyword3_Click() { Row_Click(3); }

void frmKeyword::cmdOK_Click()
{
    Trap("frmKeyword.cmdOK_Click", [&] {
        auto& s = Print_Settings();
        // Every row's label is written back, hidden rows included, so each slot takes the font its
        // label holds.
        for (int row = 1; row <= 3; ++row) s.*Stored[row] = Label_Font(Row_Label(row));
        accept();
    });
}

void frmKeyword::cmdCancel_Click()
{
    // Rejecting writes nothing, so the stored fonts stay as they were.
    Trap("frmKeyword.cmdCancel_Click", [&] { reject(); });
}

void frmKeyword::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close the dialog; Enter presses only the button that has the focus.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_F1) {
        Trap("frmKeyword.Form_KeyDown", [&] {
            // Uses the help context of the focused widget, or of the dialog when no widget has
            // focus; a context of zero shows no help.
            const long context = ContextIDs::Help_Context_For(focusWidget() ? focusWidget() : this);
            if (context != 0) ContextIDs::Show_Help_Context(context);
        });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on anything other than a push button is swallowed.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
