// neumora: starts the editor, or for a headless command the small program that carries it out,
// before any library is loaded, so a command does not pay for the editor's libraries nor the
// editor for anything. Both programs lie beside this one (the build), or in the program's folder of
// libexec, found from this one's place first.
#include "HeadlessOptions.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

std::string OwnFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = neumora::HasHeadlessOption(argc, argv) ? "neumora-headless" : "neumora-editor";
    const std::string own = OwnFolder();
    for (const std::string& folder : {own, own + "/" NEUMORA_LIBEXEC_FROM_BIN, std::string(NEUMORA_LIBEXEC_DIR)}) {
        const std::string path = folder + '/' + program;
        if (access(path.c_str(), X_OK) == 0) {
            execv(path.c_str(), argv);
            std::perror(path.c_str());
            return 127;
        }
    }
    std::fprintf(stderr, "Neumora: %s is not installed beside %s or in %s.\n", program, argv[0], NEUMORA_LIBEXEC_DIR);
    return 127;
}
