#pragma once
// The help window: shows one topic of the program's help file at a time.
//
// The help file (TAMBER~1.HLP in the program folder) is an HTML file. Each topic starts
// with an anchor naming its context number,
//     <a name="context-10"></a><h2>Using Tamberlox</h2> <p>...</p>
// and runs to the next such anchor or the end of the body. Links of the form
// href="#context-60" open another topic. Whatever comes before the first topic anchor
// (styles in <head>, a title) is kept for every topic. A context with no topic shows the
// first topic and a line saying the topic was not found.
#include <QWidget>
#include <map>
#include <string>

class QTextBrowser;
class QLabel;

class Help_Window : public QWidget {
    Q_OBJECT
public:
    explicit Help_Window(QWidget* parent = nullptr);
    // Loads the file (when it is not the one loaded) and shows the topic. Returns false
    // (showing a short notice) when the file cannot be read.
    bool Show_Context(const std::string& helpFile, int context);
    int Shown_Context() const { return context_; }
    // The HTML of the shown topic.
    QString Shown_Html() const;

    // Splits a help file's text into its topics by context number (the file's format).
    static std::map<int, QString> Topics(const QString& html, QString* head = nullptr);

private:
    void Show_Topic(int context);
    QTextBrowser* browser_ = nullptr;
    std::string file_;
    QString head_;
    std::map<int, QString> topics_;
    int context_ = 0;
    QString html_;
};

// The one help window (created on first use) and closing it.
Help_Window& Help();
bool Help_Is_Open();
void Close_Help();
