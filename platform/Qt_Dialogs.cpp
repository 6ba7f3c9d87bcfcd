/*
 * Puts the program's dialogs on Qt: a font dialog, a print setup dialog, a message box that takes
 * Windows-style style codes, and file, colour and help windows, all served through the Qt_Dialogs
 * service that Make_Qt_Dialogs returns. Each service call parents its dialog to the active modal
 * widget or window, runs it modally and writes the result back into the caller's request only when
 * the user accepts, so a cancelled dialog leaves the request as it was. Colours travel as longs
 * with red in the low byte, and file filters as "text|patterns" pairs that Qt_Name_Filters turns
 * into Qt's form.
 */
#include "platform/Qt_Dialogs.h"
#include "platform/Files.h"
#include "platform/Help_Window.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The long holds red in bits 0-7, green in 8-15 and blue in 16-23; higher bits are ignored, so
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor To_QColor(long c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

long From_QColor(const QColor& c)
{
    // The inverse of To_QColor; the alpha channel is dropped, so a colour round-trips only in its
    // 24 bits.
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

QWidget* Dialog_Parent()
{
    // A modal window comes first, so that a dialog opened from inside another modal dialog stays
    // above it; with no active window at all the result is null and the dialog is top level.
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

// Sizes as the font dialog lists them: "10", "10.5", "8.25".
QString Size_Text(double size)
{
    // Six significant digits with 'g' drop trailing zeros: 10.0 shows as "10", 10.5 as "10.5",
    // 8.25 as "8.25".
    return QString::number(size, 'g', 6);
}

// A size as typed: with the point, or with the decimal separator of the user's locale
// ("10,5" under de_DE).
double Size_Of(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String(".")) t.replace(separator, QLatin1String("."));
    return t.toDouble(ok);
}
}

// The filter holds description and pattern list in turns, e.g. "Text|*.Txt;*.doc|All|*.*"; a
// trailing description without patterns is dropped by the i + 1 bound.
QStringList Qt_Name_Filters(const std::string& filter)
{
    QStringList out;
    QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            QString t = p.trimmed();
            if (t.isEmpty()) continue;
            // Each pattern is kept as given and in lower and upper case, deduplicated, so "*.Txt"
            // yields "*.Txt *.txt *.TXT" and a case-sensitive file system still matches files
            // whatever the case of their extension.
            if (!patterns.contains(t)) patterns << t;
            if (!patterns.contains(t.toLower())) patterns << t.toLower();
            if (!patterns.contains(t.toUpper())) patterns << t.toUpper();
        }
        // A pair without a description is left out of the list entirely; the others come out as
        // "Text (*.Txt *.txt *.TXT)".
        if (text.isEmpty()) continue;
        out << text + " (" + patterns.join(' ') + ")";
    }
    return out;
}

// ---- Font dialog ---------------------------------------------------------------------

