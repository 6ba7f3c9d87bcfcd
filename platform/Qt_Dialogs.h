#pragma once
// The dialogs of the Qt dialog service, usable on their own (tests fill and read them
// without showing them).
#include "platform/Dialogs.h"
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The dialog service the program runs with (message boxes, dialogs, help window).
std::unique_ptr<Dialog_Service> Make_Qt_Dialogs();

// A message box of a style: its buttons, icon and default button. A box that offers more
// than one button and no Cancel (Yes/No, Abort/Retry/Ignore) waits for the user's choice:
// Escape and closing the window do not answer it, and its title bar has no close button.
// Every other box takes Escape and its close button as Cancel, or as its only button.
class Message_Box : public QMessageBox {
    Q_OBJECT
public:
    Message_Box(const std::string& prompt, int style, const std::string& title, QWidget* parent = nullptr);
    // Whether the user must answer with one of the buttons.
    bool Choice_Required() const { return choiceRequired_; }
    // The answer (one of Vb::Msg_Answer) of the button that closed the box; of a box closed
    // otherwise, its Escape answer, else its default button's.
    int Answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int style_;
    bool choiceRequired_ = false;
};

// "Text|pat;pat|Text|pat|" -> Qt name filters ("Text (pat pat)"). Each pattern is offered
// in lower and upper case, as file names on Windows match without regard to case.
QStringList Qt_Name_Filters(const std::string& filter);

// The font dialog: face, size (within Min..Max when a range is set), bold, italic,
// underline, strikethrough and colour, with a sample.
class Font_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Font_Dialog(const Font_Request& request, QWidget* parent = nullptr);
    Font_Request Result() const;
    QFontComboBox* Face = nullptr;
    QComboBox* Size = nullptr;
    QCheckBox* Bold = nullptr;
    QCheckBox* Italic = nullptr;
    QCheckBox* Underline = nullptr;
    QCheckBox* Strikethru = nullptr;
    QPushButton* ColorButton = nullptr;
    QLabel* Sample = nullptr;
    QLabel* Size_Note = nullptr;
    void accept() override;
private:
    void Update_Sample();
    void Set_Color(long color);
    Font_Request request_;
    long color_ = 0;
};

// The print dialog: printer (queues and "print to PDF file"), copies, duplex, orientation
// and the page range.
class Print_Setup_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Print_Setup_Dialog(const Print_Request& request, QWidget* parent = nullptr);
    Print_Request Result() const;
    QComboBox* PrinterBox = nullptr;
    QLineEdit* PdfFile = nullptr;
    QSpinBox* CopiesBox = nullptr;
    QComboBox* DuplexBox = nullptr;
    QRadioButton* Portrait = nullptr;
    QRadioButton* Landscape = nullptr;
    QRadioButton* RangeAll = nullptr;
    QRadioButton* RangePages = nullptr;
    QRadioButton* RangeSelection = nullptr;
    QSpinBox* FromBox = nullptr;
    QSpinBox* ToBox = nullptr;
    static QString Pdf_Choice() { return QStringLiteral("Print to PDF file"); }
private:
    // The file "Print to PDF file" proposes: the request's proposal, else Tamberlox.pdf in
    // the current folder.
    std::string Proposed_Pdf() const;
    Print_Request request_;
};
