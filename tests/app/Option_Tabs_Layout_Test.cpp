// Every caption of the option tabs and of the Format Source Code dialog shows whole in the
// program font, no control lies over another, and none is cut off by the frame or page
// that holds it.
#include "support/Settings_Fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <cstdlib>

#include "formatter/frmSource.h"

namespace {

// Strips mnemonic markers as Qt draws them, where "&&" is a literal '&'. The pairs are parked as
// \x01 first, so "Save && &Exit" becomes "Save \x01 &Exit", then "Save \x01 Exit", then "Save &
// Exit".
QString Shown_Text(QString text)
{
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
}

// Whether text fits the rectangle on one line, or wrapped at blanks where the rectangle
// holds more than one line.
bool Fits(const QFontMetrics& fm, const QString& text, const QRect& rect)
{
    // Text no wider than the rectangle fits when one line is at most 2 pixels taller than it: a
    // 16-pixel line fits a 14-pixel rectangle.
    if (fm.horizontalAdvance(text) <= rect.width()) return fm.height() <= rect.height() + 2;
    // Wrapping is possible only at a blank and only in a rectangle at least two lines high.
    if (!text.contains(' ') || rect.height() < 2 * fm.height()) return false;
    // The 10000-pixel height keeps the measured wrapped height from being clipped to the
    // rectangle.
    const QRect needed = fm.boundingRect(QRect(0, 0, rect.width(), 10000), Qt::TextWordWrap, text);
    // A single word wider than the rectangle cannot wrap at a blank, so it fails even when the
    // height would suffice.
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > rect.width()) return false;
    return needed.height() <= rect.height() + 2;
}

// The caption of a control, when it does not show whole: a description, else "".
std::string Caption_Fault(QWidget* w)
{
    // Each control kind gives its caption text and the area that caption may use. Other kinds have
    // no caption and yield "".
    const QFontMetrics fm(w->font());
    QString text;
    QRect rect;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->pixmap().cacheKey() != 0) return "";
        text = Shown_Text(label->text());
        rect = label->contentsRect();
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // The style's contents rectangle is the area beside the indicator where the text is drawn,
        // computed from an option that carries the text.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        text = Shown_Text(box->text());
        rect = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        text = Shown_Text(radio->text());
        rect = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = Shown_Text(button->text());
        // A push button's caption may use the button less 4 pixels at each side and 2 at top and
        // bottom, so a 75x23 button gives 67x19.
        rect = button->rect().adjusted(4, 2, -4, -2);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        text = Shown_Text(frame->title());
        // A frame title gets one line, 16 pixels narrower than the frame.
        rect = QRect(0, 0, frame->width() - 16, fm.height());
    } else {
        return "";
    }
    if (text.trimmed().isEmpty() || Fits(fm, text, rect)) return "";
    return "\"" + text.toStdString() + "\" does not fit " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// Only these kinds are checked or descended into. Plain container widgets are skipped, along with
// everything inside them.
bool Is_Control(QWidget* w)
{
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QScrollBar*>(w) ||
           qobject_cast<QFrame*>(w) || qobject_cast<Bracket_Sample*>(w);
}

// These kinds have inner widgets of their own, such as a combo box's editor. Check does not
// descend into them, so the recursion only enters frames, group boxes and the bracket sample.
bool Has_Parts_Of_Its_Own(QWidget* w)
{
    return qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QScrollBar*>(w) ||
           qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
}

// Names a control for the fault list: its object name, else a label's text or frame's title, else
// its class name.
std::string Name(QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto* l = qobject_cast<QLabel*>(w)) name = "label \"" + l->text() + "\"";
        else if (auto* g = qobject_cast<QGroupBox*>(w)) name = "frame \"" + g->title() + "\"";
        else name = w->metaObject()->className();
    }
    return name.toStdString();
}

