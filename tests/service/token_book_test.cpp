#include "token_book.h"

#include <gtest/gtest.h>

#include <set>

namespace scores {
namespace {

TEST(TokenBook, EachTokenLetsOneScoreInWhileFresh) {
    TokenBook book(600, 100);
    const std::string token = book.Issue(1000);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(book.Take(token, 1600), TokenVerdict::Taken);
    EXPECT_EQ(book.Take(token, 1600), TokenVerdict::Used);
    book.GiveBack(token);  // the score could not be stored: the player may try again
    EXPECT_EQ(book.Take(token, 1600), TokenVerdict::Taken);

    const std::string late = book.Issue(1000);
    EXPECT_EQ(book.Take(late, 1601), TokenVerdict::Expired);
    EXPECT_EQ(book.Take("0123456789abcdef0123456789abcdef", 1000), TokenVerdict::Unknown);
}

TEST(TokenBook, HoldsNoMoreThanItsCapacity) {
    TokenBook book(600, 3);
    std::set<std::string> issued;
    std::string first = book.Issue(0);
    for (int i = 0; i < 3; ++i) issued.insert(book.Issue(0));
    EXPECT_EQ(issued.size(), 3u);
    // The oldest made room for the newest.
    EXPECT_EQ(book.Take(first, 0), TokenVerdict::Unknown);
    for (const std::string& token : issued) EXPECT_EQ(book.Take(token, 0), TokenVerdict::Taken);
}

}  // namespace
}  // namespace scores
