// The message boxes a command's run showed, printed for the script.
#include "Driver.h"
#include "platform/Dialogs.h"

namespace Driver {

namespace {
std::string One_Line(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}
} // namespace

void Print_Message_Boxes(size_t before, const std::function<bool(const Shown_Box&)>& skip)
{
    const Scripted_Dialogs& boxes = Scripted();
    for (size_t i = before; i < boxes.Shown.size(); ++i) {
        const Shown_Box& box = boxes.Shown[i];
        if (box.Kind != "msgbox" || (skip && skip(box))) continue;
        Out() << One_Line(box.Title + "\t" + box.Text) << '\n';
    }
}

} // namespace Driver
