// Text copied out of the printed PDF is the text printed, in every script: modules in the
// code pages of Western, Thai, Hebrew, Arabic and Chinese text, opened and printed through
// the real program, read back with pdftotext line by line. Glyphs that serve more than one
// text (a letter drawn in two glyphs, mirrored brackets, a mark on a blank, a hyphen that a
// soft hyphen shares) copy as what each was drawn for, every line once.
#include "output/Print_Test_Support.h"
#include "app/settings/Settings_Text.h"
#include "platform/Code_Page.h"

using namespace Print_Test;

namespace {

struct Copy_Case {
    const char* name;
    int code_page;
    const char* font; // the code and comment font
    bool italic;
    std::vector<std::string> lines; // UTF-8, in the module's procedure
};

const std::vector<Copy_Case> Copy_Cases = {
    {"Western", 1252, "Arial", false,
     {"If (a \\ b) Then s = \"(\" & \"\xC2\xAB\" ' ) \\\\ ( \xC2\xBB", "x = \"ab\xC2\xAD" "cd,ef\" ' a-b office",
      "y = \"a-b\" & \"\xC2\xA0|\" ' c-d"}},
    {"Western in a face that joins letters", 1252, "DejaVu Sans", false,
     {"x = \"ab\xC2\xAD" "cd,ef\" ' a-b office affluent", "y = \"a-b\" ' c-d fi"}},
    {"Thai", 874, "Arial", false,
     {"y = \"\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB9\x89\xE0\xB8\x87 \xE0\xB8\x99\xE0\xB9\x89\xE0\xB8\xB3\"",
      "z = \"\xE0\xB8\x99\xE0\xB8\xB3\xE0\xB8\x99\xE0\xB8\xB2\" ' \xE0\xB8\x97\xE0\xB8\xB3 \xE0\xB8\xB2"}},
    {"Hebrew", 1255, "Arial", false,
     {"' \xD7\x90\xD6\xB0\xE2\x80\x8F\xD6\xB0 a b c",
      "x = \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D (\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D)\" ' (a) b",
      "MsgBox \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D\", vbOKOnly"}},
    {"Arabic in italics", 1256, "DejaVu Sans", true,
     {"x = \"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\" ' (\xD8\xA8\xD9\x8A\xD8\xAA)",
      "y = \"\xDB\x81\xDB\x92\""}},
    {"Chinese", 950, "Arial", false, {"'\xE7\xB9\xB3\xE8\xB2\xBB\xE6\x97\xA5\xE6\x9C\x9F 10-15 (\xE8\xB3\x87\xE6\x96\x99)"}},
};

// A line as copying it must give it: without the format characters that draw nothing
// (direction marks) and the marks poppler adds around right-to-left text, blanks single.
QString Copied(QString s)
{
    QString out;
    for (QChar c : s)
        if (c.category() != QChar::Other_Format) out += c;
    return out.simplified();
}

bool Right_To_Left(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

// A line that holds right-to-left words, as poppler gives it whatever the order it guesses
// for the line's pieces and for the points of a letter: the letters of its right-to-left
// words in reading order, then every other character that is not a blank, sorted.
QString Read_Mixed(const QString& line)
{
    QStringList words;
    QString rest;
    QString word;
    for (QChar c : Copied(line) + ' ') {
        if (Right_To_Left(c)) {
            word += c;
            continue;
        }
        if (c.isMark()) {
            rest += c;
            continue;
        }
        if (!word.isEmpty()) words << word;
        word.clear();
        if (c != ' ') rest += c;
    }
    std::sort(rest.begin(), rest.end());
    return words.join(' ') + " | " + rest;
}

bool Has_Right_To_Left(const QString& s)
{
    return std::any_of(s.begin(), s.end(), Right_To_Left);
}

} // namespace

class Copied_Text_Print : public Print_Job {
protected:
    void TearDown() override
    {
        Print_Job::TearDown();
        Code_Page::Set_Active(1252);
    }

