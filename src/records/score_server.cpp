/*
 * Reads the score service's location from a small key=value file over the ScoreServer defaults,
 * and builds the script URL the score requests use. Each line is trimmed, checked and applied on
 * its own, so a bad line leaves the earlier value in place. IsValidHost and ParsePort keep the
 * host and port to forms that can be placed in a URL as they are.
 */
#include "records/score_server.h"

#include <sstream>

#include "platform/outside_file.h"
#include "records/score_message.h"

namespace records {
namespace {

// A few short lines are all the file holds.
constexpr size_t kMostServerFileBytes = 16 * 1024;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Only the end drops "\r", which getline leaves behind from CRLF line ends.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool ParsePort(std::string_view text, int& port) {
    // Five digits at most keep std::stoi in range; "0" and "65536" to "99999" are then refused by
    // the range check.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos)
        return false;
    const int value = std::stoi(std::string(text));
    if (value < 1 || value > 65535) return false;
    port = value;
    return true;
}

}  // namespace

bool IsValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    // A bracketed address needs at least one character inside, each a hex digit, ":" or ".";
    // "[::1]" passes, "[]" does not.
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']' &&
               host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") ==
                   std::string_view::npos;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-'))
            return false;
    // A leading "-" or "." is refused; the last character is not checked.
    return host.front() != '-' && host.front() != '.';
}

ScoreServer LoadScoreServer(const std::string& path, std::string& warning) {
    warning.clear();
    ScoreServer server;
    std::string bytes, why;
    switch (platform::ReadOutsideFile(path, kMostServerFileBytes, bytes, why)) {
        case platform::FileRead::Ok:
            break;
        case platform::FileRead::Missing:
            return server;
        case platform::FileRead::NotAFile:
        case platform::FileRead::TooLarge:
        case platform::FileRead::Failed:
            warning = path + ": " + why + "; the default score server is used.";
            return server;
    }
    std::istringstream in(bytes);

    auto complain = [&](int number, const std::string& why) {
        // Only the first unusable line is reported; later ones are skipped without a word.
        if (warning.empty())
            warning = path + " line " + std::to_string(number) + ": " + why + "; it is ignored.";
    };
    std::string raw;
    // A few short lines are all the file holds; more than this is not a server file.
    for (int number = 1; number <= 100 && std::getline(in, raw); ++number) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            complain(number, "no \"=\"");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (name == "host") {
            if (IsValidHost(value))
                server.Host = value;
            else
                complain(number, "not a host name");
        } else if (name == "port") {
            // On failure ParsePort leaves server.Port unchanged, so the earlier or default port
            // stays.
            if (!ParsePort(value, server.Port)) complain(number, "not a port number 1..65535");
        } else if (name == "key") {
            // One visible character that cannot end a field of the message.
            if (value.size() == 1 && value[0] > ' ' && value[0] < 127 && value[0] != '|')
                server.MessageKey = value[0];
            else
                complain(number, "the key is one visible character other than \"|\"");
        } else {
            complain(number, "unknown setting \"" + std::string(name) + "\"");
        }
    }
    return server;
}

std::string ScriptUrl(const ScoreServer& server, std::string_view query) {
    // server.Host goes into the URL unescaped; a host from the file has passed IsValidHost before
    // it is stored.
    return "http://" + server.Host + ":" + std::to_string(server.Port) + "/cgi/version.pl?" +
           std::string(query);
}

}  // namespace records
