/*
 * Attaches a validator that refuses, with a beep, text the code page cannot store and turns
 * accepted text into its stored form; a combo box is covered only when it has a text field.
 */
#include "platform/Code_Page_Box.h"
#include "platform/Code_Page.h"
#include "platform/Screen.h"
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {
class Code_Page_Text : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (!Code_Page::Fits(input)) return Invalid;
        const QString stored = Code_Page::As_Stored(input);
        if (stored != input) {
            // The cursor stays after the same characters: its place becomes the stored length of
            // the text before it, capped at the new length.
            const qsizetype before = Code_Page::As_Stored(input.left(pos)).size();
            input = stored;
            pos = int(std::min(before, input.size()));
        }
        return Acceptable;
    }
};
}

namespace Code_Page_Box {
void Keep_To_Code_Page(QLineEdit* box)
{
    box->setValidator(new Code_Page_Text(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [] { Screen::Beep(); });
}

void Keep_To_Code_Page(QComboBox* box)
{
    if (QLineEdit* edit = box->lineEdit()) Keep_To_Code_Page(edit);
}
}
