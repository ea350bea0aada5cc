// The text codec: every text encodes to table characters and comes back, behind zero bytes when
// its length is not a multiple of 5; any text at all decodes without complaint.
#include "records/text_codec.h"

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string encoded = records::EncodeText(text);
    FUZZ_CHECK(records::IsBase32Text(encoded));
    FUZZ_CHECK(encoded.size() == (8 * size + 4) / 5);
    const std::string decoded = records::DecodeText(encoded);
    FUZZ_CHECK(decoded.size() >= size && decoded.size() < size + 5);
    FUZZ_CHECK(decoded.ends_with(text));
    const size_t zeros = decoded.size() - size;
    FUZZ_CHECK(decoded.find_first_not_of('\0') >= zeros);
    if (size % 5 == 0) FUZZ_CHECK(decoded == text);

    // Read as encoded text: characters outside the table are skipped, never refused.
    size_t kept = 0;
    for (char c : text) kept += records::Base32Alphabet.find(c) != std::string_view::npos;
    const std::string bits = records::Base32ToBits(text);
    FUZZ_CHECK(bits.size() == 5 * kept);
    FUZZ_CHECK(records::DecodeText(text).size() == (5 * kept + 7) / 8);

    // Read as digits: anything but "0" and "1" still gives a byte and a digit.
    FUZZ_CHECK(records::BitsToBytes(text).size() == (size + 7) / 8);
    FUZZ_CHECK(records::BitsToBase32(text).size() == (size + 4) / 5);
    const int digit = records::BitsToDigit(text);
    FUZZ_CHECK(digit >= 0 && digit < 32);
    records::BitsToByte(text);
    return 0;
}
