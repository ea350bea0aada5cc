// The real quorvel-scores program on a free port, its log read as it comes (so that a flood of
// refusals never fills the pipe and stops it), killed at the end of the test.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& database, std::vector<std::string> extra = {}) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> args = {QUORVEL_SCORES_PROGRAM, "--port", "0", "--database",
                                         database};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + args[0]);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        reader_ = std::thread([this, fd = pipeFds[0]] {
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
                std::lock_guard lock(mutex_);
                log_.append(buffer, static_cast<size_t>(n));
                grew_.notify_all();
            }
            close(fd);
        });
    }
    ~ServiceProcess() {
        if (pid_ > 0) Kill();
        if (reader_.joinable()) reader_.join();
    }

    // The port from the program's first log line; 0 when it does not come within 10 s.
    int WaitForPort() {
        static const std::string serving = "serving http://127.0.0.1:";
        std::unique_lock lock(mutex_);
        size_t at = std::string::npos;
        grew_.wait_for(lock, std::chrono::seconds(10), [&] {
            at = log_.find(serving);
            return at != std::string::npos && log_.find('/', at + serving.size()) != log_.npos;
        });
        return at == std::string::npos ? 0 : std::atoi(log_.c_str() + at + serving.size());
    }

    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int Terminate() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        reader_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Kills it at once, as a crash or a power cut would.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // What it has written so far.
    std::string Log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

    // Its resident memory now, in KB (VmRSS); 0 when it cannot be read.
    long ResidentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
        return 0;
    }

private:
    pid_t pid_ = 0;
    std::mutex mutex_;
    std::condition_variable grew_;
    std::string log_;
    std::thread reader_;
};