    // Opens a project of one module holding the lines (UTF-8, written in the active code page)
    // in a procedure, everything marked, code and comments in the case's font.
    // `records` (number, text) go into the settings file after the case's fonts.
    FrmMain& Open_Lines(const std::string& name, const Copy_Case& c,
                        const std::vector<std::pair<int, std::string>>& more = {})
    {
        const std::string folder = In_Temp(name);
        std::string bytes = "Attribute VB_Name = \"mText\"\r\nPublic Sub Copy()\r\n";
        for (const std::string& line : c.lines) bytes += "    " + Code_Page::Encode(QString::fromStdString(line)) + "\r\n";
        bytes += "End Sub\r\n";
        Write(folder + "/mText.bas", bytes);
        Write(folder + "/P.vbp", "Type=Exe\r\nModule=mText; mText.bas\r\n");
        // The project's settings file names the case's code and comment font: the settings
        // shown in the option controls are the ones a print lays the listing out with.
        std::vector<std::string> records =
            Settings_Text::Record_Lines(Read(std::string(TAMBERLOX_SOURCE_DIR) + "/resources/program/Quillet.kov"));
        EXPECT_EQ(records.size(), 22u);
        const std::string font = std::string("\"") + c.font + "\",10,#FALSE#," + (c.italic ? "#TRUE#" : "#FALSE#") +
                                 ",#FALSE#,#FALSE#,";
        records.at(8) = font + "1";
        records.at(9) = font + "255";
        for (const auto& [record, text] : more)
            records.at(static_cast<size_t>(record - 1)) = text;
        std::string kov;
        for (const std::string& record : records)
            kov += record + "\r\n";
        Write(folder + "/P.kov", kov);
        FrmMain& form = Open_Project(folder + "/P.vbp");
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        form.cmdMark_All_Click();
        return form;
    }
};

// Each line of each script copies out of the paper as it stands in the source, once.
TEST_F(Copied_Text_Print, EveryLineCopiesAsWritten)
{
    for (const Copy_Case& c : Copy_Cases) {
        SCOPED_TRACE(c.name);
        Code_Page::Set_Active(c.code_page);
        FrmMain& form = Open_Lines("copy" + std::to_string(&c - Copy_Cases.data()), c);
        const std::string pdf = Pdf("copy" + std::to_string(&c - Copy_Cases.data()) + ".pdf");
        Answer_Pdf(pdf);
        form.Toolbar1_ButtonClick("print");
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        const QString text = Pdf_Tools::Run("pdftotext", {QString::fromStdString(pdf), "-"});
        // (printed in the case's face and style: Arial is printed in Liberation Sans)
        QString face = QString(c.font).remove(' ');
        if (face == "Arial")
            face = "LiberationSans";
        const QString fonts = Pdf_Tools::Run("pdffonts", {QString::fromStdString(pdf)});
        EXPECT_TRUE(fonts.contains(QRegularExpression("\\+" + face + (c.italic ? "(Oblique|Italic)" : "")))) << fonts.toStdString();
        QStringList copied, mixed;
        for (const QString& line : text.split('\n')) {
            copied << Copied(line);
            mixed << Read_Mixed(line);
        }
        for (const std::string& line : c.lines) {
            const QString source = QString::fromStdString(line);
            // (the order of a line's left-to-right and right-to-left pieces is poppler's guess)
            const QString want = Has_Right_To_Left(source) ? Read_Mixed(source) : Copied(source);
            EXPECT_EQ((Has_Right_To_Left(source) ? mixed : copied).count(want), 1)
                << want.toStdString() << "\n" << text.toStdString();
        }
    }
}

// Through the CUPS test queue: with an underlined code font and a taller comment font each
// line is laid out again at the comment's height and printed once, so each word copies once.
// (The queue's conversion keeps no marked text: the other scripts are read from the
// printer's own document above.)
TEST_F(Copied_Text_Print, AnUnderlinedLineLaidOutAgainCopiesOnceThroughTheQueue)
{
    const Copy_Case c{"underlined", 1252, "DejaVu Sans", false,
                      {"Dim x As String ' abc", "y = Len(x) ' the length, a-b"}};
    FrmMain& form = Open_Lines("underlined", c,
                               {{9, "\"DejaVu Sans\",10,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1"},
                                {10, "\"DejaVu Serif\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255"}});
    Printer().Use_Queue(Pdf_Tools::Test_Queue);
    const std::string pdf = Print_To_Test_Queue(form);
    ASSERT_FALSE(pdf.empty());
    const QString text = Pdf_Tools::Run("pdftotext", {QString::fromStdString(pdf), "-"});
    QStringList copied;
    for (const QString& line : text.split('\n')) copied << Copied(line);
    for (const std::string& line : c.lines) {
        const QString want = Copied(QString::fromStdString(line));
        EXPECT_EQ(copied.count(want), 1) << want.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(text.count("String"), 1) << text.toStdString();
    // (the comment in its font of 14 points, the code in its own of 10)
    double code = 0, comment = 0;
    for (const Pdf_Tools::Pdf_Word& w : Pdf_Tools::Words(pdf)[1]) {
        if (w.text == "Dim")
            code = w.y2 - w.y;
        if (w.text == "abc")
            comment = w.y2 - w.y;
    }
    EXPECT_GT(comment, code * 1.3) << comment << " " << code;
}
