// Placeholder: the page, header and title options.
#include "options/page/Page_Options.h"
void Page_Options::Build_Page_Options(QWidget*, QWidget*, QWidget*, QWidget*) {}
void Page_Options::Check_Paper() {}
void Page_Options::Move_Margin() {}
