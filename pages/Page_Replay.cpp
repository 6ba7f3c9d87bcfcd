// Replaying a stored page onto the preview picture or the printer.
#include "pages/Page_Services.h"

namespace Printing {

void Feed_PageArray(std::string& page)
{
    (void)page;
}

} // namespace Printing
