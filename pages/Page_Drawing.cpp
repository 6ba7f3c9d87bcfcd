// The header and footer of a page: one centred line of the chosen items in its own font
// with a thin black rule, drawn alike on the preview picture and on the printer; and
// their replay with the facts the layout pass recorded for the page.
#include "pages/Page_Drawing.h"
#include "pages/Page_Services.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "platform/Code_Page.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <QDate>
#include <algorithm>
#include <QLocale>
#include <chrono>

namespace Printing {

namespace {

// Format(page, "###"): a number without leading zeros; an empty text stays empty.
std::string Page_Field(const std::string& page)
{
    if (page.empty())
        return page;
    for (char c : page)
        if (c < '0' || c > '9')
            return page;
    size_t nonZero = page.find_first_not_of('0');
    return nonZero == std::string::npos ? std::string() : page.substr(nonZero);
}

std::string Items(int file, int sub, int date, int pageItem, const std::string& fileName,
                  const std::string& procedure, const std::string& page)
{
    // A name that is empty (the function index names no file or procedure) leaves no gap.
    std::string text;
    if (file == 1 && !fileName.empty())
        text += fileName + " ";
    if (sub == 1 && !procedure.empty())
        text += procedure + " ";
    if (date == 1)
        text += Today_Text() + " ";
    if (pageItem == 1)
        text += "Page " + Page_Field(page);
    return text;
}

// A rule of drawing width 1 in black from (x1, y) to (x2, y).
void Rule(Surface& d, double x1, double x2, double y)
{
    d.DrawWidth = 1;
    d.Line(x1, y, x2, y, 0);
}

// The widest a header or footer line may be: its page between the wider of the two
// margins on either side, as the line is centred on the page. Measured on the page at 100
// percent and scaled, so that a line is shortened alike at every zoom and on paper.
double Header_Room(Surface& d)
{
    auto& L = Listing();
    const double z = L.Zoom;
    double paper = 0;
    try {
        paper = Printer().ScaleWidth();
    } catch (const VbError&) {
        paper = z > 0 ? d.ScaleWidth() / z : d.ScaleWidth();
    }
    double page = paper;
    if (Left_Hand_Page())
        page = paper / 2;
    else if (Right_Hand_Page())
        page = paper / 2 - L.Gap_Left_Right / 2;
    const double margin = std::max(L.Left_Margin_Twips, L.Right_Margin_Twips) / (z > 0 ? z : 1);
    return std::max(0.0, page - 2 * margin) * z;
}

// The header or footer line of a page's facts, made to fit its page: a procedure name too
// long for it is cut and ends in "...", and when that is not enough the file name too.
std::string Fitted_Items(Surface& d, std::string (*items)(const std::string&, const std::string&, const std::string&),
                         const Page_Store::Page_Facts& facts)
{
    const std::string whole = items(facts.File, facts.Procedure, facts.Page_Number);
    const double room = Header_Room(d);
    if (d.TextWidth(whole) <= room)
        return whole;
    std::string file = facts.File, procedure = facts.Procedure;
    auto cut = [&](std::string& item) {
        return Cut_To_Fit(item, [&](const std::string&) {
            return d.TextWidth(items(file, procedure, facts.Page_Number)) <= room;
        });
    };
    if (!procedure.empty() && cut(procedure))
        return items(file, procedure, facts.Page_Number);
    if (!file.empty())
        cut(file);
    return items(file, procedure, facts.Page_Number);
}

} // namespace

bool Cut_To_Fit(std::string& item, const std::function<bool(const std::string&)>& fits)
{
    const std::string full = item;
    // Kept by whole characters: a double-byte character is kept whole or not at all.
    auto tryKeep = [&](size_t keep) {
        item = full.substr(0, Code_Page::Bytes_Of_Chars(full, keep)) + "...";
        return fits(item);
    };
    if (!tryKeep(0))
        return false;
    size_t low = 0, high = Code_Page::Char_Count(full);
    while (low < high) {
        const size_t mid = low + (high - low + 1) / 2;
        if (tryKeep(mid))
            low = mid;
        else
            high = mid - 1;
    }
    tryKeep(low);
    return true;
}

std::string Date_Text(const QDate& date, const QLocale& locale)
{
    QString text = QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat));
    // The Arabic letter mark, the left-to-right and right-to-left marks, embeddings,
    // overrides and isolates.
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return Files::Encode(text);
}

std::string Today_Text()
{
    // Every printed page shows the date twice: it is formatted once a day (and again when
    // the locale or the code page changes), and the clock is read at most once a second.
    static QDate day;
    static QString formatted_For;
    static std::string text;
    static std::chrono::steady_clock::time_point checked;
    const auto now = std::chrono::steady_clock::now();
    const QLocale locale;
    const QString key = locale.name() + QLatin1Char(' ') + QString::number(Code_Page::Active());
    if (!day.isValid() || now - checked >= std::chrono::seconds(1) || key != formatted_For) {
        checked = now;
        const QDate today = QDate::currentDate();
        if (today != day || key != formatted_For) {
            day = today;
            formatted_For = key;
            text = Date_Text(today, locale);
        }
    }
    return text;
}

std::string Header_Text(const std::string& file, const std::string& procedure, const std::string& page)
{
    const auto& S = Print_Settings();
    return Items(S.Header_File_Name, S.Header_Current_Sub, S.Header_Date, S.Header_Page, file, procedure, page);
}

