#include "platform/Printer.h"
#include "platform/Temp_Files.h"
#include "platform/Files.h"
#include "platform/Pdf_Writer.h"
#include "platform/VbError.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {
struct Paper {
    int code;
    QPageSize::PageSizeId id; // Custom: use the size below
    double w, h;              // custom size
    QPageSize::Unit unit;
};

// Windows paper codes. Code 12 is B4 as the program knows it, 250 x 354 mm (Qt's page size
// with the same Windows id is JIS B4, 257 x 364 mm).
const Paper Papers[] = {
    {1, QPageSize::Letter, 0, 0, QPageSize::Inch},
    {2, QPageSize::Letter, 0, 0, QPageSize::Inch},          // letter small
    {3, QPageSize::Tabloid, 0, 0, QPageSize::Inch},
    {4, QPageSize::Ledger, 0, 0, QPageSize::Inch},
    {5, QPageSize::Legal, 0, 0, QPageSize::Inch},
    {6, QPageSize::Custom, 5.5, 8.5, QPageSize::Inch},      // statement
    {7, QPageSize::Executive, 0, 0, QPageSize::Inch},
    {8, QPageSize::A3, 0, 0, QPageSize::Millimeter},
    {9, QPageSize::A4, 0, 0, QPageSize::Millimeter},
    {10, QPageSize::A4, 0, 0, QPageSize::Millimeter},       // A4 small
    {11, QPageSize::A5, 0, 0, QPageSize::Millimeter},
    {12, QPageSize::Custom, 250, 354, QPageSize::Millimeter},
    {13, QPageSize::Custom, 182, 257, QPageSize::Millimeter}, // B5 (JIS)
    {14, QPageSize::Custom, 8.5, 13, QPageSize::Inch},      // folio
    {15, QPageSize::Custom, 215, 275, QPageSize::Millimeter}, // quarto
    {16, QPageSize::Custom, 10, 14, QPageSize::Inch},
    {17, QPageSize::Custom, 11, 17, QPageSize::Inch},
    {18, QPageSize::Letter, 0, 0, QPageSize::Inch},         // note
    {19, QPageSize::Custom, 3.875, 8.875, QPageSize::Inch}, // envelope #9
    {20, QPageSize::Envelope10, 0, 0, QPageSize::Inch},
    {21, QPageSize::Custom, 4.5, 10.375, QPageSize::Inch},  // envelope #11
    {22, QPageSize::Custom, 4.75, 11, QPageSize::Inch},     // envelope #12
    {23, QPageSize::Custom, 5, 11.5, QPageSize::Inch},      // envelope #14
    {27, QPageSize::EnvelopeDL, 0, 0, QPageSize::Millimeter},
    {28, QPageSize::EnvelopeC5, 0, 0, QPageSize::Millimeter},
    {29, QPageSize::Custom, 324, 458, QPageSize::Millimeter}, // C3
    {30, QPageSize::Custom, 229, 324, QPageSize::Millimeter}, // C4
    {31, QPageSize::Custom, 114, 162, QPageSize::Millimeter}, // C6
    {37, QPageSize::Custom, 3.875, 7.5, QPageSize::Inch},   // monarch
};

const Paper* Find_Paper(int code)
{
    for (const Paper& p : Papers)
        if (p.code == code) return &p;
    return nullptr;
}

QPageSize Page_Size_Of(const Paper& p)
{
    if (p.id != QPageSize::Custom) return QPageSize(p.id);
    return QPageSize(QSizeF(p.w, p.h), p.unit, QString(), QPageSize::ExactMatch);
}

// The Windows code of a page size (9 when nothing matches, as A4 is the common paper).
int Code_Of(const QPageSize& size)
{
    QSizeF mm = size.size(QPageSize::Millimeter);
    for (const Paper& p : Papers) {
        QSizeF other = Page_Size_Of(p).size(QPageSize::Millimeter);
        if (std::fabs(other.width() - mm.width()) < 1.5 && std::fabs(other.height() - mm.height()) < 1.5)
            return p.code;
    }
    return 9;
}

int Default_Paper_Code()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? 1 : 9;
}

enum class Target { None, Queue, Pdf };
}

struct Printer_Object::Impl {
    Target target = Target::None;
    std::string queue;
    std::string pdf;
    int paper = 9;
    int orientation = 1;
    int colorMode = 2;
    int copies = 1;
    int duplex = 1;

