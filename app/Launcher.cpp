// neumora: starts the editor, or for a headless command the small program that carries it out,
// before any library is loaded, so a command does not pay for the editor's libraries nor the
// editor for anything: neumora-render for pictures, which need Qt Gui, neumora-headless on Qt Core
// alone for the rest. The programs lie beside this one (the build), or in the program's folder of
// libexec, found from this one's place first. Plain C library calls only: the launcher is linked
// statically where the build allows, so that it starts without the dynamic loader.
#include "HeadlessOptions.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// This program's folder in own (empty when it cannot be told).
void OwnFolder(char (&own)[PATH_MAX])
{
    const ssize_t n = readlink("/proc/self/exe", own, sizeof own - 1);
    own[n > 0 ? n : 0] = '\0';
    if (char* slash = std::strrchr(own, '/'))
        *slash = '\0';
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = !neumora::HasHeadlessOption(argc, argv)      ? "neumora-editor"
                          : neumora::HeadlessCommandNeedsQtGui(argc, argv) ? "neumora-render"
                                                                           : "neumora-headless";
    char own[PATH_MAX];
    OwnFolder(own);
    struct Place {
        const char* folder;
        const char* below;
    };
    const Place places[] = {{own, ""}, {own, "/" NEUMORA_LIBEXEC_FROM_BIN}, {NEUMORA_LIBEXEC_DIR, ""}};
    char path[2 * PATH_MAX];
    for (const Place& place : places) {
        if (std::snprintf(path, sizeof path, "%s%s/%s", place.folder, place.below, program) >= int(sizeof path))
            continue;
        if (access(path, X_OK) == 0) {
            execv(path, argv);
            std::perror(path);
            return 127;
        }
    }
    std::fprintf(stderr, "Neumora: %s is not installed beside %s or in %s.\n", program, argv[0], NEUMORA_LIBEXEC_DIR);
    return 127;
}
