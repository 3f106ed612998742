// session-input-log: sets the hooks of session-input-log.dll for every thread
// of the desktop, writes "hooked" and keeps them until it is ended.

#include <cstdio>

#include "SessionInputLog.h"

int main() {
    if (!HookEveryThread()) {
        std::fprintf(stderr, "session-input-log: the system refused the hooks (error %lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    std::printf("hooked\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
