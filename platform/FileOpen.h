#pragma once
#include <cstdio>
#include <string>

// The two ways the game opens a file, so that nothing found on disk can stop it or
// take its writes elsewhere.
namespace platform {

// A reason for "could not be read" that has no errno of its own: the path names a
// FIFO, a device, a folder or a socket.
constexpr int kNotRegularFile = -1;
// The strerror text of an errno, or the text of kNotRegularFile.
std::string FileErrorText(int code);

// Opens a file to read it. The open cannot block (a FIFO or a device never holds the
// game), and anything but a regular file is refused with kNotRegularFile. Returns a
// descriptor in blocking mode with close-on-exec, or -1 with the reason in *error.
int OpenFileToRead(const std::string& path, int* error = nullptr);
// The same as a stdio stream ("rb"); null with the reason in *error.
std::FILE* OpenStreamToRead(const std::string& path, int* error = nullptr);
// Whether the path names a regular file that can be opened to read.
bool CanReadFile(const std::string& path);

// Creates a new, empty file beside path to write it, under a fresh name that no one
// else holds ("<path>.tmp." and six random characters), with O_CREAT|O_EXCL|O_NOFOLLOW:
// a link or a FIFO put in its place can neither take the write nor stop it. The file
// gets mode whatever the umask, where the file system keeps modes: one that refuses the
// change with EPERM (a vfat or exFAT mount, some network mounts) leaves the file as it
// was created, with mode less the umask, and *modeRefused (when given) gets EPERM. Any
// other failure to set the mode fails the create. Returns the descriptor (close-on-exec)
// and its name, or -1 with errno set.
int CreateFreshFile(const std::string& path, unsigned mode, std::string* name, int* modeRefused = nullptr);
// A fresh name beside path, as CreateFreshFile gives; for the calls that make the
// name themselves (a hard link), which must fail when it is taken.
std::string FreshName(const std::string& path);
// Makes path a new, empty file to write (the log of a run): created as CreateFreshFile
// does and renamed over whatever path held, so that a link or a FIFO there is replaced,
// never followed or waited on. Returns the descriptor (close-on-exec), or -1 with errno
// set when it cannot be made; *modeRefused as CreateFreshFile gives it.
int CreateFileAnew(const std::string& path, unsigned mode, int* modeRefused = nullptr);
// Creates path itself as a new, empty file and opens it as a stdio stream ("w"), with
// O_CREAT|O_EXCL|O_NOFOLLOW: whatever is already there (a file, a link, a FIFO) is
// refused with EEXIST, never written through or waited on. For a file that a run writes
// as it goes, under a name its reader chose. Null with errno set when it cannot be made.
// The mode is set as CreateFreshFile sets it.
std::FILE* CreateNewStream(const std::string& path, unsigned mode);
// Removes the files an interrupted write left beside path under its fresh names.
void RemoveFreshLeftovers(const std::string& path);

// The change of a new file's mode: the one call of these whose outcome is the file
// system's to decide (one that keeps no modes refuses it). The game uses the system's;
// tests put another in its place to act out such a file system.
class FileModes {
public:
    virtual ~FileModes() = default;
    // As fchmod: 0, or -1 with errno set.
    virtual int Change(int fd, unsigned mode) = 0;
};
// Puts `modes` in the place of the system's own; null puts the system's back.
void UseFileModes(FileModes* modes);

}  // namespace platform
