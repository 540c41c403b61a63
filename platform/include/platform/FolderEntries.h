#pragma once
// The entries of an open folder, read with plain system calls into a buffer on the stack (opendir
// allocates a buffer of 32 KB for every listing, which a save or a lookup would pay each time).
#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

// Calls visit(name) for every entry of the folder open as `dirFd` but "." and "..", in the order the
// file system gives them, from where the descriptor stands. False, with errno set, when the folder
// could not be read to its end.
template <class Visit>
bool forEachFolderEntry(int dirFd, Visit visit) {
    alignas(8) char buffer[4096];
    for (;;) {
        const ssize_t n = ::getdents64(dirFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t at = 0; at < n;) {
            unsigned short length = 0;
            std::memcpy(&length, buffer + at + offsetof(dirent64, d_reclen), sizeof length);
            const char* name = buffer + at + offsetof(dirent64, d_name);
            at += length;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) visit(name);
        }
    }
}

}  // namespace platform