// Every fault of the controls inside container: captions cut, controls over each other or
// over the container's edge.
void Check(QWidget* container, std::vector<std::string>& faults)
{
    std::vector<QWidget*> shown;
    // Only visible direct children are taken, so controls of hidden pages or hidden options raise
    // no fault.
    for (QWidget* w : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && Is_Control(w)) shown.push_back(w);
    // rect() is in the container's own coordinates, the same ones its children's geometry() uses,
    // so the two compare directly.
    const QRect inside = container->rect();
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* w = shown[i];
        const std::string caption = Caption_Fault(w);
        if (!caption.empty()) faults.push_back(Name(w) + ": " + caption);
        if (!inside.contains(w->geometry()))
            faults.push_back(Name(w) + " is cut off by " + Name(container));
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (w->geometry().intersects(shown[j]->geometry()))
                faults.push_back(Name(w) + " and " + Name(shown[j]) + " overlap");
        // Children are checked against their own container, so a control inside a frame is
        // measured against the frame, not the page.
        if (!Has_Parts_Of_Its_Own(w)) Check(w, faults);
    }
}

std::string Joined(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

} // namespace

class Option_Tabs_Layout : public Defaults_Fixture {};

TEST_F(Option_Tabs_Layout, Every_Tab_Shows_Its_Captions_Whole_And_No_Control_Over_Another)
{
    w->show();
    // Each tab is made current and events processed so its page is laid out and visible; isVisible
    // is false on pages of tabs not shown.
    for (int tab = 0; tab < w->SSTab1->count(); ++tab) {
        w->SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        std::vector<std::string> faults;
        QWidget* page = w->SSTab1->widget(tab);
        Check(page, faults);
        if (tab == 3) {
            // The margin sample stands on the window beside the tab's Margins frame, under
            // its caption, inside the tab.
            QWidget* client = w->centralWidget();
            // The sample does not belong to the page, so every rectangle is mapped into the
            // central widget's coordinates, the ones the sample's geometry is compared in.
            const QRect sample = w->picMargin->geometry();
            QRect tabArea(w->SSTab1->mapTo(client, QPoint(0, 0)), w->SSTab1->size());
            for (QWidget* c : page->findChildren<QWidget*>()) {
                if (!c->isVisible() || c->parentWidget() != page) continue;
                const QRect r(c->mapTo(client, QPoint(0, 0)), c->size());
                if (r.intersects(sample)) faults.push_back("the margin sample lies over " + Name(c));
            }
            if (!tabArea.contains(sample)) faults.push_back("the margin sample leaves the tab");
            bool captioned = false;
            for (QLabel* l : page->findChildren<QLabel*>())
                if (l->text() == "Margin Sample") {
                    captioned = true;
                    const QRect caption(l->mapTo(client, QPoint(0, 0)), l->size());
                    const int textWidth = QFontMetrics(l->font()).horizontalAdvance(l->text());
                    // For a centred label the text middle is the label's centre. Otherwise the
                    // text starts at its left, so a label at x 100 with text 80 wide has its
                    // middle at 140, and the sample's centre must be within 2 pixels of that.
                    const int textMiddle = (l->alignment() & Qt::AlignHCenter) ? caption.center().x()
                                                                               : caption.left() + textWidth / 2;
                    if (std::abs(sample.center().x() - textMiddle) > 2)
                        faults.push_back("the margin sample does not stand under its caption");
                    if (sample.top() <= caption.bottom()) faults.push_back("the margin sample is not below its caption");
                }
            if (!captioned) faults.push_back("the margin sample has no caption");
        }
        EXPECT_TRUE(faults.empty()) << "tab " << tab << ":" << Joined(faults);
    }
}

TEST_F(Option_Tabs_Layout, The_Format_Source_Code_Dialog_Shows_Its_Captions_Whole)
{
    // The dialog is loaded before it is shown and events are processed, so the check measures it
    // as it is laid out when shown.
    frmSource form(w);
    form.Form_Load();
    form.show();
    QApplication::processEvents();
    std::vector<std::string> faults;
    Check(&form, faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}