    std::unique_ptr<QPrinter> printer; // measures text and holds the page layout
    std::unique_ptr<Pdf_Writer> writer; // the document, while one is open
    Plain_Line plain;                   // the glyphs of the text being drawn
    // While a document is open: the printer's resolution and, once asked, its page in
    // pixels (the printer is asked at every drawing call otherwise).
    int dpi = 0;
    QSizeF pagePixels;
    std::string outFile;               // the file being written while a document is open
    int outRegistration = -1;          // outFile's registration for removal on a signal
    bool open = false;
    int pages = 0;                     // pages begun with something on them
    int pendingPages = 0;              // NewPage calls not yet acted on
    std::string lastJob;               // queue job id of the last document sent

    void Require() const
    {
        if (target == Target::None) Raise(Err::Printer_Error);
    }

    void Configure()
    {
        if (!printer) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setFullPage(true);
        }
        const Paper* p = Find_Paper(paper);
        QPageLayout layout(p ? Page_Size_Of(*p) : QPageSize(QPageSize::A4),
                           orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
        printer->setPageLayout(layout);
        printer->setColorMode(colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
        printer->setCopyCount(1); // copies are made by the queue
        printer->setDocName("Tamberlox");
        printer->setCreator("Tamberlox");
    }

    void Reset_Document()
    {
        dpi = 0;
        pagePixels = QSizeF();
        writer.reset();
        open = false;
        pages = 0;
        pendingPages = 0;
        if (!outFile.empty()) std::remove(outFile.c_str());
        outFile.clear();
        Temp_Files::Unregister(outRegistration);
        outRegistration = -1;
    }

    std::string Temp_File(const std::string& folder)
    {
        // The process is named in the file, so that a queue's job tells which program sent it
        // and a later start knows whether its process still runs. Those of processes that
        // ended without removing theirs go first.
        Temp_Files::Remove_Orphans(folder);
        QTemporaryFile t(QString::fromStdString(Temp_Files::Pattern(folder)));
        t.setAutoRemove(false);
        if (!t.open()) Raise(Err::Printer_Error, "Cannot create the print file in " + Files::Name_Text(folder));
        std::string name = t.fileName().toStdString();
        t.close();
        // Removed if the process is told to end while it is written.
        outRegistration = Temp_Files::Register(name);
        return name;
    }

    Pdf_Writer& Drawing();

    // The file a PDF document goes to: the path, or for a symbolic link the file it leads
    // to (the link stays). A path that names anything but a regular file (a folder, a
    // device, a FIFO) is refused: the document would replace it.
    std::string Pdf_Target() const
    {
        try {
            return Files::Replaceable_Target(pdf);
        } catch (const VbError&) {
            Raise(Err::Printer_Error, "Cannot write " + Files::Name_Text(pdf) + ": it is not a regular file");
        }
    }

    // Why the document could not be written, naming the file it goes to: the PDF file, or
    // for a queue the print file in the temporary folder.
    std::string Write_Failure(const std::string& why) const
    {
        const std::string file = target == Target::Pdf
                                     ? Files::Name_Text(pdf)
                                     : "the print file in " + Files::Name_Text(Files::Folder_Of(outFile));
        return "Cannot write " + file + (why.empty() ? std::string() : ": " + why);
    }

    QSizeF Page_Pixels()
    {
        if (pagePixels.isEmpty()) pagePixels = printer->pageLayout().fullRectPixels(printer->resolution()).size();
        return pagePixels;
    }
};

// Opens the document at the first drawing call, and a pending new page.
Pdf_Writer& Printer_Object::Impl::Drawing()
{
    Impl& d = *this;
    d.Require();
    if (!d.open) {
        d.Configure();
        std::string folder =
            d.target == Target::Pdf ? Files::Folder_Of(d.Pdf_Target()) : QDir::tempPath().toStdString();
        if (folder.empty()) folder = Files::Current_Folder();
        if (!Files::Folder_Exists(folder))
            Raise(Err::Printer_Error, "The folder " + Files::Name_Text(folder) + " does not exist");
        d.outFile = d.Temp_File(folder);
        d.pagePixels = QSizeF();
        d.dpi = d.printer->resolution();
        d.writer = std::make_unique<Pdf_Writer>();
        if (!d.writer->Open(d.outFile, d.dpi, d.colorMode == 1, "Tamberlox")) {
            d.Reset_Document();
            Raise(Err::Printer_Error, "Cannot write the print file in " + Files::Name_Text(folder));
        }
        d.open = true;
        d.pages = 1;
        d.pendingPages = 0;
        const QSizeF page = d.Page_Pixels();
        d.writer->Begin_Page(page.width(), page.height());
    } else {
        // A file that can no longer be written is not told here, in the middle of a page: the
        // caller asks between pages (Check_Document). Drawing meanwhile writes nothing.
        while (d.pendingPages > 0) {
            const QSizeF page = d.Page_Pixels();
            d.writer->Begin_Page(page.width(), page.height());
            ++d.pages;
            --d.pendingPages;
        }
    }
    return *d.writer;
}


Printer_Object::Printer_Object() : d(std::make_unique<Impl>())
{
    Use_Default();
}

Printer_Object::~Printer_Object()
{
    try {
        if (d->open) KillDoc();
    } catch (...) {
    }
}

std::vector<Printer_Info> Printer_Object::Printers()
{
    std::vector<Printer_Info> out;
    QString def = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        out.push_back(Printer_Info{name.toStdString(), name == def});
    return out;
}

bool Printer_Object::Paper_Twips(int code, double& width, double& height)
{
    // From the paper's own definition, not from Qt's page size, which rounds to points.
    const Paper* p = Find_Paper(code);
    if (!p) return false;
    QSizeF size;
    QPageSize::Unit unit;
    if (p->id == QPageSize::Custom) {
        size = QSizeF(p->w, p->h);
        unit = p->unit;
    } else {
        size = QPageSize::definitionSize(p->id);
        unit = QPageSize::definitionUnits(p->id);
    }
    double perUnit = unit == QPageSize::Millimeter ? 1440.0 / 25.4 : unit == QPageSize::Inch ? 1440.0 : 20.0;
    width = size.width() * perUnit;
    height = size.height() * perUnit;
    return true;
}

std::string Printer_Object::Fallback_Pdf_Path()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !QFileInfo(docs).isDir()) docs = QDir::homePath();
    return Files::Join(docs.toStdString(), "Tamberlox.pdf");
}

