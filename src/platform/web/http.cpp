// The score service's HTTP client in the browser: a synchronous request from the page, which
// the game's calls expect. The page's own origin serves the scores (server.cfg is written so
// on the first visit), so the browser asks nobody else.
#include <emscripten.h>

#include <cstdlib>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr size_t kMaxBody = 64 * 1024;

// Sends the request and returns the status (0: no answer); the answer's bytes are malloc'd into
// *body and *size. A synchronous request cannot ask for bytes, so the answer is read as
// "x-user-defined" text, whose characters are its bytes.
EM_JS(int, PageRequest,
      (const char* method, const char* url, const uint8_t* data, int size, uint8_t** body,
       int* bodySize),
      {
          const request = new XMLHttpRequest();
          try {
              request.open(UTF8ToString(method), UTF8ToString(url), false);
              request.overrideMimeType("text/plain; charset=x-user-defined");
              if (data) {
                  request.setRequestHeader("Content-Type", "application/octet-stream");
                  request.send(HEAPU8.slice(data, data + size));
              } else {
                  request.send();
              }
          } catch (e) {
              return 0;
          }
          const text = request.responseText || "";
          const bytes = _malloc(text.length + 1);
          for (let i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i) & 0xFF;
          HEAPU32[body >> 2] = bytes;
          HEAP32[bodySize >> 2] = text.length;
          return request.status;
      });

HttpAnswer Request(const char* method, const std::string& url, const std::string_view* body) {
    HttpAnswer answer;
    uint8_t* bytes = nullptr;
    int size = 0;
    answer.Status = PageRequest(method, url.c_str(),
                                body ? reinterpret_cast<const uint8_t*>(body->data()) : nullptr,
                                body ? static_cast<int>(body->size()) : 0, &bytes, &size);
    if (bytes) {
        if (static_cast<size_t>(size) <= kMaxBody)
            answer.Body.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
        std::free(bytes);
    }
    if (answer.Status == 0) {
        answer.Error = "no answer from " + url;
    } else if (static_cast<size_t>(size) > kMaxBody) {
        answer.Error = "answer too large";
    } else if (answer.Status < 200 || answer.Status > 299) {
        answer.Error = "HTTP status " + std::to_string(answer.Status);
    } else {
        answer.Ok = true;
    }
    return answer;
}

}  // namespace

// The page's own origin answers; the browser bounds the wait, so the desktop's time-outs are not
// needed here.
HttpAnswer HttpGetUrl(const std::string& url, HttpTimeouts) { return Request("GET", url, nullptr); }

HttpAnswer HttpPostUrl(const std::string& url, std::string_view body, HttpTimeouts) {
    return Request("POST", url, &body);
}

}  // namespace platform
