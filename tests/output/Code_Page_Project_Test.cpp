// Projects written on Windows in the code page of another language, copied here with UTF-8
// file names, opened through the open command under that code page: the tree, the stored
// pages replayed as the preview draws them and the paper printed through the CUPS test
// queue name the files and procedures in their own letters.
#include "output/Print_Test_Support.h"
#include "pages/Replay_Fixture.h"
#include "platform/Code_Page.h"
#include "support/Name_Spellings.h"
#include <QDate>
#include <QLocale>
#include <iconv.h>

using namespace Print_Test;

namespace {

// UTF-8 text as bytes in a Windows code page, converted by iconv: the fixtures do not
// depend on the program's own tables.
std::string In(const char* code_page, const std::string& utf8)
{
    iconv_t cd = iconv_open(code_page, "UTF-8");
    EXPECT_NE(cd, iconv_t(-1)) << code_page;
    if (cd == iconv_t(-1)) return std::string();
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    EXPECT_NE(r, size_t(-1)) << utf8;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Cp1251(const std::string& utf8) { return In("CP1251", utf8); }

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

class Code_Page_Project : public Print_Job {
protected:
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Print_Job::TearDown();
        // A name that is no UTF-8 is taken away by its bytes.
        std::error_code ec;
        for (const char* folder : {"big5", "katakana"}) fs::remove_all(In_Temp(folder), ec);
        for (int n = 1; fs::exists(In_Temp("names" + std::to_string(n)), ec); ++n)
            fs::remove_all(In_Temp("names" + std::to_string(n)), ec);
        Code_Page::Set_Active(1252);
    }

    // Opens a project through the open command under the code page given.
    FrmMain& Open(int code_page, const std::string& path)
    {
        Code_Page::Set_Active(code_page);
        return Open_Project(path);
    }

    // The tree's node texts as the screen shows them.
    static std::vector<QString> Shown_Nodes(const FrmMain& form)
    {
        std::vector<QString> texts;
        const QTreeWidget* tree = form.TreeView1->Widget();
        std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
            texts.push_back(item->text(0));
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
        return texts;
    }

    // Prints what is marked through the test queue; the PDF file the queue wrote.
    std::string Print_To_Queue(FrmMain& form)
    {
        Printer().Use_Queue(Pdf_Tools::Test_Queue);
        return Print_To_Test_Queue(form);
    }

    // The texts each stored page draws, in order, replayed on a recording surface as the
    // preview draws them at 100 percent.
    static std::vector<QStringList> Drawn_Pages()
    {
        auto& L = Listing();
        Surface* const shown = L.Layout_Picture;
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        Recording_Surface picture(Printer().ScaleWidth() + 2 * L.Gap_Left_Right,
                                  Printer().ScaleHeight() + 2 * L.Gap_Top_Bottom);
        L.Layout_Picture = &picture;
        L.To_Printer = 0;
        L.Zoom = 1;
        L.Indent_Unit = 150;
        Printing::Margins_To_Twips();
        std::vector<QStringList> drawn;
        for (int p = 1; p <= pages; ++p) {
            Draw_Stored_Page(picture, p);
            QStringList texts;
            for (const std::string& call : picture.Calls)
                if (call.rfind("print ", 0) == 0 || call.rfind("place ", 0) == 0)
                    texts << Files::Decode(Parse_Call("print " + call.substr(6)).text);
            drawn.push_back(texts);
        }
        L.Layout_Picture = shown;
        return drawn;
    }
};

// A Russian project: its project file in Windows-1251 names its folders and files in
// Cyrillic (one with its extension in capitals), which the disk holds in UTF-8; its
// procedures, comments, strings and title are Cyrillic.
TEST_F(Code_Page_Project, ACyrillicProjectShowsAndPrintsItsNamesInCyrillic)
{
    const std::string root = In_Temp("Проект");
    Write(root + "/Учёт.vbp", Cp1251("Type=Exe\r\nForm=Формы\\Главная.FRM\r\nModule=Отчёты; Модули\\Отчёты.bas\r\n"
                                     "Name=\"Учёт\"\r\n"));
    Write(root + "/Формы/Главная.frm",
          Cp1251(Crlf({"VERSION 5.00", "Begin VB.Form frmГлавная", "End", "Attribute VB_Name = \"frmГлавная\"",
                       "Private Sub Кнопка_Click()", "' Нажата кнопка печати", "MsgBox \"Привет, мир\"", "End Sub"})));
    Write(root + "/Модули/Отчёты.bas",
          Cp1251(Crlf({"Attribute VB_Name = \"Отчёты\"", "Option Explicit",
                       "Public Function СуммаЗаМесяц(ByVal месяц As Long) As Long", "' Итог за месяц",
                       "If месяц > 0 Then", "СуммаЗаМесяц = месяц * 2", "End If", "End Function",
                       "Public Sub ПечатьОтчёта()", "Debug.Print \"Отчёт готов\"", "End Sub"})));

    FrmMain& form = Open(1251, root + "/Учёт.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const std::vector<QString> nodes{U("Учёт.vbp"), U("Главная.frm"), U("Кнопка_Click"), U("Отчёты.bas"),
                                      U("Declarations"), U("СуммаЗаМесяц"), U("ПечатьОтчёта")};
    EXPECT_EQ(Shown_Nodes(form), nodes);
    // The nodes keep their texts in the code page.
    EXPECT_EQ(form.TreeView1->Nodes(2).Text, Cp1251("Главная.frm"));
    EXPECT_EQ(form.TreeView1->Nodes(6).Text, Cp1251("СуммаЗаМесяц"));

    form.txtProject_Name->setText(U("Учёт товаров"));
    form.chkTitle_Page->setChecked(true);
    form.chkFunction_Index->setChecked(true);
    form.optFile_Sep_Line->click();
    form.chkFooter_File_Name->setChecked(true);
    form.chkFooter_Current_Sub->setChecked(true);
    form.cmdMark_All_Click();

    // On paper.
    const std::string pdf = Print_To_Queue(form);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    const std::vector<QString> sheets = Pdf_Tools::Page_Texts(pdf);
    QString text;
    for (const QString& sheet : sheets) text += sheet + "\n";
    for (const char* shown : {"Учёт товаров", "' Нажата кнопка печати", "\"Привет, мир\"", "' Итог за месяц",
                              "\"Отчёт готов\"", "Public Function СуммаЗаМесяц(ByVal месяц As Long) As Long"})
        EXPECT_TRUE(text.contains(U(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(U("Èòîã"))) << text.toStdString();   // Windows-1252's reading of "Итог"
    // Footers: the file and the procedure of each page's last line.
    QStringList footers;
    for (const QString& line : text.split('\n'))
        if (QRegularExpression("Page \\d+").match(line).hasMatch()) footers << line.simplified();
    EXPECT_TRUE(footers.filter(QRegularExpression(U("^Главная\\.frm Кнопка_Click "))).size() >= 1)
        << footers.join('\n').toStdString();
    EXPECT_TRUE(footers.filter(QRegularExpression(U("^Отчёты\\.bas ПечатьОтчёта "))).size() >= 1)
        << footers.join('\n').toStdString();
    // The function index: every procedure once, with its file.
    const qsizetype at = text.indexOf("Function Index");
    ASSERT_GE(at, 0) << text.toStdString();
    const QString index = text.mid(at);
    for (const char* entry : {"Кнопка_Click", "СуммаЗаМесяц", "ПечатьОтчёта"})
        EXPECT_EQ(index.count(U(entry)), 1) << entry << "\n" << index.toStdString();
    EXPECT_TRUE(index.contains(U("Главная.frm")) && index.contains(U("Отчёты.bas"))) << index.toStdString();

    // On the preview's picture: the same pages draw the same names.
    const std::vector<QStringList> drawn = Drawn_Pages();
    ASSERT_EQ(drawn.size(), sheets.size());
    // A line is drawn word by word, each word with the blanks before it.
    QString all;
    for (const QStringList& page : drawn) all += page.join(QString()) + '\n';
    for (const char* shown : {"Учёт товаров", "' Нажата кнопка печати", "' Итог за месяц", "Главная.frm",
                              "Отчёты.bas", "ПечатьОтчёта"})
        EXPECT_TRUE(all.contains(U(shown))) << shown << "\n" << all.toStdString();
    for (size_t p = 0; p < drawn.size(); ++p) {
        // Each sheet holds the words its stored page draws.
        for (const QString& t : drawn[p]) {
            for (const QString& word : t.split(' ', Qt::SkipEmptyParts)) {
                if (word.size() > 3 && word.at(0).script() == QChar::Script_Cyrillic) {
                    EXPECT_TRUE(sheets[p].contains(word)) << "page " << p + 1 << ": " << word.toStdString();
                }
            }
        }
    }
}

// Bytes read as Windows reads them, on paper: a byte the code page leaves undefined and a
// user-defined character (EUDC) print as one "�", and the characters beside them stay.
TEST_F(Code_Page_Project, UndefinedAndUserDefinedCharactersPrintAsOneReplacementCharacter)
{
    const struct { int cp; const char* bytes; const char* printed; } cases[] = {
        {1253, "\xE1[\xAA]\xE2", "α[\uFFFD]β"},                        // not "ª"
        {1255, "[\xD9]", "[\uFFFD]"},                                    // not "Ù"
        {874, "\xA1[\xDB]\xA1", "ก[\uFFFD]ก"},                         // not "Û"
        {1257, "\xE0[\xA1]\xE0", "ą[\uFFFD]ą"},                        // not "¡"
        {950, "[\xA6\xA1\xFA\x64\xA1\x47]Y", "[式\uFFFD：]Y"},        // not "[式úd：]"
        {949, "[\xC9\xA1\xB0\xA1]Y", "[\uFFFD가]Y"},                   // not "É“�Y"
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string root = In_Temp("defined" + std::to_string(++n));
        Write(root + "/Bytes.vbp", "Type=Exe\r\nModule=Bytes; Bytes.bas\r\n");
        Write(root + "/Bytes.bas", Crlf({"Attribute VB_Name = \"Bytes\"", "Sub Show()",
                                         std::string("' X") + c.bytes + "X", "End Sub"}));
        FrmMain& form = Open(c.cp, root + "/Bytes.vbp");
        ASSERT_TRUE(Messages().empty()) << Messages()[0];
        form.chkTitle_Page->setChecked(false);
        form.chkFunction_Index->setChecked(false);
        form.cmdMark_All_Click();
        const std::string pdf = Print_To_Queue(form);
        ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
        const QString mupdf = Pdf_Tools::Run("mutool", {"draw", "-q", "-F", "txt", "-o", "-", QString::fromStdString(pdf)});
        for (const QString& text : {Pdf_Tools::Text(pdf), mupdf}) {
            EXPECT_TRUE(text.contains(U(c.printed))) << c.cp << " " << c.printed << "\n" << text.toStdString();
            EXPECT_EQ(text.count(QChar(0xFFFD)), 1) << c.cp << " " << c.printed << "\n" << text.toStdString();
        }
    }
}

// An Arabic project names a file whose name starts with a zero width joiner, byte 9E in
// Windows-1256 ("ž" in Windows-1252); the disk holds the name in UTF-8. Under Windows-1252
// it names no file; under Windows-1256 it is found and shown as the disk spells it.
TEST_F(Code_Page_Project, AnArabicProjectFindsTheNameWithAJoiner)
{
    const std::string root = In_Temp("arabic");
    const std::string on_disk = "\xE2\x80\x8D" "frmCustomersFollow.frm";
    Write(root + "/Customers.vbp", "Type=Exe\r\nForm=Frm\\New frm\\\x9E" "frmCustomersFollow.frm\r\n");
    Write(root + "/Frm/New frm/" + on_disk,
          Crlf({"VERSION 5.00", "Begin VB.Form frmCustomersFollow", "End",
                "Attribute VB_Name = \"frmCustomersFollow\"", "Private Sub Form_Load()",
                In("CP1256", "' متابعة العملاء"), "Caption = \"follow\"", "End Sub"}));

    FrmMain& form = Open(1252, root + "/Customers.vbp");
    EXPECT_EQ(Count_Messages("Error with " + root + "/Frm\\New frm\\\x9E" "frmCustomersFollow.frm during process file."),
              1) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(form.TreeView1->Count(), 0);

    Code_Page::Set_Active(1256);
    dialogs->Shown.clear();
    dialogs->Open_Answers.push_back(root + "/Customers.vbp");
    form.Toolbar1_ButtonClick("open");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const std::vector<QString> nodes{U("Customers.vbp"), QChar(0x200D) + U("frmCustomersFollow.frm"), U("Form_Load")};
    EXPECT_EQ(Shown_Nodes(form), nodes);
    EXPECT_EQ(form.TreeView1->Nodes(2).Text, "\x9E" "frmCustomersFollow.frm");
    EXPECT_EQ(form.TreeView1->Nodes(2).Path, root + "/Frm/New frm/" + on_disk);

    form.cmdMark_All_Click();
    form.chkFooter_File_Name->setChecked(true);
    const std::string pdf = Print_To_Queue(form);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    // (The joiner copies with the name; out of the queue's document poppler may read it, a
    // glyph of no width at the place of the letter after it, after that letter.)
    const QString text = Pdf_Tools::Text(pdf);
    EXPECT_TRUE(text.contains("Caption = \"follow\"")) << text.toStdString();
    EXPECT_TRUE(QString(text).remove(QChar(0x200D)).contains("frmCustomersFollow.frm")) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x017E))) << text.toStdString();   // "ž"
}