Font_Dialog::Font_Dialog(const Font_Request& request, QWidget* parent)
    : QDialog(parent), request_(request), color_(request.Color)
{
    setWindowTitle("Font");
    setObjectName("Font_Dialog");
    auto form = new QFormLayout;
    Face = new QFontComboBox(this);
    Face->setObjectName("Face");
    Face->setEditable(true);
    // Both filters have to be set before setCurrentFont, since the combo box rebuilds its list
    // from them.
    if (request.Scalable_Only) Face->setFontFilters(QFontComboBox::ScalableFonts);
    if (request.No_Symbol_Fonts) Face->setWritingSystem(QFontDatabase::Latin);
    Face->setCurrentFont(QFont(Files::Decode(request.FontName)));
    if (request.No_Symbol_Fonts) {
        // Faces that cover Latin as well as symbols are symbol faces still. (The list is
        // made again whenever the current font is set: this comes after.)
        if (auto* list = qobject_cast<QStringListModel*>(Face->model())) {
            QStringList faces = list->stringList();
            faces.removeIf([](const QString& face) {
                return QFontDatabase::writingSystems(face).contains(QFontDatabase::Symbol);
            });
            list->setStringList(faces);
        }
    }
    // setCurrentFont may show a substitute face; writing the requested name back keeps it in the
    // edit field even when it is not in the list.
    Face->setEditText(Files::Decode(request.FontName));
    form->addRow("&Font:", Face);

    Size = new QComboBox(this);
    Size->setObjectName("Size");
    Size->setEditable(true);
    // A Min or Max of zero or less means no limit on that side, giving the range 1 to 1638 points;
    // only standard sizes inside the range are listed, though any size may be typed.
    double lo = request.Min > 0 ? request.Min : 1;
    double hi = request.Max > 0 ? request.Max : 1638;
    for (int s : QFontDatabase::standardSizes())
        if (s >= lo && s <= hi) Size->addItem(QString::number(s));
    Size->setEditText(Size_Text(request.FontSize));
    form->addRow("&Size:", Size);
    Size_Note = new QLabel(this);
    // The note shows the range only when the caller set a limit, but its row is always added
    // because accept writes its warnings into the same label.
    if (request.Min > 0 || request.Max > 0)
        Size_Note->setText(QString("Sizes from %1 to %2.").arg(Size_Text(lo), Size_Text(hi)));
    form->addRow(QString(), Size_Note);

    Bold = new QCheckBox("&Bold", this);
    Bold->setChecked(request.Bold);
    Italic = new QCheckBox("&Italic", this);
    Italic->setChecked(request.Italic);
    auto style = new QHBoxLayout;
    style->addWidget(Bold);
    style->addWidget(Italic);
    form->addRow("Style:", style);

    auto effects = new QGroupBox("Effects", this);
    auto effectsLayout = new QHBoxLayout(effects);
    Underline = new QCheckBox("&Underline", effects);
    Underline->setChecked(request.Underline);
    Strikethru = new QCheckBox("Stri&keout", effects);
    Strikethru->setChecked(request.Strikethru);
    ColorButton = new QPushButton("&Colour...", effects);
    effectsLayout->addWidget(Underline);
    effectsLayout->addWidget(Strikethru);
    effectsLayout->addWidget(ColorButton);
    // With Effects off the group is hidden, and Result then hands back the request's own
    // underline, strikeout and colour.
    effects->setVisible(request.Effects);

    Sample = new QLabel("AaBbYyZz", this);
    Sample->setObjectName("Sample");
    Sample->setMinimumSize(240, 60);
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setFrameShape(QFrame::StyledPanel);

    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &Font_Dialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Font_Dialog::reject);

    auto layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(Sample);
    layout->addWidget(buttons);

    // Every change to face, size or style redraws the sample; the colour button redraws it through
    // Set_Color.
    auto update = [this]() { Update_Sample(); };
    connect(Face, &QFontComboBox::currentTextChanged, this, update);
    connect(Size, &QComboBox::currentTextChanged, this, update);
    connect(Bold, &QCheckBox::toggled, this, update);
    connect(Italic, &QCheckBox::toggled, this, update);
    connect(Underline, &QCheckBox::toggled, this, update);
    connect(Strikethru, &QCheckBox::toggled, this, update);
    connect(ColorButton, &QPushButton::clicked, this, [this]() {
        QColor c = QColorDialog::getColor(To_QColor(color_), this, "Colour");
        if (c.isValid()) Set_Color(From_QColor(c));
    });
    // Draws the first swatch and sample; it has to come after every widget exists, since
    // Update_Sample reads them all.
    Set_Color(color_);
}

void Font_Dialog::Set_Color(long color)
{
    // Masked to 24 bits so stray high bits never reach the result.
    color_ = color & 0xFFFFFF;
    QPixmap swatch(16, 16);
    swatch.fill(To_QColor(color_));
    ColorButton->setIcon(QIcon(swatch));
    Update_Sample();
}

void Font_Dialog::Update_Sample()
{
    QFont f(Face->currentText());
    bool ok = false;
    double size = Size_Of(Size->currentText(), &ok);
    // The sample is capped at 72 points so that it stays readable in its label; a size that does
    // not parse or is not positive leaves QFont's default size.
    if (ok && size > 0) f.setPointSizeF(std::min(size, 72.0));
    f.setBold(Bold->isChecked());
    f.setItalic(Italic->isChecked());
    f.setUnderline(Underline->isChecked());
    f.setStrikeOut(Strikethru->isChecked());
    Sample->setFont(f);
    QPalette p = Sample->palette();
    p.setColor(QPalette::WindowText, To_QColor(color_));
    Sample->setPalette(p);
}