void Printer_Object::Use_Queue(const std::string& queueName)
{
    if (d->open) KillDoc();
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queueName));
    if (info.isNull()) Raise(Err::Printer_Error, "The printer " + queueName + " is not installed");
    d->target = Target::Queue;
    d->queue = queueName;
    d->pdf.clear();
    d->paper = Code_Of(info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4));
    d->Configure();
}

void Printer_Object::Use_Pdf(const std::string& pdfPath)
{
    if (d->open) KillDoc();
    if (pdfPath.empty()) Raise(Err::Printer_Error);
    d->target = Target::Pdf;
    d->pdf = pdfPath;
    d->queue.clear();
    d->Configure();
}

void Printer_Object::Use_Default()
{
    if (d->open) KillDoc();
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    if (!info.isNull()) {
        Use_Queue(info.printerName().toStdString());
        return;
    }
    d->paper = Default_Paper_Code();
    Use_Pdf(Fallback_Pdf_Path());
}

void Printer_Object::Use_None()
{
    if (d->open) KillDoc();
    d->target = Target::None;
    d->queue.clear();
    d->pdf.clear();
}

bool Printer_Object::Apply_Print_Choice(const Print_Request& choice)
{
    bool changed = false;
    if (!choice.Pdf_File.empty()) {
        if (!Is_Pdf() || Pdf_Path() != choice.Pdf_File) {
            Use_Pdf(choice.Pdf_File);
            changed = true;
        }
    } else if (!choice.DeviceName.empty() &&
               (d->target != Target::Queue || QString::fromStdString(d->queue).compare(
                                                  QString::fromStdString(choice.DeviceName), Qt::CaseInsensitive) != 0)) {
        for (const Printer_Info& p : Printers()) {
            if (QString::fromStdString(p.DeviceName).compare(QString::fromStdString(choice.DeviceName),
                                                             Qt::CaseInsensitive) == 0) {
                Use_Queue(p.DeviceName);
                changed = true;
                break;
            }
        }
    }
    try { Set_Copies(choice.Copies); } catch (const VbError&) {}
    try { Set_Duplex(choice.Duplex); } catch (const VbError&) {}
    try { Set_Orientation(choice.Orientation); } catch (const VbError&) {}
    return changed;
}

std::string Printer_Object::DeviceName() const
{
    d->Require();
    return d->target == Target::Queue ? d->queue : d->pdf;
}

