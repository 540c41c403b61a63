#pragma once
// The presentation program's state for the fuzz targets of its readers: built once for the run and
// reset for every input. Its program folder is the target's own folder in the scratch folder (in
// memory), where the input's files are written; the user's settings folder lies inside it. The folder
// is emptied before every input, so that nothing an input wrote there (a writer's copy, a side file, a
// setting) reaches the next one.
#include "FuzzSupport.h"

#include <presentation/PresentationState.h>
#include <presentation/files/Dispatcher.h>

#include <array>
#include <string>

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
        if (!reset_) st_.reset();
        reset_ = false;
        return st_;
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
    std::string folder_;  // ends with "/"
    presentation::PresentationState st_;
    presentation::TestFileDispatcher dispatcher_;
    std::array<presentation::TDaneSondowania, 2> soundings_;
    bool reset_ = false;  // the state is as built: finish() has reset it since the last input
};

// The run's state, made at the first call; `name` names the target's folder.
inline PresentationRun& presentationRun(const std::string& name) {
    static PresentationRun run(name);
    return run;
}

}  // namespace fuzz
