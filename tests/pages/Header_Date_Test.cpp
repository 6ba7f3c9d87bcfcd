// The date of the page header, footer and title page: the locale's short date form with
// Western digits, as text in the locale's code page, without the direction marks some
// locales write between its fields.
#include "pages/Page_Drawing.h"
#include "platform/Code_Page.h"
#include <gtest/gtest.h>
#include <QDate>
#include <QLocale>

namespace {
struct Header_Date_Test : ::testing::Test {
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        Code_Page::Set_Active(1252);
    }
};
}

// Arabic's pattern is "d<RLM>/M<RLM>/yyyy": with the marks, the right-to-left layout of
// the line moved the year between day and month ("152026/12/").
TEST_F(Header_Date_Test, TheDateReadsInTheLocalesOrderWithoutDirectionMarks)
{
    const QDate day(2026, 12, 15);
    const struct { const char* locale; int cp; const char* shown; } cases[] = {
        {"ar_EG", 1256, "15/12/2026"}, {"ar_SA", 1256, "15/12/2026"}, {"fa_IR", 1256, "2026/12/15"},
        {"ur_PK", 1256, "15/12/26"},   {"he_IL", 1255, "15.12.2026"}, {"ja_JP", 932, "2026/12/15"},
        {"ru_RU", 1251, "15.12.2026"}, {"en_US", 1252, "12/15/26"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Printing::Date_Text(day, QLocale(c.locale)), c.shown) << c.locale;
    }
}

// Today's date follows the program's locale: under Arabic, every header shows it without the
// marks (0xFE is the right-to-left mark in Windows-1256).
TEST_F(Header_Date_Test, TodayIsWrittenInTheProgramsLocale)
{
    Code_Page::Set_Active(1256);
    QLocale::setDefault(QLocale("ar_EG"));
    const QDate today = QDate::currentDate();
    const std::string arabic = Printing::Today_Text();
    EXPECT_EQ(arabic, QLocale::c().toString(today, "d/M/yyyy").toStdString());
    QLocale::setDefault(QLocale("ja_JP"));
    Code_Page::Set_Active(932);
    EXPECT_EQ(Printing::Today_Text(), QLocale::c().toString(today, "yyyy/MM/dd").toStdString());
}
