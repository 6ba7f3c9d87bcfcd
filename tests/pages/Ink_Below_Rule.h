#pragma once
// Whole listings laid out and looked at as drawn: the body's ink on or under the footer's
// rule, on the preview's page at 100 percent and on paper (printed, each sheet's bottom
// quarter rendered at 200 dpi), and the words the layout placed against the words the
// preview draws. The body is printed in colour and the footer in black: a coloured pixel
// from the rule's top down is the body's.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A font record of the settings file: face, size, bold, italic, strikethrough, underline,
// colour.
inline std::string Font_Of(const char* face, const char* size, bool bold, bool italic, bool underline, long color)
{
    auto flag = [](bool on) { return on ? std::string("#TRUE#") : std::string("#FALSE#"); };
    return "\"" + std::string(face) + "\"," + size + "," + flag(bold) + "," + flag(italic) + ",#FALSE#," +
           flag(underline) + "," + std::to_string(color);
}

// Where the footer's rule of a page's picture begins (its top row: the lowest run of rows
// each holding a dark grey line across a third of the picture, or across a sixth of a
// landscape sheet with `halves`, whose pages each have a rule of their own), and the body's
// ink from there down: its pixels in colour.
struct Ink_Below {
    int rule = -1;
    int pixels = 0;
    int lowest = -1;
};

inline bool Is_Grey_Dark(QRgb p)
{
    return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128 &&
           std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) < 40;
}
inline bool Is_Colour(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
}

inline Ink_Below Body_Ink_Below_Rule(const QImage& picture, bool halves = false)
{
    const int share = halves ? 6 : 3;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Ink_Below out;
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Is_Grey_Dark(row[x]) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest * share >= image.width())
            out.rule = y;
        else if (out.rule >= 0)
            break;
    }
    if (out.rule < 0)
        return out;
    for (int y = out.rule; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (Is_Colour(row[x])) {
                ++out.pixels;
                out.lowest = y;
            }
    }
    return out;
}

// Leaves out the function index's sheets, from the one it starts on: the layout pass writes
// its rows whole, the page draws them in columns.
inline void Drop_Index_Sheets(std::vector<std::vector<Word_At>>& sheets)
{
    const auto index = std::find_if(sheets.begin(), sheets.end(), [](const std::vector<Word_At>& sheet) {
        return std::any_of(sheet.begin(), sheet.end(),
                           [](const Word_At& w) { return w.text.rfind("FUNCTION", 0) == 0; });
    });
    sheets.erase(index, sheets.end());
}

// A line whose ink would reach the footer goes to the next page when one of its words is
// placed: the words placed before stay where the layout first placed them (below three
// quarters of a picture `height` twips high), and the page draws them on its first line with
// the rest. Such words of `laid` are put where `drawn` has them when they stand in order at
// the page's top, also when the line moved from a sheet's last page to the next sheet.
// Returns how many words were moved.
inline int Follow_Lines_Moved_To_Next_Page(std::vector<std::vector<Word_At>>& laid,
                                           const std::vector<std::vector<Word_At>>& drawn, double height)
{
    int moved = 0;
    for (size_t s = 0; s < std::min(laid.size(), drawn.size()); ++s) {
        if (drawn[s].empty())
            continue;
        double top = drawn[s][0].y;
        for (const Word_At& w : drawn[s])
            top = std::min(top, w.y);
        for (size_t i = 0; i < std::min(laid[s].size(), drawn[s].size()); ++i)
            if (laid[s][i].text == drawn[s][i].text && std::fabs(drawn[s][i].y - top) < 1 &&
                laid[s][i].y > 0.75 * height) {
                laid[s][i] = drawn[s][i];
                ++moved;
            }
    }
    for (size_t s = 0; s + 1 < std::min(laid.size(), drawn.size()); ++s) {
        const size_t extra = laid[s].size() > drawn[s].size() ? laid[s].size() - drawn[s].size() : 0;
        if (extra == 0 || extra > drawn[s + 1].size())
            continue;
        bool same = true;
        for (size_t k = 0; k < extra && same; ++k)
            same = laid[s][drawn[s].size() + k].text == drawn[s + 1][k].text;
        if (!same)
            continue;
        laid[s].resize(drawn[s].size());
        laid[s + 1].insert(laid[s + 1].begin(), drawn[s + 1].begin(), drawn[s + 1].begin() + static_cast<long>(extra));
        moved += static_cast<int>(extra);
    }
    return moved;
}

