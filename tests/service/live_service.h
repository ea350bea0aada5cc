// The score service running in this process on a free loopback port, with its own database
// and a clock the test can move.
#pragma once

#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "../support/temp_dir.h"
#include "http_server.h"
#include "platform/headless.h"
#include "records/score_server.h"
#include "score_service.h"
#include "score_store.h"

class LiveService {
public:
    explicit LiveService(scores::ServiceSettings settings = {}) {
        settings.Database = (dir_.Path / "scores.db").string();
        settings.Clock = [this] { return Now.load(); };
        std::string error;
        Store = scores::ScoreStore::Open(settings.Database, error);
        if (!Store) throw std::runtime_error(error);
        Settings = settings;
        service_ = std::make_unique<scores::ScoreService>(*Store, settings);
        server_ = std::make_unique<scores::HttpServer>(*service_);
        if (!server_->Bind("127.0.0.1", 0, error)) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_->Run(); });
    }
    ~LiveService() {
        server_->Stop();
        thread_.join();
    }

    // Where the game finds this service.
    records::ScoreServer Address() const { return {"127.0.0.1", server_->Port(), 'Q'}; }
    std::string Url(const std::string& query) const { return records::ScriptUrl(Address(), query); }

    std::atomic<int64_t> Now = std::time(nullptr);
    scores::ServiceSettings Settings;
    std::unique_ptr<scores::ScoreStore> Store;

private:
    TempDir dir_;
    std::unique_ptr<scores::ScoreService> service_;
    std::unique_ptr<scores::HttpServer> server_;
    std::thread thread_;
};

// The game's own HTTP client (libcurl, bounded time-outs) behind the headless back-end.
inline void UseRealHttp(platform::HeadlessPlatform& platform) {
    platform.HttpHandler = [](const std::string& url) { return platform::HttpGetUrl(url); };
}
