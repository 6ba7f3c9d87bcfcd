/*
 * Converts between twips and pixels at a fixed 15 twips per pixel, gives the primary screen's size
 * in twips, places widgets by twip rectangles, and counts bells so tests can check them.
 */
#include "platform/Screen.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Screen {
namespace {
QRect Geometry()
{
    if (auto s = QGuiApplication::primaryScreen()) return s->geometry();
    // With no primary screen, a 1024 by 768 screen is assumed, so Width gives 15360 twips.
    return QRect(0, 0, 1024, 768);
}
}
// Places and sizes are laid out at 96 dpi, 15 twips to a pixel, whatever the screen.
double TwipsPerPixelX() { return 15; }
double TwipsPerPixelY() { return 15; }
double Width() { return Geometry().width() * TwipsPerPixelX(); }
double Height() { return Geometry().height() * TwipsPerPixelY(); }
}

int Px(double twips)
{
    // Rounds to the nearest pixel: 22 twips give 1 pixel, 23 give 2.
    return int(std::lround(twips / 15.0));
}

void Place(QWidget* widget, double left, double top, double width, double height)
{
    if (!widget) return;
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

namespace Screen {
namespace {
int& Beeps()
{
    // Shared by Beep and Beep_Count for the whole run, and never reset.
    static int count = 0;
    return count;
}
}

void Beep()
{
    ++Beeps();
    QApplication::beep();
}

int Beep_Count()
{
    return Beeps();
}
}
