#include "project/Project_Model.h"

Project_Group& Project()
{
    static Project_Group group;
    return group;
}
