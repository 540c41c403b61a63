#pragma once
// The memory of a simulated cone interface or memory cone: a scripted memory that the device sends
// on a dump command and clears on ERASE, with the framing of each device.
//
//  - Interface: "DUMPA" sends the whole memory, "DUMP" the last test; each line ends in CR LF and the
//    prompt ">" ends the read. "ERASE" ends with the prompt (at once, or on stepErase()).
//  - Memory cone: "DUMP" and "DUMP yymmddhhnn" echo the command, optionally send
//    "SERIALNUMBER=<serial>", then the memory and the end line "B", then the prompt. "ERASE" echoes
//    and counts down "15" ... "0" (at once, or one line per stepErase()), then the prompt.
//
// Either device can fail in the middle of a dump: after `failAfterLines` lines it sends half of the
// next line and falls silent.
#include "simcone/SimCone.h"

#include <QDateTime>
#include <string>
#include <vector>

namespace simcone {

enum class MemoryFraming { Interface, MemoryCone };

class SimMemory {
public:
    // Installs itself as the cone's command hook (a hook already set answers what this one does not).
    SimMemory(SimCone& cone, MemoryFraming framing);
    // Gives the cone its earlier hook back; the cone must still exist.
    ~SimMemory();
    SimMemory(const SimMemory&) = delete;
    SimMemory& operator=(const SimMemory&) = delete;

    std::vector<std::string> memory;    // DUMPA (interface), DUMP (memory cone)
    std::vector<std::string> lastTest;  // DUMP of an interface
    bool sendSerialLine = false;        // memory cone: "SERIALNUMBER=<cone.serial>" first
    int failAfterLines = -1;            // < 0: never
    bool holdErase = false;             // erase progress only on stepErase()
    int eraseFrom = 15;

    int dumps() const { return dumps_; }
    int erases() const { return erases_; }
    const std::string& lastDumpArgument() const { return lastDumpArgument_; }
    bool erasing() const { return eraseLeft_ >= 0; }
    // The next erase progress line (memory cone) or the end of the erase.
    void stepErase();

    // A memory cone's memory: `samples` in blocks of 64 data lines from `start`, every `intervalMs`,
    // each block headed by "#<n>,yymmdd,hhnnss,zzz,<blocks left>,0,<interval>,0,0,0,0,0".
    static std::vector<std::string> blocks(const QDateTime& start, int intervalMs,
                                           const std::vector<StreamRecord>& samples);

private:
    bool handle(const std::string& command);
    void sendDump(const std::string& command, const std::vector<std::string>& lines);

    SimCone& cone_;
    MemoryFraming framing_;
    std::function<bool(const std::string&)> previous_;
    int dumps_ = 0;
    int erases_ = 0;
    int eraseLeft_ = -1;
    std::string lastDumpArgument_;
};

}  // namespace simcone
