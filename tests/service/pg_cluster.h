// A throwaway PostgreSQL server for the service tests: Debian's initdb and pg_ctl in a temporary
// folder, on a free loopback port, as user nobody when the tests run as root (PostgreSQL refuses
// to run as root).
//
// One per test run: ctest's fixture (tests/service/fixture) starts it before the first service
// test and stops it after the last, and names it in the file QUORVEL_PG_CLUSTER that every
// service test reads. A test program run alone starts one of its own on first use, which a small
// shell waiting on a pipe from the program stops when the program ends, however it ends.
#pragma once

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/loopback.h"
#include "../support/temp_dir.h"

class PgCluster {
public:
    // The running cluster, or null when PostgreSQL cannot start here (see WhyNot).
    static PgCluster* Get() {
        static std::unique_ptr<PgCluster> cluster = Find();
        return cluster.get();
    }
    static std::string& WhyNot() {
        static std::string why;
        return why;
    }

    // The URI of a new empty database on the cluster; empty when it could not be made.
    std::string NewDatabase() {
        static std::atomic<int> made = 0;
        // Named by the process too: the test programs of a run share the cluster.
        const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++made);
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

    // The fixture's halves. Start writes to `state` either "PORT FOLDER PG_CTL" of a cluster that
    // lives until Stop, or until the process `owner` (ctest) ends, or "- WHY" when PostgreSQL
    // cannot start here: the tests then skip their PostgreSQL half, as a program run alone does.
    static void StartShared(const std::string& state, pid_t owner) {
        auto cluster = std::unique_ptr<PgCluster>(new PgCluster);
        std::string why;
        std::ofstream out(state, std::ios::trunc);
        if (cluster->Launch(why, owner))
            out << cluster->port_ << " " << cluster->dir_ << " " << cluster->pgCtl_ << "\n";
        else
            out << "- " << why << "\n";
    }
    static void StopShared(const std::string& state) {
        PgCluster cluster;
        std::string pgCtl;
        if (!(std::ifstream(state) >> cluster.port_ >> cluster.dir_ >> pgCtl)) return;
        cluster.RunAsOwner({pgCtl, "-D", cluster.dir_ + "/data", "stop", "-m", "immediate", "-w"});
        std::error_code ignored;
        std::filesystem::remove_all(cluster.dir_, ignored);
        std::filesystem::remove(state, ignored);
    }

private:
    static std::unique_ptr<PgCluster> Find() {
        const char* state = std::getenv("QUORVEL_PG_CLUSTER");
        if (!state || !std::filesystem::exists(state)) return Start();
        auto cluster = std::unique_ptr<PgCluster>(new PgCluster);
        std::ifstream in(state);
        if (in >> cluster->port_ >> cluster->dir_) return cluster;
        std::string why;
        std::getline(std::ifstream(state), why);
        WhyNot() = why.size() > 2 ? why.substr(2) : "the run's cluster did not start";
        return nullptr;
    }

    // As the user who owns the folder (nobody when it was made by root).
    void RunAsOwner(std::vector<std::string> argv) {
        struct stat info {};
        if (geteuid() == 0 && stat(dir_.c_str(), &info) == 0) {
            uid_ = static_cast<int>(info.st_uid);
            gid_ = static_cast<int>(info.st_gid);
        }
        RunAs(std::move(argv), "/dev/null");
    }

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
        if (!cluster->Launch(WhyNot(), 0)) return nullptr;
        return cluster;
    }

    // Without an `owner`, the cluster goes with this process; with one, with that process.
    bool Launch(std::string& why, pid_t owner) {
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
        pgCtl_ = bin + "/pg_ctl";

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

        // From here on the folder and the server go with this process, or with the owner.
        if (owner > 0) {
            // The fixture's cleanup removes the folder; a run cut short leaves the owner's end.
            std::vector<std::string> watch = {
                "/bin/sh",
                "-c",
                "while [ -d /proc/$3 ] && [ -d \"$2\" ]; do sleep 1; done; "
                "\"$0\" -D \"$1\" stop -m immediate -w; rm -rf \"$2\"",
                pgCtl_,
                data,
                dir_,
                std::to_string(owner)};
            if (Spawn(watch, "/dev/null", -1) <= 0) {
                why = "cannot start the cluster's guard";
                return false;
            }
        } else {
            int guard[2];
            if (pipe2(guard, O_CLOEXEC) != 0) {
                why = "pipe";
                return false;
            }
            std::vector<std::string> watch = {
                "/bin/sh", "-c", "read _; \"$0\" -D \"$1\" stop -m immediate -w; rm -rf \"$2\"",
                pgCtl_,    data, dir_};
            // The read end stays open in the shell only (dup2 clears close-on-exec for it there).
            if (Spawn(watch, "/dev/null", guard[0]) <= 0) {
                why = "cannot start the cluster's guard";
                return false;
            }
            close(guard[0]);
            guardFd_ = guard[1];  // never closed: the end of this process closes it
        }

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

    std::string dir_, pgCtl_;
    int port_ = 0;
    int uid_ = -1, gid_ = -1;
    int guardFd_ = -1;
};
