// The service on HTTP, built to keep answering while some clients are hostile: event-driven
// connections (an idle or slow one holds no thread), a deadline for every request, bounded
// headers, bodies and connections, a budget of connections that makes room by closing the
// oldest idle one, a budget of the bytes all request bodies hold, and a quick 503 rather than
// a queue when it is full of requests under way.
// Routes are exact paths (or a folder's every path) with a method and the largest body they
// take.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "score_service.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace scores {

enum class Method { Get, Head, Post, Other };

struct HttpRequest {
    Method Verb = Method::Get;
    std::string Path;
    QueryParams Query;
    std::string Body;  // never more than the route's MaxBody
    std::string Peer;  // the client's address (the limits count by ClientKey)
    bool AcceptsGzip = false;
};

struct Route {
    std::string Path;
    Method Verb = Method::Get;
    size_t MaxBody = 0;
    bool AnswersHead = false;  // HEAD runs the GET handler: only for routes that change nothing
    std::function<Reply(const HttpRequest&)> Handler;
    bool Prefix = false;  // Path ends with '/' and takes every path below it too
};

struct HttpLimits {
    int Threads = 4;
    // Open at once, in all: past it the oldest idle connection (no request under way) is closed
    // to make room, and when none is idle a new request gets a quick 503.
    int MaxConnections = 1000;
    int MaxConnectionsPerAddress = 32;  // open at once from one address (see ClientKey)
    int IdleSeconds = 10;               // a connection silent this long is closed
    int RequestSeconds = 10;            // from a request's first byte to its answer
    size_t MaxHeaderBytes = 16 * 1024;  // request line and headers
    int MaxHeaders = 64;
    // What the bodies of all requests under way may hold together; a body is counted at its
    // declared length (a route's bound when it declares none) before any of it is read, and a
    // request past the budget gets a quick 503.
    size_t MaxBodyBytes = 32u << 20;
};

class HttpServer {
public:
    explicit HttpServer(HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Before Bind.
    void Add(Route route);
    // Listens on the address and serves from then on; port 0 takes a free one (see Port).
    // False with `error` on failure.
    bool Bind(const std::string& address, int port, std::string& error);
    int Port() const { return port_; }
    // Waits until Stop, then closes every connection; handlers running are finished first.
    void Run();
    // From any thread, before, during or after Run.
    void Stop();

    // Connections open now, those being closed included (for the tests).
    int OpenConnections();

    // The libmicrohttpd callbacks, public only so that they can be handed to it.
    struct Watch;
    struct Exchange;
    int Answer(MHD_Connection* connection, const char* url, const char* method,
               const char* uploadData, size_t* uploadSize, void** requestContext);
    void Opened(MHD_Connection* connection, void** socketContext);
    void Closed(void** socketContext);
    void Completed(MHD_Connection* connection, void** requestContext);

private:
    void CutLateRequests();
    // Under mutex_: closes a connection from outside the thread that serves it.
    void Cut(Watch* watch);
    // Under mutex_: the idle connection that has been idle longest but `spare`; null if none.
    Watch* OldestIdle(const Watch* spare) const;
    // Counts `bytes` of request bodies against MaxBodyBytes; false when they do not fit.
    bool ReserveBody(size_t bytes);
    void ReleaseBody(size_t bytes);

    HttpLimits limits_;
    std::vector<Route> routes_;
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_set<Watch*> watches_;              // every open connection
    std::unordered_map<std::string, int> perClient_;  // open connections by ClientKey
    int cutOpen_ = 0;                                 // connections cut but not yet closed
    int shed_ = 0;              // idle connections closed to make room, not yet logged
    size_t bodyBytes_ = 0;      // the bodies' budget in use
    size_t openSinceTrim_ = 0;  // the most connections open since memory was last given back
    std::thread reaper_;
};

// GET /cgi/version.pl, POST /cgi/replay (a body up to a tape's bound) and GET or HEAD /health,
// answered by `service`.
void AddScoreRoutes(HttpServer& server, ScoreService& service);
// GET or HEAD /play/... from the browser's game in `dir` (see web_site.h); /play answers with a
// link there.
void AddSiteRoutes(HttpServer& server, const std::string& dir);

// One line to standard error, whole, with the time in front.
void LogLine(const std::string& line);
// `text` for one field of a log line: bytes that could end the line, split the field (spaces,
// unless `spaces`) or hide in a terminal are written as \xNN.
std::string LogField(std::string_view text, bool spaces);

}  // namespace scores
