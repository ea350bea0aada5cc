#include "http_server.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace scores {
namespace {

// A query is a few hundred bytes; nothing the game sends has a body.
constexpr size_t MaxBodyLength = 4096;

// What the handler did, for the log line the logger writes after it on the same thread.
thread_local std::string tNote;

void Send(const Reply& reply, httplib::Response& res) {
    res.status = reply.Status;
    res.set_content(reply.Body, reply.ContentType.c_str());
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (reply.ContentType.starts_with("text/html"))
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
    tNote = reply.Note;
}

}  // namespace

void LogLine(const std::string& line) {
    static std::mutex mutex;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string whole = std::string(stamp) + " " + line + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

HttpServer::HttpServer(ScoreService& service) : service_(service) {
    server_.set_payload_max_length(MaxBodyLength);
    // Answers are small and go out in pieces; without this each waits for the client's ACK.
    server_.set_tcp_nodelay(true);
    server_.set_read_timeout(5);
    server_.set_write_timeout(5);
    server_.set_keep_alive_timeout(5);

    server_.Get("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
        Send(service_.Script(req.params), res);
    });
    server_.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        Send(service_.Health(), res);
    });
    server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content("ERROR|not found\n", "text/plain; charset=utf-8");
    });
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            res.status = 500;
            res.set_content("ERROR|internal error\n", "text/plain; charset=utf-8");
            tNote = "failed: " + what;
        });
    // The query is not logged: it carries tokens, and names are on the page anyway.
    server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::string purpose;
        for (const char* key : {"version", "hs", "show"})
            if (req.has_param(key)) purpose += std::string(" ") + key;
        LogLine(req.remote_addr + " " + req.method + " " + req.path + purpose + " " +
                std::to_string(res.status) + (tNote.empty() ? "" : " " + tNote));
        tNote.clear();
    });
}

bool HttpServer::Bind(const std::string& address, int port, std::string& error) {
    if (port == 0) {
        port_ = server_.bind_to_any_port(address);
        if (port_ > 0) return true;
    } else if (server_.bind_to_port(address, port)) {
        port_ = port;
        return true;
    }
    error = "cannot listen on " + address + " port " + std::to_string(port);
    return false;
}

void HttpServer::Run() {
    running_ = true;
    if (!stopping_) server_.listen_after_bind();
    running_ = false;
}

void HttpServer::Stop() {
    stopping_ = true;
    // The server can only be stopped once it listens; Run is at most a moment away from that.
    while (running_ && !server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
}

}  // namespace scores
