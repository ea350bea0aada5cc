#include "sandbox.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>

namespace scores {
namespace {

#if defined(__x86_64__)
constexpr uint32_t NativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t NativeArch = AUDIT_ARCH_AARCH64;
#else
#error "the replays' system call filter knows x86-64 and AArch64"
#endif

// x86-64's x32 calls carry this bit and would slip past the numbers below.
constexpr uint32_t X32Bit = 0x40000000;

// bwrap reports a sandboxed program killed by signal S as its own exit status 128 + S.
constexpr int SignalledStatus = 128;

// The filter bwrap installs just before it starts the replay. What the game's replay never
// does is refused with an error, so that a hostile program learns nothing it could use; a call
// of another architecture ends the process.
std::vector<sock_filter> Filter() {
    std::vector<sock_filter> f = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NativeArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, X32Bit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    const auto refuse = [&f](long call, int error) {
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 1));
        f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<uint32_t>(error)));
    };
    refuse(__NR_socket, EACCES);  // no network of any kind, Unix sockets included
    refuse(__NR_socketpair, EACCES);
    refuse(__NR_io_uring_setup, ENOSYS);  // it could open sockets behind the filter's back
#ifdef __NR_fork
    refuse(__NR_fork, EPERM);
    refuse(__NR_vfork, EPERM);
#endif
    refuse(__NR_clone3, ENOSYS);  // its flags are out of the filter's sight; the C library
                                  // falls back to clone, checked below
    refuse(__NR_unshare, EPERM);
    refuse(__NR_setns, EPERM);
    // clone: a thread, never a process (its flags, the low half of the first argument on
    // these little-endian machines).
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 2));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    return f;
}

// The descriptors bwrap reads the filter and the input from.
constexpr int FilterFd = 3;
constexpr int InputFd = 4;

std::vector<std::string> BwrapArguments(const std::vector<std::string>& argv,
                                        const SandboxView& view) {
    namespace fs = std::filesystem;
    std::vector<std::string> args = {
        BwrapProgram, "--unshare-all", "--die-with-parent", "--new-session", "--clearenv",
        "--cap-drop", "ALL",           "--ro-bind",         "/usr",          "/usr"};
    // The system's programs and libraries, wherever /usr leaves them: links on a merged /usr.
    for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(top, error);
        if (fs::is_symlink(status))
            args.insert(args.end(), {"--symlink", fs::read_symlink(top, error).string(), top});
        else if (fs::is_directory(status))
            args.insert(args.end(), {"--ro-bind", top, top});
    }
    // The fonts' configuration and cache: the game measures text with the fonts it was played
    // with, and fontconfig complains on every line without them.
    for (const char* fonts : {"/etc/fonts", "/var/cache/fontconfig"}) {
        std::error_code error;
        if (fs::is_directory(fonts, error)) args.insert(args.end(), {"--ro-bind", fonts, fonts});
    }
#ifdef QUORVEL_SANITIZED
    args.insert(args.end(), {"--setenv", "ASAN_OPTIONS", "detect_leaks=0"});
#endif
    args.insert(args.end(), {"--proc", "/proc", "--dev", "/dev"});
    for (const std::string& path : view.ReadOnly)
        args.insert(args.end(), {"--ro-bind", path, path});
    args.insert(args.end(), {"--size", std::to_string(ScratchBytes), "--tmpfs", SandboxScratch,
                             "--file", std::to_string(InputFd), SandboxInput, "--chdir",
                             SandboxScratch, "--seccomp", std::to_string(FilterFd), "--"});
    args.insert(args.end(), argv.begin(), argv.end());
    return args;
}

// A file in memory holding `size` bytes, read from its start; -1 when it cannot be had.
int Memory(const char* name, const void* bytes, size_t size) {
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) return -1;
    const bool written = write(fd, bytes, size) == static_cast<ssize_t>(size);
    if (!written || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

// In the child between fork and exec: only calls that allocate nothing.
[[noreturn]] void StartBwrap(char* const* args, int filter, int input, int out,
                             const SandboxLimits& limits) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a worker that dies takes bwrap along, and it the rest
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    const int in = open("/dev/null", O_RDONLY);
    // Moved out of the way first: the input may sit where the filter goes.
    const int movedInput = fcntl(input, F_DUPFD_CLOEXEC, InputFd + 1);
    // A descriptor already in place, which dup2 would leave to close on exec, is kept as it is.
    const auto place = [](int fd, int where) {
        return fd == where ? fcntl(fd, F_SETFD, 0) == 0 : dup2(fd, where) == where;
    };
    if (in < 0 || movedInput < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
        !place(filter, FilterFd) || !place(movedInput, InputFd))
        _exit(126);
    close_range(InputFd + 1, ~0U, 0);
    bool limited = true;
    if (limits.CpuSeconds > 0) {
        // SIGXCPU at the soft limit, SIGKILL a second later for a program that catches it.
        const rlimit cpu{static_cast<rlim_t>(limits.CpuSeconds),
                         static_cast<rlim_t>(limits.CpuSeconds) + 1};
        limited = setrlimit(RLIMIT_CPU, &cpu) == 0;
    }
    if (limits.MemoryBytes > 0) limited = limited && Limit(RLIMIT_AS, limits.MemoryBytes);
    // The replay writes no files, nor cores.
    limited = limited && Limit(RLIMIT_FSIZE, limits.OutputBytes) && Limit(RLIMIT_CORE, 0) &&
              Limit(RLIMIT_NOFILE, 256);
    if (limited) execv(args[0], args);
    static constexpr char Why[] = "the sandbox could not be started (bwrap or its limits)\n";
    [[maybe_unused]] const ssize_t ignored = write(2, Why, sizeof Why - 1);
    _exit(127);
}

}  // namespace

