#pragma once
// A program the benchmark starts and ends, with its environment, memory and exit.
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace bench {

class Process {
public:
    // Starts the program with the arguments; the extra environment entries ("NAME=value") are
    // added to this process's own. A quiet program's output and errors go nowhere.
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& env = {}, bool quiet = false);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    // The resident memory now, in MiB.
    double ResidentMiB() const;
    // Waits for the end; the exit status, and the peak resident memory in MiB in *peakMiB.
    int Wait(double* peakMiB = nullptr);

private:
    pid_t m_pid = -1;
};

} // namespace bench
