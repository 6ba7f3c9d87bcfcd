#pragma once
// A toolbar of buttons reached by key ("open", "preview", ...), each with a tooltip, one or
// two pictures and an enabled state. A click emits ButtonClick with the button's key.
#include <QToolBar>
#include <string>
#include <vector>

class QAction;

struct Toolbar_Button {
    std::string Key;
    QAction* Action = nullptr;
};

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    QAction* Add_Button(const std::string& key, const std::string& tooltip, const QIcon& icon);
    int Count() const;
    // Button by position, from 1; raises 35600 out of range.
    const Toolbar_Button& Buttons(int position) const;
    const Toolbar_Button* Button(const std::string& key) const;
    bool Enabled(const std::string& key) const;
    void Set_Enabled(const std::string& key, bool enabled);
    void Set_Image(const std::string& key, const QIcon& icon);
    // Clicks the button as a user would (nothing when disabled).
    void Click(const std::string& key);
signals:
    void ButtonClick(const std::string& key);
private:
    std::vector<Toolbar_Button> buttons_;
};
