#pragma once
// Which command lines run without a window, and in which program. Plain C++: the launcher reads them
// before any library is loaded, to start the editor or one of the headless programs.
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

// The command line's one argument that is no option nor an option's value (OUT of --export), or
// null where there is not exactly one.
inline const char* OnlyPositional(int argc, char** argv)
{
    // The options that take a value, given as "--option=value" or as the argument after.
    static const char* const valued[] = {"--info", "--new", "--export", "--import", "--dpi", "--page", "--extent",
                                         "--embedded", "--embed", "--round-trip-gabc"};
    const char* found = nullptr;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            count += argc - i - 1;
            if (i + 1 < argc)
                found = argv[i + 1];
            break;
        }
        if (arg[0] == '-' && arg[1] != '\0') {
            for (const char* opt : valued)
                if (std::strcmp(arg, opt) == 0) {
                    ++i;
                    break;
                }
            continue;
        }
        found = arg;
        ++count;
    }
    return count == 1 ? found : nullptr;
}

// Whether the name ends in the extension (with its dot), in any case.
inline bool EndsWithExtension(const char* name, const char* extension)
{
    const size_t n = std::strlen(name), e = std::strlen(extension);
    if (n < e)
        return false;
    for (size_t i = 0; i < e; ++i) {
        char c = name[n - e + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != extension[i])
            return false;
    }
    return true;
}

// Whether the headless command needs Qt Gui, and so runs in neumora-render: a picture drawn with a
// painter (SVG, PNG), and the GABC round trip of a folder, which writes as it goes. The others (a PDF
// among them) run in neumora-headless on Qt Core alone, which hands a command over to neumora-render
// by itself where its fonts would not lay the chant out as Qt's do.
inline bool HeadlessCommandNeedsQtGui(int argc, char** argv)
{
    if (HasOption(argc, argv, {"--round-trip-gabc"}))
        return true;
    if (!HasOption(argc, argv, {"--export"}))
        return false;
    const char* out = OnlyPositional(argc, argv);
    return out && (EndsWithExtension(out, ".svg") || EndsWithExtension(out, ".png"));
}

} // namespace neumora
