#include "listing/Listing_Host.h"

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
