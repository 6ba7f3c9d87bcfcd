#pragma once
// Text boxes whose text the program stores or prints in the ANSI code page (title texts,
// keywords). Such a box holds only text the code page can store, as Windows' own ANSI text
// boxes do: a character typed or pasted is turned into the code page at once, through
// Windows' best fit where the code page has no place of its own for it (under 1256 the
// Persian yeh "ی" becomes the Arabic yeh "ي", Persian digits become 0-9), and one that no
// byte fits is refused with a beep, the rest of the box left as it was. What the box shows
// is what is saved and printed.
class QComboBox;
class QLineEdit;

namespace Code_Page_Box {
void Keep_To_Code_Page(QLineEdit* box);
// An editable combo box: its text field.
void Keep_To_Code_Page(QComboBox* box);
}
