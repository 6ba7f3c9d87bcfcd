// The program's help file and its contexts, through the dialog service's help.
#include "app/ContextIDs.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/VbStrings.h"
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace ContextIDs {

namespace {
// Each field is written only by Init_Help and reset(). Help_Owner is a QPointer, so it reads as
// null once the owning window is destroyed, and Help_Owner() then returns null rather than a
// dangling pointer.
struct Help_State {
    QPointer<QWidget> Help_Owner;
    std::string Help_File;
};
Help_State& State()
{
    // A function-local static: it is built on the first call, there is one per program, and
    // reset() overwrites it with a fresh value.
    static Help_State state;
    return state;
}
}

void Init_Help(QWidget* owner)
{
    State().Help_Owner = owner;
    std::string folder = Files::Program_Folder();
    // Trimmed only to test the last character; the untrimmed folder is what gets joined to the
    // name.
    const std::string trimmed = Vb::Trim(folder);
    // A root folder already ends in its separator.
    const char last = trimmed.empty() ? '\0' : trimmed.back();
    // For example, "/opt/app" gets a '/' added before the name, "/opt/app/" does not, and an empty
    // folder leaves last as '\0', so the path starts with "/".
    if (last == '/' || last == '\\')
        State().Help_File = folder + "TAMBER~1.HLP";
    else
        State().Help_File = folder + "/TAMBER~1.HLP";
}

void Show_Help_Context(long context)
{
    Dialogs().Show_Help(State().Help_File, int(context));
}

void Quit_Help()
{
    Dialogs().Quit_Help();
}

void Set_HelpContextID(QWidget* widget, long context)
{
    if (widget) widget->setProperty("HelpContextID", QVariant::fromValue<qlonglong>(context));
}

long HelpContextID(const QWidget* widget)
{
    // A widget that never had the property yields an invalid QVariant, and toLongLong() turns that
    // into 0, which means no context, the same as a null widget.
    return widget ? long(widget->property("HelpContextID").toLongLong()) : 0;
}

long Help_Context_For(const QWidget* focused)
{
    // Walks from the focused widget through its parents, and the first nonzero context wins. A
    // null focus widget, or a chain with no context, returns 0, and Form_KeyDown then opens no
    // help.
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        const long context = HelpContextID(w);
        if (context != 0) return context;
    }
    return 0;
}

std::string Help_File()
{
    return State().Help_File;
}

QWidget* Help_Owner()
{
    return State().Help_Owner.data();
}

void reset()
{
    State() = Help_State();
}

} // namespace ContextIDs
