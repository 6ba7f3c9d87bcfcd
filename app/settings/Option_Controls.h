#pragma once
// The option tabs' controls, with the behaviour the settings store and the option handlers
// rely on:
// - Check_Box: a check box whose value is 0, 1 or 2 (2 shows grayed); a click toggles
//   between 0 and 1.
// - Option_Button: an option button that a click only selects; the buttons of one group are
//   kept exclusive by Make_Option_Group, so that a group can also show "none chosen".
// - Bracket_Sample: a bracket sample picture with a line width, a 29 x 29 user scale and
//   persistent drawing.
// - Margin_Sample and Margin_Image: the sheet of paper and its printable area, sized in
//   inches or millimetres.
// Setting any of them from code emits the same signal a user's change does, at once.
#include "platform/ErrorReport.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <QEvent>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "settings/Print_Settings.h"

class QLineEdit;
class QScrollBar;
class QAbstractButton;
class QComboBox;

// Places in twips on a tab page: the tab control's own coordinates (which count the row of
// tab captions) less the captions' height.
constexpr double Tab_Caption_Height = 360;
void Place_On_Tab(QWidget* widget, double left, double top, double width, double height);

class Check_Box : public QCheckBox {
    Q_OBJECT
public:
    Check_Box(const QString& caption, QWidget* parent);
protected:
    void nextCheckState() override;
};

// Value of a check box: 0 unticked, 1 ticked, 2 grayed.
int Check_Value(const QCheckBox* box);
// Sets 0, 1 or 2; any other value raises 380. Emits stateChanged only when it changes.
void Set_Check_Value(QCheckBox* box, int value);

class Option_Button : public QRadioButton {
    Q_OBJECT
public:
    Option_Button(const QString& caption, QWidget* parent);
protected:
    void nextCheckState() override;
};

// -1 when chosen, 0 when not.
int16_t Option_Value(const QAbstractButton* button);
// Chooses (others of the group are cleared first, then the chosen one's handler runs) or
// clears (no handler runs) a button.
void Set_Option_Value(QAbstractButton* button, bool chosen);
// Makes the buttons one group: choosing one clears the others. Connect the click handlers
// after this, so they run once the group is consistent.
void Make_Option_Group(std::initializer_list<QRadioButton*> buttons);
// Runs handler whenever the button becomes chosen, by the user or by code.
void On_Chosen(QRadioButton* button, std::function<void()> handler);

// The tag text that any control can carry.
std::string Tag(const QObject* control);
void Set_Tag(QObject* control, const std::string& tag);

// A scroll bar's value; a value outside its range raises 380 instead of being clamped.
void Set_Scroll_Value(QScrollBar* bar, int value);

// Text boxes and the keyword box hold bytes in the ANSI code page as the record does.
std::string Text_Of(const QLineEdit* box);
void Set_Text(QLineEdit* box, const std::string& text);

// One step of a spinner beside a number box: the box moves by one, up or down as the bar
// moved, from the number the bar's tag kept, and the tag keeps the new number.
void Step_Box(QScrollBar* bar, QLineEdit* box);

// Runs fn for every event of the given type that reaches target; fn returns true to swallow
// the event. Exceptions never leave fn's caller.
void On_Event(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn);

// A number box remembers the last number it held (its text when that was a number), so that
// a box left empty or with pasted text that is no number can take it back.
void Keep_Last_Number(QLineEdit* box);
std::string Last_Number(const QLineEdit* box);
// Whether Number_Of reads the text without an error.
bool Is_Number(const std::string& text);
// Leaving a number box: a number above the limit becomes the limit; an empty box, or one
// holding pasted text that is no number, takes back the last number it held.
void Limit_Number_Box(QLineEdit* box, int limit);
// A number box's key filter: digits and Backspace pass; any other character is dropped
// with a beep.
void Digits_Only(int& ascii);
// A text box's key filter against the double quote, which would end the text in the
// settings file: it is dropped with a beep. True when it was dropped.
bool Drop_Quote(int& ascii);

// The colour a font or colour dialog's choice is kept as: black (0) is kept as 1, since a
// colour 0 in a settings file means "no colour" and is passed over when it is read.
int32_t Chosen_Color(long color);

// A font sample: its caption in the font and text colour it stands for, on white, inside a
// plain single border of its own colour (not the text colour).
class Sample_Label : public QLabel {
    Q_OBJECT
public:
    explicit Sample_Label(const QString& caption, QWidget* parent);
    static QColor Border_Color() { return QColor(0, 0, 0); }
protected:
    void paintEvent(QPaintEvent* event) override;
};

