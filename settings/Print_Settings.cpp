/*
 * Hands out the one settings group, built on first use.
 */
#include "settings/Print_Settings.h"

Settings_Group& Settings()
{
    static Settings_Group group;
    return group;
}
