/*
 * Keeps one help window and shows the help file's topics in it. Show_Context reads a file once per
 * name, and Topics splits its text into a head and one HTML piece per context number. Show_Topic
 * joins the head, the chosen piece and closing tags and hands them to the browser. Clicked topic
 * links come back through Show_Topic, so a link never leaves the loaded file.
 */
#include "platform/Help_Window.h"
#include "platform/Files.h"
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A guarded pointer that turns null when the window deletes itself on close, which is what Help
// and Help_Is_Open test.
QPointer<Help_Window>& The_Window()
{
    static QPointer<Help_Window> w;
    return w;
}
}

Help_Window::Help_Window(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Tamberlox Help");
    setObjectName("Help_Window");
    resize(560, 480);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    // The browser does not follow links itself: the handler below turns a "#context-N" link into a
    // topic, and any other link does nothing.
    browser_->setOpenLinks(false);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        QString frag = url.fragment();
        if (url.toString().startsWith("#")) frag = url.toString().mid(1);
        static const QRegularExpression re("^context-(\\d+)$");
        auto m = re.match(frag);
        if (m.hasMatch()) Show_Topic(m.captured(1).toInt());
    });
}

std::map<int, QString> Help_Window::Topics(const QString& html, QString* head)
{
    std::map<int, QString> topics;
    static const QRegularExpression anchor("<a\\s+name\\s*=\\s*\"context-(\\d+)\"\\s*>\\s*</a>",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyEnd("</body>", QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    auto endMatch = bodyEnd.match(text);
    // Everything from the closing body tag on is dropped, so the last topic ends before the
    // closing tags that Show_Topic appends itself.
    if (endMatch.hasMatch()) text = text.left(endMatch.capturedStart());
    auto it = anchor.globalMatch(text);
    int lastContext = -1;
    qsizetype lastStart = -1;
    bool first = true;
    while (it.hasNext()) {
        auto m = it.next();
        if (first) {
            if (head) *head = text.left(m.capturedStart());
            first = false;
        } else {
            // Each topic runs from the start of its own anchor to the start of the next one. For a
            // text of "A", anchor 10, "X", anchor 20, "Y", the head is "A", topic 10 is its anchor
            // with "X" and topic 20 its anchor with "Y". A number given twice keeps the later
            // piece.
            topics[lastContext] = text.mid(lastStart, m.capturedStart() - lastStart);
        }
        lastContext = m.captured(1).toInt();
        lastStart = m.capturedStart();
    }
    if (lastStart >= 0) topics[lastContext] = text.mid(lastStart);
    else if (head) *head = text;
    return topics;
}

bool Help_Window::Show_Context(const std::string& helpFile, int context)
{
    if (helpFile != file_ || topics_.empty()) {
        std::string bytes;
        try {
            // A name written the Windows way, or in another letter case, is found too.
            std::string path = helpFile;
            if (!Files::Exists(path)) {
                std::string found = Files::Resolve(path, Files::Program_Folder());
                if (!found.empty()) path = found;
            }
            bytes = Files::Read_Bytes(path);
        } catch (...) {
            // Forgetting the file makes the next call try to read it again.
            file_.clear();
            topics_.clear();
            context_ = context;
            html_ = "<p>The help file " + Files::Decode(helpFile).toHtmlEscaped() +
                    " could not be opened.</p>";
            browser_->setHtml(html_);
            return false;
        }
        file_ = helpFile;
        QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        topics_ = Topics(text, &head_);
    }
    Show_Topic(context);
    return true;
}

void Help_Window::Show_Topic(int context)
{
    context_ = context;
    auto it = topics_.find(context);
    QString body;
    if (it != topics_.end()) {
        body = it->second;
    } else {
        body = "<p><i>No help topic was found for context " + QString::number(context) + ".</i></p>";
        // std::map keeps its keys in order, so this is the topic with the lowest context number,
        // not necessarily the first one in the file.
        if (!topics_.empty()) body += topics_.begin()->second;
    }
    html_ = head_ + body + "</body></html>";
    browser_->setHtml(html_);
}

QString Help_Window::Shown_Html() const
{
    return html_;
}

Help_Window& Help()
{
    auto& w = The_Window();
    if (!w) {
        w = new Help_Window(nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        static bool registered = false;
        // Registered once for the whole run, so a window still open when the application object
        // goes away is deleted then; later windows reuse the same routine.
        if (!registered) qAddPostRoutine(Close_Help);
        registered = true;
    }
    return *w;
}

bool Help_Is_Open()
{
    return !The_Window().isNull();
}

void Close_Help()
{
    auto& w = The_Window();
    if (w) {
        delete w.data();
        w = nullptr;
    }
}
