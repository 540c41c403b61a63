#pragma once
// The presentation program's state for the fuzz targets of its readers: built once for the run and
// reset for every input. Its program folder is the target's own folder in the scratch folder (in
// memory), where the input's files are written; the user's settings folder lies inside it. Either the
// folder is emptied before every input, so that nothing an input wrote there (a writer's copy, a side
// file, a setting) reaches the next one; or, for a target whose loads write nothing there, the input's
// files are written over the last input's (a file the last input wrote with the same bytes is left as
// it is) and the last input's other files removed, so that the folder holds the input's files alone
// (checked when replaying, with each file's bytes).
#include "FuzzSupport.h"

#include <presentation/PresentationState.h>
#include <presentation/files/Dispatcher.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class PresentationRun {
public:
    // `name`: the target's folder in the scratch folder.
    explicit PresentationRun(const std::string& name)
        : folder_(scratchPath(name + "/")), st_(folder_), dispatcher_(st_) {
        st_.ConfigDir = folder_ + "user/";
    }

    // The state as built, in an empty folder.
    presentation::PresentationState& next() {
        clearFolder(folder_);
        for (Written& w : last_) w.present = false;
        emptied_ = true;
        return stateAsBuilt();
    }
    // A file of an input: its name in the folder and its bytes.
    struct InputFile {
        const char* name;
        std::string_view bytes;
    };
    // The state as built, in the folder holding these files alone: they are written over the last
    // input's files (one that the last input wrote with the same bytes is not written again), and
    // those of the last input's that this input does not write are removed. For a target whose loads
    // write nothing into the folder: when replaying, the folder is listed to check that it holds these
    // files and nothing else, and each file is read back.
    presentation::PresentationState& next(std::span<const InputFile> files) {
        if (!emptied_) next();
        for (Written& w : last_) {
            bool kept = false;
            for (const InputFile& f : files) kept = kept || w.name == f.name;
            if (!kept && w.present) removeFile(path(w.name));
            w.present = w.present && kept;
        }
        for (const InputFile& f : files) {
            Written& w = written(f.name);
            if (w.present && w.bytes == f.bytes) continue;
            writeFile(path(f.name), f.bytes);
            w.bytes.assign(f.bytes);
            w.present = true;
        }
        if (replaying()) checkHoldsOnly(files);
        return stateAsBuilt();
    }
    // After the input's checks: the state is reset now rather than at the next input, so that what the
    // input made in it is freed within the input. libFuzzer runs an input again and looks for leaks
    // whenever it allocated more than it freed.
    void finish() {
        st_.reset();
        reset_ = true;
    }
    // A sounding as freshly made, for a reader to fill; `k` (0 or 1) tells the two an input may need
    // apart. Its storage is kept from input to input.
    presentation::TDaneSondowania& sounding(std::size_t k) {
        presentation::TDaneSondowania& s = soundings_.at(k);
        s.reset();
        return s;
    }
    // The state as it is (to check what the last load left).
    presentation::PresentationState& state() { return st_; }
    // The state's dispatcher, kept as the program keeps its own (without a main window).
    presentation::TestFileDispatcher& dispatcher() { return dispatcher_; }
    // A file of the folder.
    std::string path(const std::string& name) const { return folder_ + name; }

private:
    presentation::PresentationState& stateAsBuilt() {
        if (!reset_) st_.reset();
        reset_ = false;
        return st_;
    }
    // A file this run writes with next(files): its name, whether it is in the folder and its bytes
    // there. The entries, and their storage, are kept from input to input.
    struct Written {
        std::string name;
        bool present = false;
        std::string bytes;
    };
    Written& written(const char* name) {
        for (Written& w : last_)
            if (w.name == name) return w;
        last_.push_back({name, false, {}});
        return last_.back();
    }
    void checkHoldsOnly(std::span<const InputFile> files) const {
        for (const InputFile& f : files)
            FUZZ_CHECK(readFile(path(f.name)) == f.bytes, std::string("the folder's ") + f.name + " is not the input's");
        std::vector<std::string> names = folderNames(folder_);
        std::vector<std::string> expected;
        for (const InputFile& f : files) expected.emplace_back(f.name);
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        std::string listed;
        for (const std::string& n : names) listed += " " + n;
        FUZZ_CHECK(names == expected, "the folder holds other files than the input's:" + listed);
    }

    std::string folder_;  // ends with "/"
    presentation::PresentationState st_;
    presentation::TestFileDispatcher dispatcher_;
    std::array<presentation::TDaneSondowania, 2> soundings_;
    bool reset_ = false;  // the state is as built: finish() has reset it since the last input
    bool emptied_ = false;           // the folder has been emptied once
    std::vector<Written> last_;      // the files inputs wrote with next(files)
};

// The run's state, made at the first call; `name` names the target's folder.
inline PresentationRun& presentationRun(const std::string& name) {
    static PresentationRun run(name);
    return run;
}

}  // namespace fuzz
