/*
 * Keeps the buttons in the order they were added, each key paired with the QAction that Qt shows.
 * Every lookup by key is a linear search that returns the first match. A user's click and Click
 * both go through the action's triggered signal and come back as ButtonClick with the key captured
 * when the button was added.
 */
#include "platform/Toolbar.h"
#include "platform/VbError.h"
#include <QAction>

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QAction* Toolbar::Add_Button(const std::string& key, const std::string& tooltip, const QIcon& icon)
{
    QAction* action = addAction(icon, QString::fromStdString(tooltip));
    action->setToolTip(QString::fromStdString(tooltip));
    action->setObjectName(QString::fromStdString(key));
    buttons_.push_back(Toolbar_Button{key, action});
    // The key is captured by value, so the signal carries the key as it was given here. The
    // toolbar is the connection's context, so the connection ends when the toolbar is destroyed.
    connect(action, &QAction::triggered, this, [this, key]() { emit ButtonClick(key); });
    return action;
}

int Toolbar::Count() const
{
    return int(buttons_.size());
}

const Toolbar_Button& Toolbar::Buttons(int position) const
{
    // Positions count from 1: position 1 is buttons_[0], and both 0 and Count()+1 are out of
    // range.
    if (position < 1 || position > Count()) Raise(35600);
    return buttons_[size_t(position - 1)];
}

const Toolbar_Button* Toolbar::Button(const std::string& key) const
{
    for (const Toolbar_Button& b : buttons_)
        if (b.Key == key) return &b;
    return nullptr;
}

bool Toolbar::Enabled(const std::string& key) const
{
    const Toolbar_Button* b = Button(key);
    // An unknown key reads as disabled rather than failing.
    return b && b->Action->isEnabled();
}

void Toolbar::Set_Enabled(const std::string& key, bool enabled)
{
    if (const Toolbar_Button* b = Button(key)) b->Action->setEnabled(enabled);
}

void Toolbar::Set_Image(const std::string& key, const QIcon& icon)
{
    if (const Toolbar_Button* b = Button(key)) b->Action->setIcon(icon);
}

void Toolbar::Click(const std::string& key)
{
    const Toolbar_Button* b = Button(key);
    // Goes through trigger(), not a direct emit, so the lambda connected in Add_Button sends
    // ButtonClick exactly as a real click would.
    if (b && b->Action->isEnabled()) b->Action->trigger();
}