// The body's ink on or under the footer's rule of each laid-out page: on the preview at 100
// percent, and on paper, printed through the test queue (or to a PDF file for a landscape
// sheet, which the queue turns on its side) and each sheet's bottom quarter rendered at 200
// dpi. "" when there is none; `lowest`, when given, gets the farthest the body's ink reaches
// under the rule's top, in points (0 when it reaches nowhere there). A title page, which has
// no footer, is left out with `title`: the first page, and on paper a portrait listing's first
// sheet.
class Ink_Below_Rule_Fixture : public Printed_Layout_Fixture {
protected:
    // `keep` may take from each picture what is not looked at (left as it is without it).
    std::string Preview_Ink(int pages, double* lowest = nullptr, bool title = false,
                            const std::function<QImage(const QImage&)>& keep = {})
    {
        auto& L = Listing();
        L.Zoom = 1;
        L.Indent_Unit = 150;
        L.To_Printer = 0;
        Printing::Margins_To_Twips();
        std::string report;
        if (lowest)
            *lowest = 0;
        for (int p = title ? 2 : 1; p <= pages; ++p) {
            Draw_Stored_Page(Picture, p);
            const Ink_Below ink =
                Body_Ink_Below_Rule(keep ? keep(Picture.Image()) : Picture.Image(), Print_Settings().Landscape != 0);
            if (ink.rule < 0)
                report += "page " + std::to_string(p) + ": no footer rule\n";
            else if (ink.pixels > 0) {
                const double points = (ink.lowest + 1 - ink.rule) * 0.75;
                report += "page " + std::to_string(p) + ": " + std::to_string(ink.pixels) +
                          " pixels of the body down to " + std::to_string(points) + " pt under the rule's top\n";
                if (lowest)
                    *lowest = std::max(*lowest, points);
            }
        }
        return report;
    }

    std::string Paper_Ink(int pages, int paper, bool landscape, double* lowest = nullptr, bool title = false,
                          const std::function<QImage(const QImage&)>& keep = {})
    {
        if (lowest)
            *lowest = 0;
        if (landscape) {
            pdf = (Folder / "landscape.pdf").string();
            Print_Listing(pdf, paper, true);
        } else {
            pdf = Print_Listing_To_Queue(paper, false);
        }
        if (pdf.empty())
            return "no PDF file from the queue";
        const int sheets = Pdf_Tools::Pages(pdf);
        if (sheets != (landscape ? (pages + 1) / 2 : pages))
            return std::to_string(sheets) + " sheets for " + std::to_string(pages) + " pages";
        double width = 0, height = 0;
        if (!Pdf_Tools::Page_Size(pdf, width, height))
            return "no page size";
        const int pixels = static_cast<int>(height * 200 / 72);
        const QString prefix = QString::fromStdString((Folder / "sheet").string());
        Pdf_Tools::Run("pdftoppm", {"-r", "200", "-png", "-y", QString::number(pixels * 3 / 4), "-H",
                                    QString::number(pixels / 4), QString::fromStdString(pdf), prefix});
        std::string report;
        const QStringList rendered = QDir(QString::fromStdString(Folder.string()))
                                         .entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name);
        if (rendered.size() != sheets)
            return std::to_string(rendered.size()) + " sheets rendered of " + std::to_string(sheets);
        for (int s = 0; s < sheets; ++s) {
            const QString file = QString::fromStdString(Folder.string()) + "/" + rendered[s];
            if (s == 0 && title && !landscape) {
                QFile::remove(file);
                continue;
            }
            const QImage image = keep ? keep(QImage(file)) : QImage(file);
            const Ink_Below ink = Body_Ink_Below_Rule(image, landscape);
            if (image.isNull() || ink.rule < 0)
                report += "sheet " + std::to_string(s + 1) + ": no footer rule\n";
            else if (ink.pixels > 0) {
                const double points = (ink.lowest + 1 - ink.rule) * 0.36;
                report += "sheet " + std::to_string(s + 1) + ": " + std::to_string(ink.pixels) +
                          " pixels of the body down to " + std::to_string(points) + " pt under the rule's top\n";
                if (lowest)
                    *lowest = std::max(*lowest, points);
            }
            QFile::remove(file);
        }
        return report;
    }
};