std::string Footer_Text(const std::string& file, const std::string& procedure, const std::string& page)
{
    const auto& S = Print_Settings();
    return Items(S.Footer_File_Name, S.Footer_Current_Sub, S.Footer_Date, S.Footer_Page, file, procedure, page);
}

void Draw_Page_Header(Surface& d, const std::string& text)
{
    auto& L = Listing();
    const double z = L.Zoom;
    const double w = d.ScaleWidth();
    const double width = d.TextWidth(text);
    const double lineHeight = L.Zoom == 1 ? d.TextHeight("Word") : d.TextHeight("Word") * L.Zoom_Height_Ratio;
    double left = L.Line_Start_X;
    double right = 0;
    if (Right_Hand_Page()) {
        d.DrawWidth = 1;
        d.Line(L.Right_Half_X, L.Top_Margin_Twips, L.Right_Half_X, d.ScaleHeight() - L.Bottom_Margin_Twips, 0);
        d.CurrentY = L.Top_Margin_Twips;
        right = static_cast<double>(Vb::Round_Even(w - L.Right_Margin_Twips));
        left = static_cast<double>(Vb::Round_Even(L.Right_Half_X + L.Line_Start_X));
        d.CurrentX = (w / 2 - width) / 2 + L.Right_Half_X;
    } else {
        const double half = Left_Hand_Page() ? w / 2 : w;
        right = static_cast<double>(Vb::Round_Even(half - L.Right_Margin_Twips));
        d.CurrentX = (half - width) / 2;
    }
    d.Print(text);
    d.CurrentY += lineHeight;
    d.CurrentY += 10 * z;
    Rule(d, left, right, d.CurrentY);
    d.CurrentX = left;
}

void Draw_Page_Footer(Surface& d, const std::string& text)
{
    auto& L = Listing();
    const double u = 10 * L.Zoom;
    const double w = d.ScaleWidth();
    const double width = d.TextWidth(text);
    const double y = d.CurrentY;
    if (Right_Hand_Page()) {
        Rule(d, L.Right_Half_X + L.Line_Start_X, w - L.Right_Margin_Twips, y);
        d.CurrentX = (w / 2 - width) / 2 + L.Right_Half_X;
    } else if (Left_Hand_Page()) {
        Rule(d, L.Line_Start_X, w / 2 - L.Right_Margin_Twips, y);
        d.CurrentX = (w / 2 - width) / 2;
    } else {
        Rule(d, L.Line_Start_X, w - L.Right_Margin_Twips, y);
        d.CurrentX = (w - width) / 2;
    }
    d.CurrentY = y + u;
    d.Print_Line(text);
}

void Replay_Header()
{
    Trap_Errors("Printing.Print_Header", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        L.Declaration_Line = 0;
        const Page_Store::Page_Facts facts = Page_Store::Lookup_Page_Info(L.Header_Info, L.Current_Page);
        Surface* d = Replay_Device();
        if (!d)
            return;
        d->CurrentY = L.Top_Margin_Twips;
        Apply_Font_Where_Set(*d, S.Header_Font);
        PrintFontSize(S.Header_Font.Size);
        L.Line_Height = d->TextHeight("Word");
        L.Blank_Just_Written = 0;
        L.In_Code = 0;
        L.In_Declaration = 0;
        const std::string text = Fitted_Items(*d, Header_Text, facts);
        L.Line_Start_X = L.Left_Margin_Twips;
        Draw_Page_Header(*d, text);
        d->CurrentY += 200 * L.Zoom;
        L.Body_Top_Y = d->CurrentY;
        L.Header_Printed = -1;
        L.At_Page_Top = -1;
        L.Footer_Printed = 0;
    });
}

void Replay_Footer()
{
    Trap_Errors("Printing.Print_Footer", [] {
        auto& L = Listing();
        const auto& S = Print_Settings();
        L.Footer_Printed = -1;
        L.Line_Start_X = L.Left_Margin_Twips;
        const Page_Store::Page_Facts facts = Page_Store::Lookup_Page_Info(L.Footer_Info, L.Current_Page);
        Surface* d = Replay_Device();
        if (!d)
            return;
        // The footer stands on the printable area of the printer's paper, at the zoom.
        double paperHeight = 0, pixel = 15;
        try {
            paperHeight = Printer().ScaleHeight();
            pixel = Printer().TwipsPerPixelY();
        } catch (const VbError&) {
            paperHeight = L.Layout_Picture ? L.Layout_Picture->ScaleHeight() / L.Zoom : 15840;
        }
        Apply_Font_Where_Set(*d, S.Footer_Font);
        PrintFontSize(S.Footer_Font.Size);
        double h = d->TextHeight("Test");
        if (L.Zoom != 1)
            h *= L.Zoom_Height_Ratio;
        d->CurrentY = paperHeight * L.Zoom - h - L.Bottom_Margin_Twips - pixel - 10 * L.Zoom;
        L.In_Code = 0;
        L.In_Declaration = 0;
        Draw_Page_Footer(*d, Fitted_Items(*d, Footer_Text, facts));
        L.Line_No = 0;
        if (Left_Hand_Page()) {
            d->CurrentY = 0;
            d->CurrentX = L.Right_Half_X;
        }
    });
}

} // namespace Printing