// The checks run in order size, empty face, installed face; the first failure writes a red note,
// moves focus to the offending box and returns without closing.
void Font_Dialog::accept()
{
    // A size out of range or a missing face is pointed out in the dialog, which stays open.
    bool ok = false;
    double size = Size_Of(Size->currentText(), &ok);
    double lo = request_.Min > 0 ? request_.Min : 1;
    double hi = request_.Max > 0 ? request_.Max : 1638;
    QPalette warn = Size_Note->palette();
    warn.setColor(QPalette::WindowText, Qt::red);
    if (!ok || size < lo || size > hi) {
        Size_Note->setText(QString("Size must be a number between %1 and %2.").arg(Size_Text(lo), Size_Text(hi)));
        Size_Note->setPalette(warn);
        Size->setFocus();
        return;
    }
    if (Face->currentText().trimmed().isEmpty()) {
        Size_Note->setText("Choose a font.");
        Size_Note->setPalette(warn);
        Face->setFocus();
        return;
    }
    // A face typed into the box that this system lacks would not print as chosen.
    if (!Fonts::Is_Available(Files::Encode(Face->currentText().trimmed()))) {
        Size_Note->setText("Choose a font installed on this system.");
        Size_Note->setPalette(warn);
        Face->setFocus();
        return;
    }
    QDialog::accept();
}

Font_Request Font_Dialog::Result() const
{
    // Starting from the request carries through every field the dialog does not show, such as Min,
    // Max and Effects.
    Font_Request r = request_;
    r.FontName = Files::Encode(Face->currentText().trimmed());
    // Parsed again without a check: accept has already rejected a size that does not parse or is
    // out of range.
    r.FontSize = Size_Of(Size->currentText(), nullptr);
    r.Bold = Bold->isChecked();
    r.Italic = Italic->isChecked();
    r.Underline = request_.Effects ? Underline->isChecked() : request_.Underline;
    r.Strikethru = request_.Effects ? Strikethru->isChecked() : request_.Strikethru;
    r.Color = request_.Effects ? color_ : request_.Color;
    return r;
}

// ---- Print dialog --------------------------------------------------------------------

std::string Print_Setup_Dialog::Proposed_Pdf() const
{
    // Without a proposal from the caller, the file is Tamberlox.pdf in the current folder.
    return request_.Pdf_Proposal.empty() ? Files::Join(Files::Current_Folder(), "Tamberlox.pdf")
                                         : request_.Pdf_Proposal;
}

