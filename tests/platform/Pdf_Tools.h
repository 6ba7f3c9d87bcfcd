#pragma once
// Reading PDF files back in tests with poppler's tools.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>
#include <QThread>
#include <chrono>
#include <libdeflate.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Pdf_Tools {
inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Text(const std::string& pdf)
{
    return Run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
}

// The text of each page, in order.
inline std::vector<QString> Page_Texts(const std::string& pdf)
{
    QStringList pages = Text(pdf).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return std::vector<QString>(pages.begin(), pages.end());
}

inline int Pages(const std::string& pdf)
{
    auto m = QRegularExpression("Pages:\\s+(\\d+)").match(Run("pdfinfo", {QString::fromStdString(pdf)}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page size in points of the first page.
inline bool Page_Size(const std::string& pdf, double& w, double& h)
{
    auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")
                 .match(Run("pdfinfo", {QString::fromStdString(pdf)}));
    if (!m.hasMatch()) return false;
    w = m.captured(1).toDouble();
    h = m.captured(2).toDouble();
    return true;
}

// Every stream of the file, inflated where it is compressed, one after the other: the pages'
// drawing operators can be read in it (text sizes, colours).
inline std::string Streams(const std::string& pdf)
{
    QFile file(QString::fromStdString(pdf));
    if (!file.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray bytes = file.readAll();
    std::string out;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    qsizetype at = 0;
    while ((at = bytes.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        if (start < bytes.size() && bytes[start] == '\r') ++start;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
        const qsizetype end = bytes.indexOf("endstream", start);
        if (end < 0) break;
        const QByteArray data = bytes.mid(start, end - start);
        std::vector<char> inflated(std::max<size_t>(1 << 16, size_t(data.size()) * 8));
        size_t size = 0;
        libdeflate_result r;
        while ((r = libdeflate_zlib_decompress(d, data.constData(), size_t(data.size()), inflated.data(),
                                               inflated.size(), &size)) == LIBDEFLATE_INSUFFICIENT_SPACE)
            inflated.resize(inflated.size() * 4);
        if (r == LIBDEFLATE_SUCCESS) out.append(inflated.data(), size);
        else out.append(data.constData(), size_t(data.size()));
        out += '\n';
        at = end + 9;
    }
    libdeflate_free_decompressor(d);
    return out;
}

// The text of a PDF file as a reader gives it: "poppler" (pdftotext), "MuPDF" (mutool),
// which take the lines of each page from the glyphs' places, or the engines of the common
// browsers' viewers, "pdf.js" (Firefox's) and "PDFium" (Chrome's and Edge's), as each copies
// every page selected (the scripts of tests/pdf_readers, whose packages the test command
// installs).
inline QString Reader_Text(const QString& reader, const std::string& pdf)
{
    const QString file = QString::fromStdString(pdf);
    if (reader == "poppler") return Run("pdftotext", {file, "-"});
    if (reader == "MuPDF") return Run("mutool", {"draw", "-q", "-F", "txt", file});
    const QString scripts = QStringLiteral(TAMBERLOX_SOURCE_DIR "/tests/pdf_readers/");
    if (reader == "pdf.js") return Run("node", {scripts + "pdfjs_text.mjs", file});
    if (reader == "PDFium") return Run("node", {scripts + "pdfium_text.mjs", file});
    return QString();
}

// The texts of several PDF files as a reader gives them, in the files' order: each browser's
// engine reads them all in one run of its script (starting an engine takes longer than
// reading a file), poppler and MuPDF one file at a time.
inline std::vector<QString> Reader_Texts(const QString& reader, const std::vector<std::string>& pdfs)
{
    std::vector<QString> texts;
    if ((reader != "pdf.js" && reader != "PDFium") || pdfs.size() < 2) {
        for (const std::string& pdf : pdfs) texts.push_back(Reader_Text(reader, pdf));
        return texts;
    }
    QStringList args = {QStringLiteral(TAMBERLOX_SOURCE_DIR "/tests/pdf_readers/") +
                        (reader == "pdf.js" ? "pdfjs_text.mjs" : "pdfium_text.mjs")};
    for (const std::string& pdf : pdfs) args << QString::fromStdString(pdf);
    QStringList each = Run("node", args).split(QStringLiteral("\x1d\n"));
    // (Each file's text ends in the separator.)
    if (each.size() == qsizetype(pdfs.size()) + 1 && each.back().isEmpty()) each.removeLast();
    for (const QString& text : each) texts.push_back(text);
    return texts;
}

// One word of a PDF page as poppler reads it, in points from the page's top left corner.
struct Pdf_Word {
    QString text;
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

// The words of each page (sheet) of a PDF file, pages counted from 1.
inline std::map<int, std::vector<Pdf_Word>> Words(const std::string& pdf)
{
    const QString html = Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    std::map<int, std::vector<Pdf_Word>> pages;
    int page = 0;
    static const QRegularExpression item(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            pages[++page];
            continue;
        }
        QString text = m.captured(5);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
        pages[page].push_back(Pdf_Word{text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                       m.captured(4).toDouble()});
    }
    return pages;
}

// The colour operators of the pages' drawing, each once: "0 g", "1 0 0 rg" and the like.
inline std::set<std::string> Colour_Operators(const std::string& pdf)
{
    const std::string streams = Streams(pdf);
    const QRegularExpression colour("\n([0-9.]+(?: [0-9.]+)*) (g|G|rg|RG)\n");
    std::set<std::string> ops;
    for (auto it = colour.globalMatch(QString::fromLatin1(streams)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ops.insert((m.captured(1) + " " + m.captured(2)).toStdString());
    }
    return ops;
}

// The CUPS queue the tests print through, by name: the cups-pdf queue the test command
// makes (Tamberlox_PDF unless the build was configured with another name). The test
// programs name it in LPDEST, which makes it their default destination whatever the
// machine's default printer is.
inline constexpr const char* Test_Queue = TAMBERLOX_TEST_QUEUE;

// The folder the test queue's cups-pdf instance writes its files to (the Out setting of
// its own cups-pdf-QUEUE.conf); "" when the setting cannot be read.
inline std::string Cups_Pdf_Folder()
{
    QFile conf(QString("/etc/cups/cups-pdf-%1.conf").arg(Test_Queue));
    if (!conf.open(QIODevice::ReadOnly)) return std::string();
    QString out;
    for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n'))
        if (line.startsWith("Out ")) out = line.mid(4).trimmed();
    out.replace("${HOME}", QDir::homePath());
    return out.toStdString();
}

// Every attribute of the queue's job of that number ("job-name (nameWithoutLanguage) = ..."
// lines, as ipptool shows them), the job's name among them.
inline QString All_Job_Attributes(const QString& jobNumber)
{
    QTemporaryFile test;
    if (!test.open()) return QString();
    test.write("{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
               " ATTR charset attributes-charset utf-8\n ATTR naturalLanguage attributes-natural-language en\n"
               " ATTR uri job-uri $uri\n ATTR name requesting-user-name $user\n"
               " ATTR keyword requested-attributes all\n STATUS successful-ok\n}\n");
    test.close();
    return Run("ipptool", {"-tv", "ipp://localhost/jobs/" + jobNumber, test.fileName()});
}

inline QString Job_Number(const std::string& job_id)
{
    const size_t dash = job_id.rfind('-');
    return QString::fromStdString(dash == std::string::npos ? job_id : job_id.substr(dash + 1));
}

// The attributes of a job, as ipptool shows them ("copies (integer) = 2" lines).
inline QString Job_Attributes(const std::string& job_id)
{
    return Pdf_Tools::Run("ipptool", {"-tv", "ipp://localhost/jobs/" + Job_Number(job_id), "get-job-attributes.test"});
}

inline QString Attribute(const QString& attributes, const QString& name)
{
    auto m = QRegularExpression("\\b" + QRegularExpression::escape(name) + " \\([^)]*\\) = (\\S+)").match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The PDF file cups-pdf wrote for a job, once the job is completed ("" after 90 seconds).
inline std::string Job_File(const std::string& job_id)
{
    const QString suffix = "job_" + Job_Number(job_id) + ".pdf";
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(90)) {
        if (Attribute(Job_Attributes(job_id), "job-state") == "completed") {
            for (const QFileInfo& f : QDir(QString::fromStdString(Cups_Pdf_Folder())).entryInfoList({"*.pdf"}, QDir::Files))
                if (f.fileName().endsWith(suffix)) return f.absoluteFilePath().toStdString();
        }
        QThread::msleep(300);
    }
    return std::string();
}
}
