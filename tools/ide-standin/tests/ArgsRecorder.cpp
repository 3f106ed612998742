// args-recorder: stands in for Kelvadin as the IDE's tool. It writes the
// arguments it was started with, one a line after their count, into
// recorded-args.txt beside itself; the file appears whole or not at all.

#include <cstdio>
#include <string>

#include "../StandinWindows.h"

int main(int argc, char** argv) {
    char self[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string folder(self, length < sizeof self ? length : 0);
    folder.erase(folder.find_last_of("\\/") + 1);
    std::string part = folder + "recorded-args.part";
    std::string whole = folder + "recorded-args.txt";

    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (out == nullptr) {
        return 1;
    }
    std::fprintf(out, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i) {
        std::fprintf(out, "%s\n", argv[i]);
    }
    bool written = std::fclose(out) == 0;
    return written && MoveFileExA(part.c_str(), whole.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
