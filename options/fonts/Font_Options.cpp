// Placeholder: the Fonts tab and the keyword list.
#include "options/fonts/Font_Options.h"
void Font_Options::Build_Font_Options(QWidget*, QWidget*) {}
