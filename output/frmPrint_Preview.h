#pragma once
// The preview window. Loading it sizes the page picture for the printer's paper and zoom
// and, when the pages are out of date or a formatting run is starting, runs the listing
// driver, which lays out (or formats) on Picture1. Once loaded it shows the stored pages
// at 25, 50, 75 or 100 percent, pages through them by toolbar and keys, and lets the user
// choose single pages (or landscape sheets) for printing.
#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>
#include "platform/Surface.h"

class QComboBox;
class QScrollBar;
class Toolbar;

// The window's own drawing under its controls: boxes drawn in pixels, kept until cleared.
struct Form_Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // pixels, both corners inside the box
    long Color = 0;                                 // 24-bit, red in the low byte
};

// The control that shows the page picture; a click and Enter reach the window.
class Picture_View : public QWidget {
    Q_OBJECT
public:
    Picture_View(Picture_Surface& surface, QWidget* parent);
    // Takes the picture's size after the surface was resized.
    void Fit();
signals:
    void Clicked();
    void Key_Down(int keyCode, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Picture_Surface& surface_;
};

class frmPrint_Preview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint_Preview(QWidget* parent = nullptr);
    ~frmPrint_Preview() override;

    // Background colours: the shown page is not chosen, or chosen, for printing.
    static constexpr long Not_Chosen_Color = 0xC0C0C0;
    static constexpr long Chosen_Color = 0xC0FFFF;

    // Controls
    Toolbar* Toolbar1 = nullptr;
    QComboBox* cboMagnify = nullptr;
    // The page picture: the listing engine measures, lays out and replays on it.
    Picture_Surface Picture1;
    Picture_View* Picture1_View = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    // Window state
    int Preview_Loading = 0;
    int Paper_Unsupported = 0;
    double Paper_Width_Twips = 0;
    double Paper_Height_Twips = 0;
    int Picture_Home_Left = 0;
    int Picture_Home_Top = 0;
    int Page_Down_Paging = 0;
    long BackColor = Not_Chosen_Color;
    // The pages drawn on the picture for the view shown now, in the order fed.
    std::vector<int> Shown_Pages;
    // The window's own drawing (the picture's shadow).
    std::vector<Form_Box> Drawing;

    // Load, paper and zoom
    void Form_Load();
    // Sizes the picture for the paper and zoom and starts the listing driver when needed.
    void Size_Pic_Scroll();
    // Sets To_Printer from PF, the paper's unprintable gaps, Zoom and Indent_Unit, and sizes
    // and clears Picture1 for the zoom.
    void PrintStartDoc(Surface& objToPrintOn, int& PF, double& PaperWidth, double& PaperHeight);
    // The same for the paper the window last took from the printer, output to the picture
    // (0) or the printer (non-zero).
    void PrintStartDoc(int output);
    void cboMagnify_Click();

    // Navigation, page choice and painting
    void Toolbar1_ButtonClick(const std::string& key);
    void Form_KeyDown(int KeyCode, int Shift);
    void Picture1_Click();
    void Picture1_KeyDown(int KeyCode, int Shift);
    void Form_Paint();
    void Form_Resize();
    void HScroll1_Change();
    void VScroll1_Change();

    // The page count: the upper bound of PageArray.
    static int Page_Count();
    // True when the page is among Selected_Pages.
    static bool Page_Chosen(int page);
    // The zoom shown in the list, in percent.
    int Zoom_Percent() const;

    // Shows the window modally (loading it first) and returns when it is closed. A window
    // whose load refused the paper is unloaded without being shown.
    static void Show_Modal();
    // True while one of the window's event handlers runs.
    bool In_Handler() const { return handlerDepth_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Get_Paper_Size();
    void Picture_Layout();
    void Set_Back_Color(long color);
    void Show_Chosen_State();
    void Clear_Picture();
    void Feed_Page(int page);
    // Clears the picture and shows the view starting at the page given: that page, and in
    // two-up the next one when there is one.
    void Show_From(int page);
    void Show_First();
    void Show_Next();
    void Show_Previous();
    void Show_Last();
    void Set_Buttons(bool firstPrevious, bool nextLast);
    bool Button_Enabled(const std::string& key) const;
    // Runs a navigation step when its button is enabled, else beeps.
    void When_Enabled(const std::string& key);
    // Moves the zoom one item up or down the list and shows it again; beeps at either end.
    void Step_Zoom(int step);
    void Exit();
    void Print();
    // Handlers run inside Handler(): the window is not destroyed under a running handler.
    template <class F>
    void Handler(const char* where, F&& body);
    int handlerDepth_ = 0;
};

namespace Printing {
// Draws a control's shadow on its window: style 1 above and to the left, style 2 below and
// to the right, `width` pixels away, in the colour given.
void FormControlShadow(frmPrint_Preview& form, QWidget* control, int style, int width, long color);
}

namespace Forms {
// The preview window, loaded (created, its load run) on first use.
::frmPrint_Preview& frmPrint_Preview();
bool frmPrint_Preview_Exists();
// Unloads the window. Within one of its own handlers the window is hidden and released at
// once and destroyed when the handler has returned.
void Unload_frmPrint_Preview();
}