SandboxRun RunSandboxed(const std::vector<std::string>& argv, const SandboxView& view,
                        const SandboxLimits& limits) {
    SandboxRun run;
    if (argv.empty()) {
        run.Output = "nothing to run";
        return run;
    }
    const std::vector<std::string> bwrap = BwrapArguments(argv, view);
    std::vector<char*> args;
    for (const std::string& arg : bwrap) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The filter and the input go to bwrap in files of memory, written whole before it starts.
    const std::vector<sock_filter> filter = Filter();
    const int code = Memory("filter", filter.data(), filter.size() * sizeof(sock_filter));
    const int input = Memory("input", view.Input.data(), view.Input.size());
    int out[2] = {-1, -1};
    if (code < 0 || input < 0 || pipe2(out, O_CLOEXEC) != 0) {
        for (const int fd : {code, input})
            if (fd >= 0) close(fd);
        run.Output = "no room for the sandbox's filter and input";
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) StartBwrap(args.data(), code, input, out[1], limits);
    close(code);
    close(input);
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        run.Output = "cannot start the replay";
        return run;
    }
    setpgid(pid, pid);  // also here, so that the group exists before any kill below
    // Never blocks: something the replay started may hold the pipe open after it ended.
    fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.WallSeconds);
    bool open = true, reaped = false;
    int status = 0;
    run.End = SandboxEnd::Exited;
    while (!reaped) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            run.End = SandboxEnd::TimedOut;
            break;
        }
        if (open) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 100))) > 0) {
                char buffer[4096];
                const ssize_t n = read(out[0], buffer, sizeof buffer);
                if (n > 0) {
                    if (run.Output.size() + static_cast<size_t>(n) > limits.OutputBytes) {
                        run.End = SandboxEnd::TooMuchOutput;
                        break;
                    }
                    run.Output.append(buffer, static_cast<size_t>(n));
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    open = false;
                }
            }
        } else {
            // The output is closed but the process may live on without it.
            poll(nullptr, 0, static_cast<int>(std::min<long long>(left, 20)));
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        reaped = done == pid;
        if (reaped && open) {
            // What it wrote just before it ended.
            char buffer[4096];
            ssize_t n;
            while (run.Output.size() < limits.OutputBytes &&
                   (n = read(out[0], buffer,
                             std::min(sizeof buffer, limits.OutputBytes - run.Output.size()))) > 0)
                run.Output.append(buffer, static_cast<size_t>(n));
        }
    }
    // bwrap and its group, whichever way it ended; the sandbox's own processes die with bwrap
    // (--die-with-parent), and all of them with the first of their namespace.
    kill(-pid, SIGKILL);
    if (!reaped) waitpid(pid, &status, 0);
    close(out[0]);
    if (run.End == SandboxEnd::Exited) {
        if (WIFSIGNALED(status)) {
            run.End = SandboxEnd::Signalled;
            run.Status = WTERMSIG(status);
        } else if (WEXITSTATUS(status) > SignalledStatus &&
                   WEXITSTATUS(status) - SignalledStatus < NSIG) {
            run.End = SandboxEnd::Signalled;
            run.Status = WEXITSTATUS(status) - SignalledStatus;
        } else {
            run.Status = WEXITSTATUS(status);
        }
    }
    return run;
}

std::string SandboxProblem(const SandboxLimits& limits) {
    if (access(BwrapProgram, X_OK) != 0)
        return std::string("no ") + BwrapProgram + " to sandbox the replays (install bubblewrap)";
    SandboxLimits trial = limits;
    trial.WallSeconds = std::min(limits.WallSeconds, 10);
    const SandboxRun run = RunSandboxed({"/usr/bin/true"}, {}, trial);
    if (run.End == SandboxEnd::Exited && run.Status == 0) return "";
    std::string why = run.Output.substr(0, run.Output.find('\n'));
    if (why.empty()) why = "it ended with status " + std::to_string(run.Status);
    return "bwrap cannot set up the replays' sandbox here: " + why;
}

}  // namespace scores
