// The line processor opens the Keyword Font dialog when a user keyword's font is missing.
#include "listing/Printing.h"
#include "options/fonts/frmKeyword.h"

void Show_Keyword_Font_Dialog()
{
    frmKeyword::Show_Modal();
}
