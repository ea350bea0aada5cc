// A throwaway PostgreSQL server for the service tests: Debian's initdb and pg_ctl in a temporary
// folder, on a free loopback port, as user nobody when the tests run as root (PostgreSQL refuses
// to run as root). One per test program, started on first use. A small shell that waits on a
// pipe from this process stops it and removes the folder when the process ends, however it ends.
#pragma once

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/loopback.h"
#include "../support/temp_dir.h"

class PgCluster {
public:
    // The running cluster, or null when PostgreSQL cannot start here (see WhyNot).
    static PgCluster* Get() {
        static std::unique_ptr<PgCluster> cluster = Start();
        return cluster.get();
    }
    static std::string& WhyNot() {
        static std::string why;
        return why;
    }

    // The URI of a new empty database on the cluster; empty when it could not be made.
    std::string NewDatabase() {
        static std::atomic<int> made = 0;
        const std::string name = "t" + std::to_string(++made);
        PGconn* admin = PQconnectdb(Uri("postgres").c_str());
        PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) WhyNot() = PQerrorMessage(admin);
        PQclear(result);
        PQfinish(admin);
        return ok ? Uri(name) : std::string();
    }
    std::string Uri(const std::string& database) const {
        return "postgresql://quorvel@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

private:
    // Runs `argv` as the cluster's user and waits for it; true when it exits 0.
    bool RunAs(std::vector<std::string> argv, const std::string& log) {
        const pid_t pid = Spawn(argv, log, -1);
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
    pid_t Spawn(std::vector<std::string>& argv, const std::string& log, int input) {
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // Only system calls from here to exec: this process may have had threads.
        if (uid_ >= 0 && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0))
            _exit(126);
        // Opened as the cluster's user, who must write to it from pg_ctl too.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (input >= 0) dup2(input, 0);
        execv(args[0], args.data());
        _exit(127);
    }

    static std::unique_ptr<PgCluster> Start() {
        auto cluster = std::unique_ptr<PgCluster>(new PgCluster);
        if (!cluster->Launch(WhyNot())) return nullptr;
        return cluster;
    }

    bool Launch(std::string& why) {
        glob_t found{};
        glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found);
        std::vector<std::string> initdbs(found.gl_pathv, found.gl_pathv + found.gl_pathc);
        globfree(&found);
        if (initdbs.empty()) {
            why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            return false;
        }
        std::sort(initdbs.begin(), initdbs.end());
        const std::string bin = std::filesystem::path(initdbs.back()).parent_path().string();

        // As root, in /tmp: the user nobody may not be able to reach a TMPDIR of root's.
        const std::filesystem::path temp =
            geteuid() == 0 ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path();
        std::string pattern = (temp / "quorvel-pg-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            why = "cannot make a temporary folder";
            return false;
        }
        dir_ = pattern;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) {
                why = "running as root and there is no user nobody to run PostgreSQL as";
                return false;
            }
            uid_ = static_cast<int>(nobody->pw_uid);
            gid_ = static_cast<int>(nobody->pw_gid);
            if (chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                why = "cannot hand " + dir_ + " to nobody";
                return false;
            }
        }
        const std::string log = dir_ + "/log", data = dir_ + "/data";

        // From here on the folder and the server go with this process.
        int guard[2];
        if (pipe2(guard, O_CLOEXEC) != 0) {
            why = "pipe";
            return false;
        }
        std::vector<std::string> watch = {
            "/bin/sh",       "-c", "read _; \"$0\" -D \"$1\" stop -m immediate -w; rm -rf \"$2\"",
            bin + "/pg_ctl", data, dir_};
        // The read end stays open in the shell only (dup2 clears close-on-exec for it there).
        if (Spawn(watch, "/dev/null", guard[0]) <= 0) {
            why = "cannot start the cluster's guard";
            return false;
        }
        close(guard[0]);
        guardFd_ = guard[1];  // never closed: the end of this process closes it

        if (!RunAs({bin + "/initdb", "-D", data, "-U", "quorvel", "-A", "trust", "--no-sync", "-E",
                    "UTF8"},
                   log)) {
            why = "initdb failed: " + Tail(log);
            return false;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int probe = testsupport::ListenOnLoopback(1, port_);
            close(probe);
            const std::string options = "-F -p " + std::to_string(port_) + " -k " + dir_ +
                                        " -c listen_addresses=127.0.0.1 -c max_connections=200";
            if (RunAs({bin + "/pg_ctl", "-D", data, "-l", log, "-w", "-t", "60", "-o", options,
                       "start"},
                      log))
                return true;
        }
        why = "pg_ctl could not start the server: " + Tail(log);
        return false;
    }

    static std::string Tail(const std::string& log) {
        const std::string text = ReadFile(log);
        return text.size() > 600 ? text.substr(text.size() - 600) : text;
    }

    std::string dir_;
    int port_ = 0;
    int uid_ = -1, gid_ = -1;
    int guardFd_ = -1;
};
