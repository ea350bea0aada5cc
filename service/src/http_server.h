// The service on HTTP: GET /cgi/version.pl and GET /health, a log line per request.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>

#include "score_service.h"

namespace scores {

class HttpServer {
public:
    explicit HttpServer(ScoreService& service);

    // Binds to the address; port 0 takes a free one (see Port). False with `error` on failure.
    bool Bind(const std::string& address, int port, std::string& error);
    int Port() const { return port_; }
    // Serves until Stop; requests in progress are finished before it returns.
    void Run();
    // From any thread, before, during or after Run: a Run that has not begun will not serve.
    void Stop();

private:
    ScoreService& service_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> running_ = false, stopping_ = false;
};

// One line to standard error, whole, with the time in front.
void LogLine(const std::string& line);

}  // namespace scores
