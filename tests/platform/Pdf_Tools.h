#pragma once
// Reading PDF files back in tests with poppler's tools.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <string>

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

// The CUPS queue the tests print through, by name: the cups-pdf queue the test command
// makes. The test programs name it in LPDEST, which makes it their default destination
// whatever the machine's default printer is.
inline constexpr const char* Test_Queue = "Tamberlox_PDF";

// The folder cups-pdf writes its files to (the Out setting of cups-pdf.conf); "" when the
// setting cannot be read.
inline std::string Cups_Pdf_Folder()
{
    QFile conf("/etc/cups/cups-pdf.conf");
    if (!conf.open(QIODevice::ReadOnly)) return std::string();
    QString out;
    for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n'))
        if (line.startsWith("Out ")) out = line.mid(4).trimmed();
    out.replace("${HOME}", QDir::homePath());
    return out.toStdString();
}
}
