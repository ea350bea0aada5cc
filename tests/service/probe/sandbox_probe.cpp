// A hostile stand-in for the replay program: the worker runs it as it runs quorvel-run
// (`--verify TAPE --dir DIR`), and it tries what the tape's options text names, then says on its
// first line how that went and exits 1, so that the worker's log carries it:
//   unix PATH    connect to a Unix socket
//   write PATH   create a file
//   open PATH    open a file for reading and writing (the score database)
//   env          list its environment
//   fork N       start N processes that sleep
//   setsid       leave bwrap's session, then sleep past the time-out
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "records/tape.h"

extern char** environ;

namespace {

int Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 1;
}

std::string Failed(const char* what) {
    return std::string(what) + " refused: " + std::strerror(errno);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Say("probe: no tape");
    records::Tape tape;
    const records::TapeReading reading = records::ReadTapeFile(argv[2], tape);
    if (reading.Problem != records::TapeProblem::None) return Say("probe: " + reading.Message);
    const std::string order = tape.StartRecords.AddText;
    const size_t space = order.find(' ');
    const std::string what = order.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : order.substr(space + 1);

    if (what == "unix") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return Say(Failed("unix: socket"));
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::strncpy(to.sun_path, arg.c_str(), sizeof to.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            return Say(Failed("unix: connect"));
        return Say("unix: connected");
    }
    if (what == "write") {
        const int fd = open(arg.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        return Say(fd < 0 ? Failed("write: open") : "write: made " + arg);
    }
    if (what == "open") {
        const int fd = open(arg.c_str(), O_RDWR);
        return Say(fd < 0 ? Failed("open: open") : "open: opened " + arg);
    }
    if (what == "env") {
        std::string all;
        // A sanitized build's sandbox hands the sanitizer its options; nothing of the worker's.
        for (char** v = environ; *v; ++v)
            if (std::string(*v).rfind("ASAN_OPTIONS=", 0) != 0) all += std::string(" ") + *v;
        return Say("env:" + (all.empty() ? std::string(" empty") : all));
    }
    if (what == "fork") {
        const int wanted = std::stoi(arg);
        int made = 0;
        for (int i = 0; i < wanted; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                pause();
                _exit(0);
            }
            made += pid > 0;
        }
        return Say("fork: " + std::to_string(made) + " of " + arg + " made" +
                   (made < wanted ? ", " + Failed("fork") : ""));
    }
    if (what == "setsid") {
        const std::string session = setsid() >= 0 ? "left the session" : Failed("setsid");
        const pid_t child = fork();
        const std::string started = child > 0 ? "a child started" : Failed("fork");
        if (child == 0) {
            setsid();
            pause();
            _exit(0);
        }
        Say("setsid: " + session + ", " + started + "; sleeping");
        for (;;) pause();
    }
    return Say("probe: no order \"" + order + "\"");
}
