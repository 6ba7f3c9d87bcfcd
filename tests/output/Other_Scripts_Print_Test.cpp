// Projects written in other scripts, through the real open, preview and print: an Arabic
// module (Windows-1256) whose long comment wraps reads right to left on each of its lines,
// in joined letters, and keeps its words in reading order across the break; a Chinese
// module (Big5, GBK) draws every character in a font that has it and prints text that reads
// back as written. The paper shows what the preview shows, within the margins.
#include "output/Print_Test_Support.h"
#include "platform/Code_Page.h"
#include <QImage>
#include <QRawFont>
#include <map>
#include <set>

using namespace Print_Test;

namespace {

// The comment: distinct words, "بيت" and "كتب" with BEH first and last, "البرنامج" with it
// inside.
const char* const Arabic_Comment =
    "هذا تعليق طويل جدا يشرح كيف يعمل البرنامج عند حساب الفواتير الشهرية للعملاء الجدد في "
    "المدينة الكبيرة مع كل التفاصيل المطلوبة من قسم المحاسبة والإدارة العامة بيت كتب";
const char* const Arabic_String = "مرحبا بالعالم";

bool Has_Arabic(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

// The words of a text that hold Arabic letters, in the order given.
QStringList Arabic_Words(const QString& text)
{
    QStringList words;
    for (const QString& w : text.split(QRegularExpression("[\\s\"']+"), Qt::SkipEmptyParts))
        if (Has_Arabic(w)) words << w;
    return words;
}

// The glyphs a PDF file's ToUnicode maps give to each character: (character, glyph) pairs
// of every embedded font.
std::multimap<ushort, unsigned> Glyphs_Of_Characters(const std::string& pdf)
{
    std::multimap<ushort, unsigned> glyphs;
    const QString streams = QString::fromLatin1(Pdf_Tools::Streams(pdf));
    static const QRegularExpression pair("<([0-9A-F]{4})> <([0-9A-F]{4})>\n");
    for (auto it = pair.globalMatch(streams); it.hasNext();) {
        const auto m = it.next();
        glyphs.emplace(ushort(m.captured(2).toUInt(nullptr, 16)), m.captured(1).toUInt(nullptr, 16));
    }
    return glyphs;
}

// A picture of a sheet of a PDF file at 96 dpi, as the preview draws a page at 100 percent.
QImage Sheet_Picture(const std::string& pdf, int sheet, const std::string& stem)
{
    const QString n = QString::number(sheet);
    Pdf_Tools::Run("pdftoppm", {"-r", "96", "-f", n, "-l", n, "-singlefile", "-png", QString::fromStdString(pdf),
                                QString::fromStdString(stem)});
    return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The columns of a band of rows that hold ink.
std::set<int> Ink_Columns(const QImage& image, int top, int bottom)
{
    std::set<int> columns;
    for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) columns.insert(x);
    return columns;
}

} // namespace

class Other_Scripts_Print : public Print_Job {
protected:
    void TearDown() override
    {
        Print_Job::TearDown();
        Code_Page::Set_Active(1252);
    }

    // A project of one module whose lines (UTF-8) are written in the active code page.
    std::string Project(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string folder = In_Temp(name);
        std::string bytes;
        for (const std::string& line : lines) bytes += Code_Page::Encode(QString::fromStdString(line)) + "\r\n";
        Write(folder + "/mText.bas", bytes);
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=mText; mText.bas\r\n");
        return folder + "/P.vbp";
    }

    // The settings file of a project made by Project: the sample's settings with `records`
    // (number, text) in place of its own.
    void Project_Settings(const std::string& project, const std::vector<std::pair<int, std::string>>& records)
    {
        std::vector<std::string> lines = {
            "0,1,3", "1,1,3", "1,255,1", "1,16711680,5", "1,32768,5", "1,65535,5", "1,1,1", "2,1,1",
            "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255",
            "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,16711680", "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1",
            "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "\"\",\"\",\"\"", "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0",
            "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0", "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0",
            "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0", "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5", "1,1,1,1", "1,1,1,1",
            "0,0,-1,0,-1,0,0,-1,0,0"};
        for (const auto& [record, text] : records) lines[size_t(record - 1)] = text;
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        Write(project.substr(0, project.size() - 3) + "kov", bytes);
    }

    // Prints what is marked through the test queue and gives the job's PDF file.
    std::string Print_Through_Queue(FrmMain& form)
    {
        Print_Request answer;
        answer.DeviceName = Pdf_Tools::Test_Queue;
        answer.Orientation = Printer().Orientation();
        dialogs->Print_Answers.push_back(answer);
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        const std::string file = Job_File(Printer().Last_Job_Id());
        EXPECT_FALSE(file.empty()) << "no PDF file for " << Printer().Last_Job_Id();
        return file;
    }

    std::string Print_To_File(FrmMain& form, const std::string& name)
    {
        Answer_Pdf(Pdf(name));
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        return Pdf(name);
    }

