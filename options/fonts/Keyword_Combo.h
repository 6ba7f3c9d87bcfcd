#pragma once
// The keyword box: an editable drop-down list that reports when its list is opened, and
// whose text changes while an item is picked from the list are known as picks.
#include <QComboBox>

class Keyword_Combo : public QComboBox {
    Q_OBJECT
public:
    explicit Keyword_Combo(QWidget* parent);
    // True while the list is open and right after it closed, when a pick sets the text.
    bool Picking() const { return picking_; }
    void showPopup() override;
    void hidePopup() override;
protected:
    // Up and Down choose the next or previous keyword as a pick from the list does.
    void keyPressEvent(QKeyEvent* event) override;
signals:
    void DropDown();
private:
    bool picking_ = false;
};

// List changes that leave the box's text as it is and run no handler (a list item added or
// removed never changes the text typed in the box).
void Insert_Keyword_Item(QComboBox* box, int index, const QString& text);
void Remove_Keyword_Item(QComboBox* box, int index);
