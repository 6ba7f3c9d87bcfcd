// Placeholder: the Brackets tab.
#include "options/brackets/Bracket_Options.h"
void Bracket_Options::Build_Bracket_Options(QWidget*) {}
