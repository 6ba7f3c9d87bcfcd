// Projects written on Japanese (code page 932) and Traditional Chinese (950, Big5) Windows,
// through the real open, tree, preview and print through the CUPS test queue, read back with
// poppler: a long comment without blanks wraps between characters, whole characters on every
// line and nothing past the right margin; strings whose characters' second bytes are "\",
// "|" or "~" print as written; a procedure name too long for the header or for its index
// column is cut between characters. Format Source Code writes back every byte it read but
// blanks.
#include "output/Print_Test_Support.h"
#include "platform/Code_Page.h"
#include <QImage>

using namespace Print_Test;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Project_Case {
    int cp;
    const char* name;
    const char* procedure;  // a name too long for the header and for the index's column
    const char* comment;    // repeated into a comment without blanks, several lines long
    const char* literal;    // a string whose characters' second bytes are "\" or "|"
};

const Project_Case Cases[] = {
    {932, "Japanese", "予定表ソフトの能力確認処理予定表ソフトの能力確認処理予定表ソフトの能力確認処理予定表ソフトの能力確認処理",
     "予定表ソフトの能力をxｶｸﾆﾝ確認する処理です。", "表ソ能"},
    {950, "Big5", "檢查客戶資料是否完整並且更新付款狀態檢查客戶資料是否完整並且更新付款狀態檢查客戶資料是否完整並且更新付款狀態",
     "檢查客戶資料許功蓋會議才外年亡是否完整。", "許功蓋會議才"},
};

class Double_Byte_Project : public Print_Job, public ::testing::WithParamInterface<Project_Case> {
protected:
    std::vector<std::string> job_files;

    void TearDown() override
    {
        for (const std::string& f : job_files) Files::Remove(f);
        Print_Job::TearDown();
        Code_Page::Set_Active(1252);
    }

    QString Comment() const
    {
        QString c;
        for (int i = 0; i < 12; ++i) c += U(GetParam().comment);
        return c;
    }

    // The module's lines in Unicode; written in the case's code page.
    std::vector<QString> Module() const
    {
        const Project_Case& c = GetParam();
        return {"Attribute VB_Name = \"mText\"",
                "Option Explicit",
                "",
                "Public Sub " + U(c.procedure) + "()",
                "'" + Comment(),
                "Dim s As String",
                "s = \"" + U(c.literal) + "\" & \"" + U(c.literal) + "|\"",
                "If s = \"" + U(c.literal) + "\" Then",
                "s = \"~" + U(c.literal) + "~\"",
                "End If",
                "End Sub"};
    }

    std::string Write_Project()
    {
        const std::string folder = In_Temp("dbcs");
        std::string bytes;
        for (const QString& line : Module()) bytes += Code_Page::Encode(line) + "\r\n";
        Write(folder + "/mText.bas", bytes);
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=mText; mText.bas\r\n");
        return folder + "/P.vbp";
    }

    // Prints what is marked through the test queue; the text of each sheet.
    std::vector<QString> Print_Through_Queue(FrmMain& form, std::string& pdf)
    {
        Print_Request answer;
        answer.DeviceName = Pdf_Tools::Test_Queue;
        answer.Orientation = Printer().Orientation();
        dialogs->Print_Answers.push_back(answer);
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        pdf = Job_File(Printer().Last_Job_Id());
        if (!pdf.empty()) job_files.push_back(pdf);
        return Sheets_Of(pdf);
    }
};

