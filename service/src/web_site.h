// The browser's game, served from the scores' own origin at /play/ (quorvel-scores --web DIR):
// the files scripts/build-web.sh makes, each with its type, its precompressed twin when the
// browser takes gzip, and long caching for the names that carry their content's hash.
#pragma once

#include <string>
#include <string_view>

#include "score_service.h"

namespace scores {

// The site's folder, checked once at start; empty `error` when it can be served.
bool CheckSiteFolder(const std::string& dir, std::string& error);

// The answer to GET `path` (below /play/) from the site in `dir`. Only plain file names of the
// folder itself are served: no sub-folders, no hidden files, nothing reached through a link.
Reply SiteFile(const std::string& dir, std::string_view path, bool acceptsGzip);

}  // namespace scores
