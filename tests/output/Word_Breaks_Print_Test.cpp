// Long comments and strings without blanks, opened, laid out and printed through the real
// program and the CUPS test queue: a run of Thai (874) breaks between its words, as Thai
// text programs break it, and the comment mark keeps the words that fit after it; where no
// word ends, a line ends between clusters, so that no Thai vowel or tone mark, no Vietnamese
// tone mark (1258) and no Hebrew point (1255) is cut from its letter. Each printed line
// holds whole words or clusters, and the lines copied out of the paper give the text back
// whole.
#include "output/Print_Test_Support.h"
#include "pages/Page_Services.h"
#include "platform/Code_Page.h"
#include <algorithm>
#include <set>

using namespace Print_Test;

namespace {

// Thai words that a Thai reader, and ICU's dictionary, tell apart: vowels written before
// their consonant (เ แ ใ ไ), SARA AM, SARA A, SARA AA and tone marks among them.
const char* const Thai_Words[] = {"ภาษา", "ไทย", "เป็น", "ภาษา", "ที่",   "ใช้",  "ใน",    "การ",   "เขียน",
                                  "และ",  "การ", "พูด",  "ของ",  "คน",   "ไทย", "สำหรับ", "แม่น้ำ", "โรงเรียน",
                                  "ทำ",   "งาน", "ทุก",  "วัน",   "ใหม่", "เมือง", "ใหญ่",  "ตลาด",  "น้ำ"};

struct Break_Case {
    const char* name;
    int code_page;
    const char* head;             // the line before the run (UTF-8)
    std::vector<std::string> run; // the run's words (or its one long word), written without blanks
    int repeat;                   // how many times the run is written
    const char* tail;
    bool words;                   // the run breaks between its words (else between clusters)
};

std::vector<std::string> Thai() { return {std::begin(Thai_Words), std::end(Thai_Words)}; }

// A long Vietnamese word of letters with their tone marks written after them, as 1258 writes
// them ("ệ" is "ê" and a combining dot below), the last one too.
std::string Vietnamese()
{
    return "Vi\u00EA\u0323tNamChi\u0301Minhth\u01B0\u0300nghi\u00EA\u0323uH\u00F4\u0300";
}

// A long word of pointed Hebrew letters, each with its vowel point, a shin with its dot, the
// last letter with its point too.
std::string Hebrew() { return "שָׁלוֹםבְּרֵאשִׁיתמֶלֶךְ"; }

const Break_Case Cases[] = {
    {"a Thai comment", 874, "    ' ", Thai(), 3, "", true},
    {"a Thai comment after code", 874, "    x = 1 ' ", Thai(), 3, "", true},
    {"a Thai string", 874, "    MsgBox \"", Thai(), 3, "\"", true},
    {"a Vietnamese word", 1258, "    ' ", {Vietnamese()}, 12, "", false},
    {"a pointed Hebrew word", 1255, "    ' ", {Hebrew()}, 30, "", false},
};

bool Is_Mark(QChar c)
{
    return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
           c.category() == QChar::Mark_Enclosing;
}
// Thai letters that may not open a line: vowels and marks that follow their consonant.
bool Follows(QChar c)
{
    const char16_t u = c.unicode();
    return Is_Mark(c) || u == 0x0E30 || u == 0x0E32 || u == 0x0E33 || u == 0x0E45 || u == 0x0E46;
}
// Thai vowels written before the consonant they are read after: they may not end a line.
bool Leads(QChar c) { return c.unicode() >= 0x0E40 && c.unicode() <= 0x0E44; }

bool In_Run(QChar c, int codePage)
{
    const char16_t u = c.unicode();
    if (codePage == 874)
        return u >= 0x0E01 && u <= 0x0E5B;
    if (codePage == 1255)
        return u >= 0x0591 && u <= 0x05F4;
    return c.isLetter() || Is_Mark(c);
}

// The text of the run in a line: its letters and marks, in the order written, composed (a
// letter with its marks may copy out of the page as one character).
QString Run_Of(const QString& line, int codePage)
{
    QString out;
    for (QChar c : line)
        if (In_Run(c, codePage))
            out += c;
    return out.normalized(QString::NormalizationForm_C);
}

// The places, as numbers of characters, at which the run's words end.
std::set<qsizetype> Word_Ends(const Break_Case& c)
{
    std::set<qsizetype> ends;
    qsizetype at = 0;
    for (int r = 0; r < c.repeat; ++r)
        for (const std::string& w : c.run)
            ends.insert(at += QString::fromStdString(w).size());
    return ends;
}

// The run as written in the source, or composed as Run_Of gives it.
QString Run_Text(const Break_Case& c, bool composed = true)
{
    QString run;
    for (int r = 0; r < c.repeat; ++r)
        for (const std::string& w : c.run)
            run += QString::fromStdString(w);
    return composed ? run.normalized(QString::NormalizationForm_C) : run;
}

} // namespace

