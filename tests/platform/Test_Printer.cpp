#include <gtest/gtest.h>
#include "support/Error_Of.h"
#include "Pdf_Printer_Fixture.h"
#include "Pdf_Tools.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {
int Files_In(const std::string& folder)
{
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) { (void)e; ++n; }
    return n;
}

}

TEST_F(PdfPrinter, TwoPagesGiveATwoPagePdfWithoutATrailingBlankPage)
{
    Printer_Object& p = Printer();
    p.FontName = "Arial";
    p.FontSize = 12;
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print("First page text");
    EXPECT_TRUE(p.Document_Open());
    p.NewPage();
    EXPECT_EQ(p.CurrentY, 0);
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print("Second page text");
    p.Line(1440, 2000, 5000, 2000, 0);
    p.NewPage(); // ends the last sheet: no blank page follows
    EXPECT_EQ(p.Pages_Started(), 2);
    p.EndDoc();
    EXPECT_FALSE(p.Document_Open());
    ASSERT_TRUE(Files::Exists(pdf));
    EXPECT_EQ(Pdf_Tools::Pages(pdf), 2);
    QString text = Pdf_Tools::Text(pdf);
    EXPECT_TRUE(text.contains("First page text"));
    EXPECT_TRUE(text.contains("Second page text"));
    EXPECT_LT(text.indexOf("First"), text.indexOf("Second"));
    EXPECT_EQ(Files_In(root), 1); // no temporary left beside it
}

TEST_F(PdfPrinter, KillDocLeavesNothingAndKeepsAnOlderFile)
{
    Printer_Object& p = Printer();
    p.Print("abandoned");
    p.NewPage();
    p.Print("abandoned too");
    p.KillDoc();
    EXPECT_FALSE(p.Document_Open());
    EXPECT_EQ(Files_In(root), 0);

    Files::Write_Bytes(pdf, "an earlier listing");
    p.Print("abandoned");
    p.KillDoc();
    EXPECT_EQ(Files::Read_Bytes(pdf), "an earlier listing");
    EXPECT_EQ(Files_In(root), 1);
    // Ending nothing writes nothing.
    Files::Remove(pdf);
    p.EndDoc();
    EXPECT_FALSE(Files::Exists(pdf));
}

TEST_F(PdfPrinter, PaperCodesMapToTheirSizes)
{
    struct Case { int code; double w, h; };  // points
    for (Case c : {Case{1, 612, 792}, Case{5, 612, 1008}, Case{9, 595.3, 841.9}, Case{12, 708.7, 1003.5}}) {
        Printer_Object& p = Printer();
        p.Set_PaperSize(c.code);
        EXPECT_EQ(p.PaperSize(), c.code);
        double tw, th;
        ASSERT_TRUE(Printer_Object::Paper_Twips(c.code, tw, th));
        EXPECT_NEAR(tw, c.w * 20, 20);
        EXPECT_NEAR(th, c.h * 20, 20);
        EXPECT_NEAR(p.ScaleWidth(), c.w * 20, 20) << c.code;
        EXPECT_NEAR(p.ScaleHeight(), c.h * 20, 20) << c.code;
        p.Print("x");
        p.EndDoc();
        double w, h;
        ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
        EXPECT_NEAR(w, c.w, 1) << c.code;
        EXPECT_NEAR(h, c.h, 1) << c.code;
    }
    // B4 is 250 x 354 mm here, not Qt's JIS B4 of 257 x 364 mm.
    double tw, th;
    Printer_Object::Paper_Twips(12, tw, th);
    EXPECT_NEAR(tw * 25.4 / 1440, 250, 0.01);
    EXPECT_NEAR(th * 25.4 / 1440, 354, 0.01);
}

