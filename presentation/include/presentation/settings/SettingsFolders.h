#pragma once
// Where a settings file of the presentation program lives: the user's configuration folder, where every
// change is written, and the program folder, whose copy gives the defaults until the user has one of
// their own. The program folder is never written (it may be read-only).
#include <string>

namespace presentation {

struct SettingsFolders {
    std::string User;     // ends with "/"
    std::string Program;  // ends with "/"

    // The file to read: the user's when it exists, else the program folder's.
    std::string readPath(const std::string& name) const;
    // The file to write: the user's. Its folder is made when missing (a failure shows when the file is
    // written).
    std::string writePath(const std::string& name) const;
};

}  // namespace presentation
