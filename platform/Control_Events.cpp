#include "platform/Control_Events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <set>
#include <vector>

#include "platform/Files.h"
#include "platform/Keys.h"

namespace Control_Events {
namespace {

struct Hooks {
    std::vector<std::function<void()>> got, lost;
    std::vector<std::function<void(int&, int)>> keyDown;
    std::vector<std::function<void(int&)>> keyPress;
};

struct Window_State {
    QPointer<QWidget> active;   // the control that has, or last had, the focus
    bool busy = false;          // a focus handler of the window is running
};

template <class F, class... A>
void Run(const std::vector<F>& handlers, A&... args)
{
    // A handler may add hooks meanwhile: run the ones there were when the event came.
    const std::vector<F> copy = handlers;
    for (const F& h : copy) {
        try {
            h(args...);
        } catch (...) {
        }
    }
}

class Tracker : public QObject {
public:
    Tracker()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Focus_Changed(now); });
    }

    Hooks& Of(QWidget* control)
    {
        auto it = hooks_.find(control);
        if (it == hooks_.end()) {
            it = hooks_.emplace(control, Hooks()).first;
            connect(control, &QObject::destroyed, this, [this, control] { hooks_.erase(control); });
            Watch_Keys(control);
        }
        return it->second;
    }

    QWidget* Active(const QWidget* window) const
    {
        auto it = windows_.find(window);
        return it == windows_.end() ? nullptr : it->second.active.data();
    }

    void Closing(QWidget* window)
    {
        if (!window || closing_.count(window)) return;
        closing_.insert(window);
        windows_.erase(window);
        // The entry goes with the window: a later window may be given the same address.
        connect(window, &QObject::destroyed, this, [this, window] { closing_.erase(window); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || replacing_) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || Is_Closing(widget)) return false;
        // A key that its receiver leaves travels up to the parents: only the first
        // delivery counts.
        const bool propagated = event == lastKey_ && lastReceiver_ && lastReceiver_ != widget &&
                                widget->isAncestorOf(lastReceiver_.data());
        lastKey_ = event;
        lastReceiver_ = widget;
        if (propagated) return false;
        QWidget* control = Control_Of(widget);
        auto it = hooks_.find(control);
        if (it == hooks_.end()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;

        int code = Keys::Key_Code(key);
        if (code != 0 && !it->second.keyDown.empty()) {
            int shift = Shift(key);
            Run(it->second.keyDown, code, shift);
            if (code == 0) return true;
            it = hooks_.find(control);
            if (it == hooks_.end()) return false;
        }
        int ascii = Character_Of(key);
        if (ascii != 0 && !it->second.keyPress.empty()) {
            const int typed = ascii;
            Run(it->second.keyPress, ascii);
            if (ascii == 0) return true;
            // A handler that changed the character has that character typed in its place.
            if (ascii != typed) {
                Type_Instead(widget, key, ascii);
                return true;
            }
        }
        return false;
    }

private:
    static int Shift(const QKeyEvent* key) { return Keys::Shift_State(key); }

    // The character a key types, as the original KeyPress code: 0 when it types none.
    static int Character_Of(const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0;
        default: break;
        }
        const QString text = key->text();
        if (text.isEmpty()) return 0;
        const ushort u = text.at(0).unicode();
        if (u < 32) return u;   // Ctrl+letter
        if (u == 127) return 0;
        const std::string bytes = Files::Encode(text.left(1));
        return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    }

    // Sends the widget the key of the character `ascii` (in the ANSI code page) with the
    // modifiers of the key it replaces; the handlers do not see it again.
    void Type_Instead(QWidget* widget, const QKeyEvent* key, int ascii)
    {
        const QString text = ascii < 32 ? QString(QChar(ascii)) : Files::Decode(std::string(1, char(ascii)));
        const char16_t u = text.isEmpty() ? 0 : text.at(0).unicode();
        // The keys of the ASCII characters carry their (capital) letter's code.
        int code = Qt::Key_unknown;
        if (u == 8) code = Qt::Key_Backspace;
        else if (u == 13) code = Qt::Key_Return;
        else if (u == 27) code = Qt::Key_Escape;
        else if (u >= 0x20 && u < 0x7f) code = (u >= 'a' && u <= 'z') ? u - 'a' + 'A' : u;
        QKeyEvent instead(QEvent::KeyPress, code, key->modifiers(), text, key->isAutoRepeat());
        replacing_ = true;
        QCoreApplication::sendEvent(widget, &instead);
        replacing_ = false;
    }

    void Watch_Keys(QWidget* control)
    {
        control->installEventFilter(this);
        // Inner widgets (a combo box's text field) may be given the keys themselves.
        for (QWidget* inner : control->findChildren<QWidget*>())
            if (inner->focusPolicy() != Qt::NoFocus || inner->focusProxy()) inner->installEventFilter(this);
    }

    // The hooked control a widget belongs to, or the widget itself.
    QWidget* Control_Of(QWidget* widget) const
    {
        const QWidget* window = widget->window();
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (hooks_.count(w)) return w;
            if (w == window) break;
        }
        return widget;
    }

    bool Is_Closing(const QWidget* widget) const
    {
        return !closing_.empty() && closing_.count(widget->window());
    }

    void Focus_Changed(QWidget* now)
    {
        if (!now) return;   // the application lost the focus
        QWidget* window = now->window();
        if (closing_.count(window)) return;
        if (!windows_.count(window))
            connect(window, &QObject::destroyed, this, [this, window] { windows_.erase(window); });
        if (windows_[window].busy) return;   // settled when the running handler returns
        Settle(window);
    }

    // Runs LostFocus and GotFocus until the window's active control is the one with the
    // focus.
    void Settle(QWidget* window)
    {
        for (int round = 0; round < 16; ++round) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != window) return;   // a dialog or popup has it
            QWidget* control = Control_Of(focus);
            Window_State& state = windows_[window];
            QWidget* previous = state.active.data();
            if (previous == control) return;

            state.busy = true;
            if (previous) {
                auto it = hooks_.find(previous);
                if (it != hooks_.end()) Run(it->second.lost);
            }
            if (closing_.count(window)) return;
            // Where the focus is now: the handler may have given it back, or moved it on.
            QWidget* after = QApplication::focusWidget();
            QWidget* receiver = after && after->window() == window ? Control_Of(after) : control;
            Window_State& again = windows_[window];
            again.active = receiver;
            if (receiver != previous) {
                auto it = hooks_.find(receiver);
                if (it != hooks_.end()) Run(it->second.got);
            }
            if (closing_.count(window)) return;
            windows_[window].busy = false;
        }
    }

    std::map<QWidget*, Hooks> hooks_;
    std::map<const QWidget*, Window_State> windows_;
    std::set<const QWidget*> closing_;
    const QEvent* lastKey_ = nullptr;
    bool replacing_ = false;   // a key typed in place of another is on its way
    QPointer<QWidget> lastReceiver_;
};

Tracker& The_Tracker()
{
    // Owned by the application: it goes when the application does.
    static QPointer<Tracker> tracker;
    if (!tracker) {
        tracker = new Tracker();
        tracker->setParent(qApp);
    }
    return *tracker;
}

} // namespace

void On_GotFocus(QWidget* control, std::function<void()> handler)
{
    The_Tracker().Of(control).got.push_back(std::move(handler));
}

void On_LostFocus(QWidget* control, std::function<void()> handler)
{
    The_Tracker().Of(control).lost.push_back(std::move(handler));
}

void On_KeyDown(QWidget* control, std::function<void(int& keyCode, int shift)> handler)
{
    The_Tracker().Of(control).keyDown.push_back(std::move(handler));
}

void On_KeyPress(QWidget* control, std::function<void(int& keyAscii)> handler)
{
    The_Tracker().Of(control).keyPress.push_back(std::move(handler));
}

QWidget* Active_Control(const QWidget* window)
{
    return The_Tracker().Active(window);
}

void Window_Closing(QWidget* window)
{
    The_Tracker().Closing(window);
}

} // namespace Control_Events
