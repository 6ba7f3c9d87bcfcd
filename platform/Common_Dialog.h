#pragma once
// The common dialog control: properties in, ShowOpen/ShowFont/ShowColor through the dialog
// service. With CancelError set, a cancel raises error 32755.
#include <string>

class Common_Dialog {
public:
    // Open dialog
    std::string DialogTitle;
    std::string Filter;     // "Text|*.a;*.b|Text|*.c|"
    int FilterIndex = 1;
    std::string FileName;   // preset, then the chosen full path
    std::string InitDir;
    // Open: &H1000 the file must exist. Font: &H100 effects (underline, strikeout, colour),
    // &H400 no symbol faces, &H2000 sizes from Min to Max, &H40000 scalable faces only.
    long Flags = 0;
    bool CancelError = false;
    // Font dialog
    std::string FontName;
    double FontSize = 10;
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    double Min = 0, Max = 0;
    // Font colour and colour dialog
    long Color = 0;

    // Shows the open dialog. After a choice, FileName is the full path and the chosen
    // file's folder is current.
    void ShowOpen();
    void ShowFont();
    void ShowColor();
};
