// The score service running in this process on a free loopback port, with its own database on
// either back-end and a clock the test can move.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "../support/temp_dir.h"
#include "http_server.h"
#include "pg_cluster.h"
#include "platform/headless.h"
#include "records/score_server.h"
#include "score_service.h"
#include "score_store.h"

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    switch (info.param) {
        case Backend::Sqlite:
            return "Sqlite";
        case Backend::Postgres:
            return "Postgres";
    }
    return "";
}

// Where a test keeps a fresh database of the back-end: a file in `dir`, or a new database on the
// test program's PostgreSQL cluster. Empty when PostgreSQL cannot start here (see WhyNot).
inline std::string FreshDatabase(Backend backend, const TempDir& dir) {
    switch (backend) {
        case Backend::Sqlite:
            return dir / "scores.db";
        case Backend::Postgres:
            if (PgCluster* cluster = PgCluster::Get()) return cluster->NewDatabase();
            return "";
    }
    return "";
}

// Skips the test, saying why, when the back-end cannot be had here.
#define QUORVEL_NEED_DATABASE(database)                                                      \
    if ((database).empty())                                                                  \
    GTEST_SKIP() << "PostgreSQL could not start on this machine, so the PostgreSQL half of " \
                    "the service tests is skipped: "                                         \
                 << PgCluster::WhyNot()

class LiveService {
    TempDir dir_;  // first made, last removed

public:
    // On `database` as OpenStore takes it; empty for a file of its own.
    explicit LiveService(const std::string& database = "", scores::ServiceSettings settings = {},
                         scores::HttpLimits limits = {})
        : server_(limits) {
        settings.Database = database.empty() ? dir_ / "scores.db" : database;
        settings.Clock = [this] { return Now.load(); };
        std::string error;
        Store = scores::OpenStore(settings.Database, error);
        if (!Store) throw std::runtime_error(error);
        Settings = settings;
        service_ = std::make_unique<scores::ScoreService>(*Store, settings);
        scores::AddScoreRoutes(server_, *service_);
        if (!settings.WebDir.empty()) scores::AddSiteRoutes(server_, settings.WebDir);
        if (!server_.Bind("127.0.0.1", 0, error)) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_.Run(); });
    }
    ~LiveService() {
        server_.Stop();
        thread_.join();
    }

    // Where the game finds this service.
    records::ScoreServer Address() const { return {"127.0.0.1", server_.Port(), 'Q'}; }
    std::string Url(const std::string& query) const { return records::ScriptUrl(Address(), query); }
    int Port() const { return server_.Port(); }
    scores::HttpServer& Server() { return server_; }

    std::atomic<int64_t> Now = std::time(nullptr);
    scores::ServiceSettings Settings;
    std::unique_ptr<scores::ScoreStore> Store;

private:
    scores::HttpServer server_;
    std::unique_ptr<scores::ScoreService> service_;
    std::thread thread_;
};

// A live service on a fresh database of each back-end, for the tests that play against it; a
// fixture changes the service's settings with `Settings`.
class LiveServiceTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::string database;
    std::unique_ptr<LiveService> service;

    virtual scores::ServiceSettings Settings() const { return {}; }
    void SetUp() override {
        database = FreshDatabase(GetParam(), dir);
        QUORVEL_NEED_DATABASE(database);
        service = std::make_unique<LiveService>(database, Settings());
    }
};

// The game's own HTTP client (libcurl, bounded time-outs) behind the headless back-end.
inline void UseRealHttp(platform::HeadlessPlatform& platform,
                        platform::HttpTimeouts timeouts = {}) {
    platform.HttpHandler = [timeouts](const std::string& url) {
        return platform::HttpGetUrl(url, timeouts);
    };
    platform.HttpPostHandler = [timeouts](const std::string& url, const std::string& body) {
        return platform::HttpPostUrl(url, body, timeouts);
    };
}
