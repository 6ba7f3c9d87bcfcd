// The window font: one 8 point sans serif for every window, Windows dialog faces resolving
// to it, and captions that fit the places the windows give them.
#include <gtest/gtest.h>
#include "app/FrmMain.h"
#include "app/frmAbout.h"
#include "platform/Dialogs.h"
#include "platform/Program_Font.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <sstream>

namespace {
// The room a button's caption has: its width less the check mark or frame, and its height.
QRect Caption_Room(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle* s = b->style();
    if (qobject_cast<const QCheckBox*>(b)) return s->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    if (qobject_cast<const QRadioButton*>(b)) return s->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    return s->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
}

// Lines a caption takes when it wraps at blanks within the width; 0 when a word alone is
// too wide.
int Lines_Needed(const QFontMetrics& fm, const QString& caption, int width)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    const QRect r = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
    return r.width() > width ? 0 : (r.height() + fm.height() / 2) / fm.height();
}

std::string Misfits(QWidget* root)
{
    std::ostringstream out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text().trimmed().isEmpty() || b->width() == 0) continue;
        const QFontMetrics fm(b->font());
        const QRect room = Caption_Room(b);
        const int lines = Lines_Needed(fm, b->text(), room.width());
        if (lines == 0 || lines * fm.height() > room.height() + 2)
            out << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\" (" << room.width()
                << " x " << room.height() << " px)\n";
    }
    return out.str();
}
}

TEST(Program_Font, OneSansSerifForEveryWindowAndTheDialogFaces)
{
    const QFont app = QApplication::font();
    EXPECT_DOUBLE_EQ(app.pointSizeF(), 8.0);
    const QString family = QFontInfo(app).family();
    EXPECT_EQ(family, Fonts::Program_Font_Family());
    // fontconfig answers "Arial" with the face of the same metrics.
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), family);
    EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), family);
    // Calling it again changes nothing.
    Fonts::Use_Program_Font();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), family);
}

TEST(Program_Font, OptionCaptionsFitTheirPlaces)
{
    Install_Scripted_Dialogs();
    Forms::Unload_FrmMain();
    FrmMain& f = Forms::FrmMain();
    // The header and footer items of the General tab, cut short with a wider face.
    QWidget* general = f.SSTab1->widget(2);
    int items = 0;
    for (QAbstractButton* b : general->findChildren<QAbstractButton*>()) {
        if (!b->objectName().startsWith("chkHeader_") && !b->objectName().startsWith("chkFooter_")) continue;
        ++items;
        const QFontMetrics fm(b->font());
        EXPECT_LE(fm.horizontalAdvance(b->text()), Caption_Room(b).width()) << b->text().toStdString();
    }
    EXPECT_EQ(items, 8);
    // Every button of the Fonts, Page Layout and Project Info. tabs fits, on one line or
    // wrapped where its height allows ("Procedures/ Functions").
    for (int i : {0, 3, 4}) EXPECT_EQ(Misfits(f.SSTab1->widget(i)), "") << "tab " << i;
    // All five tab captions show in full.
    int total = 0;
    for (int i = 0; i < f.SSTab1->count(); ++i) total += f.SSTab1->tabBar()->tabRect(i).width();
    EXPECT_LE(total, f.SSTab1->width());
    Forms::Unload_FrmMain();
}

TEST(Program_Font, AboutWindowCaptionsFit)
{
    frmAbout about;
    for (QLabel* label : {about.Label1, about.Label2}) {
        const QFontMetrics fm(label->font());
        EXPECT_LE(fm.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
        EXPECT_LE(fm.height(), label->height()) << label->text().toStdString();
    }
    EXPECT_EQ(Misfits(&about), "");
}
