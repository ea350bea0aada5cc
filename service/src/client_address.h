// Who a client is, for every limit the service keeps per client: an IPv4 address, or the /64
// network of an IPv6 one. A single IPv6 host is given a whole /64 and can take any address in
// it, so counting its addresses one by one would set no limit at all.
#pragma once

#include <string>
#include <string_view>

namespace scores {

// "203.0.113.7" stays itself; "2001:db8:1:2:a:b:c:d" becomes "2001:db8:1:2::/64"; an IPv4
// address written as IPv6 ("::ffff:203.0.113.7") is the IPv4 one. Anything else is kept as it
// is.
std::string ClientKey(std::string_view address);

}  // namespace scores
