/*
 * Draws the pictures the program shows, the toolbar and preview buttons, the program icon and the
 * splash screen, with QPainter at run time rather than from image files. The button pictures are
 * painted on a transparent 24-pixel square in fixed pixel coordinates, some from shared shapes (a
 * page with a folded corner, rows of text lines). Preview_Icon and Toolbar_Icon turn a key into
 * one of these pictures; an unknown key gives a null QIcon. Program_Pixmap draws on a 32-unit grid
 * scaled to any size, which Program_Icon and Splash_Picture reuse.
 */
#include "platform/Icons.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace Icons {
namespace {
// Every button picture is drawn for this size in fixed coordinates, so changing it does not
// rescale them.
constexpr int S = 24; // toolbar picture size

// Starts transparent so only the drawn shape shows over the button.
QPixmap Blank(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

void Page(QPainter& p, QRectF r, QColor fill = Qt::white)
{
    QPainterPath path;
    double fold = r.width() * 0.3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Text_Lines(QPainter& p, QRectF r, int count, QColor c)
{
    p.setPen(QPen(c, 1));
    // Lines are spaced evenly inside r, and every second one ends 30% short of the right edge. For
    // a height of 10 and four lines, step is 2, so lines fall 2, 4, 6 and 8 below the top, and the
    // second and fourth are shorter.
    double step = r.height() / (count + 1);
    for (int i = 1; i <= count; ++i) {
        double y = r.top() + step * i;
        double right = r.right() - (i % 2 ? 0 : r.width() * 0.3);
        p.drawLine(QPointF(r.left(), y), QPointF(right, y));
    }
}

QPixmap Draw_Open(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    // Coordinates ending in .5 put one-pixel outlines on pixel centres, so antialiased edges stay
    // sharp.
    p.drawRect(QRectF(2.5, 7.5, 18, 13));
    p.drawRect(QRectF(2.5, 5.5, 7, 3));
    // The front flap is drawn after the folder body and tab so that it covers them.
    QPainterPath lid;
    lid.moveTo(5.5, 11.5);
    lid.lineTo(22.5, 11.5);
    lid.lineTo(19.5, 20.5);
    lid.lineTo(2.5, 20.5);
    lid.closeSubpath();
    p.setBrush(QColor(255, 225, 120));
    p.drawPath(lid);
    return px;
}

QPixmap Draw_Preview(bool greyed)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Only this picture uses its flag: a greyed copy in lighter colours, for Preview_Greyed.
    QColor ink = greyed ? QColor(160, 160, 160) : QColor(40, 40, 40);
    Page(p, QRectF(3.5, 2.5, 14, 18), greyed ? QColor(235, 235, 235) : Qt::white);
    Text_Lines(p, QRectF(6, 6, 8, 10), 4, greyed ? QColor(190, 190, 190) : QColor(90, 90, 200));
    p.setPen(QPen(ink, 2));
    p.setBrush(greyed ? QColor(220, 220, 220, 160) : QColor(200, 230, 255, 170));
    p.drawEllipse(QPointF(14, 14), 4.5, 4.5);
    p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
    return px;
}

QPixmap Draw_Print(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(Qt::white);
    // Paper going in, then the printer body, then the printed sheet drawn over the body's front,
    // and a green lamp.
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    Text_Lines(p, QRectF(8, 15, 7, 6), 2, QColor(80, 80, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    p.drawEllipse(QPointF(18.5, 12), 1, 1);
    return px;
}

QPixmap Draw_Default(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // A floppy disk: "save settings".
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 11, 7));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(7.5, 13.5, 9, 7));
    p.setBrush(QColor(20, 40, 90));
    p.drawRect(QRectF(13.5, 4.5, 2, 5));
    return px;
}

QPixmap Draw_Source(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    Page(p, QRectF(3.5, 2.5, 16, 19));
    // Indented code lines.
    p.setPen(QPen(QColor(30, 90, 30), 1.5));
    p.drawLine(QPointF(6, 7), QPointF(13, 7));
    p.drawLine(QPointF(9, 10.5), QPointF(16, 10.5));
    p.drawLine(QPointF(9, 14), QPointF(15, 14));
    p.drawLine(QPointF(6, 17.5), QPointF(12, 17.5));
    p.setPen(QPen(QColor(200, 60, 40), 1));
    p.drawLine(QPointF(7, 8.5), QPointF(7, 16));
    return px;
}

QPixmap Draw_Help(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 220));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    // Qt picks a near family when this one is not installed.
    QFont f("Liberation Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, "?");
    return px;
}

QPixmap Draw_About(bool)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 100, 40), 1));
    p.setBrush(QColor(80, 170, 90));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont f("Liberation Serif");
    f.setPixelSize(15);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, "i");
    return px;
}

}

// The preview's toolbar pictures: a check mark and the four paging arrows, an exit door.
QPixmap Draw_Check()
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    Page(p, QRectF(3.5, 2.5, 14, 18));
    QPen pen(QColor(20, 140, 40), 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(8, 13), QPointF(12, 18), QPointF(21, 6)}));
    return px;
}