class Word_Breaks_Print : public Print_Job {
protected:
    void TearDown() override
    {
        Print_Job::TearDown();
        Code_Page::Set_Active(1252);
    }

    // The pieces of the run, one for each line it is printed or stored on, checked one by
    // one: each begins where the one before ended, at a word's end when the run breaks
    // between words, never with a following vowel or a mark, never ending with a leading
    // vowel; joined, they are the run.
    static void Expect_Pieces(const Break_Case& c, const QStringList& pieces, const char* where)
    {
        SCOPED_TRACE(where);
        const QString run = Run_Text(c);
        const std::set<qsizetype> ends = Word_Ends(c);
        const std::string shown = pieces.join('\n').toStdString();
        EXPECT_GE(pieces.size(), 3) << shown;
        EXPECT_TRUE(pieces.join(QString()) == run) << shown;
        qsizetype at = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QString& piece = pieces[i];
            if (piece.isEmpty()) {
                ADD_FAILURE() << "line " << i << " holds none of the run:\n" << shown;
                continue;
            }
            EXPECT_FALSE(Follows(piece.front())) << "line " << i << " opens with a vowel or a mark:\n" << shown;
            EXPECT_FALSE(Leads(piece.back())) << "line " << i << " ends with a leading vowel:\n" << shown;
            at += piece.size();
            if (c.words && i + 1 < pieces.size()) {
                EXPECT_TRUE(ends.count(at)) << "line " << i << " ends inside a word:\n" << shown;
            }
        }
    }

    // The lines of the procedure's body: those after "Sub Words()" up to "End Sub" (a
    // page's lines read right to left may give the parentheses elsewhere).
    static QStringList Body(const QStringList& lines)
    {
        QStringList body;
        bool in = false;
        for (const QString& line : lines) {
            if (line.contains("End Sub"))
                break;
            if (in && !line.trimmed().isEmpty())
                body << line;
            in = in || line.contains("Sub Words");
        }
        return body;
    }

    static QString Sorted(QString s)
    {
        std::sort(s.begin(), s.end());
        return s;
    }
};

