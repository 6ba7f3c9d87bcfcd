#pragma once
// The dialogs of the Qt dialog service, usable on their own (tests fill and read them
// without showing them).
#include "platform/Dialogs.h"
#include <QDialog>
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
