// The web page of the best scores: plain HTML with its own small style sheet, readable on a
// phone and on a desktop. Every stored text is escaped; nothing on it runs a script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "score_store.h"

namespace scores {

// & < > " ' as character references, so a text can stand in an element or an attribute.
std::string HtmlEscape(std::string_view text);

// `best` in the store's order, names in UTF-8; each row says whether its replay verified it,
// and the page links to the other listing. With `game` (the service serves the browser's game),
// the page links to it, and each verified score to watching its game there.
std::string ScorePage(const std::vector<StoredScore>& best, Listing listing, bool game = false);

}  // namespace scores