TEST_P(Double_Byte_Project, PrintsWholeCharactersAsWrittenWithinTheMargins)
{
    const Project_Case& c = GetParam();
    Code_Page::Set_Active(c.cp);
    const std::string project = Write_Project();
    FrmMain& form = Open_Marked_On_Queue(project);
    ASSERT_FALSE(HasFailure());

    // The tree: the file and its sections, the procedure by its whole name.
    const TreeView& tree = *form.TreeView1;
    ASSERT_EQ(tree.Count(), 4);
    EXPECT_EQ(Code_Page::Decode(tree.Nodes(4).Text), U(c.procedure));
    EXPECT_EQ(tree.Widget()->topLevelItem(0)->child(0)->child(1)->text(0), U(c.procedure));

    form.chkFunction_Index->setChecked(true);
    form.chkTitle_Page->setChecked(false);
    for (QCheckBox* item : {form.chkHeader_File_Name, form.chkHeader_Current_Sub, form.chkHeader_Page})
        item->setChecked(true);
    form.cmdMark_All_Click();

    // The preview at 100 percent: nothing drawn right of the right margin.
    Lay_Out();
    Shell_Windows::Load_Preview_Hidden();
    frmPrint_Preview& preview = Forms::frmPrint_Preview();
    ASSERT_EQ(preview.Zoom_Percent(), 100);
    const int pages = int(Listing().PageArray.size()) - 1;
    ASSERT_GE(pages, 2);
    const double rightTwips = Printer().ScaleWidth() - Listing().Right_Margin_Twips;
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) preview.Toolbar1_ButtonClick("Next");
        ASSERT_EQ(preview.Shown_Pages, std::vector<int>{p});
        const QImage image = preview.Picture1.Image().convertToFormat(QImage::Format_RGB32);
        const int firstFree = int(std::ceil(rightTwips / 15.0)) + 2;
        int inked = 0, inkedLeft = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 160) continue;
                if (x >= firstFree) ++inked;
                else ++inkedLeft;
            }
        }
        EXPECT_EQ(inked, 0) << "page " << p << ": ink right of the margin";
        EXPECT_GT(inkedLeft, 1000) << "page " << p << " is empty";
    }
    Shell_Windows::Unload_Preview();

    // On paper.
    std::string pdf;
    const std::vector<QString> sheets = Print_Through_Queue(form, pdf);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    ASSERT_GE(sheets.size(), 2u);
    const QString all = All_Text(sheets);
    EXPECT_FALSE(all.contains(QChar(0xFFFD))) << all.toStdString();

    // The comment: on several lines, each but the last ended by " _", every character in
    // order, none repeated into a ruler.
    QString flat = all;
    flat.remove(QRegularExpression("\\s"));
    QString comment = Comment();
    EXPECT_TRUE(flat.remove('_').contains("'" + comment)) << all.toStdString();
    int commentLines = 0;
    for (const QString& line : all.split('\n'))
        if (line.contains(U(c.comment).left(3)) || line.contains(U(c.comment).mid(5, 3))) ++commentLines;
    EXPECT_GE(commentLines, 3) << all.toStdString();

    // The strings as written.
    const QString literal = U(c.literal);
    EXPECT_TRUE(all.contains("s = \"" + literal + "\" & \"" + literal + "|\"")) << all.toStdString();
    EXPECT_TRUE(all.contains("If s = \"" + literal + "\" Then")) << all.toStdString();
    EXPECT_TRUE(all.contains("s = \"~" + literal + "~\"")) << all.toStdString();

    // Nothing past the right margin on paper either (points, from the sheet's left edge).
    const auto words = Pdf_Tools::Words(pdf);
    double pageWidth = 0, pageHeight = 0;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, pageWidth, pageHeight));
    for (const auto& [sheet, list] : words)
        for (const Pdf_Tools::Pdf_Word& w : list) {
            EXPECT_LE(w.x2, pageWidth - Listing().Right_Margin_Twips / 20.0 + 1.5)
                << "sheet " << sheet << ": " << w.text.toStdString();
        }

    // The procedure's name in the headers and in the index: cut between characters, ending
    // in "...", the part kept the name's start.
    const QString name = U(c.procedure);
    int cutInHeaders = 0, cutInIndex = 0;
    bool inIndex = false;
    for (const QString& sheet : sheets) {
        const QStringList lines = sheet.split('\n', Qt::SkipEmptyParts);
        if (lines.isEmpty()) continue;
        if (lines[0].contains("Function Index")) inIndex = true;
        for (const QString& line : lines) {
            const qsizetype dots = line.indexOf("...");
            if (dots < 0) continue;
            QString kept = line.left(dots);
            kept = kept.mid(kept.lastIndexOf(' ') + 1);
            ASSERT_FALSE(kept.isEmpty()) << line.toStdString();
            EXPECT_TRUE(name.startsWith(kept)) << line.toStdString();
            EXPECT_LT(kept.size(), name.size());
            (inIndex && line != lines[0] ? cutInIndex : cutInHeaders) += 1;
        }
    }
    EXPECT_GE(cutInHeaders, 1) << all.toStdString();
    EXPECT_GE(cutInIndex, 1) << all.toStdString();
}

// Format Source Code changes blanks only: every other byte stays, the double-byte
// characters whose second byte is "\" or "|" among them.
TEST_P(Double_Byte_Project, FormatSourceCodeWritesBackEveryByteButBlanks)
{
    const Project_Case& c = GetParam();
    Code_Page::Set_Active(c.cp);
    const std::string project = Write_Project();
    const std::string path = In_Temp("dbcs/mText.bas");
    // Indented the other way round, so that the formatting changes it.
    std::string before;
    for (const QString& line : Module()) before += "      " + Code_Page::Encode(line) + "\r\n";
    before += "  '" + Code_Page::Encode(U(c.literal)) + "   " + Code_Page::Encode(U(c.literal)) + "\r\n";
    Write(path, before);
    FrmMain& form = Open_Marked_On_Queue(project);
    ASSERT_FALSE(HasFailure());
    Format_Marked(form, false);
    const std::string after = Read(path);
    EXPECT_NE(after, before);
    auto without_blanks = [](std::string s) {
        std::erase_if(s, [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; });
        return s;
    };
    EXPECT_EQ(without_blanks(after), without_blanks(before));
    EXPECT_NE(after.find("\r\nIf s = \"" + Code_Page::Encode(U(c.literal)) + "\" Then\r\n"), std::string::npos)
        << after;
}

INSTANTIATE_TEST_SUITE_P(CodePages, Double_Byte_Project, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Project_Case>& info) { return info.param.name; });

} // namespace
