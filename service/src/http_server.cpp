/*
 * Serves HTTP on libmicrohttpd and keeps its own limits around it. Opened and Closed keep one
 * Watch per connection in watches_, with a count per client key. Answer is called with the headers
 * alone, then with each piece of body, then once more to make the reply, and Completed then frees
 * the exchange, returns its body budget and restarts the connection's deadline. The reaper thread
 * that Bind starts wakes every 100 ms to cut connections that are late or whose client hung up.
 * mutex_ guards the watches, the counts and the body budget, but routes are read without it, so
 * all of them are added before Bind.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "client_address.h"
#include "web_site.h"

namespace scores {

using Clock = std::chrono::steady_clock;

// One per open connection, so that a request past its deadline, or an idle connection that
// must make room, can be cut from outside the thread that serves it: libmicrohttpd's own
// time-out only counts silence, and a client that sends one byte a second is never silent.
struct HttpServer::Watch {
    // Stays -1 when libmicrohttpd reports no descriptor; such a watch never enters watches_, so no
    // limit counts it and it is never cut.
    int Fd = -1;
    std::string Client;       // ClientKey of its address
    Clock::time_point Since;  // opened, or its last request answered
    bool Busy = false;        // a request's headers are in and it is not yet answered
    bool Receiving = false;   // and its body is still coming
    // Set once shutdown was called on Fd. A cut watch stays in watches_ until Closed, and cutOpen_
    // counts these so that the budget checks leave them out.
    bool Cut = false;
};

// One per request, from its headers to its answer.
struct HttpServer::Exchange {
    Watch* Connection = nullptr;  // outlives the exchange
    // The route that matches both path and method. It stays null when none does, and the request
    // is then refused with 404 or 405.
    const Route* Target = nullptr;
    HttpRequest Request;
    size_t Reserved = 0;  // of the bodies' budget
    // Set when the body grows past the route's MaxBody; the rest is still read but dropped, and
    // the answer is 413 with the connection closed.
    bool TooLarge = false;
    bool Answered = false;  // refused from its headers alone
};

namespace {

// A server's closing words of its own, in the service's plain-text style.
Reply Refusal(int status, const std::string& why) {
    // The body goes to the client and the note only to the log: Refusal(404, "not found") sends
    // "ERROR|not found" and logs "refused: not found".
    Reply reply;
    reply.Status = status;
    reply.Body = "ERROR|" + why + "\n";
    reply.Note = "refused: " + why;
    return reply;
}

// Any other verb, PUT for instance, becomes Other and can match only a route whose Verb is Other.
Method MethodOf(const char* method) {
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) == 0) return Method::Get;
    if (std::strcmp(method, MHD_HTTP_METHOD_HEAD) == 0) return Method::Head;
    if (std::strcmp(method, MHD_HTTP_METHOD_POST) == 0) return Method::Post;
    return Method::Other;
}

// Gives "?" when the address is unknown or is neither IPv4 nor IPv6. ClientKey keeps that text as
// it is, so all such connections share one per-client count.
std::string PeerOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "?";
    char text[INET6_ADDRSTRLEN] = "?";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    return text;
}

// Called once per query argument. A key with no "=", such as "version" in "?version&prg=Quorvel",
// is stored with an empty value, so its presence can still be tested.
MHD_Result CollectArgument(void* query, MHD_ValueKind, const char* key, const char* value) {
    static_cast<QueryParams*>(query)->emplace(key, value ? value : "");
    return MHD_YES;
}

int HeaderCount(MHD_Connection* connection) {
    return MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
}

// Absent when the request has no Content-Length, for example when the body is sent in chunks;
// Answer then falls back to the route's MaxBody.
std::optional<size_t> DeclaredLength(MHD_Connection* connection) {
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!length) return std::nullopt;
    return std::strtoull(length, nullptr, 10);
}

const char* MethodName(Method verb) {
    switch (verb) {
        case Method::Get:
            return "GET";
        case Method::Head:
            return "HEAD";
        case Method::Post:
            return "POST";
        case Method::Other:
            return "OTHER";
    }
    return "OTHER";
}

// Appends the words version, hs and show for whichever of those query keys are present, so a score
// submission logs " hs". Peer and path are escaped with their spaces too, while the note keeps its
// spaces.
void LogRequest(const HttpRequest& request, const Reply& reply) {
    // The query is not logged: it carries tokens, and names are on the page anyway.
    std::string purpose;
    for (const char* key : {"version", "hs", "show"})
        if (request.Query.count(key)) purpose += std::string(" ") + key;
    LogLine(LogField(request.Peer, false) + " " + MethodName(request.Verb) + " " +
            LogField(request.Path, false) + purpose + " " + std::to_string(reply.Status) +
            (reply.Note.empty() ? "" : " " + LogField(reply.Note, true)));
}

// Copies the body into the response, so the reply need not outlive the call. Once the response is
// queued, this function gives up its own hold on it. Content-Type and nosniff are always set.
// Cache-Control no-store, and for HTML the Content-Security-Policy, are added only when the reply
// did not set its own. A 503 gets Retry-After: 5.
MHD_Result Send(MHD_Connection* connection, const Reply& reply, bool close) {
    MHD_Response* response = MHD_create_response_from_buffer(
        reply.Body.size(), const_cast<char*>(reply.Body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    const auto has = [&](std::string_view name) {
        return std::any_of(reply.Headers.begin(), reply.Headers.end(),
                           [&](const auto& header) { return header.first == name; });
    };
    for (const auto& [name, value] : reply.Headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.ContentType.c_str());
    if (!has(MHD_HTTP_HEADER_CACHE_CONTROL))
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    // Every page is made for its request: a Range header is answered with the whole of it.
    MHD_add_response_header(response, MHD_HTTP_HEADER_ACCEPT_RANGES, "none");
    if (reply.ContentType.starts_with("text/html") && !has("Content-Security-Policy"))
        MHD_add_response_header(
            response, "Content-Security-Policy",
            "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
    if (reply.Status == 503) MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, "5");
    if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(reply.Status), response);
    MHD_destroy_response(response);
    return queued;
}

// Passes libmicrohttpd's C call on to the server that Bind gave as its closure, and turns false
// from Answer into MHD_NO.
MHD_Result AnswerCallback(void* server, MHD_Connection* connection, const char* url,
                          const char* method, const char*, const char* uploadData,
                          size_t* uploadSize, void** requestContext) {
    return static_cast<HttpServer*>(server)->Answer(connection, url, method, uploadData, uploadSize,
                                                    requestContext)
               ? MHD_YES
               : MHD_NO;
}

void NotifyCallback(void* server, MHD_Connection* connection, void** socketContext,
                    MHD_ConnectionNotificationCode code) {
    switch (code) {
        case MHD_CONNECTION_NOTIFY_STARTED:
            static_cast<HttpServer*>(server)->Opened(connection, socketContext);
            break;
        case MHD_CONNECTION_NOTIFY_CLOSED:
            static_cast<HttpServer*>(server)->Closed(socketContext);
            break;
    }
}

// The reason a request ended is ignored, so the same clean-up runs whether it was answered,
// failed, or the client left.
void CompletedCallback(void* server, MHD_Connection* connection, void** requestContext,
                       MHD_RequestTerminationCode) {
    static_cast<HttpServer*>(server)->Completed(connection, requestContext);
}

}  // namespace

// Keeps printable ASCII except the backslash and writes every other byte as \xNN, so a logged
// field cannot break a line or pass for an escape. With spaces false, "a b\n" becomes
// "a\x20b\x0a".
std::string LogField(std::string_view text, bool spaces) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaces) {
            out += ' ';
        } else {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

// Each line is stamped in UTC and built before the lock, then written in one call under it, so
// lines from different threads never interleave.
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

HttpServer::HttpServer(HttpLimits limits) : limits_(limits) {}

// Stop sets stopping_, so Run does not wait: it joins the reaper and stops the daemon. After an
// earlier Run the reaper is already joined and daemon_ is null, so this returns at once.
HttpServer::~HttpServer() {
    Stop();
    Run();
}

void HttpServer::Add(Route route) { routes_.push_back(std::move(route)); }

int HttpServer::OpenConnections() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(watches_.size());
}

// Only a numeric IPv4 or IPv6 address is taken, so a host name is refused. The port actually bound
// is read back into port_, so a port of 0 ends up as the one the system chose.
bool HttpServer::Bind(const std::string& address, int port, std::string& error) {
    sockaddr_storage where{};
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&where);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&where);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        flags |= MHD_USE_IPv6;
    } else {
        error = "not an IP address: " + address;
        return false;
    }
    const unsigned threads = static_cast<unsigned>(std::max(1, limits_.Threads));
    // The budget is kept here (Opened); libmicrohttpd's own limit, split among its threads, only
    // has to leave room for the connections being closed to make room.
    const unsigned hardLimit = static_cast<unsigned>(limits_.MaxConnections) * 2 + 16 * threads;
    // With MaxConnections 1000 and 4 threads, the daemon's own limit is 2000 + 64 = 2064. A single
    // thread means a pool size of 0, which is libmicrohttpd's one internal thread.
    daemon_ = MHD_start_daemon(
        flags, static_cast<uint16_t>(port), nullptr, nullptr, &AnswerCallback, this,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&where), MHD_OPTION_THREAD_POOL_SIZE,
        threads > 1 ? threads : 0u, MHD_OPTION_CONNECTION_LIMIT, hardLimit,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.IdleSeconds),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.MaxHeaderBytes, MHD_OPTION_LISTEN_BACKLOG_SIZE,
        1024u, MHD_OPTION_NOTIFY_CONNECTION, &NotifyCallback, this, MHD_OPTION_NOTIFY_COMPLETED,
        &CompletedCallback, this, MHD_OPTION_END);
    if (!daemon_) {
        error = "cannot listen on " + address + " port " + std::to_string(port);
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    reaper_ = std::thread([this] { CutLateRequests(); });
    return true;
}

// Blocks until Stop. It then gives the connections still open up to 2 s, checked every 10 ms,
// before the daemon is stopped.
void HttpServer::Run() {
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_; });
    }
    if (reaper_.joinable()) reaper_.join();
    if (!daemon_) return;
    // No new connections; the requests already read get a moment to be answered.
    MHD_quiesce_daemon(daemon_);
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < until &&
           MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_CURRENT_CONNECTIONS)->num_connections > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

// stopping_ is set under the lock so that Run's wait and the reaper's loop both see it when they
// are woken.
void HttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

// Holds mutex_ for each pass except the memory trim, and wakes every 100 ms or at Stop. With
// RequestSeconds 10, a connection whose opening or last answer was 10.1 s ago is cut on the next
// pass, whether it is mid-request or idle between kept-alive requests.
void HttpServer::CutLateRequests() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(100));
        // A request's deadline runs from its connection's opening or the answer before it.
        const auto late = Clock::now() - std::chrono::seconds(limits_.RequestSeconds);
        int cut = 0;
        for (Watch* watch : watches_)
            if (!watch->Cut && watch->Since < late) {
                Cut(watch);
                ++cut;
            }
        if (cut)
            LogLine("closed " + std::to_string(cut) + " connection(s) past the " +
                    std::to_string(limits_.RequestSeconds) + " s request deadline");
        // shed_ is counted by Opened, reported here once per pass and then reset.
        if (shed_)
            LogLine("closed " + std::to_string(shed_) +
                    " idle connection(s) to make room for new ones");
        shed_ = 0;
        // A client that hung up in the middle of its body can never finish it, and
        // libmicrohttpd may not look at its connection again until the idle time-out: its
        // body's memory is given back now.
        std::vector<pollfd> receiving;
        std::vector<Watch*> owners;
        for (Watch* watch : watches_)
            if (watch->Receiving && !watch->Cut) {
                receiving.push_back({watch->Fd, POLLRDHUP, 0});
                owners.push_back(watch);
            }
        // A timeout of 0 only asks and never waits, so the lock is never held across a blocking
        // poll.
        if (!receiving.empty() && poll(receiving.data(), receiving.size(), 0) > 0)
            for (size_t i = 0; i < receiving.size(); ++i)
                if (receiving[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) Cut(owners[i]);
        // Once a flood of connections has gone, give the memory they held back to the system:
        // glibc keeps freed memory of its threads' arenas otherwise.
        if (openSinceTrim_ >= 64 && watches_.size() < openSinceTrim_ / 2) {
            // openSinceTrim_ is the most connections open at once since the last trim. After a
            // peak of 200, the trim comes once fewer than 100 remain, and the peak then restarts
            // from the count open now.
            openSinceTrim_ = watches_.size();
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

// Called with mutex_ held. shutdown leaves the descriptor to libmicrohttpd, which sees the
// connection end and calls Closed, and cutOpen_ counts the connection until then.
void HttpServer::Cut(Watch* watch) {
    // The descriptor is still the connection's: it is closed only after Closed took the watch
    // away, under the same lock as this.
    shutdown(watch->Fd, SHUT_RDWR);
    watch->Cut = true;
    ++cutOpen_;
}

// The new connection passed as spare is never chosen to make room for itself. The result is null
// when every other connection is busy or already cut, and then nothing is shed.
HttpServer::Watch* HttpServer::OldestIdle(const Watch* spare) const {
    Watch* oldest = nullptr;
    for (Watch* watch : watches_)
        if (watch != spare && !watch->Busy && !watch->Cut &&
            (!oldest || watch->Since < oldest->Since))
            oldest = watch;
    return oldest;
}

// All bodies in flight share MaxBodyBytes: with 1 MiB in all, a second upload reserving 600 KiB
// while the first still holds 600 KiB is refused.
bool HttpServer::ReserveBody(size_t bytes) {
    std::lock_guard lock(mutex_);
    if (bodyBytes_ + bytes > limits_.MaxBodyBytes) return false;
    bodyBytes_ += bytes;
    return true;
}

void HttpServer::ReleaseBody(size_t bytes) {
    std::lock_guard lock(mutex_);
    bodyBytes_ -= bytes;
}

// The watch is handed to libmicrohttpd even without a descriptor, so Closed always has one to
// delete. The client's count rises before it is compared, so with MaxConnectionsPerAddress 4 a
// fifth open connection from the same key is cut at once. The count falls only in Closed.
void HttpServer::Opened(MHD_Connection* connection, void** socketContext) {
    auto* watch = new Watch;
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    watch->Fd = info ? info->connect_fd : -1;
    watch->Client = ClientKey(PeerOf(connection));
    watch->Since = Clock::now();
    *socketContext = watch;
    std::lock_guard lock(mutex_);
    if (watch->Fd < 0) return;
    watches_.insert(watch);
    openSinceTrim_ = std::max(openSinceTrim_, watches_.size());
    if (++perClient_[watch->Client] > limits_.MaxConnectionsPerAddress) {
        Cut(watch);
        return;
    }
    // Past the budget the connection idle longest goes: a new client is worth more than one
    // that has said nothing for a while.
    if (static_cast<int>(watches_.size()) - cutOpen_ > limits_.MaxConnections)
        if (Watch* idle = OldestIdle(watch)) {
            // Reached when open watches minus cut ones exceed MaxConnections: with 1000 allowed,
            // 1001 open and none cut, the oldest idle connection goes.
            Cut(idle);
            ++shed_;
        }
}

// Only counted watches are uncounted. A client's entry is removed when its count reaches zero, so
// the map holds only clients that have open connections.
void HttpServer::Closed(void** socketContext) {
    auto* watch = static_cast<Watch*>(*socketContext);
    {
        std::lock_guard lock(mutex_);
        if (watches_.erase(watch)) {
            if (watch->Cut) --cutOpen_;
            if (--perClient_[watch->Client] <= 0) perClient_.erase(watch->Client);
        }
    }
    delete watch;
    *socketContext = nullptr;
}

void HttpServer::Completed(MHD_Connection* connection, void** requestContext) {
    auto* exchange = static_cast<Exchange*>(*requestContext);
    if (exchange) ReleaseBody(exchange->Reserved);
    delete exchange;
    *requestContext = nullptr;
    // The next request on a kept-alive connection has a deadline of its own.
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info && info->socket_context) {
        std::lock_guard lock(mutex_);
        auto* watch = static_cast<Watch*>(info->socket_context);
        watch->Since = Clock::now();
        watch->Busy = false;
        watch->Receiving = false;
    }
}

// libmicrohttpd calls this several times per request with the same requestContext: first with the
// headers alone, which creates the Exchange, then with each piece of body, then with *uploadSize 0
// to produce the reply.
int HttpServer::Answer(MHD_Connection* connection, const char* url, const char* method,
                       const char* uploadData, size_t* uploadSize, void** requestContext) {
    auto* exchange = static_cast<Exchange*>(*requestContext);
    if (!exchange) {
        // The headers are in: decide all that can be decided before any body is read.
        exchange = new Exchange;
        *requestContext = exchange;
        HttpRequest& request = exchange->Request;
        request.Verb = MethodOf(method);
        request.Path = url;
        request.Peer = PeerOf(connection);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &CollectArgument,
                                  &request.Query);
        const char* encodings =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding");
        request.AcceptsGzip =
            encodings && std::string_view(encodings).find("gzip") != std::string_view::npos;

        std::optional<Reply> refusal;
        bool close = false;
        const Route* path = nullptr;
        // path is the first route whose path fits, which tells 404 from 405; Target is the last
        // route whose method fits as well. GET /cgi/replay finds the replay route's path but not
        // its method, so it is refused with 405.
        for (const Route& route : routes_)
            if (route.Path == request.Path ||
                (route.Prefix && request.Path.starts_with(route.Path))) {
                if (!path) path = &route;
                if (route.Verb == request.Verb || (request.Verb == Method::Head &&
                                                   route.AnswersHead && route.Verb == Method::Get))
                    exchange->Target = &route;
            }
        // Under way from now on: not idle, so not closed to make room.
        bool full = false;
        if (const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
            info && info->socket_context) {
            std::lock_guard lock(mutex_);
            exchange->Connection = static_cast<Watch*>(info->socket_context);
            exchange->Connection->Busy = true;
            // Uses the same budget as Opened. When Opened found no idle connection to shed, the
            // request itself is refused with 503.
            full = static_cast<int>(watches_.size()) - cutOpen_ > limits_.MaxConnections;
        }
        const std::optional<size_t> declared = DeclaredLength(connection);
        // The first failing check decides the answer. The 431, 503 and 413 refusals also close the
        // connection.
        if (HeaderCount(connection) > limits_.MaxHeaders) {
            refusal = Refusal(431, "too many header lines");
            close = true;
        } else if (full) {
            refusal = Refusal(503, "busy; try again in a moment");
            close = true;
        } else if (!path) {
            refusal = Refusal(404, "not found");
        } else if (!exchange->Target) {
            refusal = Refusal(405, "method not allowed");
        } else if (declared.value_or(0) > exchange->Target->MaxBody) {
            refusal = Refusal(413, "request too large");
            close = true;
        } else if (exchange->Target->MaxBody > 0) {
            // The body is counted whole before any of it is read; one sent in chunks, at the
            // most the route takes.
            const size_t body = declared.value_or(exchange->Target->MaxBody);
            if (ReserveBody(body)) {
                exchange->Reserved = body;
                request.Body.reserve(body);
                if (exchange->Connection && body > 0) {
                    std::lock_guard lock(mutex_);
                    exchange->Connection->Receiving = true;
                }
            } else {
                refusal = Refusal(503, "busy; try again in a moment");
                close = true;
            }
        }
        // Answered makes the calls that follow drop any body this request still sends.
        if (refusal) {
            exchange->Answered = true;
            LogRequest(request, *refusal);
            return Send(connection, *refusal, close) == MHD_YES;
        }
        return true;
    }
    if (exchange->Answered) {
        *uploadSize = 0;
        return true;
    }
    if (*uploadSize > 0) {
        // A body longer than it said (or sent in chunks) is read to its end and refused.
        std::string& body = exchange->Request.Body;
        if (body.size() + *uploadSize > exchange->Target->MaxBody)
            exchange->TooLarge = true;
        else
            body.append(uploadData, *uploadSize);
        *uploadSize = 0;
        return true;
    }
    // No more body is coming, so the reaper stops watching this connection for a hang-up.
    if (exchange->Connection) {
        std::lock_guard lock(mutex_);
        exchange->Connection->Receiving = false;
    }
    Reply reply;
    if (exchange->TooLarge) {
        reply = Refusal(413, "request too large");
    } else {
        // A handler's exception becomes a 500, and its message goes only to the log note, never to
        // the client.
        try {
            reply = exchange->Target->Handler(exchange->Request);
        } catch (const std::exception& e) {
            reply = Refusal(500, "internal error");
            reply.Note = std::string("failed: ") + e.what();
        }
    }
    LogRequest(exchange->Request, reply);
    // A body that ran too long closes the connection after its 413.
    return Send(connection, reply, exchange->TooLarge) == MHD_YES;
}

// The handlers hold the service by reference, so the service must outlive the server. Only
// /cgi/replay takes a body, of up to MaxTapeBytes.
void AddScoreRoutes(HttpServer& server, ScoreService& service) {
    server.Add({"/cgi/version.pl", Method::Get, 0, false, [&service](const HttpRequest& request) {
                    return service.Script(request.Query, request.Peer);
                }});
    server.Add(
        {"/cgi/replay", Method::Post, MaxTapeBytes, false, [&service](const HttpRequest& request) {
             return service.Replay(request.Query, request.Body, request.Peer);
         }});
    server.Add({"/cgi/tape", Method::Get, 0, true,
                [&service](const HttpRequest& request) { return service.Tape(request.Query); }});
    server.Add({"/health", Method::Get, 0, true,
                [&service](const HttpRequest&) { return service.Health(); }});
}

// The file route strips "/play/" by position: "/play/index.html" asks SiteFile for "index.html",
// and "/play/" asks for an empty name. dir is copied into the handler.
void AddSiteRoutes(HttpServer& server, const std::string& dir) {
    server.Add({"/play/", Method::Get, 0, true,
                [dir](const HttpRequest& request) {
                    return SiteFile(dir, std::string_view(request.Path).substr(6),
                                    request.AcceptsGzip);
                },
                true});
    // The 308 sends the client on to "/play/" and keeps its method.
    server.Add({"/play", Method::Get, 0, true, [](const HttpRequest&) {
                    Reply reply;
                    reply.Status = 308;
                    reply.Headers.emplace_back("Location", "/play/");
                    reply.Body = "/play/\n";
                    return reply;
                }});
}

}  // namespace scores