// Sample labels: the font and text colour stand for a Font_Setting.
Font_Setting Label_Font(const QLabel* label);
// Raises 380 for a face that is not available on this system.
void Set_Label_FontName(QLabel* label, const std::string& name);
// Raises 380 for a size the label cannot take (0 or less, above 2048).
void Set_Label_FontSize(QLabel* label, double size);
void Set_Label_FontStyle(QLabel* label, bool bold, bool italic, bool strikethru, bool underline);
// Raises 380 for a value that is not a 24-bit colour.
void Set_Label_ForeColor(QLabel* label, int32_t color);
int32_t Label_ForeColor(const QLabel* label);

// A font of a face and a size in points that may have a fraction (8.25).
QFont Font_Of(const char* face, double points, bool bold = false);

// A 24-bit colour (red in the low byte) as a Qt colour.
QColor To_QColor(long color);

// The beep of a refused key or value.
void Beep();

// Number conversions of text the way the option handlers read their boxes: blanks around,
// "." as the decimal point, "1." and ".5" accepted. Text that is no number raises 13.
double Number_Of(const std::string& text);
// The shortest decimal text that gives the same 32-bit float back, never with an exponent:
// 0.5 -> "0.5", 13 -> "13", 8.25 -> "8.25".
std::string Float_Text(float value);

class Bracket_Sample : public QWidget {
    Q_OBJECT
public:
    explicit Bracket_Sample(QWidget* parent);

    struct Stroke {
        double x1, y1, x2, y2;
        long color;
        int width;
    };

    int DrawWidth() const { return drawWidth_; }
    // Raises 380 for a width below 1.
    void Set_DrawWidth(int width);
    // Removes the picture and everything drawn.
    void Cls();
    // Pixel units, then the user scale of 29 by 29 from (0, 0), drawing kept.
    void Scale_29();
    bool Has_Scale() const { return scaled_; }
    void Line(double x1, double y1, double x2, double y2, long color);
    const std::vector<Stroke>& Strokes() const { return strokes_; }
    // The opening bracket of three strokes, in the colour given, at the current width.
    void Draw_Bracket(long color);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int drawWidth_ = 1;
    bool scaled_ = false;
    bool pressed_ = false;
    std::vector<Stroke> strokes_;
};

// The printable area inside the margin sample: a small picture of a printed page, placed
// and sized in the sample's scale.
class Margin_Image : public QWidget {
    Q_OBJECT
public:
    explicit Margin_Image(QWidget* parent);
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Set_Left(double v);
    void Set_Top(double v);
    // Negative sizes raise 380.
    void Set_Width(double v);
    void Set_Height(double v);
    void Relayout();
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The sheet of paper at one tenth of its size. Its outer size is given in its unit (inches
// or millimetres); its inner scale is either the inner area's real size in that unit or a
// custom width and height.
class Margin_Sample : public QWidget {
    Q_OBJECT
public:
    enum Unit { Inches, Millimetres };
    explicit Margin_Sample(QWidget* parent);
    Unit Scale_Unit() const { return unit_; }
    // Sets the unit; the inner scale becomes the real size in it.
    void Set_Unit(Unit unit);
    double Outer_Width() const;   // in the unit
    double Outer_Height() const;
    void Set_Outer_Size(double width, double height);
    double ScaleWidth() const;
    double ScaleHeight() const;
    void Set_Scale_Size(double width, double height);
    // Outer size in twips (for placing on the window).
    void Set_Outer_Twips(double width, double height);
    // Keeps the sample centred under its caption (a widget of the same window) whatever
    // its size.
    void Set_Caption(QWidget* caption);
    Margin_Image* Image() const { return image_; }
protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
private:
    double Twips_Per_Unit() const;
    double Inner_Twips_Width() const;
    double Inner_Twips_Height() const;
    friend class Margin_Image;
    Unit unit_ = Inches;
    double outerW_ = 1335, outerH_ = 1455; // twips
    QPointer<QWidget> caption_;            // centred under it; none: the left stays
    void Centre();
    bool custom_ = false;
    double scaleW_ = 0, scaleH_ = 0;
    Margin_Image* image_ = nullptr;
};

// Handlers trap their failures through Trap_Errors.
template <class F>
void Trap(const char* where, F&& body) { Trap_Errors(where, std::forward<F>(body)); }
