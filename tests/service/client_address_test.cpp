// Who counts as one client for the limits per address: an IPv4 address, or an IPv6 /64.
#include "client_address.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientKey, AnIpv6HostCountsAsItsWholeSlash64) {
    const struct {
        const char* Address;
        const char* Key;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:a:b:c:d", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::ffff", "2001:db8:1:2::/64"},  // another address of the same host
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},     // the next network is another client
        {"::1", "::/64"},
        {"::ffff:203.0.113.7", "203.0.113.7"},  // IPv4 written as IPv6 is the IPv4 client
        {"?", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(scores::ClientKey(c.Address), c.Key) << c.Address;
}

}  // namespace
