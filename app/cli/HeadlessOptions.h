#pragma once
// Which command lines run without a window. Plain C++: the launcher reads them before any library
// is loaded, to start the small headless program or the editor.
#include <cstring>
#include <initializer_list>

namespace neumora {

// Whether any argument is one of the options, alone or as "--option=value".
inline bool HasOption(int argc, char** argv, std::initializer_list<const char*> options)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* opt : options) {
            const size_t n = std::strlen(opt);
            if (std::strncmp(argv[i], opt, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    }
    return false;
}

// The commands that print or write files and end, and --help and --version.
inline bool HasHeadlessOption(int argc, char** argv)
{
    return HasOption(argc, argv,
        {"--info", "--new", "--export", "--import", "--extent", "--round-trip-gabc", "-h", "--help", "-?", "-v", "--version", "--help-all"});
}

} // namespace neumora
