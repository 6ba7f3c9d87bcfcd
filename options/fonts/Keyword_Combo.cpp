/*
 * An editable drop-down that reports each opening of its list, by mouse or by Up, Down, PageUp or
 * PageDown, through DropDown. It raises picking_ so that a text change made while an item is
 * picked can be told from typing. hidePopup lowers picking_ only on the next turn of the event
 * loop, after the chosen item's text has arrived. The two free functions change the list with
 * signals blocked and put the shown text back.
 */
#include "options/fonts/Keyword_Combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

Keyword_Combo::Keyword_Combo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps Enter from adding the text as an item, so items come only through
    // Insert_Keyword_Item.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
}

void Keyword_Combo::showPopup()
{
    emit DropDown();
    picking_ = true;
    QComboBox::showPopup();
}

void Keyword_Combo::hidePopup()
{
    QComboBox::hidePopup();
    // The chosen item reaches the text after the list has closed, in the same event.
    QTimer::singleShot(0, this, [this] { picking_ = false; });
}

void Keyword_Combo::keyPressEvent(QKeyEvent* event)
{
    const bool pick = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) &&
                      !(event->modifiers() & Qt::AltModifier) && count() > 0;
    if (!pick) {
        QComboBox::keyPressEvent(event);
        return;
    }
    emit DropDown();
    picking_ = true;
    QComboBox::keyPressEvent(event);
    picking_ = false;
}

void Insert_Keyword_Item(QComboBox* box, int index, const QString& text)
{
    QString shown = box->currentText();
    QSignalBlocker quiet(box);
    box->insertItem(index, text);
    box->setEditText(shown);
}

void Remove_Keyword_Item(QComboBox* box, int index)
{
    QString shown = box->currentText();
    QSignalBlocker quiet(box);
    box->removeItem(index);
    box->setEditText(shown);
}