TEST_F(PdfPrinter, LandscapeSwapsThePageAndCodesAreChecked)
{
    Printer_Object& p = Printer();
    p.Set_PaperSize(1);
    p.Set_Orientation(2);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_NEAR(p.ScaleWidth(), 15840, 1);
    EXPECT_NEAR(p.ScaleHeight(), 12240, 1);
    p.Print("wide");
    p.EndDoc();
    double w, h;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
    EXPECT_NEAR(w, 792, 1);
    EXPECT_NEAR(h, 612, 1);
    EXPECT_EQ(Error_Of([&] { p.Set_Orientation(0); }), 380);
    EXPECT_EQ(Error_Of([&] { p.Set_PaperSize(9999); }), 380);
    EXPECT_EQ(Error_Of([&] { p.Set_ColorMode(3); }), 380);
    p.Set_ColorMode(1);
    EXPECT_EQ(p.ColorMode(), 1);
    EXPECT_EQ(Error_Of([&] { p.Set_Duplex(4); }), 380);
}

TEST_F(PdfPrinter, TextIsMeasuredOnThePrintersDevice)
{
    Printer_Object& p = Printer();
    p.FontName = "Arial";
    p.FontSize = 10;
    double w = p.TextWidth("Hello world");
    double h = p.TextHeight("H");
    // 10 point Liberation Sans: about 230 twips high; "Hello world" is 4.945 em wide.
    EXPECT_NEAR(h, 230, 20);
    EXPECT_NEAR(w, 4.945 * 200, 15);
    p.FontSize = 20;
    EXPECT_NEAR(p.TextWidth("Hello world"), 2 * w, 30);
    EXPECT_LT(p.TwipsPerPixelX(), 15);
    p.CurrentX = 0;
    p.Print("Hello world");
    EXPECT_NEAR(p.CurrentX, p.TextWidth("Hello world"), 0.01);
    p.KillDoc();
}

