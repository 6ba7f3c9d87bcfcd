/*
 * Keeps the installed listing host in a file-level pointer and sends the engine's message boxes
 * through it, falling back to the platform's message box when none is installed.
 */
#include "listing/Listing_Host.h"
#include "platform/Dialogs.h"

namespace {
Listing_Host* installed = nullptr;
}

Listing_Host* Current_Listing_Host()
{
    return installed;
}

void Install_Listing_Host(Listing_Host* host)
{
    installed = host;
}

int Listing_Host::Message_Box(const std::string& prompt, int buttons, const std::string& title)
{
    return MsgBox(prompt, buttons, title);
}

int Listing_Message(const std::string& prompt, int buttons, const std::string& title)
{
    if (installed)
        return installed->Message_Box(prompt, buttons, title);
    return MsgBox(prompt, buttons, title);
}
