/*
 * Gives the option tabs their control helpers: check boxes and option buttons with integer values,
 * tag and text helpers for text boxes, number parsing and key filters, an event hook, font sample
 * labels, and two sample widgets that draw themselves. Setters that get an out-of-range value
 * raise a VbError through Raise and leave the control unchanged. Colours are 24-bit integers with
 * red in the low byte. Bracket_Sample keeps each line it is given and replays all of them on a
 * 29-unit grid whenever it paints. Margin_Sample holds the paper size in twips, and Margin_Image
 * re-places itself from its parent's scale whenever either widget changes.
 */
#include "app/settings/Option_Controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

void Place_On_Tab(QWidget* widget, double left, double top, double width, double height)
{
    // Example: a control at top 600 in tab coordinates lands at 600 - 360 = 240 on the page.
    Place(widget, left, top - Tab_Caption_Height, width, height);
}

// ---------------------------------------------------------------- check boxes

Check_Box::Check_Box(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

// Qt calls this on a click; a grayed box (2) becomes ticked, so a click never produces 2.
void Check_Box::nextCheckState()
{
    // A click ticks an unticked or grayed box and unticks a ticked one.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

int Check_Value(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void Set_Check_Value(QCheckBox* box, int value)
{
    switch (value) {
    case 0: box->setCheckState(Qt::Unchecked); break;
    case 1: box->setCheckState(Qt::Checked); break;
    case 2: box->setCheckState(Qt::PartiallyChecked); break;
    // Any other value, such as 3, raises Invalid_Property_Value and leaves the box as it was.
    default: Raise(Err::Invalid_Property_Value);
    }
}

// ---------------------------------------------------------------- option buttons

Option_Button::Option_Button(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    // With auto-exclusion off, a group can show no button chosen, and exclusion is left to
    // Make_Option_Group.
    setAutoExclusive(false);
}

void Option_Button::nextCheckState()
{
    // A click chooses; clicking the chosen button leaves it chosen.
    if (!isChecked()) setChecked(true);
}

int16_t Option_Value(const QAbstractButton* button)
{
    return button->isChecked() ? -1 : 0;
}

void Set_Option_Value(QAbstractButton* button, bool chosen)
{
    button->setChecked(chosen);
}

void Make_Option_Group(std::initializer_list<QRadioButton*> buttons)
{
    // The group is held as QPointers, so a button that has been deleted reads as null and the loop
    // below skips it.
    std::vector<QPointer<QRadioButton>> group(buttons.begin(), buttons.end());
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        // The button is the connection's context, so the lambda goes away with the button. Slots
        // run in connection order, which is why handlers connected later see the other buttons
        // already cleared.
        QObject::connect(button, &QAbstractButton::toggled, button, [group, button](bool on) {
            if (!on) return;
            for (const auto& other : group)
                if (other && other != button && other->isChecked()) other->setChecked(false);
        });
    }
}

void On_Chosen(QRadioButton* button, std::function<void()> handler)
{
    // Any exception from the handler is swallowed here, so none ever unwinds into Qt's signal
    // dispatch.
    QObject::connect(button, &QAbstractButton::toggled, button, [handler](bool on) {
        if (!on) return;
        try {
            handler();
        } catch (...) {
        }
    });
}

// ---------------------------------------------------------------- tags, scroll bars, text

std::string Tag(const QObject* control)
{
    // A control with no Tag property yields an empty string.
    return control->property("Tag").toByteArray().toStdString();
}

void Set_Tag(QObject* control, const std::string& tag)
{
    control->setProperty("Tag", QByteArray::fromStdString(tag));
}

void Set_Scroll_Value(QScrollBar* bar, int value)
{
    // Example: for a bar ranging 0 to 10, the value 11 raises, and the bar keeps its old value.
    if (value < bar->minimum() || value > bar->maximum()) Raise(Err::Invalid_Property_Value);
    bar->setValue(value);
}

std::string Text_Of(const QLineEdit* box)
{
    return Files::Encode(box->text());
}

void Set_Text(QLineEdit* box, const std::string& text)
{
    box->setText(Files::Decode(text));
}

// The box moves from the number the bar last put there (its tag), not from what was typed
// into the box since.
void Step_Box(QScrollBar* bar, QLineEdit* box)
{
    // The tag must hold a number: with an empty tag, "1" > "" holds and Number_Of("") raises
    // Type_Mismatch. Example: with tag "5", moving the bar to 6 sets the box and the tag to 6;
    // moving it to 4 sets both to 4.
    const int value = bar->value();
    const std::string tag = Tag(bar);
    const std::string valueText = std::to_string(value);
    // This compares the two numbers as strings, not as values.
    if (valueText > tag) {
        // The tag's number is rounded by Vb::Round_Even before the step, so a tag of "5" gives
        // "6".
        Set_Text(box, std::to_string(Vb::Round_Even(Number_Of(tag)) + 1));
        Set_Tag(bar, valueText);
    } else if (Number_Of(tag) > value) {
        Set_Text(box, std::to_string(Vb::Round_Even(Number_Of(tag)) - 1));
        // The tag takes the box's new text, which is the same number written back through Text_Of.
        Set_Tag(bar, Text_Of(box));
    }
}

void Keep_Last_Number(QLineEdit* box)
{
    // Only text that parses as a number is recorded; any other text keeps the number recorded
    // before it.
    auto note = [box](const QString&) {
        const std::string text = Text_Of(box);
        if (Is_Number(text)) box->setProperty("Last_Number", QByteArray::fromStdString(text));
    };
    // The current text is noted once at once, so a box that is never edited still has a last
    // number.
    note(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, note);
}

std::string Last_Number(const QLineEdit* box)
{
    const std::string last = box->property("Last_Number").toByteArray().toStdString();
    // A box that has never held a number gives back "0".
    return last.empty() ? std::string("0") : last;
}

bool Is_Number(const std::string& text)
{
    // Any exception from Number_Of, whether Type_Mismatch or Overflow, counts as "not a number".
    try {
        Number_Of(text);
        return true;
    } catch (...) {
        return false;
    }
}

void Limit_Number_Box(QLineEdit* box, int limit)
{
    const std::string text = Text_Of(box);
    // Example with limit 99: "150" becomes "99", while "abc" or "" takes back the last number.
    // "-5" parses and is under the limit, so it stays.
    if (!Is_Number(text)) Set_Text(box, Last_Number(box));
    else if (Number_Of(text) > limit) Set_Text(box, std::to_string(limit));
}

void Digits_Only(int& ascii)
{
    // Code 8 is Backspace; clearing ascii to 0 is how the caller drops the key.
    if ((ascii >= '0' && ascii <= '9') || ascii == 8) return;
    ascii = 0;
    Beep();
}

bool Drop_Quote(int& ascii)
{
    if (ascii != '"') return false;
    ascii = 0;
    Beep();
    return true;
}

int32_t Chosen_Color(long color)
{
    // The colour is masked to 24 bits first, so 0x1000000 also becomes 0 and is then kept as 1.
    const int32_t c = int32_t(color & 0xFFFFFF);
    return c == 0 ? 1 : c;
}

// ---------------------------------------------------------------- event hooks

namespace {
class Event_Hook : public QObject {
public:
    // The hook is a child of target, so it is deleted with the target; no other owner is needed.
    Event_Hook(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn)
        : QObject(target), type_(type), fn_(std::move(fn))
    {
        target->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false for other event types lets those events go on as usual.
        if (event->type() != type_) return false;
        try {
            return fn_(event);
        } catch (...) {
            // A handler that throws never swallows the event.
            return false;
        }
    }
private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> fn_;
};
}

void On_Event(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn)
{
    // The hook is owned by its QObject parent, so the pointer is not kept.
    new Event_Hook(target, type, std::move(fn));
}

// ---------------------------------------------------------------- sample labels

Sample_Label::Sample_Label(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameShape(QFrame::NoFrame);
    // A one-pixel margin keeps the text off the border that paintEvent draws.
    setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Sample_Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Border_Color(), 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom lines of the pen inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QFont Font_Of(const char* face, double points, bool bold)
{
    QFont font(QString::fromLatin1(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor To_QColor(long color)
{
    // Example: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Font_Setting Label_Font(const QLabel* label)
{
    Font_Setting f;
    QFont font = label->font();
    f.Name = Files::Encode(font.family());
    f.Size = float(font.pointSizeF());
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Strikethru = font.strikeOut();
    f.Underline = font.underline();
    // Color comes from the stored ForeColor property when one was set, so it is the exact value
    // given to Set_Label_ForeColor.
    f.Color = Label_ForeColor(label);
    return f;
}

void Set_Label_FontName(QLabel* label, const std::string& name)
{
    // The face is checked before the font is touched, so a face that is not available leaves the
    // label unchanged.
    if (!Fonts::Is_Available(name)) Raise(Err::Invalid_Property_Value);
    QFont font = label->font();
    font.setFamilies({Files::Decode(name)});
    label->setFont(font);
}

void Set_Label_FontSize(QLabel* label, double size)
{
    // Writing !(size > 0) also rejects NaN, which fails every comparison.
    if (!(size > 0) || size > 2048) Raise(Err::Invalid_Property_Value);
    QFont font = label->font();
    font.setPointSizeF(size);
    label->setFont(font);
}

void Set_Label_FontStyle(QLabel* label, bool bold, bool italic, bool strikethru, bool underline)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikethru);
    font.setUnderline(underline);
    label->setFont(font);
}

void Set_Label_ForeColor(QLabel* label, int32_t color)
{
    if (color < 0 || color > 0xFFFFFF) Raise(Err::Invalid_Property_Value);
    // The integer is kept alongside the palette, so Label_ForeColor gets it back without
    // converting through QColor.
    label->setProperty("ForeColor", qlonglong(color));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, To_QColor(color));
    palette.setColor(QPalette::Text, To_QColor(color));
    label->setPalette(palette);
}

int32_t Label_ForeColor(const QLabel* label)
{
    QVariant v = label->property("ForeColor");
    if (v.isValid()) return int32_t(v.toLongLong());
    QColor c = label->palette().color(QPalette::WindowText);
    // Without the property, the 24-bit value is rebuilt from the palette with red in the low byte.
    return int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void Beep()
{
    QApplication::beep();
}

// ---------------------------------------------------------------- numbers

double Number_Of(const std::string& text)
{
    // Only spaces and tabs are trimmed.
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string t = text.substr(b, e - b);
    if (t.empty()) Raise(Err::Type_Mismatch);
    bool negative = false;
    size_t i = 0;
    // One leading sign is taken off by hand. Example: " -.5 " trims to "-.5", the body ".5"
    // becomes "0.5", and the result is -0.5.
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        i = 1;
    }
    std::string body = t.substr(i);
    // A bare sign, or a lone ".", is not a number.
    if (body.empty() || body == ".") Raise(Err::Type_Mismatch);
    // "1." reads as 1, ".5" as 0.5.
    if (body.front() == '.') body.insert(body.begin(), '0');
    if (body.back() == '.') body.pop_back();
    // This character check refuses letters other than e or E, commas and spaces inside the number.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            Raise(Err::Type_Mismatch);
    double v = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // Example: "1e400" is beyond double range and raises Overflow.
    if (ec == std::errc::result_out_of_range) Raise(Err::Overflow);
    // from_chars must use up the whole body: "1e" stops after the 1, and "1.2.3" stops at the
    // second dot, so both raise Type_Mismatch.
    if (ec != std::errc() || ptr != body.data() + body.size()) Raise(Err::Type_Mismatch);
    return negative ? -v : v;
}

std::string Float_Text(float value)
{
    // NaN and infinities are written as "0".
    if (!std::isfinite(value)) return "0";
    // Negative zero compares equal to 0, so it gives "0" and never "-0".
    if (value == 0) return "0";
    char buffer[128];
    // Fixed format with no precision gives the shortest digits that read back as the same float;
    // 128 bytes hold even the largest float written out in full.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

// ---------------------------------------------------------------- bracket samples

Bracket_Sample::Bracket_Sample(QWidget* parent) : QWidget(parent)
{
    // StrongFocus lets the sample take focus by Tab or by a click, so it can receive Space.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Bracket_Sample::Set_DrawWidth(int width)
{
    // Each stroke keeps the width that was current when it was drawn, so a new width affects only
    // later lines.
    if (width < 1) Raise(Err::Invalid_Property_Value);
    drawWidth_ = width;
}

void Bracket_Sample::Cls()
{
    strokes_.clear();
    update();
}

void Bracket_Sample::Scale_29()
{
    // This only sets the flag that Has_Scale reports; paintEvent maps strokes onto the 29-unit
    // grid whether or not it is set.
    scaled_ = true;
}

void Bracket_Sample::Line(double x1, double y1, double x2, double y2, long color)
{
    strokes_.push_back({x1, y1, x2, y2, color, drawWidth_});
    update();
}

void Bracket_Sample::Draw_Bracket(long color)
{
    // Three strokes in grid units: the top arm from (8,4) to (14,4), the upright from (8,4) down
    // to (8,25), and the bottom arm out to (14,25).
    Line(8, 4, 14, 4, color);
    Line(8, 25, 8, 4, color);
    Line(8, 25, 14, 25, color);
}

void Bracket_Sample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // With no strokes, only the white field and its grey border are drawn.
    if (strokes_.empty()) return;
    const double inner = 2;
    // Example: a widget 33 pixels wide gives sx = (33 - 4) / 29 = 1, so x = 8 lands at pixel 10.
    const double sx = (width() - 2 * inner) / 29.0, sy = (height() - 2 * inner) / 29.0;
    for (const Stroke& s : strokes_) {
        // Square caps carry each line past its end points, so the bracket's corners join without a
        // gap.
        QPen pen(To_QColor(s.color), s.width, Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(inner + s.x1 * sx, inner + s.y1 * sy), QPointF(inner + s.x2 * sx, inner + s.y2 * sy));
    }
}

void Bracket_Sample::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void Bracket_Sample::mouseReleaseEvent(QMouseEvent* event)
{
    bool was = pressed_;
    pressed_ = false;
    // Like a push button, Click fires only when a left press that began here is released inside
    // the widget.
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void Bracket_Sample::keyPressEvent(QKeyEvent* event)
{
    // Space is the sample's own key (its KeyDown handler clicks it).
    if (event->key() == Qt::Key_Space) return;
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- margin sample

Margin_Image::Margin_Image(QWidget* parent) : QWidget(parent) {}

void Margin_Image::Set_Left(double v)
{
    left_ = v;
    Relayout();
}

void Margin_Image::Set_Top(double v)
{
    top_ = v;
    Relayout();
}

void Margin_Image::Set_Width(double v)
{
    // A negative size raises and keeps the old size; a negative left or top is allowed.
    if (v < 0) Raise(Err::Invalid_Property_Value);
    width_ = v;
    Relayout();
}

void Margin_Image::Set_Height(double v)
{
    if (v < 0) Raise(Err::Invalid_Property_Value);
    height_ = v;
    Relayout();
}

void Margin_Image::Relayout()
{
    // The image lays itself out only inside a Margin_Sample; under any other parent it stays where
    // it is.
    auto* sample = qobject_cast<Margin_Sample*>(parentWidget());
    if (!sample) return;
    double sw = sample->ScaleWidth(), sh = sample->ScaleHeight();
    // A zero or negative scale would divide by zero below, so layout is skipped.
    if (sw <= 0 || sh <= 0) return;
    // One pixel is taken off for the border on each side. Example: a sample 135 pixels wide with a
    // scale of 8.5 gives kx = 133 / 8.5, about 15.6, so a left of 1 lands near x = 17.
    double innerW = sample->width() - 2, innerH = sample->height() - 2;
    double kx = innerW / sw, ky = innerH / sh;
    setGeometry(int(std::lround(1 + left_ * kx)), int(std::lround(1 + top_ * ky)),
                std::max(0, int(std::lround(width_ * kx))), std::max(0, int(std::lround(height_ * ky))));
}

void Margin_Image::paintEvent(QPaintEvent*)
{
    // A small page of text: rows of black marks on white.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    int w = width(), h = height();
    // A picture under 4 pixels in width or height shows only white.
    if (w < 4 || h < 4) return;
    // Rows fall every 4 pixels from y = 3. Every third row, where (y / 4) % 3 == 2, is two thirds
    // wide. Example: at a height of 20, the rows are at 3, 7, 11 and 15, and the row at 11 is the
    // short one.
    for (int y = 3; y < h - 2; y += 4) {
        int len = (y / 4) % 3 == 2 ? w * 2 / 3 : w - 4;
        painter.drawLine(2, y, std::max(2, len), y);
    }
}

Margin_Sample::Margin_Sample(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    // The background takes the palette's Base colour, the one used for text fields.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    image_ = new Margin_Image(this);
    image_->setObjectName("Image1");
}

double Margin_Sample::Twips_Per_Unit() const
{
    // 1440 twips make an inch, so a millimetre is 1440 / 25.4, about 56.7 twips.
    return unit_ == Inches ? 1440.0 : 1440.0 / 25.4;
}

// A single-line border of one pixel on every side.
double Margin_Sample::Inner_Twips_Width() const
{
    // The two border lines take 30 twips; max keeps a very small sample from giving a negative
    // inner width.
    return std::max(0.0, outerW_ - 30);
}

double Margin_Sample::Inner_Twips_Height() const
{
    return std::max(0.0, outerH_ - 30);
}

void Margin_Sample::Set_Unit(Unit unit)
{
    unit_ = unit;
    // Changing the unit drops any custom scale that Set_Scale_Size set.
    custom_ = false;
    image_->Relayout();
}

void Margin_Sample::Set_Caption(QWidget* caption)
{
    caption_ = caption;
    Centre();
}

void Margin_Sample::Centre()
{
    if (!caption_ || !parentWidget()) return;
    // The caption's centre is mapped through the window into the parent's coordinates, so the
    // caption may sit in another container of the same window. Only x changes; y stays as it was.
    const QPoint middle = caption_->mapTo(parentWidget()->window(), caption_->rect().center());
    const QPoint inParent = parentWidget()->mapFrom(parentWidget()->window(), middle);
    move(inParent.x() - width() / 2, y());
}

void Margin_Sample::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The geometry may only be final once the widget is shown, so it is centred again here.
    Centre();
}

double Margin_Sample::Outer_Width() const
{
    // Example: the default 1335 twips, in inches, is 1335 / 1440, about 0.93.
    return outerW_ / Twips_Per_Unit();
}

double Margin_Sample::Outer_Height() const
{
    return outerH_ / Twips_Per_Unit();
}

void Margin_Sample::Set_Outer_Size(double width, double height)
{
    Set_Outer_Twips(width * Twips_Per_Unit(), height * Twips_Per_Unit());
}

void Margin_Sample::Set_Outer_Twips(double width, double height)
{
    outerW_ = width;
    outerH_ = height;
    // The pixel size is kept at 1 or more, so the widget never collapses to nothing.
    resize(std::max(1, Px(width)), std::max(1, Px(height)));
    Centre();
    image_->Relayout();
}

double Margin_Sample::ScaleWidth() const
{
    // Example: by default, the inner width is 1335 - 30 = 1305 twips, about 0.91 inch.
    return custom_ ? scaleW_ : Inner_Twips_Width() / Twips_Per_Unit();
}

double Margin_Sample::ScaleHeight() const
{
    return custom_ ? scaleH_ : Inner_Twips_Height() / Twips_Per_Unit();
}

void Margin_Sample::Set_Scale_Size(double width, double height)
{
    // The custom scale stays in force until Set_Unit is called.
    custom_ = true;
    scaleW_ = width;
    scaleH_ = height;
    image_->Relayout();
}

void Margin_Sample::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Margin_Sample::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize re-places the image, so the printable area keeps its place in the scale.
    image_->Relayout();
}