Print_Setup_Dialog::Print_Setup_Dialog(const Print_Request& request, QWidget* parent)
    : QDialog(parent), request_(request)
{
    setWindowTitle("Print");
    setObjectName("Print_Setup_Dialog");
    auto layout = new QVBoxLayout(this);

    auto printerBox = new QGroupBox("Printer", this);
    auto pf = new QFormLayout(printerBox);
    PrinterBox = new QComboBox(printerBox);
    for (const Printer_Info& p : Printer_Object::Printers())
        PrinterBox->addItem(QString::fromStdString(p.DeviceName));
    // The PDF choice is always the last item; the constructor selects it by count() - 1.
    PrinterBox->addItem(Pdf_Choice());
    PdfFile = new QLineEdit(printerBox);
    auto browse = new QPushButton("...", printerBox);
    auto fileRow = new QHBoxLayout;
    fileRow->addWidget(PdfFile);
    fileRow->addWidget(browse);
    pf->addRow("&Name:", PrinterBox);
    pf->addRow("File:", fileRow);
    int index = PrinterBox->findText(QString::fromStdString(request.DeviceName));
    // A request naming a PDF file, or a device not among the queues, selects the PDF choice; a
    // device name containing '/' is taken as the file's path, because Result stores a PDF
    // printer's path as its device name.
    if (!request.Pdf_File.empty() || index < 0) {
        // The printer is a PDF file (its device name is the file's path).
        std::string file = request.Pdf_File;
        if (file.empty() && !request.DeviceName.empty() && request.DeviceName.find('/') != std::string::npos)
            file = request.DeviceName;
        if (file.empty()) file = Proposed_Pdf();
        PrinterBox->setCurrentIndex(PrinterBox->count() - 1);
        PdfFile->setText(QString::fromStdString(file));
    } else {
        PrinterBox->setCurrentIndex(index);
    }
    // The path box and browse button are enabled only for the PDF choice, and an empty path gets
    // the proposal; called once below to set the starting state.
    auto fileState = [this, browse]() {
        bool pdf = PrinterBox->currentText() == Pdf_Choice();
        PdfFile->setEnabled(pdf);
        browse->setEnabled(pdf);
        if (pdf && PdfFile->text().isEmpty())
            PdfFile->setText(QString::fromStdString(Proposed_Pdf()));
    };
    connect(PrinterBox, &QComboBox::currentIndexChanged, this, fileState);
    connect(browse, &QPushButton::clicked, this, [this]() {
        QString f = QFileDialog::getSaveFileName(this, "Print to File", PdfFile->text(), "PDF (*.pdf)",
                                                 nullptr, QFileDialog::DontUseNativeDialog);
        if (!f.isEmpty()) PdfFile->setText(f);
    });
    fileState();
    layout->addWidget(printerBox);

    auto options = new QGroupBox("Options", this);
    auto of = new QFormLayout(options);
    CopiesBox = new QSpinBox(options);
    CopiesBox->setRange(1, 999);
    // Copies below 1 start at 1, and the spin box range holds the value to at most 999.
    CopiesBox->setValue(std::max(1, request.Copies));
    of->addRow("&Copies:", CopiesBox);
    DuplexBox = new QComboBox(options);
    DuplexBox->addItems({"One-sided", "Two-sided, long edge", "Two-sided, short edge"});
    // Duplex codes 1 to 3 map to items 0 to 2; other codes are clamped, so 0 shows one-sided and 7
    // short edge.
    DuplexBox->setCurrentIndex(std::clamp(request.Duplex, 1, 3) - 1);
    of->addRow("&Duplex:", DuplexBox);
    Portrait = new QRadioButton("P&ortrait", options);
    Landscape = new QRadioButton("&Landscape", options);
    (request.Orientation == 2 ? Landscape : Portrait)->setChecked(true);
    // The orientation is the Page Layout tab's choice, which the print job applies: the
    // dialog shows it and does not offer to change it.
    for (QRadioButton* b : {Portrait, Landscape}) {
        b->setEnabled(false);
        b->setToolTip("Chosen on the Page Layout tab");
    }
    auto orient = new QHBoxLayout;
    orient->addWidget(Portrait);
    orient->addWidget(Landscape);
    of->addRow("Orientation (Page Layout tab):", orient);
    layout->addWidget(options);

    auto range = new QGroupBox("Print Range", this);
    auto rl = new QVBoxLayout(range);
    RangeAll = new QRadioButton("&All", range);
    RangePages = new QRadioButton("&Pages", range);
    RangeSelection = new QRadioButton("&Selection", range);
    RangeSelection->setEnabled(request.Allow_Selection);
    FromBox = new QSpinBox(range);
    ToBox = new QSpinBox(range);
    // The page range starts at 1 at least and never ends below its start: MinPage 0 with MaxPage 0
    // gives 1 to 1, and the requested pages are clamped into it.
    int lo = std::max(1, request.MinPage), hi = std::max(lo, request.MaxPage);
    FromBox->setRange(lo, hi);
    ToBox->setRange(lo, hi);
    FromBox->setValue(std::clamp(request.FromPage, lo, hi));
    ToBox->setValue(std::clamp(request.ToPage, lo, hi));
    auto pagesRow = new QHBoxLayout;
    pagesRow->addWidget(RangePages);
    pagesRow->addWidget(new QLabel("from", range));
    pagesRow->addWidget(FromBox);
    pagesRow->addWidget(new QLabel("to", range));
    pagesRow->addWidget(ToBox);
    rl->addWidget(RangeAll);
    rl->addLayout(pagesRow);
    rl->addWidget(RangeSelection);
    // A Selection request when selection is not allowed falls through to All.
    if (request.Range == Print_Request::Selection && request.Allow_Selection) RangeSelection->setChecked(true);
    else if (request.Range == Print_Request::Pages) RangePages->setChecked(true);
    else RangeAll->setChecked(true);
    // Touching either page box selects the Pages option; the connections come after the setValue
    // calls above so that the starting values do not select it.
    auto pickPages = [this]() { RangePages->setChecked(true); };
    connect(FromBox, &QSpinBox::valueChanged, this, pickPages);
    connect(ToBox, &QSpinBox::valueChanged, this, pickPages);
    layout->addWidget(range);

    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Print");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

Print_Request Print_Setup_Dialog::Result() const
{
    Print_Request r = request_;
    // For a PDF file the trimmed path becomes the device name too, which the constructor
    // recognises next time by its '/'.
    if (PrinterBox->currentText() == Pdf_Choice()) {
        r.Pdf_File = PdfFile->text().trimmed().toStdString();
        r.DeviceName = r.Pdf_File;
    } else {
        r.Pdf_File.clear();
        r.DeviceName = PrinterBox->currentText().toStdString();
    }
    r.Copies = CopiesBox->value();
    r.Duplex = DuplexBox->currentIndex() + 1;
    // The radio buttons are disabled, so this hands back the request's orientation, with any code
    // other than 2 reported as 1.
    r.Orientation = Landscape->isChecked() ? 2 : 1;
    if (RangeSelection->isChecked()) r.Range = Print_Request::Selection;
    else if (RangePages->isChecked()) r.Range = Print_Request::Pages;
    else r.Range = Print_Request::All;
    // A reversed range is put in order: from 5 to 2 comes back as 2 to 5.
    r.FromPage = std::min(FromBox->value(), ToBox->value());
    r.ToPage = std::max(FromBox->value(), ToBox->value());
    return r;
}

// ---- Message boxes ---------------------------------------------------------------------

namespace {
struct Box_Button {
    int answer;
    QMessageBox::StandardButton qt;
};
// The table maps answer codes to Qt buttons in both directions; an unknown code becomes Ok in
// Qt_Button.
const Box_Button Box_Buttons[] = {{Vb::vbOK, QMessageBox::Ok},       {Vb::vbCancel, QMessageBox::Cancel},
                                  {Vb::vbAbort, QMessageBox::Abort}, {Vb::vbRetry, QMessageBox::Retry},
                                  {Vb::vbIgnore, QMessageBox::Ignore}, {Vb::vbYes, QMessageBox::Yes},
                                  {Vb::vbNo, QMessageBox::No}};

QMessageBox::StandardButton Qt_Button(int answer)
{
    for (const Box_Button& b : Box_Buttons)
        if (b.answer == answer) return b.qt;
    return QMessageBox::Ok;
}

// The answer Escape gives: Cancel where the box has it, else its only button; 0 for none.
int Escape_Answer(const std::vector<int>& answers)
{
    for (int a : answers)
        if (a == Vb::vbCancel) return a;
    // Yes/No gives 0 because neither button is Cancel and there are two; a box with OK alone gives
    // vbOK.
    return answers.size() == 1 ? answers[0] : 0;
}
}

Message_Box::Message_Box(const std::string& prompt, int style, const std::string& title, QWidget* parent)
    : QMessageBox(parent), style_(style)
{
    // An empty title shows "Tamberlox".
    setWindowTitle(Files::Decode(title.empty() ? std::string("Tamberlox") : title));
    setText(Files::Decode(prompt));
    // Only the bits under 0x70 choose the icon; a value matching none of the four codes shows no
    // icon.
    switch (style & 0x70) {
    case Vb::vbCritical: setIcon(QMessageBox::Critical); break;
    case Vb::vbQuestion: setIcon(QMessageBox::Question); break;
    case Vb::vbExclamation: setIcon(QMessageBox::Warning); break;
    case Vb::vbInformation: setIcon(QMessageBox::Information); break;
    default: setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<int> answers = Message_Buttons(style);
    QMessageBox::StandardButtons set;
    for (int a : answers) set |= Qt_Button(a);
    setStandardButtons(set);
    setDefaultButton(Qt_Button(Default_Answer(style)));
    const int escape = Escape_Answer(answers);
    if (escape) {
        setEscapeButton(Qt_Button(escape));
    } else {
        // Qt would take No or Abort for Escape and the close button: the box keeps neither.
        choiceRequired_ = true;
        // Removing the close button and system menu is the window side; keyPressEvent and
        // closeEvent below block Escape and any other close.
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    }
}

int Message_Box::Answer() const
{
    // The clicked button's code is returned when it is in the table; with no button clicked, the
    // Escape answer stands, and failing that the default answer.
    if (QAbstractButton* clicked = clickedButton()) {
        const QMessageBox::StandardButton qt = standardButton(clicked);
        for (const Box_Button& b : Box_Buttons)
            if (b.qt == qt) return b.answer;
    }
    const int escape = Escape_Answer(Message_Buttons(style_));
    return escape ? escape : Default_Answer(style_);
}

void Message_Box::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed only when the box has no Escape answer; otherwise QMessageBox handles it
    // with the escape button set in the constructor.
    if (choiceRequired_ && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void Message_Box::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the box open until a button is pressed, when no Escape answer
    // exists.
    if (choiceRequired_) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

// ---- The service -----------------------------------------------------------------------

namespace {
class Qt_Dialogs : public Dialog_Service {
public:
    int Msg_Box(const std::string& prompt, int buttons, const std::string& title) override
    {
        Message_Box box(prompt, buttons, title, Dialog_Parent());
        box.exec();
        return box.Answer();
    }

    bool Open_File(Open_Request& request) override
    {
        // The Qt dialog is used rather than the platform's, so the filters and preselection set
        // below behave the same everywhere.
        QFileDialog dialog(Dialog_Parent());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.File_Must_Exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setWindowTitle(request.DialogTitle.empty() ? QString("Open") : QString::fromStdString(request.DialogTitle));
        QStringList filters = Qt_Name_Filters(request.Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // FilterIndex counts from 1 and is clamped: 0 selects the first filter, 9 with two
            // filters the second.
            int i = std::clamp(request.FilterIndex, 1, int(filters.size())) - 1;
            dialog.selectNameFilter(filters[i]);
        }
        std::string preset = request.FileName;
        std::string folder = request.InitDir;
        // The preset file's folder wins over InitDir when it exists; otherwise InitDir is used,
        // and an empty InitDir falls back to the current folder.
        if (!preset.empty()) {
            std::string f = Files::Folder_Of(preset);
            if (!f.empty() && Files::Folder_Exists(f)) folder = f;
        }
        if (folder.empty()) folder = Files::Current_Folder();
        dialog.setDirectory(QString::fromStdString(folder));
        if (!preset.empty()) dialog.selectFile(QString::fromStdString(Files::File_Name(preset)));
        // Cancelling, or accepting with no file, returns false and leaves the request unchanged.
        if (dialog.exec() != QDialog::Accepted) return false;
        QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return false;
        request.FileName = chosen.first().toStdString();
        // The returned FilterIndex again counts from 1; it is left as it was when the chosen
        // filter is not in the list.
        int fi = int(filters.indexOf(dialog.selectedNameFilter()));
        if (fi >= 0) request.FilterIndex = fi + 1;
        return true;
    }

    bool Choose_Font(Font_Request& request) override
    {
        Font_Dialog dialog(request, Dialog_Parent());
        if (dialog.exec() != QDialog::Accepted) return false;
        request = dialog.Result();
        return true;
    }

    bool Choose_Color(long& color) override
    {
        // Cancel gives an invalid colour, so false is returned and the caller's colour is left
        // alone.
        QColor c = QColorDialog::getColor(To_QColor(color), Dialog_Parent(), "Colour");
        if (!c.isValid()) return false;
        color = From_QColor(c);
        return true;
    }

    bool Print_Dialog(Print_Request& request) override
    {
        Print_Setup_Dialog dialog(request, Dialog_Parent());
        if (dialog.exec() != QDialog::Accepted) return false;
        request = dialog.Result();
        return true;
    }

    void Show_Help(const std::string& helpFile, int context) override
    {
        // show, raise and activateWindow together bring the help window to the front even when it
        // is already open behind another window.
        Help_Window& w = Help();
        w.Show_Context(helpFile, context);
        w.show();
        w.raise();
        w.activateWindow();
    }

    void Quit_Help() override
    {
        Close_Help();
    }
};
}

std::unique_ptr<Dialog_Service> Make_Qt_Dialogs()
{
    return std::make_unique<Qt_Dialogs>();
}