// Each case is laid out, printed through the CUPS test queue and to the printer's own PDF
// document. The stored lines of the run, the lines the queue's paper holds it on and the
// lines its text copies out of the document on hold the same pieces.
TEST_F(Word_Breaks_Print, LongRunsBreakBetweenWordsAndNeverInsideAClusterOnPaper)
{
    for (const Break_Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Code_Page::Set_Active(c.code_page);
        const std::string name = "breaks" + std::to_string(&c - Cases);
        const std::string folder = In_Temp(name);
        const std::string source = std::string(c.head) + Run_Text(c, false).toStdString() + c.tail;
        Write(folder + "/mText.bas", "Attribute VB_Name = \"mText\"\r\nPublic Sub Words()\r\n" +
                                         Code_Page::Encode(QString::fromStdString(source)) + "\r\nEnd Sub\r\n");
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=mText; mText.bas\r\n");
        FrmMain& form = Open_Marked_On_Queue(folder + "/P.vbp");
        const std::string queued = Print_To_Test_Queue(form);
        ASSERT_FALSE(queued.empty());

        // The stored lines of the source line, as the page's replay draws them.
        QStringList records;
        for (size_t p = 1; p < Listing().PageArray.size(); ++p)
            for (const auto& r : Page_Store::Read_Stored_Page(Listing().PageArray[p]).Records)
                if (r.Kind_Of == Page_Store::Page_Record::Text_Line)
                    records << Code_Page::Decode(r.Text);
        const QStringList stored = Body(records);
        QStringList pieces;
        for (const QString& line : stored)
            pieces << Run_Of(line, c.code_page);
        // (A single word too long for any line leaves the comment mark on a line of its own.)
        if (!c.words && !pieces.isEmpty() && pieces.front().isEmpty())
            pieces.removeFirst();
        Expect_Pieces(c, pieces, "stored");
        // The comment mark, or the code before the run, keeps the run's first words (a
        // word too long for any line begins on a line of its own, as in every script).
        const QString head = QString::fromUtf8(c.head).trimmed();
        ASSERT_FALSE(stored.isEmpty());
        if (c.words) {
            EXPECT_TRUE(stored.front().trimmed().startsWith(head) && !pieces.front().isEmpty())
                << stored.front().toStdString();
        }

        // On the queue's paper: as many lines between the procedure's first and last, every
        // word within the margins.
        double w = 0, h = 0;
        ASSERT_TRUE(Pdf_Tools::Page_Size(queued, w, h));
        double top = -1, bottom = -1;
        std::vector<Pdf_Tools::Pdf_Word> sheet = Pdf_Tools::Words(queued).at(1);
        for (const Pdf_Tools::Pdf_Word& word : sheet) {
            EXPECT_LE(word.x2, w - Listing().Right_Margin_Twips / 20.0 + 0.5) << word.text.toStdString();
            if (top < 0 && word.text == "Public")
                top = word.y;
            if (top >= 0 && bottom < 0 && word.text == "End")
                bottom = word.y;
        }
        // (the words of a line, in faces of their own, stand a few points apart at most)
        std::vector<double> middles;
        for (const Pdf_Tools::Pdf_Word& word : sheet)
            if (word.y > top + 4 && word.y < bottom - 4)
                middles.push_back((word.y + word.y2) / 2);
        std::sort(middles.begin(), middles.end());
        size_t rows = 0;
        for (size_t i = 0; i < middles.size(); ++i)
            if (i == 0 || middles[i] - middles[i - 1] > 5)
                ++rows;
        EXPECT_EQ(rows, size_t(stored.size()));

        // Copied out of the printer's document, line by line: the stored pieces, the first
        // with the mark or the code before it. (Poppler may give a Hebrew point before its
        // letter: a pointed line is compared character for character, in any order.)
        const std::string own = Pdf(name + ".pdf");
        Answer_Pdf(own);
        form.Toolbar1_ButtonClick("print");
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        const QStringList copied = Body(Pdf_Tools::Run("pdftotext", {QString::fromStdString(own), "-"}).split('\n'));
        QStringList copiedPieces;
        for (const QString& line : copied)
            copiedPieces << Run_Of(line, c.code_page);
        if (!c.words && !copiedPieces.isEmpty() && copiedPieces.front().isEmpty())
            copiedPieces.removeFirst();
        if (c.code_page == 1255) {
            ASSERT_EQ(copiedPieces.size(), pieces.size()) << copied.join('\n').toStdString();
            for (qsizetype i = 0; i < pieces.size(); ++i)
                EXPECT_EQ(Sorted(copiedPieces[i]).toStdString(), Sorted(pieces[i]).toStdString()) << "line " << i;
        } else {
            Expect_Pieces(c, copiedPieces, "copied");
        }
        if (c.words && !copied.isEmpty()) {
            EXPECT_TRUE(copied.front().simplified().startsWith(head)) << copied.join('\n').toStdString();
        }
    }
}
