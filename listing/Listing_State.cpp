/*
 * Hands out the one listing group, a function-local static built on first call.
 */
#include "listing/Listing_State.h"

Listing_Group& Listing()
{
    static Listing_Group group;
    return group;
}
