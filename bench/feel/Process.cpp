/*
 * Forks and executes a program, then reports on its memory and exit status through the child's
 * pid. A positive pid means a child still to be reaped: Wait reaps it and clears the pid,
 * otherwise the destructor kills and reaps it.
 */
#include "Process.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>

#include <sys/prctl.h>
#include <unistd.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

Process::Process(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
                 bool quiet)
{
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // These pointers refer into envStrings, which must not change from here on. Both arrays are
    // built before the fork, leaving the child little to do but exec.
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (const int null = quiet ? open("/dev/null", O_WRONLY) : -1; null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
}

Process::~Process()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

// The kernel gives VmRSS in kB, so 51200 reads as 50 MiB; without such a line the result is 0.
double Process::ResidentMiB() const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

int Process::Wait(double* peakMiB)
{
    int status = 0;
    rusage usage{};
    wait4(m_pid, &status, 0, &usage);
    // The pid may be reused once reaped, so the destructor must not kill it.
    m_pid = -1;
    if (peakMiB)
        *peakMiB = usage.ru_maxrss / 1024.0;
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace bench