// Words printed one after another, in several fonts and colours, between lines and over two
// pages: each stands where the pen was when it was printed, in its own colour.
TEST_F(PdfPrinter, EveryWordStandsWhereThePenWasInItsFontAndColour)
{
    struct Word {
        std::string text;
        double size;
        bool bold, underline;
        long color;
        int page;
        double x = 0, y = 0;
    };
    std::vector<Word> words = {
        {"Alpha", 10, false, false, 0, 1},     {"Bravo", 10, false, false, 0, 1},
        {"Charlie", 12, true, false, 0, 1},    {"Delta", 10, false, false, 0x0000FF, 1},
        {"Echo", 10, false, true, 0, 1},       {"Foxtrot", 10, false, false, 0, 1},
        {"Golf", 10, false, false, 0, 2},      {"Hotel", 10, false, false, 0xFF0000, 2},
        {"India", 10, false, false, 0xFF0000, 2},
    };
    Printer_Object& p = Printer();
    p.FontName = "Arial";
    int page = 1;
    double y = 1440;
    for (size_t i = 0; i < words.size(); ++i) {
        Word& w = words[i];
        if (w.page != page) {
            p.NewPage();
            page = w.page;
            y = 1440;
        }
        if (i == 3 || i == 6) { // a new line, with a rule above it
            y += 600;
            p.Line(1440, y - 100, 9000, y - 100, 0);
        }
        if (i == 0 || i == 3 || i == 6)
            p.CurrentX = 1440;
        p.CurrentY = y;
        p.FontSize = w.size;
        p.FontBold = w.bold;
        p.FontUnderline = w.underline;
        p.ForeColor = w.color;
        w.x = p.CurrentX;
        w.y = p.CurrentY;
        const double before = p.CurrentX;
        p.Print(w.text + " ");
        EXPECT_NEAR(p.CurrentX - before, p.TextWidth(w.text + " "), 0.01) << w.text;
    }
    p.NewPage();
    p.EndDoc();
    ASSERT_EQ(Pdf_Tools::Pages(pdf), 2);

    // pdftotext -bbox: a word's box starts at its pen position (points, 20 twips each).
    const QString boxes = Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    const QStringList pages = boxes.split("<page ");
    ASSERT_EQ(pages.size(), 3);
    QRegularExpression box("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::map<std::string, std::array<double, 3>> found;
    std::map<std::string, int> foundPage;
    for (int pg = 1; pg <= 2; ++pg) {
        auto it = box.globalMatch(pages[pg]);
        while (it.hasNext()) {
            auto m = it.next();
            found[m.captured(4).toStdString()] = {m.captured(1).toDouble(), m.captured(2).toDouble(),
                                                  m.captured(3).toDouble()};
            foundPage[m.captured(4).toStdString()] = pg;
        }
    }
    ASSERT_EQ(found.size(), words.size());
    for (const Word& w : words) {
        SCOPED_TRACE(w.text);
        ASSERT_TRUE(found.count(w.text));
        EXPECT_EQ(foundPage[w.text], w.page);
        EXPECT_NEAR(found[w.text][0], w.x / 20, 0.05);
        // The text hangs from the pen: its box starts a little below it, by less than a
        // quarter of the font's size.
        EXPECT_GE(found[w.text][1], w.y / 20 - 0.5);
        EXPECT_LE(found[w.text][1], w.y / 20 + w.size / 4);
    }
    // Words of one font on one line share their box's top and bottom.
    EXPECT_DOUBLE_EQ(found["Alpha"][1], found["Bravo"][1]);
    EXPECT_DOUBLE_EQ(found["Alpha"][2], found["Bravo"][2]);
    EXPECT_DOUBLE_EQ(found["Hotel"][2], found["India"][2]);
    EXPECT_LT(found["Alpha"][2], found["Delta"][1]);

    // Each word in its colour: the red words' boxes hold red and no blue, the blue word's
    // blue and no red, the black words' neither.
    const std::string png = Files::Join(root, "page");
    Pdf_Tools::Run("pdftoppm", {"-r", "144", "-png", QString::fromStdString(pdf), QString::fromStdString(png)});
    for (const Word& w : words) {
        SCOPED_TRACE(w.text);
        QImage image(QString::fromStdString(png + "-" + std::to_string(w.page) + ".png"));
        ASSERT_FALSE(image.isNull());
        bool red = false, blue = false, dark = false;
        const std::array<double, 3>& b = found[w.text];
        const double scale = 144.0 / 72;
        const double right = (w.x + p.TextWidth(w.text)) / 20;
        for (int y = int(b[1] * scale); y <= int(b[2] * scale); ++y)
            for (int x = int(b[0] * scale); x <= int(right * scale); ++x) {
                const QColor c = image.pixelColor(x, y);
                red = red || (c.red() > 150 && c.green() < 100 && c.blue() < 100);
                blue = blue || (c.blue() > 150 && c.red() < 100 && c.green() < 100);
                dark = dark || (c.red() < 60 && c.green() < 60 && c.blue() < 60);
            }
        EXPECT_EQ(red, w.color == 0x0000FF);
        EXPECT_EQ(blue, w.color == 0xFF0000);
        EXPECT_EQ(dark, w.color == 0);
    }
}

TEST_F(PdfPrinter, ThePrintDialogsChoiceBecomesThePrinter)
{
    Printer_Object& p = Printer();
    Print_Request r;
    r.DeviceName = p.DeviceName();
    r.Pdf_File = pdf;
    r.Copies = 2;
    r.Duplex = 3;
    r.Orientation = 2;
    EXPECT_FALSE(p.Apply_Print_Choice(r)); // the same file
    EXPECT_EQ(p.Copies(), 2);
    EXPECT_EQ(p.Duplex(), 3);
    EXPECT_EQ(p.Orientation(), 2);
    r.Pdf_File = Files::Join(root, "other.pdf");
    r.Copies = 0; // refused: kept
    EXPECT_TRUE(p.Apply_Print_Choice(r));
    EXPECT_EQ(p.Pdf_Path(), r.Pdf_File);
    EXPECT_EQ(p.Copies(), 2);
    // A queue name nobody has keeps the printer.
    r.Pdf_File.clear();
    r.DeviceName = "No_Such_Queue_Here";
    EXPECT_FALSE(p.Apply_Print_Choice(r));
    EXPECT_TRUE(p.Is_Pdf());
    std::vector<Printer_Info> queues = Printer_Object::Printers();
    if (!queues.empty()) {
        r.DeviceName = QString::fromStdString(queues[0].DeviceName).toLower().toStdString();
        EXPECT_TRUE(p.Apply_Print_Choice(r));
        EXPECT_EQ(p.DeviceName(), queues[0].DeviceName);
        EXPECT_FALSE(p.Is_Pdf());
    }
}

TEST(NoPrinter, EveryUseRaises482)
{
    Reset_Printer();
    Printer_Object& p = Printer();
    p.Use_None();
    EXPECT_EQ(Error_Of([&] { p.PaperSize(); }), 482);
    EXPECT_EQ(Error_Of([&] { p.Set_Orientation(1); }), 482);
    EXPECT_EQ(Error_Of([&] { p.Print("x"); }), 482);
    EXPECT_EQ(Error_Of([&] { p.TextWidth("x"); }), 482);
    EXPECT_EQ(Error_Of([&] { p.Use_Queue("No_Such_Queue_Here"); }), 482);
    EXPECT_EQ(Error_Of([&] { p.Use_Pdf("/no/such/folder/x.pdf"); p.Print("x"); }), 482);
    Reset_Printer();
    EXPECT_NO_THROW(Printer().PaperSize());
}

// A real print through the default queue, which the test command sets to its cups-pdf
// queue: the PDF lands in the folder named by the queue's own cups-pdf settings (Out).
TEST(CupsPrinter, PrintsThroughTheDefaultQueue)
{
    const std::string queue = Pdf_Tools::Test_Queue;
    QString device = Pdf_Tools::Run("lpstat", {"-v", QString::fromStdString(queue)});
    ASSERT_TRUE(device.contains("cups-pdf:")) << "no cups-pdf queue " << queue << ": run .ci/test.sh";
    const QString out = QString::fromStdString(Pdf_Tools::Cups_Pdf_Folder());
    ASSERT_FALSE(out.isEmpty());

    Reset_Printer();
    Printer_Object& p = Printer();
    ASSERT_EQ(p.DeviceName(), queue);
    ASSERT_FALSE(p.Is_Pdf());
    std::string marker = "Tamberlox" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    p.FontName = "Courier New";
    p.FontSize = 11;
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print(marker + " page one");
    p.NewPage();
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print(marker + " page two");
    p.NewPage();
    p.EndDoc();

    // Wait for cups-pdf to write the job's file.
    std::string found;
    auto start = std::chrono::steady_clock::now();
    while (found.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(90)) {
        QThread::msleep(500);
        for (const QFileInfo& f : QDir(out).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time)) {
            QString text = Pdf_Tools::Text(f.absoluteFilePath().toStdString());
            if (text.contains(QString::fromStdString(marker))) {
                found = f.absoluteFilePath().toStdString();
                break;
            }
        }
    }
    ASSERT_FALSE(found.empty()) << "no PDF with the printed text in " << out.toStdString();
    EXPECT_EQ(Pdf_Tools::Pages(found), 2);
    QString text = Pdf_Tools::Text(found);
    EXPECT_TRUE(text.contains(QString::fromStdString(marker + " page one")));
    EXPECT_TRUE(text.contains(QString::fromStdString(marker + " page two")));
    std::filesystem::remove(found);
}

