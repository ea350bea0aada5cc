/*
 * Builds the best-scores page as one HTML string. ScorePage starts from the fixed Head, adds the
 * optional game link and the link to the other listing, then either a line for an empty list or a
 * table with one row per stored score, and ends with Tail. Each row takes its rank from its place
 * in `best`, its state words from WordsFor, its name through HtmlEscape and its day from Date.
 * Nothing is kept between calls.
 */
#include "score_page.h"

#include <ctime>

namespace scores {
namespace {

// The fixed start of every page. It opens main and body, which only Tail closes, so the two
// strings go together. The style sheet keys on names the rows use: the row attribute
// data-verified="yes" turns the state green, the first body row is gold, and the date and state
// columns hide on narrow screens.
constexpr std::string_view Head = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quorvel &ndash; best thieves</title>
<style>
:root { color-scheme: dark; }
body { margin: 0; background: #10131c; color: #e8e4d8;
       font: 16px/1.4 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; }
main { max-width: 40rem; margin: 0 auto; padding: 1.5rem 1rem 3rem; }
h1 { margin: 0; font-size: 2rem; letter-spacing: .08em; color: #f2c14e; }
p.lead { margin: .25rem 0 1.5rem; color: #9aa0b4; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: .55rem .6rem; text-align: left; }
th { font-size: .8rem; text-transform: uppercase; letter-spacing: .06em; color: #9aa0b4;
     border-bottom: 2px solid #2a3042; }
tbody tr:nth-child(odd) { background: #161a26; }
tbody tr:first-child td { color: #f2c14e; font-weight: 600; }
td.rank { width: 2.5rem; color: #9aa0b4; }
td.name { overflow-wrap: anywhere; }
.score { text-align: right; }
th.date, td.date { padding-left: 1.5rem; }
td.date { color: #9aa0b4; white-space: nowrap; }
p.empty { padding: 2rem 0; text-align: center; color: #9aa0b4; }
p.views { margin: 0 0 1rem; font-size: .9rem; color: #9aa0b4; }
p.views a { color: #f2c14e; }
td.state { font-size: .85rem; white-space: nowrap; color: #9aa0b4; }
tr[data-verified="yes"] td.state { color: #7bd88f; }
@media (max-width: 30rem) {
  body { font-size: 15px; }
  th.date, td.date, th.state { display: none; }
  th, td { padding: .5rem .4rem; }
}
</style>
</head>
<body>
<main>
<h1>QUORVEL</h1>
<p class="lead">The best thieves of all six houses</p>
)html";

// The words a player reads for a score's state, and what they mean.
struct StateWords {
    // Value of the row's data-verified attribute, which the style sheet matches.
    const char* Attribute;
    // Text of the state cell. It is written without escaping, since it may hold a character
    // reference.
    const char* Shown;
    // Tooltip of the state cell, written into its title attribute.
    const char* Explained;
};

// The switch names every enumerator, so the return after it is reached only by a value outside the
// enum. Such a value shows as unverified, with an empty tooltip.
StateWords WordsFor(Verified state) {
    switch (state) {
        case Verified::Yes:
            return {"yes", "&#10003; verified", "The replay of this game reached this score"};
        case Verified::Pending:
            return {"pending", "being checked", "The replay of this game is waiting to be run"};
        case Verified::No:
            return {"no", "unverified", "No replay came with this score"};
        case Verified::Rejected:
            return {"rejected", "rejected", "The replay of this game did not reach this score"};
    }
    return {"no", "unverified", ""};
}

// Closes what Head opened.
constexpr std::string_view Tail = "</main>\n</body>\n</html>\n";

// Seconds since 1970 as a UTC calendar day; for example, 86400 gives 1970-01-02. The 16-byte
// buffer holds the ten characters of a four-digit year's date and its terminator.
std::string Date(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

}  // namespace

// Each of the five characters becomes its reference, and every other byte is copied unchanged, so
// UTF-8 sequences pass through whole. For example, a<b gives a&lt;b. The reserve is only a lower
// bound, since the output is never shorter than the input.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string ScorePage(const std::vector<StoredScore>& best, Listing listing, bool game) {
    std::string page(Head);
    // The game link opens in a new tab, with noopener.
    if (game)
        page +=
            "<p class=\"views\"><a href=\"/play/\" target=\"_blank\" rel=\"noopener\">Play "
            "Quorvel in your browser</a></p>\n";
    // Each listing links to the other. The ampersands in those hrefs are written as &amp; because
    // they stand in an attribute.
    switch (listing) {
        case Listing::Checked:
            page +=
                "<p class=\"views\">Scores whose replays reached them, and those being checked. "
                "<a href=\"version.pl?prg=Quorvel&amp;show&amp;type=0&amp;all\">All scores</a>"
                "</p>\n";
            break;
        case Listing::All:
            page +=
                "<p class=\"views\">Verified scores first, then those being checked, then those "
                "sent without a replay. <a href=\"version.pl?prg=Quorvel&amp;show&amp;type=0\">"
                "Verified scores</a></p>\n";
            break;
    }
    // The empty message depends on the listing, since Checked may be empty while unverified scores
    // exist.
    if (best.empty()) {
        page += listing == Listing::All
                    ? "<p class=\"empty\">No scores yet. The houses are waiting.</p>\n"
                    : "<p class=\"empty\">No verified scores yet.</p>\n";
    } else {
        page +=
            "<table>\n<thead><tr><th>#</th><th>Name</th><th class=\"score\">Score</th>"
            "<th class=\"state\">Replay</th><th class=\"date\">Date</th></tr></thead>\n"
            "<tbody>\n";
        // A row's rank is reset to its position plus one whenever its score or state differs from
        // the row before; otherwise it keeps the last rank. For example, 900 yes, 900 yes, 800
        // yes, 800 pending gives 1, 1, 3, 4. Since -1 is below any score Submit accepts, the first
        // row gets 1.
        int rank = 0;
        int64_t previous = -1;
        Verified previousState = Verified::No;
        for (size_t i = 0; i < best.size(); ++i) {
            // Equal scores share their place, unless their states differ.
            if (best[i].Score != previous || best[i].State != previousState)
                rank = static_cast<int>(i) + 1;
            previous = best[i].Score;
            previousState = best[i].State;
            const StateWords words = WordsFor(best[i].State);
            // Only the name comes from a player and is escaped; the rest are numbers or fixed
            // words. The watch link appears only for verified scores when the game is served, and
            // it carries the score id that the Tape request looks up.
            page += "<tr data-verified=\"" + std::string(words.Attribute) +
                    "\"><td class=\"rank\">" + std::to_string(rank) + "</td><td class=\"name\">" +
                    HtmlEscape(best[i].Name) + "</td><td class=\"score\">" +
                    std::to_string(best[i].Score) + "</td><td class=\"state\" title=\"" +
                    words.Explained + "\">" + words.Shown +
                    (game && best[i].State == Verified::Yes
                         ? " <a href=\"/play/?watch=" + std::to_string(best[i].Id) + "\">watch</a>"
                         : "") +
                    "</td><td class=\"date\">" + Date(best[i].Received) + "</td></tr>\n";
        }
        page += "</tbody>\n</table>\n";
    }
    page += Tail;
    return page;
}

}  // namespace scores
