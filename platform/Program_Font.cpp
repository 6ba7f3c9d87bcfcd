#include "platform/Program_Font.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>

namespace Fonts {
namespace {
// The faces tried for the window font, the first installed one wins. Liberation Sans and
// Arial share their metrics; fontconfig answers "Arial" with Liberation Sans.
const char* const Window_Faces[] = {"Liberation Sans", "Arial", "Helvetica"};
// The Windows dialog faces the windows name, mapped to the window font.
const char* const Dialog_Faces[] = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif"};

// The platform's style, with captions that wrap where one line does not fit.
class Wrapping_Style : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        if (painter && !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n')) &&
            text.contains(QLatin1Char(' '))) {
            const QFontMetrics fm(painter->font());
            QString shown = text;
            if (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) shown.remove(QLatin1Char('&'));
            if (fm.horizontalAdvance(shown) > rect.width() && rect.height() >= 2 * fm.height())
                flags |= Qt::TextWordWrap;
        }
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }
};

QString Choose_Family()
{
    const QStringList installed = QFontDatabase::families();
    for (const char* face : Window_Faces) {
        const QString name = QString::fromLatin1(face);
        for (const QString& family : installed)
            if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
    }
    // Neither is installed under its own name: take what "Arial" resolves to.
    return QFontInfo(QFont(QStringLiteral("Arial"))).family();
}
}

QString Program_Font_Family()
{
    static const QString family = Choose_Family();
    return family;
}

void Use_Program_Font()
{
    const QString family = Program_Font_Family();
    if (family.isEmpty()) return;
    for (const char* face : Dialog_Faces) {
        const QString name = QString::fromLatin1(face);
        // Only a face this machine does not have is mapped.
        bool installed = false;
        for (const QString& f : QFontDatabase::families())
            if (f.compare(name, Qt::CaseInsensitive) == 0) installed = true;
        if (!installed) QFont::insertSubstitution(name, family);
    }
    QFont font(family);
    font.setPointSizeF(8);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    // The application takes ownership of the style.
    if (!dynamic_cast<Wrapping_Style*>(QApplication::style())) QApplication::setStyle(new Wrapping_Style);
}
}
