#pragma once
// The program's pictures, drawn in code: the toolbar buttons (by key, with the greyed
// preview picture), the sixteen project tree images, the program icon and the splash
// picture.
#include <QIcon>
#include <QPixmap>
#include <string>

namespace Icons {
// "open", "preview", "print", "default", "source", "help", "about"; an empty icon for any
// other key.
QIcon Toolbar_Icon(const std::string& key);
QIcon Preview_Greyed();
// Tree images 1..16 (odd unmarked, even marked); an empty icon out of range.
QIcon Tree_Image(int number);
QPixmap Tree_Pixmap(int number, int size = 16);
QIcon Program_Icon();
QPixmap Program_Pixmap(int size);
// The splash picture at the given size in pixels.
QPixmap Splash_Picture(int width, int height);
}
