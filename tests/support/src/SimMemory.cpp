/*
 * Adds memory dump and erase commands to a SimCone by wrapping its onCommand hook. The new hook
 * tries handle first and then falls back to the hook that was installed before, which the
 * destructor puts back. Interface framing answers DUMPA with memory and DUMP with lastTest. The
 * other framings answer DUMP with an optional serial line, the memory and a closing "B".
 */
#include "simcone/SimMemory.h"

#include <cstdio>

namespace simcone {

SimMemory::SimMemory(SimCone& cone, MemoryFraming framing) : cone_(cone), framing_(framing) {
    previous_ = cone.onCommand;
    cone.onCommand = [this](const std::string& command) {
        // The destructor writes to cone_, so this object must be destroyed before the cone.
        return handle(command) || (previous_ && previous_(command));
    };
}

SimMemory::~SimMemory() { cone_.onCommand = previous_; }

bool SimMemory::handle(const std::string& command) {
    if (framing_ == MemoryFraming::Interface) {
        if (command == "DUMPA") {
            sendDump(command, memory);
            return true;
        }
        if (command == "DUMP") {
            sendDump(command, lastTest);
            return true;
        }
    } else if (command == "DUMP" || command.rfind("DUMP ", 0) == 0) {
        // The text after "DUMP " is kept for the test to inspect.
        if (command.size() > 5) lastDumpArgument_ = command.substr(5);
        std::vector<std::string> lines;
        if (sendSerialLine) lines.push_back("SERIALNUMBER=" + std::to_string(cone_.serial));
        lines.insert(lines.end(), memory.begin(), memory.end());
        lines.emplace_back("B");
        sendDump(command, lines);
        return true;
    }
    if (command == "ERASE") {
        ++erases_;
        if (cone_.echo) cone_.sendRaw(command + "\r\n");
        // The memory-cone framing counts down from eraseFrom; other framings erase in one step.
        // With holdErase set, the test advances the erase through stepErase.
        eraseLeft_ = framing_ == MemoryFraming::MemoryCone ? eraseFrom : 0;
        if (!holdErase)
            while (erasing()) stepErase();
        return true;
    }
    return false;
}

void SimMemory::stepErase() {
    // A negative count means no erase is running. With eraseFrom 2 the steps send "2", "1" and
    // "0", then clear both lists, send ">", and leave -1.
    if (eraseLeft_ < 0) return;
    if (framing_ == MemoryFraming::MemoryCone) cone_.sendRaw(std::to_string(eraseLeft_) + "\r\n");
    if (eraseLeft_ == 0) {
        memory.clear();
        lastTest.clear();
        cone_.sendRaw(">");
    }
    --eraseLeft_;
}

void SimMemory::sendDump(const std::string& command, const std::vector<std::string>& lines) {
    ++dumps_;
    std::string out;
    if (cone_.echo) out += command + "\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines before failAfterLines go out whole; then half of that line follows with no prompt.
        // With 1, the first line and half of the second are sent.
        if (failAfterLines >= 0 && static_cast<int>(i) == failAfterLines) {
            out += lines[i].substr(0, lines[i].size() / 2);
            cone_.sendRaw(out);
            return;
        }
        out += lines[i] + "\r\n";
    }
    out += ">";
    cone_.sendRaw(out);
}

std::vector<std::string> SimMemory::blocks(const QDateTime& start, int intervalMs,
                                           const std::vector<StreamRecord>& samples) {
    std::vector<std::string> out;
    // Samples are rounded up into blocks of 64, so 65 samples make 2 blocks and the second is
    // padded with 'X' records.
    const std::size_t count = (samples.size() + 63) / 64;
    for (std::size_t b = 0; b < count; ++b) {
        const QDateTime t = start.addMSecs(static_cast<qint64>(b) * 64 * intervalMs);
        char head[160];
        // The header holds the block number from 1, the date, the time, the milliseconds, the
        // number of blocks left including this one, and the interval.
        std::snprintf(head, sizeof head, "#%zu,%02d%02d%02d,%02d%02d%02d,%d,%zu,0,%d,0,0,0,0,0", b + 1,
                      t.date().year() % 100, t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                      t.time().second(), t.time().msec(), count - b, intervalMs);
        out.emplace_back(head);
        for (std::size_t n = 0; n < 64; ++n) {
            const std::size_t k = b * 64 + n;
            const StreamRecord r = k < samples.size() ? samples[k] : StreamRecord{'X', 0, 0};
            out.push_back(std::string(1, r.letter) + "," + std::to_string(r.first) + "," + std::to_string(r.second) +
                          "," + std::to_string(n));
        }
    }
    return out;
}

}  // namespace simcone
