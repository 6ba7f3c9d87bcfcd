#pragma once
// The screen in twips, 15 twips to a pixel at 96 dpi.
class QWidget;
namespace Screen {
double Width();   // twips
double Height();  // twips
double TwipsPerPixelX();
double TwipsPerPixelY();
}
// Places and sizes given in twips, for windows and controls.
int Px(double twips);
void Place(QWidget* widget, double left, double top, double width, double height);

namespace Screen {
// Sounds the system bell; the count of bells so far lets tests see it.
void Beep();
int Beep_Count();
}