bool Printer_Object::Is_Pdf() const { return d->target == Target::Pdf; }
std::string Printer_Object::Pdf_Path() const { return d->target == Target::Pdf ? d->pdf : std::string(); }

int Printer_Object::PaperSize() const
{
    d->Require();
    return d->paper;
}

void Printer_Object::Set_PaperSize(int code)
{
    d->Require();
    if (!Find_Paper(code)) Raise(Err::Invalid_Property_Value);
    if (d->paper == code) return;
    d->paper = code;
    if (!d->open) d->Configure();
    else {
        d->printer->setPageSize(Page_Size_Of(*Find_Paper(code)));
        d->pagePixels = QSizeF();
    }
}

int Printer_Object::Orientation() const
{
    d->Require();
    return d->orientation;
}

void Printer_Object::Set_Orientation(int code)
{
    d->Require();
    if (code != 1 && code != 2) Raise(Err::Invalid_Property_Value);
    if (d->orientation == code) return;
    d->orientation = code;
    if (!d->open) d->Configure();
    else {
        d->printer->setPageOrientation(code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        d->pagePixels = QSizeF();
    }
}

int Printer_Object::ColorMode() const
{
    d->Require();
    return d->colorMode;
}

void Printer_Object::Set_ColorMode(int code)
{
    d->Require();
    if (code != 1 && code != 2) Raise(Err::Invalid_Property_Value);
    d->colorMode = code;
    if (!d->open) d->Configure();
}

int Printer_Object::Copies() const
{
    d->Require();
    return d->copies;
}

void Printer_Object::Set_Copies(int n)
{
    d->Require();
    if (n < 1 || n > 9999) Raise(Err::Invalid_Property_Value);
    d->copies = n;
}

int Printer_Object::Duplex() const
{
    d->Require();
    return d->duplex;
}

void Printer_Object::Set_Duplex(int code)
{
    d->Require();
    if (code < 1 || code > 3) Raise(Err::Invalid_Property_Value);
    d->duplex = code;
}

void Printer_Object::Check_Document() const
{
    if (d->open && d->writer && d->writer->Failed())
        Raise(Err::Printer_Error, d->Write_Failure(d->writer->Error()));
}

bool Printer_Object::Document_Open() const { return d->open; }
std::string Printer_Object::Last_Job_Id() const { return d->lastJob; }
int Printer_Object::Pages_Started() const { return d->pages; }

void Printer_Object::Print(const std::string& text)
{
    if (Hold_Text(text))
        return;
    struct Pdf_Out {
        Pdf_Writer& pdf;
        long ink;
        bool bold, italic;
        void Plain(const Plain_Line& plain, const QPointF& origin, const std::string& line)
        {
            pdf.Glyphs(*plain.raw, plain.glyphs.data(), plain.x.data(), nullptr, plain.glyphs.size(), origin, ink,
                       line, bold, italic, plain.font_scale);
        }
        // The runs of a line (one for each face): a reader that takes the characters in the
        // order they are shown reads a line of several as written when their glyphs are
        // shown in the order of the text, a piece of each run at a time.
        struct Held_Run {
            QGlyphRun run;
            QPointF origin;
            double scale;
            Run_Texts texts;
        };
        std::vector<Held_Run> runs;
        void Run(const QGlyphRun& run, const QPointF& origin, double scale, const Run_Texts& texts)
        {
            runs.push_back(Held_Run{run, origin, scale, texts});
        }
        void Runs_Done()
        {
            std::vector<Run_Glyph_Texts> texts;
            bool known = runs.size() > 1;
            for (size_t r = 0; r < runs.size() && known; ++r) {
                texts.push_back(runs[r].texts());
                known = texts.back().first_char.size() == size_t(runs[r].run.glyphIndexes().size()) &&
                        texts.back().shown.size() == texts.back().first_char.size();
            }
            if (!known) {
                for (const Held_Run& h : runs)
                    pdf.Glyphs(h.run, h.origin, ink, std::cref(h.texts), bold, italic, h.scale);
                runs.clear();
                return;
            }
            // Each glyph (run, index) in the order of the characters it is drawn for.
            std::vector<std::pair<size_t, size_t>> glyphs;
            for (size_t r = 0; r < runs.size(); ++r)
                for (size_t i = 0; i < texts[r].first_char.size(); ++i) glyphs.emplace_back(r, i);
            std::stable_sort(glyphs.begin(), glyphs.end(), [&](const auto& a, const auto& b) {
                return texts[a.first].first_char[a.second] < texts[b.first].first_char[b.second];
            });
            for (size_t k = 0; k < glyphs.size();) {
                const size_t r = glyphs[k].first;
                size_t end = k;
                while (end < glyphs.size() && glyphs[end].first == r) ++end;
                const QList<quint32> ids = runs[r].run.glyphIndexes();
                const QList<QPointF> at = runs[r].run.positions();
                QList<quint32> pieceIds;
                QList<QPointF> pieceAt;
                Run_Glyph_Texts piece;
                const bool reading = texts[r].reading.size() == texts[r].shown.size();
                for (size_t j = k; j < end; ++j) {
                    const size_t i = glyphs[j].second;
                    pieceIds << ids[qsizetype(i)];
                    pieceAt << at[qsizetype(i)];
                    piece.shown.push_back(texts[r].shown[i]);
                    if (reading) piece.reading.push_back(texts[r].reading[i]);
                }
                QGlyphRun part = runs[r].run;
                part.setGlyphIndexes(pieceIds);
                part.setPositions(pieceAt);
                pdf.Glyphs(part, runs[r].origin, ink, [piece] { return piece; }, bold, italic, runs[r].scale);
                k = end;
            }
            runs.clear();
        }
        void Bar(const QRectF& box) { pdf.Bar(box, ink); }
    };
    // A monochrome printer prints text in black.
    Pdf_Out out{d->Drawing(), d->colorMode == 1 ? 0 : ForeColor, FontBold, FontItalic, {}};
    Print_Glyphs(d->printer.get(), text, d->plain, out);
}

void Printer_Object::Line(double x1, double y1, double x2, double y2, long color)
{
    // DrawWidth counts screen pixels; on the printer a pixel is 15 twips.
    d->Drawing().Line(QLineF(To_Device_X(x1), To_Device_Y(y1), To_Device_X(x2), To_Device_Y(y2)),
                      std::max(1, DrawWidth) * 15.0 / TwipsPerPixelX(), color);
    CurrentX = x2;
    CurrentY = y2;
}

void Printer_Object::Fill_Box(double x1, double y1, double x2, double y2, long color)
{
    Drop_Held(x1, y1, x2, y2, color);
    Pdf_Writer& pdf = d->Drawing();
    const double left = To_Device_X(std::min(x1, x2)), right = To_Device_X(std::max(x1, x2));
    const double top = To_Device_Y(std::min(y1, y2)), bottom = To_Device_Y(std::max(y1, y2));
    pdf.Box(QRectF(QPointF(left, top), QPointF(right, bottom)), color);
    CurrentX = x2;
    CurrentY = y2;
}

// The texts kept for their line's order count as drawn, after the texts shown: a line laid
// out again while its texts are kept takes them back, and is drawn once.
size_t Printer_Object::Texts_Drawn() const
{
    return (d->writer ? d->writer->Texts_Shown() : 0) + Held_Count();
}

bool Printer_Object::Take_Back_Texts(size_t mark)
{
    const size_t shown = d->writer ? d->writer->Texts_Shown() : 0;
    if (mark > shown)
        return Take_Back_Held(mark - shown);
    Take_Back_Held(0);
    return d->writer && d->writer->Take_Back_Texts(mark);
}

double Printer_Object::TextWidth(const std::string& text)
{
    d->Require();
    if (!d->printer) d->Configure();
    return Text_Width_Of(text);
}

double Printer_Object::TextHeight(const std::string& text)
{
    d->Require();
    if (!d->printer) d->Configure();
    return Text_Height_Of(text);
}

void Printer_Object::Begin_Document()
{
    if (!d->open) d->Drawing();
}

void Printer_Object::NewPage()
{
    d->Require();
    if (d->open) ++d->pendingPages;
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
}

void Printer_Object::Cls()
{
    NewPage();
}

void Printer_Object::EndDoc()
{
    d->Require();
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
    if (!d->open) return;
    d->lastJob.clear();
    const bool ended = d->writer->Close();
    const std::string why = d->writer->Error();
    d->writer.reset();
    d->open = false;
    std::string file = d->outFile;
    if (!ended) {
        const std::string failure = d->Write_Failure(why);
        d->Reset_Document();
        Raise(Err::Printer_Error, failure);
    }
    if (d->target == Target::Pdf) {
        try {
            // The document gets the mode of the file it replaces, or a new file's usual mode.
            Files::Move_Into_Place(file, d->Pdf_Target());
        } catch (const VbError& e) {
            d->Reset_Document();
            if (e.Number == Err::Printer_Error) throw; // not a file a document can go to
            Raise(Err::Printer_Error, "Cannot write " + Files::Name_Text(d->pdf));
        }
        d->outFile.clear();   // moved into place: no longer ours to remove
        d->Reset_Document();
        return;
    }
    QStringList args{"-d", QString::fromStdString(d->queue), "-t", QString::fromStdString(Job_Title), "-n",
                     QString::number(d->copies)};
    const char* sides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
    args << "-o" << QString("sides=") + sides[std::clamp(d->duplex, 1, 3) - 1];
    if (d->colorMode == 1) args << "-o" << "print-color-mode=monochrome";
    // The paper the pages were laid out for, so that the queue does not refit them.
    switch (d->paper) {
    case 1: case 2: case 18: args << "-o" << "media=Letter"; break;
    case 5: args << "-o" << "media=Legal"; break;
    case 9: case 10: args << "-o" << "media=A4"; break;
    default: {
        double w = 0, h = 0;
        if (Paper_Twips(d->paper, w, h))
            args << "-o" << QString("media=Custom.%1x%2mm").arg(std::lround(w * 25.4 / 1440)).arg(std::lround(h * 25.4 / 1440));
        break;
    }
    }
    // The document goes through lp's standard input: the queue then knows the job by its
    // title alone, not by the name of the hidden file it was written to.
    QProcess lp;
    lp.setStandardInputFile(QString::fromStdString(file));
    // lp speaks English, as the program does, whatever the user's locale: its job number is
    // read from its words, and its error is shown in the program's message.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LANGUAGE");
    environment.insert("LC_ALL", "C.UTF-8");
    lp.setProcessEnvironment(environment);
    lp.start("lp", args);
    bool ok = lp.waitForStarted(10000) && lp.waitForFinished(60000) && lp.exitStatus() == QProcess::NormalExit &&
              lp.exitCode() == 0;
    std::string error = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString();
    // "request id is Queue-123 (1 file(s))"
    const QString said = QString::fromLocal8Bit(lp.readAllStandardOutput());
    const QRegularExpressionMatch id = QRegularExpression("request id is (\\S+)").match(said);
    if (ok && id.hasMatch()) d->lastJob = id.captured(1).toStdString();
    d->Reset_Document();
    if (!ok) Raise(Err::Printer_Error, error.empty() ? std::string("Printer error") : error);
}

void Printer_Object::KillDoc()
{
    d->Require();
    if (d->writer) d->writer->Abandon();
    d->Reset_Document();
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
}

double Printer_Object::ScaleWidth() const
{
    if (customScale_) return scaleW_;
    return Device_Width() * TwipsPerPixelX();
}

double Printer_Object::ScaleHeight() const
{
    if (customScale_) return scaleH_;
    return Device_Height() * TwipsPerPixelY();
}

double Printer_Object::TwipsPerPixelX() const
{
    if (d->open && d->dpi > 0) return 1440.0 / d->dpi; // asked at every drawing call
    d->Require();
    return 1440.0 / (d->printer ? d->printer->resolution() : 1200);
}

double Printer_Object::TwipsPerPixelY() const
{
    return TwipsPerPixelX();
}

double Printer_Object::Device_Width() const
{
    d->Require();
    if (!d->printer) d->Configure();
    if (d->open) return d->Page_Pixels().width();
    return d->printer->pageLayout().fullRectPixels(d->printer->resolution()).width();
}

double Printer_Object::Device_Height() const
{
    d->Require();
    if (!d->printer) d->Configure();
    if (d->open) return d->Page_Pixels().height();
    return d->printer->pageLayout().fullRectPixels(d->printer->resolution()).height();
}

namespace {
std::unique_ptr<Printer_Object>& The_Printer()
{
    static std::unique_ptr<Printer_Object> p;
    static bool registered = false;
    if (!registered && QCoreApplication::instance()) {
        // An unfinished document is abandoned before the application object goes.
        registered = true;
        qAddPostRoutine([] { The_Printer().reset(); });
    }
    return p;
}
}

Printer_Object& Printer()
{
    auto& p = The_Printer();
    if (!p) p = std::make_unique<Printer_Object>();
    return *p;
}

void Reset_Printer()
{
    The_Printer() = std::make_unique<Printer_Object>();
}
