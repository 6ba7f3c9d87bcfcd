#pragma once
// The program's pictures, drawn in code: the toolbar buttons (by key, with the greyed
// preview picture), the program icon and the splash picture. The project tree draws its
// own node pictures (TreeView).
#include <QIcon>
#include <QPixmap>
#include <string>

namespace Icons {
// "open", "preview", "print", "default", "source", "help", "about"; an empty icon for any
// other key.
QIcon Toolbar_Icon(const std::string& key);
QIcon Preview_Greyed();
// The preview window's buttons: "Print", "Check", "First", "Previous", "Next", "Last",
// "Exit"; an empty icon for any other key.
QIcon Preview_Icon(const std::string& key);
QIcon Program_Icon();
QPixmap Program_Pixmap(int size);
// The splash picture at the given size in pixels.
QPixmap Splash_Picture(int width, int height);
}
