#pragma once
// The printer's temporary PDF files (".tamberlox-<process id>-XXXXXX.pdf", beside the PDF
// file chosen or in the system's temporary folder). A file that is being written is
// registered: when the process is told to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT) the
// signal handler removes every registered file and then ends the process as the signal
// would have. Files of processes that no longer run are removed when the program starts and
// whenever a document opens in a folder.
#include <string>

namespace Temp_Files {

// The name of a temporary file of this process in a folder, with the six characters that
// make it unique left as "XXXXXX" (for QTemporaryFile).
std::string Pattern(const std::string& folder);

// Registers a file to be removed if the process is told to end; the handlers are
// installed at the first call. Returns the registration to give back to Unregister, -1
// when every place is taken (the file is then not removed on a signal).
int Register(const std::string& path);
// The file is no longer ours to remove (it was removed, or moved into place).
void Unregister(int registration);

// Removes the temporary files in a folder whose process no longer runs: only regular files
// named by the pattern above, whose process id is not that of a running process. Returns
// how many were removed. Errors are ignored.
int Remove_Orphans(const std::string& folder);
// The same in the folders the printer writes to when nothing else is chosen: the system's
// temporary folder and the folder of the PDF file written when no queue is installed.
int Remove_Orphans_In_Usual_Folders();

} // namespace Temp_Files
