// The score service's HTTP client: short, bounded requests on libcurl.
#include <curl/curl.h>

#include <mutex>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kRequestTimeoutMs = 8000;
constexpr size_t kMaxBody = 64 * 1024;

struct Download {
    std::string Body;
    bool TooLarge = false;
};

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

}  // namespace

namespace {

// One bounded request: a GET, or a POST when `body` is given.
HttpAnswer Request(const std::string& url, const std::string_view* body) {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.Error = "cannot start an HTTP request";
        return answer;
    }
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    Download download;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/html, */*");
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.Status);
    if (download.TooLarge) {
        answer.Error = "the answer is larger than 64 KiB";
    } else if (result != CURLE_OK) {
        answer.Error = error[0] ? error : curl_easy_strerror(result);
    } else if (answer.Status < 200 || answer.Status > 299) {
        answer.Error = "HTTP status " + std::to_string(answer.Status);
    } else {
        answer.Ok = true;
        answer.Body = std::move(download.Body);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace

HttpAnswer HttpGetUrl(const std::string& url) { return Request(url, nullptr); }

HttpAnswer HttpPostUrl(const std::string& url, std::string_view body) {
    return Request(url, &body);
}

}  // namespace platform
