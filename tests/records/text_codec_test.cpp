/*
 * Tests a codec that turns bytes into a string of '0'/'1' bits and packs those bits five at a time
 * into a 32-character alphabet. It also checks the way back and what comes out for short, noisy or
 * empty input. Left-padding with zeros explains the odd lengths below.
 */
#include "records/text_codec.h"

#include <gtest/gtest.h>

#include <set>

namespace records {
namespace {

TEST(TextCodec, AlphabetIsThirtyTwoDistinctDigitsAndCapitals) {
    std::set<char> distinct(Base32Alphabet.begin(), Base32Alphabet.end());
    EXPECT_EQ(distinct.size(), 32u);
    for (char c : Base32Alphabet) EXPECT_TRUE(isdigit(c) || isupper(c)) << c;
    // Not the standard table's order.
    EXPECT_NE(Base32Alphabet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
}

TEST(TextCodec, BitsAndBytes) {
    EXPECT_EQ(BytesToBits("A"), "01000001");
    EXPECT_EQ(BytesToBits(std::string("\xFF\x00", 2)), "1111111100000000");
    EXPECT_EQ(BitsToBytes("1000001"), "A");  // padded on the left to 01000001
    // Nine bits pad on the left to sixteen, 0000000101000001, which gives 0x01 then 0x41.
    EXPECT_EQ(BitsToBytes("101000001"), std::string("\x01\x41", 2));
    EXPECT_EQ(BitsToByte("1"), 0x80);        // position 1 is bit 7; missing positions are 0
    EXPECT_EQ(BitsToByte("1x1"), 0xA0);      // only "1" sets a bit
    // Position 1 is bit 4 (0x10) and position 2 is bit 3 (0x08), so 0x10 | 0x08 = 0x18.
    EXPECT_EQ(BitsToDigit("1x"), 0x18);      // anything but "0" sets a bit
    EXPECT_EQ(BitsToDigit("000011111"), 1);  // only the first five count
}

TEST(TextCodec, SingleDigitPadsToTheTablePositionOne) {
    EXPECT_EQ(BitsToBase32("1"), std::string(1, Base32Alphabet[1]));
    EXPECT_EQ(Base32ToBits(std::string(1, Base32Alphabet[31])), "11111");
}

TEST(TextCodec, FiveByteTextsRoundTripExactly) {
    for (const std::string& text : std::initializer_list<std::string>{
             "false", "Hello", std::string("\0\xFF\x80|%", 5), "0123456789"}) {
        const std::string encoded = EncodeText(text);
        // Forty bits make exactly eight digits, so "0123456789" gives sixteen.
        EXPECT_EQ(encoded.size(), text.size() / 5 * 8);
        EXPECT_TRUE(IsBase32Text(encoded));
        EXPECT_EQ(DecodeText(encoded), text);
    }
}

TEST(TextCodec, ShortTextsComeBackBehindAZeroByte) {
    // 32 bits round up to seven digits, or 35 bits. Decoding pads those to 40 bits on the left,
    // which yields the extra leading zero byte.
    EXPECT_EQ(EncodeText("true").size(), 7u);
    EXPECT_EQ(DecodeText(EncodeText("true")), std::string("\0true", 5));
    EXPECT_EQ(EncodeText("A").size(), 2u);
    EXPECT_EQ(DecodeText(EncodeText("A")), std::string("\0A", 2));
}

TEST(TextCodec, CharactersOutsideTheTableAreIgnored) {
    const std::string encoded = EncodeText("Hello");
    const std::string noisy = " " + encoded.substr(0, 3) + "a\r\n-" + encoded.substr(3) + "\xC0";
    EXPECT_FALSE(IsBase32Text(noisy));
    EXPECT_EQ(DecodeText(noisy), "Hello");
    EXPECT_EQ(Base32ToBits("abc xyz"), "");
}

TEST(TextCodec, EmptyInGivesEmptyOut) {
    EXPECT_EQ(BytesToBits(""), "");
    EXPECT_EQ(BitsToBytes(""), "");
    EXPECT_EQ(BitsToBase32(""), "");
    EXPECT_EQ(Base32ToBits(""), "");
}

}  // namespace
}  // namespace records