// Arrows pointing left (dir -1) or right (dir 1), one or two, with a bar at the far end.
QPixmap Draw_Arrow(int dir, bool bar)
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(60, 100, 200));
    // dir picks the side the tip is on: a right arrow has its tip at 17 and its back at 7, and a
    // left one mirrors them. The bar stands just past the tip, from 18.5 to 21 for dir 1 and from
    // 3.5 to 6 for dir -1.
    const double tip = dir > 0 ? 17 : 7;
    const double back = dir > 0 ? 7 : 17;
    p.drawPolygon(QPolygonF({QPointF(back, 5), QPointF(tip, 12), QPointF(back, 19)}));
    if (bar) {
        const double x = dir > 0 ? 18.5 : 3.5;
        p.drawRect(QRectF(x, 5, 2.5, 14));
    }
    return px;
}

QPixmap Draw_Exit()
{
    QPixmap px = Blank(S, S);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 50, 30), 1));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(5.5, 3.5, 11, 18));
    p.setBrush(QColor(230, 200, 80));
    p.drawEllipse(QPointF(14, 13), 1.2, 1.2);
    QPen pen(QColor(190, 30, 30), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(16, 12), QPointF(22, 12));
    p.drawLine(QPointF(19.5, 9.5), QPointF(22, 12));
    p.drawLine(QPointF(19.5, 14.5), QPointF(22, 12));
    return px;
}

// Keys here are capitalised, unlike those of Toolbar_Icon; "Print" gives the same picture as the
// main toolbar's "print".
QIcon Preview_Icon(const std::string& key)
{
    if (key == "Print") return QIcon(Draw_Print(false));
    if (key == "Check") return QIcon(Draw_Check());
    if (key == "First") return QIcon(Draw_Arrow(-1, true));
    if (key == "Previous") return QIcon(Draw_Arrow(-1, false));
    if (key == "Next") return QIcon(Draw_Arrow(1, false));
    if (key == "Last") return QIcon(Draw_Arrow(1, true));
    if (key == "Exit") return QIcon(Draw_Exit());
    return QIcon();
}

QIcon Toolbar_Icon(const std::string& key)
{
    if (key == "open") return QIcon(Draw_Open(false));
    if (key == "preview") return QIcon(Draw_Preview(false));
    if (key == "print") return QIcon(Draw_Print(false));
    if (key == "default") return QIcon(Draw_Default(false));
    if (key == "source") return QIcon(Draw_Source(false));
    if (key == "help") return QIcon(Draw_Help(false));
    if (key == "about") return QIcon(Draw_About(false));
    return QIcon();
}

QIcon Preview_Greyed()
{
    QPixmap px = Draw_Preview(true);
    QIcon icon(px);
    // The same greyed picture is set for the disabled state, so Qt shows it as drawn instead of
    // deriving its own disabled look.
    icon.addPixmap(px, QIcon::Disabled);
    return icon;
}

QPixmap Program_Pixmap(int size)
{
    QPixmap px = Blank(size, size);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on 32 units; at size 16 everything is drawn at half scale.
    p.scale(size / 32.0, size / 32.0);
    // A listing sheet with a bracket beside indented lines.
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 21, 27));
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawLine(QPointF(10, 8), QPointF(10, 22));
    p.drawLine(QPointF(10, 8), QPointF(12.5, 8));
    p.drawLine(QPointF(10, 22), QPointF(12.5, 22));
    p.setPen(QPen(QColor(40, 70, 170), 1.5));
    p.drawLine(QPointF(8, 5.5), QPointF(20, 5.5));
    // Three indented lines, at 11, 15 and 19.
    for (int y = 11; y <= 19; y += 4) p.drawLine(QPointF(14, y), QPointF(23, y));
    p.drawLine(QPointF(8, 25.5), QPointF(18, 25.5));
    return px;
}

QIcon Program_Icon()
{
    QIcon icon;
    // Several sizes let the window system take the one nearest its need instead of scaling a
    // single picture.
    for (int s : {16, 24, 32, 48, 64}) icon.addPixmap(Program_Pixmap(s));
    return icon;
}

QPixmap Splash_Picture(int width, int height)
{
    // A size of zero or less still gives a one-pixel picture, so the painter always has something
    // to draw on.
    QPixmap px(std::max(1, width), std::max(1, height));
    px.fill(Qt::white);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(30, 60, 130));
    g.setColorAt(1, QColor(90, 140, 210));
    // The gradient band covers the top 62%; the title sits across it from 40% to 60% of the
    // height, and the icon above it at 8%.
    p.fillRect(QRectF(0, 0, width, height * 0.62), g);
    // The icon is a third of the shorter side: 100 pixels for a picture 400 by 300.
    QPixmap icon = Program_Pixmap(std::min(width, height) / 3);
    p.drawPixmap(QPointF((width - icon.width()) / 2.0, height * 0.08), icon);
    QFont title("Liberation Sans");
    // Font sizes follow the height with floors: at height 300 the title is 33 pixels and the small
    // text 12 (300 / 24).
    title.setPixelSize(std::max(10, height / 9));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, height * 0.40, width, height * 0.2), Qt::AlignCenter, "Tamberlox");
    QFont small("Liberation Sans");
    small.setPixelSize(std::max(8, height / 24));
    p.setFont(small);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(0, height * 0.66, width, height * 0.1), Qt::AlignCenter,
               "Formatted listings of Visual Basic projects");
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, height * 0.80, width, height * 0.1), Qt::AlignCenter, "Version 1.13");
    return px;
}
}
