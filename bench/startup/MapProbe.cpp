// Launches a program on the X display named by DISPLAY and reports how long it takes to map its
// first top-level window, and the peak resident memory it reached by the time it had settled.
//
//   startup_probe [--settle MS] [--timeout MS] -- PROGRAM [ARG...]
//
// Prints one line: "<milliseconds to map> <peak RSS in KiB> <CPU milliseconds to map>". The CPU
// time, summed over the program's threads, is its own work, which other load on the machine
// stretches far less than the wall time. The display should hold no other client that maps
// windows, since the first top-level map seen is taken as the program's.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "startup_probe: %s\n", what);
    std::exit(2);
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Ends the child and returns its peak RSS in KiB, as the kernel kept it for wait4. A program
// that does not end within five seconds of SIGTERM is killed.
long EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    for (int waited = 0;; ++waited) {
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            return usage.ru_maxrss;
        if (ended < 0 && errno != EINTR)
            Fail("wait4 failed");
        if (waited == 500)
            kill(child, SIGKILL);
        usleep(10000);
    }
}

// On-CPU time of every live thread of the process, from the scheduler's nanosecond counters.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(tasks.c_str()), closedir);
    if (!dir)
        return -1;
    unsigned long long total = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long onCpuNs = 0;
        if (schedstat >> onCpuNs)
            total += onCpuNs;
    }
    return total / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    int settleMs = 500;
    int timeoutMs = 20000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--settle" && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (arg == "--timeout" && first + 1 < argc)
            timeoutMs = std::atoi(argv[++first]);
        else if (arg == "--") {
            ++first;
            break;
        } else
            Fail("usage: startup_probe [--settle MS] [--timeout MS] -- PROGRAM [ARG...]");
    }
    if (first >= argc)
        Fail("no program given");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        Fail("cannot open the display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;

    // Listen before launching, so no map can slip by unseen.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(
        x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask)));
    if (error)
        Fail("cannot watch the root window");

    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        Fail("fork failed");
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    const Clock::time_point deadline = launched + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    double mappedMs = -1;
    double cpuMs = -1;
    while (mappedMs < 0) {
        while (std::unique_ptr<xcb_generic_event_t, FreeDeleter> event{xcb_poll_for_event(x)}) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (map->event == root && !map->override_redirect) {
                mappedMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
                cpuMs = CpuMs(child);
                break;
            }
        }
        if (mappedMs >= 0)
            break;
        if (xcb_connection_has_error(x))
            Fail("lost the display");
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            Fail("the program ended before mapping a window");
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            EndChild(child);
            Fail("no window was mapped in time");
        }
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }

    // Let the first frame be painted before the peak is read.
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long peakKiB = EndChild(child);
    xcb_disconnect(x);
    std::printf("%.2f %ld %.2f\n", mappedMs, peakKiB, cpuMs);
    return 0;
}