// The jobs a queue has held, by id ("Queue-123"), whatever their state.
std::set<QString> Job_Ids(const std::string& queue)
{
    std::set<QString> ids;
    for (const QString& line : Pdf_Tools::Run("lpstat", {"-W", "all", "-o", QString::fromStdString(queue)}).split('\n'))
        if (!line.trimmed().isEmpty()) ids.insert(line.split(' ', Qt::SkipEmptyParts).first());
    return ids;
}

// An abandoned document never reaches the queue: no job of this process appears (its print
// file names the process). Other programs may print to the same queue meanwhile, so only the
// jobs that appear are looked at.
TEST(CupsPrinter, KillDocSendsNothingToTheQueue)
{
    const std::string queue = Pdf_Tools::Test_Queue;
    ASSERT_TRUE(Pdf_Tools::Run("lpstat", {"-v", QString::fromStdString(queue)}).contains("cups-pdf:"))
        << "no cups-pdf queue " << queue << ": run .ci/test.sh";
    Reset_Printer();
    Printer_Object& p = Printer();
    ASSERT_FALSE(p.Is_Pdf());
    ASSERT_EQ(p.DeviceName(), queue);
    // The jobs of this process are known by their name.
    p.Job_Title = "Tamberlox-" + std::to_string(::getpid()) + "-KillDoc";
    const QString ours = "job-name (nameWithoutLanguage) = " + QString::fromStdString(p.Job_Title) + "\n";
    auto sent_by_us = [&](const std::set<QString>& before) {
        int n = 0;
        for (const QString& id : Job_Ids(queue)) {
            if (before.count(id)) continue;
            if (Pdf_Tools::All_Job_Attributes(id.mid(id.lastIndexOf('-') + 1)).contains(ours)) ++n;
        }
        return n;
    };
    // A document that ends reaches the queue as a job of this process...
    std::set<QString> before = Job_Ids(queue);
    p.Print("printed");
    p.EndDoc();
    EXPECT_EQ(sent_by_us(before), 1);
    // ...and one abandoned does not (a job sent would be listed at once: lp returns once
    // the queue has it).
    before = Job_Ids(queue);
    p.Print("never printed");
    p.KillDoc();
    p.EndDoc();
    EXPECT_EQ(sent_by_us(before), 0);
    // No temporary print file of this process is left behind.
    const QString temporary = ".tamberlox-" + QString::number(::getpid()) + "-";
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({temporary + "*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A font far larger than the font system sets (a keyword in a 1,000,000-point font) is set
// at a fraction of its size and drawn at full size: nothing crashes, the word is in the
// file at the size asked, measures grow with the size, and no temporary file is left.
TEST_F(PdfPrinter, FontsLargerThanTheFontSystemSetsAreDrawnAtTheirSize)
{
    Printer_Object& p = Printer();
    p.FontName = "Arial";
    p.FontSize = 12;
    const double width12 = p.TextWidth("Total"), height12 = p.TextHeight("Total");
    const std::vector<double> sizes = {1000, 5000, 100000, 1000000};
    for (double size : sizes) {
        p.FontSize = size;
        // Measures follow the size, as they do for small fonts.
        EXPECT_NEAR(p.TextWidth("Total") / width12, size / 12, size / 12 * 0.02) << size;
        EXPECT_NEAR(p.TextHeight("Total") / height12, size / 12, size / 12 * 0.02) << size;
        p.CurrentX = 0;
        p.CurrentY = 0;
        p.Print("Total");
        p.FontSize = 12;
        p.CurrentX = 1440;
        p.CurrentY = 1440;
        p.Print("after " + std::to_string(int(size)));
        p.NewPage();
    }
    p.EndDoc();
    ASSERT_TRUE(Files::Exists(pdf));
    EXPECT_EQ(Files_In(root), 1);
    EXPECT_EQ(Pdf_Tools::Pages(pdf), int(sizes.size()));
    // Each page sets the word in a font of the size asked (the page's text operators), and
    // the small text after it reads back.
    const std::string streams = Pdf_Tools::Streams(pdf);
    for (int page = 1; page <= int(sizes.size()); ++page) {
        const double size = sizes[size_t(page) - 1];
        SCOPED_TRACE(size);
        EXPECT_NE(streams.find(" " + std::to_string(int(size)) + " Tf"), std::string::npos);
        const QString words = Pdf_Tools::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                                           QString::fromStdString(pdf), "-"});
        EXPECT_TRUE(words.contains("after " + QString::number(int(size)))) << words.toStdString();
    }
}

TEST_F(PdfPrinter, AHugeFontOnThePictureDrawsAndMeasuresWithoutFailing)
{
    Picture_Surface pic(12000, 16000);
    pic.FontName = "Arial";
    pic.FontSize = 12;
    const double width12 = pic.TextWidth("Total");
    pic.FontSize = 1000000;
    EXPECT_NEAR(pic.TextWidth("Total") / width12, 1000000 / 12.0, 1000000 / 12.0 * 0.05);
    pic.Print("Total");
    // The top-left corner lies inside the first letter's huge stroke or on white: either way
    // the picture was drawn without failing.
    EXPECT_FALSE(pic.Image().isNull());
}
