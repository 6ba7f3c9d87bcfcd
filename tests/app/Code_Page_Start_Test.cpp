// The program's own files under the code page of a Russian user: LastOpen.fil naming a
// Cyrillic path, and settings with a Cyrillic title text and keyword typed into the window,
// kept over a quit and the next start.
#include "Shell_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/TreeView.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace Shell_Test;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Windows-1251 bytes of the Cyrillic letters these tests use, and ASCII as it is.
std::string Cp1251(const QString& text)
{
    std::string out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) out += char(u);
        else if (u >= 0x410 && u <= 0x44F) out += char(0xC0 + (u - 0x410));
        else if (u == 0x451) out += char(0xB8);   // ё
        else ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << int(u);
    }
    return out;
}

std::string Record(const std::string& path, const std::string& folder)
{
    return "\"" + path + "\",\"" + folder + "\"\r\n";
}

} // namespace

class Code_Page_Start : public Shell_Fixture {
protected:
    void SetUp() override
    {
        Shell_Fixture::SetUp();
        Code_Page::Set_Active(1251);
    }
    void TearDown() override
    {
        Shell_Fixture::TearDown();
        Code_Page::Set_Active(1252);
    }

    // The sample project copied into `folder` (UTF-8 on disk) as Журнал.vbp with its
    // settings Журнал.kov; its path.
    std::string Copy_As_Journal(const std::string& folder)
    {
        Copy_Sample_To(folder, true);
        const std::string journal = folder + "/Журнал";
        fs::rename(folder + "/Quillet.vbp", journal + ".vbp");
        fs::rename(folder + "/Quillet.kov", journal + ".kov");
        return journal + ".vbp";
    }

    // Types text into the widget that has the focus, key by key, as a keyboard of that
    // language does.
    static void Type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QApplication::processEvents();
    }

    static void Focus(FrmMain& form, QWidget* control)
    {
        for (int i = 0; i < form.SSTab1->count(); ++i)
            if (form.SSTab1->widget(i)->isAncestorOf(control)) form.SSTab1->setCurrentIndex(i);
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    }
};

// LastOpen.fil naming the last project in Windows-1251 opens it at the start, from the
// folder and file that carry those names in UTF-8; the exit writes the record in
// Windows-1251 again, and a path with a letter the code page lacks as the disk spells it.
TEST_F(Code_Page_Start, LastOpenNamingACyrillicPathReopensIt)
{
    Ship(true);
    const std::string folder = In_Temp("Работа/Учёт");
    const std::string project = Copy_As_Journal(folder);
    const std::string written = Record(Cp1251(QString::fromStdString(project)), Cp1251(QString::fromStdString(folder)));
    Write(In_Program("LastOpen.fil"), written);

    FrmMain& form = Start();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_GT(form.TreeView1->Count(), 4);
    EXPECT_EQ(form.TreeView1->Nodes(1).Text, Cp1251(U("Журнал.vbp")));
    EXPECT_EQ(form.TreeView1->Widget()->topLevelItem(0)->text(0), U("Журнал.vbp"));
    EXPECT_EQ(Shell().Last_File_Path, project);
    EXPECT_EQ(Files::Current_Folder(), folder);
    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), written);

    FrmMain& again = Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(again.TreeView1->Widget()->topLevelItem(0)->text(0), U("Журнал.vbp"));
    Quit();

    // 日志 has no place in Windows-1251: the record keeps the disk's UTF-8.
    const std::string other = In_Temp("日志");
    const std::string chinese = Copy_As_Journal(other);
    Write(In_Program("LastOpen.fil"), Record(chinese, other));
    FrmMain& third = Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(third.TreeView1->Widget()->topLevelItem(0)->text(0), U("Журнал.vbp"));
    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Record(chinese, other));
    EXPECT_GT(Restart().TreeView1->Count(), 4);
}

// A title text and a keyword typed in Cyrillic are written to the settings file in
// Windows-1251 at the exit and shown again at the next start.
TEST_F(Code_Page_Start, ACyrillicTitleTextAndKeywordSurviveTheExitAndTheNextStart)
{
    Ship(true);
    const std::string folder = In_Temp("Работа");
    const std::string project = Copy_As_Journal(folder);
    Write(In_Program("LastOpen.fil"), Record(project, folder));

    FrmMain& form = Start();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Focus(form, form.txtProject_Name);
    form.txtProject_Name->selectAll();
    Type(U("Учёт товаров"));
    EXPECT_EQ(form.txtProject_Name->text(), U("Учёт товаров"));
    Focus(form, form.cboKeywords);
    Type(U("Итог"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Print_Settings().Keyword1, Cp1251(U("Итог")));
    Quit();

    const std::string kov = Read(folder + "/Журнал.kov");
    EXPECT_NE(kov.find("\"" + Cp1251(U("Учёт товаров")) + "\""), std::string::npos) << kov;
    EXPECT_NE(kov.find("\"" + Cp1251(U("Итог")) + "\""), std::string::npos) << kov;

    FrmMain& again = Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(again.txtProject_Name->text(), U("Учёт товаров"));
    ASSERT_GE(again.cboKeywords->count(), 1);
    EXPECT_EQ(again.cboKeywords->itemText(0), U("Итог"));
    EXPECT_EQ(Print_Settings().Keyword1, Cp1251(U("Итог")));
    Quit();
}
