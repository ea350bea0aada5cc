// Where the online score service is: one host for the score requests and the web page. The
// game directory may hold a small text file that says so (server.cfg):
//   host=scores.example.org
//   port=8765
//   key=Q
// Each line is optional; blank lines and lines starting with "#" are skipped.
#pragma once

#include <string>
#include <string_view>

#include "records/score_message.h"

namespace records {

struct ScoreServer {
    std::string Host = "127.0.0.1";
    int Port = 8765;
    char MessageKey = DefaultMessageKey;
};

// The service as the file describes it, over the defaults. A missing file is no error; a line
// that cannot be used is skipped and named in `warning` (empty when all is well).
ScoreServer LoadScoreServer(const std::string& path, std::string& warning);

// http://HOST:PORT/cgi/version.pl?QUERY
std::string ScriptUrl(const ScoreServer& server, std::string_view query);

// A host name or address that can stand in a URL as it is: letters, digits, "." and "-", or an
// IPv6 address in brackets.
bool IsValidHost(std::string_view host);

}  // namespace records
