#pragma once
// The preview window. Loading it sizes the page picture for the printer's paper and zoom
// and, when the pages are out of date or a formatting run is starting, runs the listing
// driver, which lays out (or formats) on Picture1.
#include <QDialog>
#include "platform/Surface.h"

class QLabel;

class frmPrint_Preview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint_Preview(QWidget* parent = nullptr);
    ~frmPrint_Preview() override;

    // The page picture: the listing engine measures, lays out and replays on it.
    Picture_Surface Picture1;
    QLabel* picView = nullptr;      // shows Picture1
    int Zoom_Percent = 100;         // the zoom box's percentage

    // Runs the window's load (once per load).
    void Form_Load();
    // Sizes the picture for the paper and zoom and starts the listing driver when needed.
    void Size_Pic_Scroll();
    // Sets To_Printer from output (0 the picture, else the printer), Zoom and Indent_Unit,
    // and sizes Picture1 for the paper.
    void PrintStartDoc(int output);
    // Shows the window modally (loading it first) and returns when it closes.
    static void Show_Modal();

private:
    bool firstSizing_ = true;
};

namespace Forms {
// The preview window, loaded (created, its load run) on first use.
::frmPrint_Preview& frmPrint_Preview();
bool frmPrint_Preview_Exists();
void Unload_frmPrint_Preview();
}