    // The preview's picture of its first page at 100 percent.
    QImage Preview_Picture()
    {
        frmPrint_Preview& preview = Forms::frmPrint_Preview();
        preview.show();
        QCoreApplication::processEvents();
        const QImage picture = preview.Picture1.Image().copy();
        Shell_Windows::Unload_Preview();
        return picture;
    }

    // Every word of the first sheet lies between the margins, and the preview's ink in the
    // rows of the words that hold Arabic or Chinese text stands in the columns of the paper's.
    void Expect_Paper_Is_Preview(const std::string& pdf, const QImage& preview, const QString& script)
    {
        const auto words = Pdf_Tools::Words(pdf);
        ASSERT_TRUE(words.count(1));
        double w = 0, h = 0;
        ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
        const auto& L = Listing();
        const double left = L.Left_Margin_Twips / 20.0, right = w - L.Right_Margin_Twips / 20.0;
        std::set<int> rows;
        for (const Pdf_Tools::Pdf_Word& word : words.at(1)) {
            EXPECT_GE(word.x, left - 0.5) << word.text.toStdString();
            EXPECT_LE(word.x2, right + 0.5) << word.text.toStdString();
            if (word.text.contains(QRegularExpression(script))) rows.insert(int(std::lround(word.y * 96 / 72)));
        }
        ASSERT_FALSE(rows.empty());
        const QImage paper = Sheet_Picture(pdf, 1, In_Temp("sheet"));
        // (The page's size in whole pixels may be rounded up by one.)
        ASSERT_LE(std::abs(paper.width() - preview.width()), 1);
        ASSERT_LE(std::abs(paper.height() - preview.height()), 1);
        for (int top : rows) {
            const std::set<int> a = Ink_Columns(preview, top + 2, top + 12), b = Ink_Columns(paper, top + 2, top + 12);
            ASSERT_GT(a.size(), 20u) << "row " << top;
            // Ink in a column of one with none within two columns of it in the other: the
            // renderers' anti-aliasing differs at a few strokes' edges, a misplaced word by
            // its whole width.
            auto near = [](const std::set<int>& s, int x) {
                for (int d = -2; d <= 2; ++d)
                    if (s.count(x + d)) return true;
                return false;
            };
            int unlike = 0;
            for (int x : a)
                if (!near(b, x)) ++unlike;
            for (int x : b)
                if (!near(a, x)) ++unlike;
            EXPECT_LE(unlike, int(a.size() / 10) + 10) << "row " << top;
        }
    }
};

// The Arabic comment wraps over lines; on paper each line's words, read back in reading
// order, follow the comment's words from where the line before stopped, and the string reads
// as written. Its letters are joined: BEH at the start, inside and at the end of words is
// three glyphs. The paper shows the preview's page, within the margins.
TEST_F(Other_Scripts_Print, AnArabicCommentThatWrapsReadsRightToLeftOnEveryLine)
{
    Code_Page::Set_Active(1256);
    const std::string project =
        Project("arabic", {"Attribute VB_Name = \"mText\"", "Public Sub Hello()", std::string("    ' ") + Arabic_Comment,
                           std::string("    MsgBox \"") + Arabic_String + "\"", "End Sub"});
    FrmMain& form = Open_Marked_On_Queue(project);
    const QImage preview = Preview_Picture();
    const std::string pdf = Print_Through_Queue(form);
    ASSERT_FALSE(pdf.empty());
    Expect_Paper_Is_Preview(pdf, preview, "[\\x{0600}-\\x{06FF}]");

    // The text is read from the document the printer writes: the queue's own conversion
    // gives the joined forms of the letters characters of its own.
    const std::string file = Print_To_File(form, "arabic.pdf");
    // (poppler marks a right-to-left run with embedding marks of its own)
    QStringList lines;
    for (const QString& line : Pdf_Tools::Run("pdftotext", {QString::fromStdString(file), "-"})
                                   .remove(QRegularExpression("[\\x{202A}-\\x{202E}]"))
                                   .split('\n'))
        if (Has_Arabic(line)) lines << line;
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();   // the comment wraps
    QStringList read;
    for (const QString& line : lines) read += Arabic_Words(line);
    const QStringList written = Arabic_Words(QString::fromUtf8(Arabic_Comment) + " " + QString::fromUtf8(Arabic_String));
    EXPECT_EQ(read.join(' ').toStdString(), written.join(' ').toStdString()) << lines.join('\n').toStdString();

    std::set<unsigned> beh;
    const auto glyphs = Glyphs_Of_Characters(file);
    for (auto [at, end] = glyphs.equal_range(0x0628); at != end; ++at) beh.insert(at->second);
    EXPECT_GE(beh.size(), 3u);
}

// Chinese modules in Big5 and GBK: every character is drawn in a font that has it, two
// different words unlike each other, and the paper's text is the source's.
TEST_F(Other_Scripts_Print, ChineseTextDrawsInAFontThatHasItAndPrintsAsWritten)
{
    struct Case {
        int code_page;
        const char* comment;
        const char* string;
    };
    const Case cases[] = {{950, "繳費日期 10-15 客戶資料", "資料"}, {936, "缴费日期 10-15 客户资料", "资料"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code_page);
        Code_Page::Set_Active(c.code_page);
        const std::string project =
            Project("chinese" + std::to_string(c.code_page),
                    {"Attribute VB_Name = \"mText\"", "Public Sub Pay()", std::string("    '") + c.comment,
                     std::string("    x = \"") + c.string + "\"", "End Sub"});
        FrmMain& form = Open_Marked_On_Queue(project);
        const QImage preview = Preview_Picture();
        const std::string pdf = Print_Through_Queue(form);
        ASSERT_FALSE(pdf.empty());
        const QString text = Pdf_Tools::Run("pdftotext", {QString::fromStdString(pdf), "-"});
        EXPECT_TRUE(text.contains("'" + QString::fromUtf8(c.comment))) << text.toStdString();
        EXPECT_TRUE(text.contains("x = \"" + QString::fromUtf8(c.string) + "\"")) << text.toStdString();
        Expect_Paper_Is_Preview(pdf, preview, "[\\x{4E00}-\\x{9FFF}]");

        // The two words of the comment draw unlike each other on the preview.
        const auto words = Pdf_Tools::Words(pdf).at(1);
        std::vector<QRect> boxes;
        for (const Pdf_Tools::Pdf_Word& w : words)
            if (w.text.endsWith(QString::fromUtf8(c.comment).right(4)) ||
                w.text.endsWith(QString::fromUtf8(c.comment).mid(0, 4)))
                boxes.push_back(QRect(int(w.x2 * 96 / 72) - 64, int(w.y * 96 / 72), 64, int((w.y2 - w.y) * 96 / 72)));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(preview.copy(boxes[0]), preview.copy(boxes[1]));
    }
}

// A soft hyphen (byte 0xAD) prints as a character like any other. Long words of letters and
// soft hyphens, broken over lines, keep every letter and each continuation mark inside
// margins of 13 mm, on the preview and on paper; a long Hebrew comment word of them stays
// inside the margins too.
TEST_F(Other_Scripts_Print, LongWordsOfSoftHyphensStayInsideTheMargins)
{
    struct Case {
        int code_page;
        std::vector<std::string> lines; // the module's lines after the first two
        QString letters;                // a letter of the long words, as a pattern
        int count;                      // how many of them there are
        QString rows;                   // the words of the rows the preview draws as the paper
    };
    std::vector<std::string> western;
    int as = 0;
    for (int k = 1; k <= 8; ++k) {
        std::string word;
        for (int i = 0; i < 60; ++i)
            word += std::string(size_t(k), 'a') + "\u00AD";
        western.push_back("    x = \"" + word + "\"");
        as += 60 * k;
    }
    std::string hebrew = "    '";
    for (int i = 0; i < 90; ++i)
        hebrew += "אב\u00AD";
    // (poppler gives a Hebrew word letter by letter)
    const Case cases[] = {{1252, western, "a", as, "(a[\\x{00AD}-]?){10}"},
                          {1255, {hebrew}, "[\\x{05D0}\\x{05D1}]", 180, "[\\x{05D0}\\x{05D1}]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code_page);
        Code_Page::Set_Active(c.code_page);
        std::vector<std::string> lines = {"Attribute VB_Name = \"mText\"", "Public Sub Hello()"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("End Sub");
        FrmMain& form = Open_Marked_On_Queue(Project("soft" + std::to_string(c.code_page), lines));
        auto& S = Print_Settings();
        S.Margin_Units_Inch = 0;
        S.Margin_Units_Mil = -1;
        S.Margin_Left = S.Margin_Right = 13;
        const QImage preview = Preview_Picture();
        const std::string pdf = Print_Through_Queue(form);
        ASSERT_FALSE(pdf.empty());
        double w = 0, h = 0;
        ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
        const double left = 13 * 72 / 25.4, right = w - 13 * 72 / 25.4;
        int letters = 0, marks = 0;
        const QRegularExpression letter(c.letters);
        for (const auto& [sheet, words] : Pdf_Tools::Words(pdf))
            for (const Pdf_Tools::Pdf_Word& word : words) {
                EXPECT_GE(word.x, left - 0.5) << sheet << " " << word.text.toStdString();
                EXPECT_LE(word.x2, right + 0.5) << sheet << " " << word.text.toStdString();
                if (word.text == "_") ++marks;
                // (a piece of a long word: its letters, hyphens, quotes and marks)
                QString rest = word.text;
                rest.remove(letter).remove(QRegularExpression("[\"'\\x{00AD}\\x{2010}\\x{200F}\\x{202A}-\\x{202E}-]"));
                if (rest.isEmpty()) letters += int(word.text.count(letter));
            }
        EXPECT_EQ(letters, c.count);
        EXPECT_GE(marks, int(c.lines.size()));
        Expect_Paper_Is_Preview(pdf, preview, c.rows);
    }
}

// Between Hebrew or Arabic letters, a soft hyphen in an underlined or struck-through code
// font previews and prints, with its letters.
TEST_F(Other_Scripts_Print, ASoftHyphenBetweenRightToLeftLettersPrintsInAnUnderlinedFont)
{
    struct Case {
        int code_page;
        const char* line;
        bool underline;
    };
    const Case cases[] = {{1255, "א\u00ADב", true}, {1255, "א\u00ADב", false}, {1256, "إ\u00ADش", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + (c.underline ? " underline" : " strikethru"));
        Code_Page::Set_Active(c.code_page);
        FrmMain& form = Open_Marked_On_Queue(
            Project("crash" + std::to_string(c.code_page), {"Attribute VB_Name = \"m0\"", c.line}));
        Font_Setting& code = Print_Settings().Code_Font;
        code.Name = "Arial";
        code.Size = 10;
        code.Underline = c.underline;
        code.Strikethru = !c.underline;
        const QImage preview = Preview_Picture();
        ASSERT_FALSE(preview.isNull());
        const std::string pdf = Print_Through_Queue(form);
        ASSERT_FALSE(pdf.empty());
        const QString text = Pdf_Tools::Run("pdftotext", {QString::fromStdString(pdf), "-"});
        // The letters with the hyphen between them, in either order (the queue's conversion
        // gives the soft hyphen's glyph the hyphen's text).
        const QString line = QString::fromUtf8(c.line);
        const QString letters = "[" + line.left(1) + line.right(1) + "]";
        EXPECT_TRUE(QString(text).remove(QRegularExpression("[\\x{202A}-\\x{202E}]"))
                        .contains(QRegularExpression("^" + letters + "[\\x{00AD}-]" + letters + "$",
                                                     QRegularExpression::MultilineOption)))
            << text.toStdString();
    }
}

// Pointed Hebrew, vowelled Arabic, Thai and Vietnamese of decomposed letters, printed
// through the program: each word copies out of the PDF whole, every letter with its marks
// in its word (the text of a letter with marks stands over the letter's whole width, so a
// reader finds no gap inside the word), and a TATWEEL between two SHADDAs in a monospaced
// struck-through font copies with both. A byte the code page leaves undefined is drawn and
// copies as the replacement character. The document is the one the printer writes: the
// queue's conversion keeps each glyph's own character only.
TEST_F(Other_Scripts_Print, PointedAndVowelledWordsCopyWhole)
{
    struct Case {
        int code_page;
        const char* comment;     // the comment after "' "
        const char* fonts;       // "" the sample's; else the code and comment font's face
        const char* copied;      // what the comment copies as, right-to-left text in reading order
    };
    const Case cases[] = {
        {1255, "שָׁלוֹם עוֹלָם", "", "שָׁלוֹם עוֹלָם"},
        {1256, "السَّلَامُ عَلَيْكُمْ يَكْتُبُ", "", "السَّلَامُ عَلَيْكُمْ يَكْتُبُ"},
        {1256, "\u0651\u0640\u0651", "DejaVu Sans Mono", "\u0651\u0640\u0651"},
        {874, "น้ำใจ ที่ดี", "", "น้ำใจ ที่ดี"},
        {1258, "Tiếng Việt", "", "Tiê\u0301ng Viê\u0323t"},
        {1255, "a\u008Db", "", "a\uFFFDb"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + " " + c.comment);
        Code_Page::Set_Active(c.code_page);
        const std::string project =
            Project("copy" + std::to_string(++n), {"Attribute VB_Name = \"mText\"", "Public Sub Hello()",
                                                   std::string("    ' ") + c.comment, "    x = 1", "End Sub"});
        if (*c.fonts)
            Project_Settings(project, {{9, "\"" + std::string(c.fonts) + "\",12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
                                       {10, "\"" + std::string(c.fonts) + "\",11,#FALSE#,#FALSE#,#TRUE#,#FALSE#,1"}});
        FrmMain& form = Open_Marked_On_Queue(project);
        const std::string file = Print_To_File(form, "copy" + std::to_string(n) + ".pdf");
        // (poppler marks a right-to-left run with embedding marks of its own, and gives a
        // direction mark that keeps a last letter's marks in their word)
        const QString text = Pdf_Tools::Run("pdftotext", {QString::fromStdString(file), "-"})
                                 .remove(QRegularExpression("[\\x{200F}\\x{202A}-\\x{202E}]"));
        QString line;
        for (const QString& l : text.split('\n'))
            if (l.startsWith('\'')) line = l;
        EXPECT_EQ(line.toStdString(), std::string("' ") + c.copied) << text.toStdString();
    }
}

// A line whose code stands beside a right-to-left comment in a taller font is laid out again
// at the comment's height: on paper its code is drawn once, where the preview draws it.
TEST_F(Other_Scripts_Print, CodeBesideATallerRightToLeftCommentIsDrawnOnce)
{
    struct Case {
        int code_page;
        const char* comment;
    };
    const Case cases[] = {{1255, "אב"}, {1256, "ضلُاط"}, {1255, "שלום (12) עולם"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + " " + c.comment);
        Code_Page::Set_Active(c.code_page);
        const std::string project =
            Project("twice" + std::to_string(++n), {"Attribute VB_Name = \"mText\"", "Public Sub Hello()",
                                                    std::string("    If x = 1 Then ' ") + c.comment, "    End If",
                                                    "End Sub"});
        Project_Settings(project, {{9, "\"DejaVu Serif\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,16711680"},
                                   {10, "\"Arial\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255"}});
        FrmMain& form = Open_Marked_On_Queue(project);
        ASSERT_EQ(Print_Settings().Code_Font.Name, "DejaVu Serif");
        const std::string pdf = Print_Through_Queue(form);
        ASSERT_FALSE(pdf.empty());
        std::map<QString, int> times;
        const auto words = Pdf_Tools::Words(pdf);
        ASSERT_TRUE(words.count(1));
        for (const Pdf_Tools::Pdf_Word& w : words.at(1)) times[w.text] += 1;
        for (const char* word : {"If", "x", "=", "Then"})
            EXPECT_EQ(times[word], word == std::string("If") ? 2 : 1) << word;   // (and "End If")
        const QString text = Pdf_Tools::Text(pdf);
        EXPECT_EQ(text.count(QRegularExpression("If x = 1 Then")), 1) << text.toStdString();
    }
}

namespace {

// Ink of one picture within `box` with no ink of the other within two pixels of it, counted
// both ways.
int Unlike_Ink(const QImage& a, const QImage& b, const QRect& box)
{
    auto ink = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
    };
    auto near = [&](const QImage& image, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ink(image, x + dx, y + dy)) return true;
        return false;
    };
    int unlike = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            unlike += (ink(a, x, y) && !near(b, x, y)) + (ink(b, x, y) && !near(a, x, y));
    return unlike;
}

int Ink_In(const QImage& image, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// A text as a reader gives it, without the direction marks and embeddings poppler adds
// around right-to-left text (a joiner or non-joiner stays).
QString Without_Direction_Marks(QString s)
{
    return s.remove(QRegularExpression("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
}

// The text of a PDF file as poppler, which reads the marked text, and MuPDF, which takes each
// glyph's text from the font's map alone, give it.
struct Reader_Text {
    const char* reader;
    QString text;
};
std::vector<Reader_Text> Readers_Texts(const std::string& pdf)
{
    return {{"poppler", Pdf_Tools::Reader_Text("poppler", pdf)}, {"MuPDF", Pdf_Tools::Reader_Text("MuPDF", pdf)}};
}

// The line of a reader's text that holds the comment mark, trimmed.
QString Comment_Line(const QString& text)
{
    for (const QString& l : text.split('\n'))
        if (l.trimmed().startsWith('\'')) return Without_Direction_Marks(l).trimmed();
    return QString();
}

} // namespace

// Pointed Hebrew, vowelled Arabic, Persian with its non-joiner and Thai with its tone marks
// and SARA AM, in regular and bold faces, printed through the queue: each word stands on its
// line where the preview draws it, marks included (a word whose first mark the shaping
// raises does not rise with it). Out of the printer's document poppler, which reads the
// marked text, and MuPDF, which takes each glyph's text from the font's map alone, in the
// order the glyphs are shown, copy the comment as written: blanks and joiners kept, no mark
// before its letter, none doubled, no private-use character, no replacement character, no
// blank where an italic face joins two letters with a stroke. The queue turns the document
// into PostScript whose glyphs are named by their one character, and back: its document
// copies as written where each glyph stands for one character (a letter's contextual forms,
// SARA AM drawn in two glyphs, a mark set off to the side of its letter or over its right
// end), though not where one glyph stands for a letter and its point.
TEST_F(Other_Scripts_Print, MarkedWordsStandOnTheirLineAndCopyAsWrittenInEveryReader)
{
    struct Case {
        int code_page;
        const char* font; // the comment font's record
        const char* comment;
        // The queue's document copies as written too: its conversion names each glyph of a
        // font by one character (see the note above the test).
        bool queue_copies;
    };
    const Case cases[] = {
        {1255, "\"Arial\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", "בַּיִת שלום בית", false},
        {1255, "\"Courier New\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", "בַּיִת שלום בית", false},
        {1255, "\"DejaVu Sans\",12,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "תֹהוּ יֶלֶד", false},
        // (The bold face sets a holam as high above its letter as a line.)
        {1255, "\"Arial\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", "תֹּהוּ וָבֹהוּ כֹּהֵן גָּדוֹל", false},
        // (A comment in the code's face: its right-to-left word follows the comment mark in
        // one face.)
        {1255, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "פונקציה", true},
        {1256, "\"Arial\",11,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "أَشِدَّاءُ وَالَّذِينَ كَثِيرًا عفواً", false},
        {1256, "\"Times New Roman\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", "السَّلَامُ عَلَيْكُمْ", false},
        {1256, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "مي\u200Cشود", true},
        // (Italic Arabic is set with joining strokes between some letters, drawn as outlines.)
        {1256, "\"Arial\",12,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1", "ملخص الكود السلام", true},
        {1256, "\"Times New Roman\",12,#TRUE#,#TRUE#,#FALSE#,#FALSE#,1", "ملخص الكود السلام", false},
        {874, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", "ผู้ใช้น้ำใจ ใช้กันอย่าง สิทธิ์ ปั้น", true},
        {874, "\"DejaVu Sans\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", "สิทธิ์ น้ำ", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + " " + c.font + " " + c.comment);
        Code_Page::Set_Active(c.code_page);
        const std::string project =
            Project("marks" + std::to_string(++n), {"Attribute VB_Name = \"mText\"", "Public Sub Hello()",
                                                    std::string("    ' ") + c.comment, "    x = 1", "End Sub"});
        Project_Settings(project, {{10, c.font}});
        FrmMain& form = Open_Marked_On_Queue(project);
        const QImage preview = Preview_Picture();
        const std::string queued = Print_Through_Queue(form);
        ASSERT_FALSE(queued.empty());
        const std::string file = Print_To_File(form, "marks" + std::to_string(n) + ".pdf");

        // The comment's line on paper: from the comment mark to the right margin, from the
        // line above's baseline to the line below's.
        const auto words = Pdf_Tools::Words(file);
        ASSERT_TRUE(words.count(1));
        const Pdf_Tools::Pdf_Word* mark = nullptr;
        for (const Pdf_Tools::Pdf_Word& w : words.at(1))
            if (w.text == "'") mark = &w;
        ASSERT_TRUE(mark);
        double width = 0, height = 0;
        ASSERT_TRUE(Pdf_Tools::Page_Size(file, width, height));
        const QRect line(int(mark->x * 96 / 72), int(mark->y * 96 / 72) - 12,
                         int((width - mark->x) * 96 / 72) - 40, int((mark->y2 - mark->y) * 96 / 72) + 24);
        const QImage paper = Sheet_Picture(queued, 1, In_Temp("marks-sheet" + std::to_string(n)));
        ASSERT_LE(std::abs(paper.width() - preview.width()), 1);
        ASSERT_LE(std::abs(paper.height() - preview.height()), 1);
        const int ink = Ink_In(preview, line);
        ASSERT_GT(ink, 40);
        EXPECT_LE(Unlike_Ink(preview, paper, line), ink / 10 + 10);

        const QString want = "' " + QString::fromUtf8(c.comment);
        for (const Reader_Text& read : Readers_Texts(file))
            EXPECT_EQ(Comment_Line(read.text).toStdString(), want.toStdString()) << read.reader;
        if (c.queue_copies) {
            for (const Reader_Text& read : Readers_Texts(queued))
                EXPECT_EQ(Comment_Line(read.text).toStdString(), want.toStdString())
                    << read.reader << ", the queue's document";
        }
    }
}

// Thai, Vietnamese, Chinese, Japanese and Korean comments and strings, in regular, bold and
// italic fonts (the letters the fonts lack drawn from other faces, slanted where those have no
// italics), printed through the program, copy out of its PDF as written, every character
// once, no blank added, each line on a line of its own, in every reader: poppler and MuPDF,
// and the engines of Firefox (pdf.js) and Chrome (PDFium), which take a gap between glyphs for
// a blank, a jump in the line for a new line, and a span that marks no text for none.
TEST_F(Other_Scripts_Print, EveryLineCopiesAsWrittenInTheBrowsersEnginesToo)
{
    const std::vector<std::string> thai = {"' น้ำท่วมหนักมาก", "' ปั้นหม้อดินเผา", "x = \"สวัสดีครับ ทุกคน\" ' ผู้ใช้น้ำใจ"};
    const std::vector<std::string> vietnamese = {"' Việt Nam đẹp lắm", "' Người dùng đã lưu tệp",
                                                 "x = \"Không tìm thấy tệp\""};
    // Strings that end in a cluster of marks or in a SARA AM after a tone mark, a word that
    // goes on after its marks; and letters with a horn and a tone mark, in a comment and a
    // string.
    const std::vector<std::string> thaiStrings = {
        "s = \"ผู้ใช้\"", "t = \"ใช้\"", "u = \"ไม่\"", "v = \"สวัสดี\"", "w = \"น้ำ\"", "wnumber(1) = \"หนึ่ง\"",
        "' ผู้ใช้ ใช้ ไม่ สวัสดี น้ำ หนึ่ง"};
    // A word with a tone mark over a tall letter, then a word with a SARA AM, in strings, a
    // comment and strings joined by "&".
    const std::vector<std::string> toneThenSaraAm = {"Call Cf.SetFieldValue(2, \"^\", \"เป้าการขาย จำนวน\", \">\")",
                                                     "s = \"ฝ้าย ทำงาน\"", "' ฟ้า คำตอบ",
                                                     "t = \"ฟ้า\" & \"คำตอบ\" & \"ฝ้าย ทำ\" ' ป้าย จำ"};
    const std::vector<std::string> hornAndTone = {"' Người dùng được những kết", "s = \"được những\"",
                                                  "t = \"Người kết dùng\" ' được"};
    // A keyword whose grave accent its own font lacks (drawn from another face), in comments.
    const std::vector<std::string> keyword = {"' a su\u0300ty b", "' Kiểm tra su\u0300ty của người dùng",
                                              "' su\u0300ty su\u0300ty,su\u0300ty.", "x = 1 ' (su\u0300ty)"};
    const char* const keywordFont = "\"P052\",9.64,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1";
    // Lines of a Thai project, printed with its own settings (every record): strings of
    // letters with marks, one holding a slash, and a call whose line wraps, its " _" ending
    // the first of its two lines. (A last line follows them unchecked: with these settings
    // Firefox's engine runs the line before "End Sub" into it.)
    const std::vector<std::string> thaiProjectLines = {
        "Cells(1, 1) = MapText(\"ราคา/หน่วย\")", "Cells(1, 2) = \"เดบิต\"", "Cells(1, 3) = \"เครดิต\"",
        "lMenuChosen = oMenu.Popup(\"เพิ่มรายการใหม่\", \"-\", \"เพิ่มจากใบ PO\")", "x = 1"};
    const std::vector<std::string> thaiProjectCopies = {
        "Cells(1, 1) = MapText(\"ราคา/หน่วย\")", "Cells(1, 2) = \"เดบิต\"", "Cells(1, 3) = \"เครดิต\"",
        "lMenuChosen = oMenu.Popup(\"เพิ่มรายการใหม่\", _", "\"-\", \"เพิ่มจากใบ PO\")"};
    const std::vector<std::pair<int, std::string>> thaiProjectSettings = {
        {1, "0,1,3"}, {2, "1,1,3"}, {3, "1,255,1"}, {4, "1,16711680,5"}, {5, "1,32768,5"}, {6, "1,65535,5"},
        {7, "1,1,1"}, {8, "1,0,0"}, {9, "\"Liberation Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
        {10, "\"C059\",12.51,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1"}, {11, "\"Nimbus Roman\",10.8,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1"},
        {12, "\"URW Gothic\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"}, {13, "\"Nimbus Mono PS\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
        {14, "\"ฟุห\",\"นึาภั้แงโยงี่\",\"มุารน๊ท๋\""}, {15, "\"Times New Roman\",9,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1"},
        {16, "\"P052\",9,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1"}, {17, "\"Amiri\",9.41,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1"},
        {18, "0,\"Proj\",\"A\",\"\",\"\",\"\",\"C\",\"R\",0"}, {19, "0,-1,-1,0,-1,0,-1,0,-1,0,0.46,0.6,0.61,0.61"},
        {20, "1,1,0,1"}, {21, "1,1,0,0"}, {22, "0,0,-1,0,0,0,-1,0,-1,0"}};
    struct Case {
        int code_page;
        const char* font; // the code and comment font's record
        std::vector<std::string> lines;
        const char* keywordFont = nullptr; // the record of the keyword "su\u0300ty"'s font, if any
        // Every record of the settings, in the code page (in place of `font`), if given.
        const std::vector<std::pair<int, std::string>>* settings = nullptr;
        // The lines checked as they copy, where a line wraps (else `lines`).
        const std::vector<std::string>* copies = nullptr;
    };
    const Case cases[] = {
        {874, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", thai},
        {874, "\"Arial\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", thai},
        {874, "\"Times New Roman\",12,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1", thai},
        {874, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", thai},
        {874, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", thaiStrings},
        {874, "\"Times New Roman\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", thaiStrings},
        {874, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", toneThenSaraAm},
        {874, "\"Times New Roman\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", toneThenSaraAm},
        {874, "\"DejaVu Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", toneThenSaraAm},
        {1258, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", hornAndTone},
        {1258, "\"Courier New\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1", hornAndTone},
        {1258, "\"Liberation Sans Narrow\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", hornAndTone},
        {1258, "\"Courier New\",10,#FALSE#,#TRUE#,#FALSE#,#TRUE#,1",
         {"' Tiếng Việt ổn định, lỗi ở đây", "x = \"Không tìm thấy tệp\" ' Việt Nam"}},
        {1258, "\"DejaVu Sans\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", keyword, keywordFont},
        {1258, "\"C059\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", keyword, keywordFont},
        {1258, "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", vietnamese},
        {1258, "\"Courier New\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1", vietnamese},
        {1258, "\"Times New Roman\",12,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1", vietnamese},
        {949, "\"Arial\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1",
         {"' 안녕하세요, 세계 여러분", "Call Show(1) ' 안녕하세요, 세계", "x = \"파일을 찾을 수 없습니다\""}},
        {932, "\"Arial\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1",
         {"' こんにちは、世界の皆さん", "x = \"ファイルが見つかりません\" ' 世界"}},
        {936, "\"Times New Roman\",12,#TRUE#,#TRUE#,#FALSE#,#FALSE#,1", {"' 你好，世界的朋友们", "x = \"找不到文件\" ' 你好"}},
        {936, "\"Courier New\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", {"' 你好，世界的朋友们 10-15"}},
        {874, "\"Liberation Sans\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1", thaiProjectLines, nullptr, &thaiProjectSettings,
         &thaiProjectCopies},
    };
    // Each case is printed to a file of its own; then each reader reads them all.
    std::vector<std::string> files;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + " " + c.font);
        Code_Page::Set_Active(c.code_page);
        std::vector<std::string> lines = {"Attribute VB_Name = \"mText\"", "Public Sub Hello()"};
        for (const std::string& line : c.lines) lines.push_back("    " + line);
        lines.push_back("End Sub");
        const std::string project = Project("browsers" + std::to_string(++n), lines);
        std::vector<std::pair<int, std::string>> records = {{9, c.font}, {10, c.font}};
        if (c.settings) {
            records.clear();
            for (const auto& [record, text] : *c.settings)
                records.emplace_back(record, Code_Page::Encode(QString::fromStdString(text)));
        }
        if (c.keywordFont) {
            records.emplace_back(14, "\"" + Code_Page::Encode(QString::fromUtf8("su\u0300ty")) + "\",\"\",\"\"");
            records.emplace_back(15, c.keywordFont);
        }
        Project_Settings(project, records);
        FrmMain& form = Open_Marked_On_Queue(project);
        if (c.keywordFont) {
            ASSERT_EQ(Print_Settings().Keyword1_Font.Name, "P052");
        }
        files.push_back(Print_To_File(form, "browsers" + std::to_string(n) + ".pdf"));
    }
    for (const char* reader : {"poppler", "MuPDF", "pdf.js", "PDFium"}) {
        const std::vector<QString> texts = Pdf_Tools::Reader_Texts(reader, files);
        ASSERT_EQ(texts.size(), files.size()) << reader;
        for (size_t k = 0; k < files.size(); ++k) {
            const Case& c = cases[k];
            SCOPED_TRACE(std::to_string(c.code_page) + " " + c.font);
            // (as the program reads it: Windows-1258 keeps a Vietnamese letter and its tone
            // mark apart)
            Code_Page::Set_Active(c.code_page);
            QStringList copied;
            for (const QString& line : texts[k].split('\n')) copied << line.trimmed();
            for (const std::string& line : c.copies ? *c.copies : c.lines) {
                const QString want = Code_Page::As_Stored(QString::fromStdString(line));
                EXPECT_EQ(copied.count(want), 1) << reader << ": " << want.toStdString() << "\n"
                                                  << texts[k].toStdString();
            }
        }
    }
}

// A joiner that starts a line, with no character before it to go with, copies with the line.
TEST_F(Other_Scripts_Print, AJoinerThatStartsALineCopiesWithIt)
{
    Code_Page::Set_Active(1256);
    const std::string project =
        Project("joiner", {"Attribute VB_Name = \"mText\"", "Public Sub Hello()", "\u200Dx = 1", "End Sub"});
    FrmMain& form = Open_Marked_On_Queue(project);
    const std::string file = Print_To_File(form, "joiner.pdf");
    for (const Reader_Text& read : Readers_Texts(file)) {
        QString line;
        for (const QString& l : read.text.split('\n'))
            if (l.contains("x = 1")) line = Without_Direction_Marks(l).trimmed();
        EXPECT_EQ(line.toStdString(), "\u200Dx = 1") << read.reader << ": " << read.text.toStdString();
    }
}

// A byte the code page leaves undefined (0x8D under Windows-1255) is drawn on paper as the
// replacement character "�" of a face that has it, not as a face's empty box (its glyph 0),
// and copies as that character.
TEST_F(Other_Scripts_Print, AnUndefinedByteIsDrawnAsTheReplacementCharacter)
{
    Code_Page::Set_Active(1255);
    const std::string project =
        Project("undefined", {"Attribute VB_Name = \"mText\"", "Public Sub Hello()", "    ' a\u008Db", "End Sub"});
    FrmMain& form = Open_Marked_On_Queue(project);
    const std::string file = Print_To_File(form, "undefined.pdf");
    QFile pdf(QString::fromStdString(file));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The widths of each embedded face list the glyphs drawn, the lowest first.
    EXPECT_FALSE(bytes.contains("/W [0 [")) << "a face draws its box";
    const std::multimap<ushort, unsigned> glyphs = Glyphs_Of_Characters(file);
    ASSERT_EQ(glyphs.count(0xFFFD), 1u);
    EXPECT_NE(glyphs.find(0xFFFD)->second, 0u);
    for (const Reader_Text& read : Readers_Texts(file))
        EXPECT_EQ(Comment_Line(read.text).toStdString(), "' a\xEF\xBF\xBD" "b") << read.reader;
}