// A Traditional Chinese project in Big5: 功 is A5 5C, its second byte a backslash. One file
// carries its name in Big5 on disk, the other, in a folder, in UTF-8; both are found, and
// the tree and the pages as the preview draws them name both whole.
TEST_F(Code_Page_Project, ABig5NameWhoseSecondByteIsABackslashStaysWhole)
{
    const std::string root = In_Temp("big5");
    Write(root + "/Fees.vbp", In("BIG5", "Type=Exe\r\nModule=功能; 功能.bas\r\nModule=繳費; 模組\\功課.bas\r\n"));
    Write(root + "/" + In("BIG5", "功能.bas"),
          Crlf({"Attribute VB_Name = \"Tools\"", "Sub Tool_One()", "x = 1", "End Sub"}));
    Write(root + "/模組/功課.bas",
          Crlf({"Attribute VB_Name = \"Fees\"", "Sub Fee_Date()", In("BIG5", "' 繳費日期 10-15"), "End Sub"}));
    FrmMain& form = Open(950, root + "/Fees.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    const std::vector<QString> nodes{U("Fees.vbp"), U("功能.bas"), U("Tool_One"), U("功課.bas"), U("Fee_Date")};
    EXPECT_EQ(Shown_Nodes(form), nodes);

    form.optFile_Sep_Page->click();
    form.chkFooter_File_Name->setChecked(true);
    form.chkTitle_Page->setChecked(false);
    form.cmdMark_All_Click();
    Lay_Out();
    const std::vector<QStringList> drawn = Drawn_Pages();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_GE(drawn[0].join(QString()).count(U("功能.bas")), 2) << drawn[0].join('|').toStdString();
    EXPECT_GE(drawn[1].join(QString()).count(U("功課.bas")), 2) << drawn[1].join('|').toStdString();
    EXPECT_TRUE(drawn[1].join(QString()).contains(U("' 繳費日期 10-15"))) << drawn[1].join('|').toStdString();
}

// Each file is named as the project spells it, in the tree and in the page header and
// footer, whether the disk holds the name in the code page (whose bytes may happen to form
// UTF-8) or in UTF-8, composed or decomposed.
TEST_F(Code_Page_Project, EachFileIsNamedAsTheProjectSpellsIt)
{
    const auto nfc = [](const QString& s) { return s.normalized(QString::NormalizationForm_C); };
    FrmMain* opened = nullptr;
    int n = 0;
    for (const Name_Spelling& c : Name_Spellings()) {
        const std::string where = "case " + std::to_string(++n) + ": " + c.shown;
        const std::string root = In_Temp("names" + std::to_string(n));
        Write(root + "/P.vbp", "Type=Exe\r\nModule=m1; " + std::string(c.written) + "\r\n");
        Write(root + "/" + c.on_disk, Crlf({"Attribute VB_Name = \"m1\"", "Sub Go()", "x = 1", "End Sub"}));
        if (opened == nullptr) {
            opened = &Open(c.cp, root + "/P.vbp");
        } else {
            Code_Page::Set_Active(c.cp);
            Settings().Settings_Changed = 0;
            dialogs->Shown.clear();
            dialogs->Open_Answers.push_back(root + "/P.vbp");
            opened->Toolbar1_ButtonClick("open");
        }
        FrmMain& form = *opened;
        ASSERT_TRUE(Messages().empty()) << where << ": " << Messages()[0];
        const std::vector<QString> nodes = Shown_Nodes(form);
        ASSERT_GE(nodes.size(), 2u) << where;
        EXPECT_EQ(nfc(nodes[1]), U(c.shown)) << where;
        // In the code page: the name as the project writes it, but for the case of A to Z.
        EXPECT_EQ(Code_Page::Lower_Ascii(form.TreeView1->Nodes(2).Text), Code_Page::Lower_Ascii(c.written)) << where;
        EXPECT_EQ(form.TreeView1->Nodes(2).Path, root + "/" + c.on_disk) << where;

        form.chkHeader_File_Name->setChecked(true);
        form.chkFooter_File_Name->setChecked(true);
        form.cmdMark_All_Click();
        Lay_Out();
        const std::vector<QStringList> drawn = Drawn_Pages();
        ASSERT_EQ(drawn.size(), 1u) << where;
        // The header line is drawn whole, first; the footer line last.
        ASSERT_GE(drawn[0].size(), 2) << where;
        EXPECT_TRUE(nfc(drawn[0].first()).startsWith(U(c.shown) + " ")) << where << ": " << drawn[0].first().toStdString();
        EXPECT_TRUE(nfc(drawn[0].last()).startsWith(U(c.shown) + " ")) << where << ": " << drawn[0].last().toStdString();
    }
}

// On paper too: a Japanese name in half-width katakana whose cp932 bytes begin with what
// reads as "ð" in UTF-8.
TEST_F(Code_Page_Project, AHalfWidthKatakanaNamePrintsAsWritten)
{
    const std::string root = In_Temp("katakana");
    Write(root + "/P.vbp", "Type=Exe\r\nModule=m1; \xC3\xB0\xCC\xDE\xD9.bas\r\n");
    Write(root + "/\xC3\xB0\xCC\xDE\xD9.bas", Crlf({"Attribute VB_Name = \"m1\"", "Sub Go()", "x = 1", "End Sub"}));
    FrmMain& form = Open(932, root + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    form.chkHeader_File_Name->setChecked(true);
    form.optFile_Sep_Line->click();
    form.cmdMark_All_Click();
    const std::string pdf = Print_To_Queue(form);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    const QString text = Pdf_Tools::Text(pdf);
    EXPECT_GE(text.count(U("ﾃｰﾌﾞﾙ.bas")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x00F0))) << text.toStdString();   // "ð"
    EXPECT_FALSE(text.contains('?')) << text.toStdString();
}

// Under an Arabic locale the date, whose pattern holds right-to-left marks, reads day,
// month and year in order in every header and footer and on the title page, on the preview
// and on paper.
TEST_F(Code_Page_Project, TheDateReadsInOrderUnderAnArabicLocale)
{
    struct Locale_Back {
        ~Locale_Back() { QLocale::setDefault(QLocale::system()); }
    } back;
    QLocale::setDefault(QLocale("ar_EG"));
    const QString date = QLocale::c().toString(QDate::currentDate(), "d/M/yyyy");
    const std::string root = In_Temp("arabic_date");
    Write(root + "/P.vbp", "Type=Exe\r\nModule=mText; mText.bas\r\n");
    Write(root + "/mText.bas", Crlf({"Attribute VB_Name = \"mText\"", "Sub Go()", In("CP1256", "' مرحبا بالعالم"),
                                     "x = 1", "End Sub"}));
    FrmMain& form = Open(1256, root + "/P.vbp");
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    form.chkHeader_Date->setChecked(true);
    form.chkFooter_Date->setChecked(true);
    form.txtProject_Name->setText("Dates");
    form.chkTitle_Page->setChecked(true);
    form.cmdMark_All_Click();
    Lay_Out();
    // The title page, then the module's page between its header and footer.
    const std::vector<QStringList> drawn = Drawn_Pages();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].join(QString()).contains("Code Print Out From:  " + date)) << drawn[0].join('|').toStdString();
    ASSERT_GE(drawn[1].size(), 2);
    for (const QString& line : {drawn[1].first(), drawn[1].last()}) {
        EXPECT_TRUE(line.contains(" " + date + " ")) << line.toStdString();
        EXPECT_FALSE(line.contains(QChar(0x200F))) << line.toStdString();
    }

    const std::string pdf = Print_To_Queue(form);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    const std::vector<QString> sheets = Pdf_Tools::Page_Texts(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[0].simplified().contains("Code Print Out From: " + date)) << sheets[0].toStdString();
    EXPECT_EQ(sheets[1].count(date), 2) << sheets[1].toStdString();
}
