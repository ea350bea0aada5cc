// The score service's HTTP client: short, bounded requests on libcurl.
#include <curl/curl.h>

#include "platform/late_library.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The cap on an answer's body: Collect refuses the piece that would pass it, so no more than 64
// KiB of an answer is ever held in memory.
constexpr size_t kMaxBody = 64 * 1024;

// Collect's buffer for one request; TooLarge lets Request tell a stop caused by the cap from a
// failure of the network.
struct Download {
    std::string Body;
    bool TooLarge = false;
};

// libcurl's write callback, called with size * count bytes per piece; returning fewer bytes than
// given makes libcurl abort. Example: 60 KiB held and an 8 KiB piece arrives: 68 KiB passes 64
// KiB, so TooLarge is set, the piece is dropped and 0 returned.
size_t Collect(char* data, size_t size, size_t count, void* into) {
    auto* download = static_cast<Download*>(into);
    const size_t bytes = size * count;
    if (download->Body.size() + bytes > kMaxBody) {
        download->TooLarge = true;
        return 0;  // libcurl then stops with a write error
    }
    download->Body.append(data, bytes);
    return bytes;
}

// libcurl's calls, taken from the library at the first request (see LateLibrary). Debian builds it
// with OpenSSL or with GnuTLS, under two names; either will do.
struct Curl {
    // Each Bind opens the library if needed; the && chain stops at the first function not found,
    // so Ready is true only when all nine are bound and the global start answered CURLE_OK.
    Curl() {
        Ready = library.Bind(GlobalInit, "curl_global_init") &&
                library.Bind(EasyInit, "curl_easy_init") &&
                library.Bind(EasySetopt, "curl_easy_setopt") &&
                library.Bind(EasyPerform, "curl_easy_perform") &&
                library.Bind(EasyGetinfo, "curl_easy_getinfo") &&
                library.Bind(EasyStrerror, "curl_easy_strerror") &&
                library.Bind(EasyCleanup, "curl_easy_cleanup") &&
                library.Bind(SlistAppend, "curl_slist_append") &&
                library.Bind(SlistFreeAll, "curl_slist_free_all") &&
                GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
    LateLibrary library{"libcurl.so.4", "libcurl-gnutls.so.4"};
    // Set once by the constructor; since Request keeps a single static Curl, a false here makes
    // every later request fail the same way.
    bool Ready = false;
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&(curl_easy_setopt)) EasySetopt = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&(curl_easy_getinfo)) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
};

// One bounded request: a GET, or a POST when `body` is given.
HttpAnswer Request(const std::string& url, const std::string_view* body, HttpTimeouts timeouts) {
    // libcurl's start is for the whole program, once, whichever thread asks first.
    static Curl api;
    HttpAnswer answer;
    // The library's Error is empty when opening and binding worked and only curl_global_init
    // failed, hence the fallback words.
    if (!api.Ready) {
        const std::string& why = api.library.Error();
        answer.Error = "no web access: " + (why.empty() ? "libcurl did not start" : why);
        return answer;
    }
    // A fresh handle per request, cleaned up before returning, so no option of one request carries
    // into the next.
    CURL* curl = api.EasyInit();
    if (!curl) {
        answer.Error = "cannot start an HTTP request";
        return answer;
    }
    // Starts empty so that after the request a non-empty first character shows libcurl wrote its
    // own detailed message here.
    char error[CURL_ERROR_SIZE] = "";
    api.EasySetopt(curl, CURLOPT_URL, url.c_str());
    // Only plain and secure web addresses, and no redirects: the request goes to `url` and nowhere
    // else.
    api.EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.EasySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeouts.ConnectMs);
    api.EasySetopt(curl, CURLOPT_TIMEOUT_MS, timeouts.RequestMs);
    // Timeouts without signals, which libcurl needs when requests can run on threads other than
    // the main one.
    api.EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.EasySetopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    api.EasySetopt(curl, CURLOPT_ERRORBUFFER, error);
    api.EasySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    Download download;
    api.EasySetopt(curl, CURLOPT_WRITEDATA, &download);
    // The header list must outlive EasyPerform, as libcurl reads it during the transfer; it is
    // freed only after.
    curl_slist* headers = api.SlistAppend(nullptr, "Accept: text/html, */*");
    if (body) {
        headers = api.SlistAppend(headers, "Content-Type: application/octet-stream");
        api.EasySetopt(curl, CURLOPT_POST, 1L);
        // libcurl reads the body from the caller's memory during EasyPerform; giving the size
        // keeps bytes after a zero byte in the body.
        api.EasySetopt(curl, CURLOPT_POSTFIELDS, body->data());
        api.EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    api.EasySetopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = api.EasyPerform(curl);
    // The status is read even after a failure; with no answer at all it stays 0 and the network
    // error is reported instead.
    api.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &answer.Status);
    // The cap is checked first: Collect's refusal also makes EasyPerform fail with a write error,
    // which would hide the real reason.
    if (download.TooLarge) {
        answer.Error = "the answer is larger than 64 KiB";
    } else if (result != CURLE_OK) {
        answer.Error = error[0] ? error : api.EasyStrerror(result);
    } else if (answer.Status < 200 || answer.Status > 299) {
        // A received answer outside 2xx fails too, e.g. 404 gives "HTTP status 404" and no body.
        answer.Error = "HTTP status " + std::to_string(answer.Status);
    } else {
        answer.Ok = true;
        answer.Body = std::move(download.Body);
    }
    api.SlistFreeAll(headers);
    api.EasyCleanup(curl);
    return answer;
}

}  // namespace

// A GET is a request without a body.
HttpAnswer HttpGetUrl(const std::string& url, HttpTimeouts timeouts) {
    return Request(url, nullptr, timeouts);
}

// The view is passed by address; it lives for the whole call, as Request needs.
HttpAnswer HttpPostUrl(const std::string& url, std::string_view body, HttpTimeouts timeouts) {
    return Request(url, &body, timeouts);
}

}  // namespace platform
