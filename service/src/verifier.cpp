#include "verifier.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "records/tape.h"

namespace scores {
namespace {

#if defined(__x86_64__)
constexpr uint32_t NativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t NativeArch = AUDIT_ARCH_AARCH64;
#else
#error "the verifier's system call filter knows x86-64 and AArch64"
#endif

// x86-64's x32 calls carry this bit and would slip past the numbers below.
constexpr uint32_t X32Bit = 0x40000000;

bool Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

// The first line of what the replay said, for the log.
std::string FirstLine(const std::string& output) {
    std::string line = output.substr(0, output.find('\n'));
    if (line.size() > 200) line.resize(200);
    return line.empty() ? "no reason given" : line;
}

}  // namespace

bool EnterSandbox(const SandboxLimits& limits) {
    // An empty network of its own: as root directly, otherwise inside a user namespace of its
    // own. Either can be forbidden (a container, or a service unit that already took the
    // network away); the filter below holds regardless.
    if (unshare(CLONE_NEWNET) != 0) unshare(CLONE_NEWUSER | CLONE_NEWNET);

    if (limits.CpuSeconds > 0) {
        // SIGXCPU at the soft limit, SIGKILL a second later for a program that catches it.
        const rlimit cpu{static_cast<rlim_t>(limits.CpuSeconds),
                         static_cast<rlim_t>(limits.CpuSeconds) + 1};
        if (setrlimit(RLIMIT_CPU, &cpu) != 0) return false;
    }
    if (limits.MemoryBytes > 0 && !Limit(RLIMIT_AS, limits.MemoryBytes)) return false;
    // The replay writes no files; nor cores, nor more processes than it needs.
    if (!Limit(RLIMIT_FSIZE, limits.OutputBytes) || !Limit(RLIMIT_CORE, 0) ||
        !Limit(RLIMIT_NOFILE, 256))
        return false;

    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NativeArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, X32Bit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_setup, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The family, the low half of the first argument on these little-endian machines.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_UNIX, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

bool SandboxWorks(const SandboxLimits& limits) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) _exit(EnterSandbox(limits) ? 0 : 1);
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SandboxRun RunSandboxed(const std::vector<std::string>& argv, const SandboxLimits& limits) {
    SandboxRun run;
    if (argv.empty()) {
        run.Output = "nothing to run";
        return run;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.Output = "no pipe for the replay's output";
        return run;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        run.Output = "cannot start the replay";
        return run;
    }
    if (pid == 0) {
        // The child: only calls that allocate nothing, up to exec.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a worker that dies takes its replay along
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        const int in = open("/dev/null", O_RDONLY);
        if (in < 0 || dup2(in, 0) < 0 || dup2(out[1], 1) < 0 || dup2(out[1], 2) < 0) _exit(126);
        close_range(3, ~0U, 0);
        if (!EnterSandbox(limits)) {
            static constexpr char Why[] = "the sandbox could not be set up\n";
            [[maybe_unused]] const ssize_t ignored = write(2, Why, sizeof Why - 1);
            _exit(126);
        }
        execv(args[0], args.data());
        static constexpr char Why[] = "the replay program could not be started\n";
        [[maybe_unused]] const ssize_t ignored = write(2, Why, sizeof Why - 1);
        _exit(127);
    }
    setpgid(pid, pid);  // also here, so that the group exists before any kill below
    close(out[1]);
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
    // Whatever it started goes with it, whichever way it ended.
    kill(-pid, SIGKILL);
    if (!reaped) waitpid(pid, &status, 0);
    close(out[0]);
    if (run.End == SandboxEnd::Exited) {
        if (WIFSIGNALED(status)) {
            run.End = SandboxEnd::Signalled;
            run.Status = WTERMSIG(status);
        } else {
            run.Status = WEXITSTATUS(status);
        }
    }
    return run;
}

JobVerdict VerifyJob(ScoreStore& store, const Job& job, const VerifierSettings& settings) {
    if (job.Attempts > settings.MaxAttempts)
        return {JobState::Rejected, "taken " + std::to_string(job.Attempts) +
                                        " times: its replay keeps ending its workers"};
    const std::optional<StoredScore> score = store.Find(job.ScoreId);
    if (!score) return {JobState::Rejected, "its score is not stored"};
    records::Tape tape;
    const records::TapeReading reading = records::DecodeTape(job.Tape, tape);
    if (reading.Problem != records::TapeProblem::None)
        return {JobState::Rejected, "not a tape: " + reading.Message};
    // The replay checks that the game ends as the tape claims; the claim must be the score's.
    const std::string name = platform::Cp1251ToUtf8(tape.Name);
    if (tape.Score != score->Score || name != score->Name)
        return {JobState::Rejected, "the tape claims " + std::to_string(tape.Score) + " by \"" +
                                        name + "\", the score is " + std::to_string(score->Score) +
                                        " by \"" + score->Name + "\""};

    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    std::string folder = (error ? fs::path("/tmp") : temp) / "quorvel-verify-XXXXXX";
    if (!mkdtemp(folder.data())) return {JobState::Pending, "cannot make a folder for the tape"};
    const std::string path = folder + "/job.tape";
    {
        std::ofstream file(path, std::ios::binary);
        file.write(job.Tape.data(), static_cast<std::streamsize>(job.Tape.size()));
        if (!file.flush()) {
            fs::remove_all(folder, error);
            return {JobState::Pending, "cannot write the tape to " + path};
        }
    }
    std::vector<std::string> argv = {settings.Program, "--verify", path};
    if (!settings.GameDir.empty()) argv.insert(argv.end(), {"--dir", settings.GameDir});
    const SandboxRun run = RunSandboxed(argv, settings.Limits);
    fs::remove_all(folder, error);

    switch (run.End) {
        case SandboxEnd::Exited:
            if (run.Status == 0) return {JobState::Verified, FirstLine(run.Output)};
            return {JobState::Rejected, FirstLine(run.Output)};
        case SandboxEnd::Signalled:
            return {JobState::Rejected, "the replay ended on signal " + std::to_string(run.Status) +
                                            " (its CPU time or memory ran out)"};
        case SandboxEnd::TimedOut:
            return {JobState::Rejected, "the replay ran past " +
                                            std::to_string(settings.Limits.WallSeconds) +
                                            " s and was stopped"};
        case SandboxEnd::TooMuchOutput:
            return {JobState::Rejected, "the replay wrote more than " +
                                            std::to_string(settings.Limits.OutputBytes) +
                                            " bytes and was stopped"};
        case SandboxEnd::NotStarted:
            return {JobState::Pending, run.Output};
    }
    return {JobState::Pending, "unknown end"};
}

}  // namespace scores
