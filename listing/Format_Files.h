#pragma once
// The files of a formatting run: the copy kept beside each source file and the rewrite of
// the file, which goes to a new file in the same folder and is renamed over the original
// only once it was written whole. The original's permissions are kept.
#include <functional>
#include <string>

namespace Format_Files {

// Reads a whole regular file as bytes; VbError 53/75/76 on failure (75 for a device, a FIFO
// or anything else that is not a regular file).
std::string Read(const std::string& path);
// Replaces `path` by `bytes`: written to a new file beside it with the same permissions,
// then renamed over it. A symbolic link is left as it is and the file it leads to is
// replaced in that file's folder; a file with several hard links has its content replaced
// in place, so that every name sees the new text. On a failure a VbError is raised (61 for
// a full disk, else 75); `path` is left as it was, except that an in-place rewrite that
// fails after room for it was reserved may leave it part-written.
void Replace(const std::string& path, const std::string& bytes);
// Writes a copy of `bytes` as `copyPath` with the permissions of `originalPath`.
// With replace false an existing `copyPath` is never touched (VbError 58).
void Write_Copy(const std::string& copyPath, const std::string& originalPath, const std::string& bytes, bool replace);
bool Exists(const std::string& path);
// Whether the file at `path` (for a link, the file it leads to) is read-only: no one may
// write it by its mode, or the user may not. A read-only file is never rewritten, whatever
// rights the user has over its folder.
bool Read_Only(const std::string& path);
// Deletes a file, ignoring every error.
void Remove_Quietly(const std::string& path);

// Test seam: called with the path of every new file just before it is closed and put in
// place; a hook that throws makes that write fail.
void Set_Write_Hook(std::function<void(const std::string& target)> hook);

} // namespace Format_Files
