/*
 * Issues random single-use tokens and checks them off under one mutex: the map holds each token's
 * issue time and use, the queue their issue order for eviction, and Take only marks a token used
 * so that GiveBack can undo it.
 */
#include "token_book.h"

#include <sys/random.h>

namespace scores {
namespace {

// Short or failed calls are repeated until all 16 bytes are filled; a byte 0xa7 becomes "a7".
std::string RandomHex() {
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n > 0) filled += static_cast<size_t>(n);
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += Hex[b >> 4];
        token += Hex[b & 15];
    }
    return token;
}

}  // namespace

TokenBook::TokenBook(int64_t lifetime, size_t capacity)
    : lifetime_(lifetime), capacity_(capacity) {}

void TokenBook::DropOld(int64_t now) {
    while (!order_.empty()) {
        auto found = tokens_.find(order_.front());
        // With a lifetime of 300 at now 1000, a token issued at 699 is expired and one issued at
        // 700 is not; a front already gone from the map is just popped.
        const bool expired = found == tokens_.end() || found->second.Issued < now - lifetime_;
        // Stops at the first live token only once there is room for one more.
        if (!expired && tokens_.size() < capacity_) break;
        if (found != tokens_.end()) tokens_.erase(found);
        order_.pop_front();
    }
}

std::string TokenBook::Issue(int64_t now) {
    std::string token = RandomHex();
    std::lock_guard lock(mutex_);
    DropOld(now);
    tokens_[token] = {now, false};
    order_.push_back(token);
    return token;
}

TokenVerdict TokenBook::Take(const std::string& token, int64_t now) {
    std::lock_guard lock(mutex_);
    auto found = tokens_.find(token);
    if (found == tokens_.end()) return TokenVerdict::Unknown;
    if (found->second.Used) return TokenVerdict::Used;
    if (found->second.Issued < now - lifetime_) return TokenVerdict::Expired;
    found->second.Used = true;
    return TokenVerdict::Taken;
}

void TokenBook::GiveBack(const std::string& token) {
    std::lock_guard lock(mutex_);
    if (auto found = tokens_.find(token); found != tokens_.end()) found->second.Used = false;
}

}  // namespace scores
