// The browser build's float <-> text stand-in, checked natively against
// what std::to_chars and std::from_chars promise.
#include "platform/web/compat/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {
// Writes with up to 9 significant digits, enough to tell any two floats apart. The writer marks
// the end by pointer and not by a terminating zero, so the string is built from the two pointers.
std::string ToText(float value) {
    char buffer[64];
    const auto result = float_text::ToChars(buffer, buffer + sizeof buffer, value, 9);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}
}  // namespace

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    // Shortest means no trailing zeros or needless point. Minus zero keeps its sign, and an
    // exponent has a sign and at least two digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"},    {1.0f, "1"},       {-2.5f, "-2.5"},    {123456.7f, "123456.7"},
                 {1e-7f, "1e-07"}, {1e20f, "1e+20"},  {-0.0f, "-0"},      {270.0f, "270"}};
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.value;
    // Includes the smallest normal and the largest float. Reading back must give the exact value,
    // so there is no tolerance.
    for (float value : {3.14159274f, 1.17549435e-38f, std::numeric_limits<float>::max(), 0.3f, 516.25f}) {
        const std::string text = ToText(value);
        float back = 0.0f;
        // The result is not looked at: back starts at 0, which is none of the values, so a failed
        // read shows in the comparison.
        float_text::FromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(FloatText, RefusesABufferTooSmall) {
    // 123.25 needs six characters and there is room for three. As with std::to_chars, the pointer
    // returned on failure is the end of the buffer.
    char buffer[3];
    const auto result = float_text::ToChars(buffer, buffer + sizeof buffer, 123.25f, 9);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(FloatText, ReadsAsFromCharsDoes) {
    // An input that is no number takes no characters, while one out of range is still read to its
    // end: all 5 of "1e999". Leading space and a plus sign are refused, as std::from_chars does.
    const struct {
        std::string_view text;
        std::errc error;
        std::size_t read;  // characters taken
        double value;      // when read
    } cases[] = {
        {"12.5", std::errc(), 4, 12.5},
        {"-0.25", std::errc(), 5, -0.25},
        {"1.5abc", std::errc(), 3, 1.5},  // stops where the number ends
        {"2e3", std::errc(), 3, 2000.0},
        {"0x10", std::errc(), 1, 0.0},    // no hexadecimal
        {"", std::errc::invalid_argument, 0, 0.0},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"\n1", std::errc::invalid_argument, 0, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {"abc", std::errc::invalid_argument, 0, 0.0},
        {"1e999", std::errc::result_out_of_range, 5, 0.0},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so an untouched result can be told from one that was
        // written.
        double value = -7.0;
        const auto result = float_text::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(result.ec, c.error) << c.text;
        EXPECT_EQ(result.ptr - c.text.data(), static_cast<long>(c.read)) << c.text;
        EXPECT_EQ(value, c.error == std::errc() ? c.value : -7.0) << c.text << ": an error leaves the value alone";
    }
}

TEST(FloatText, MatchesTheStandardAtTheTiesBetweenPlainAndExponentForms) {
    // "10000" and "1e+04" are as long: the plain form is the standard's choice; one digit more and
    // the exponent form is shorter. Powers of ten and a few mantissas cross every such tie.
    for (int exponent = -12; exponent <= 25; ++exponent) {
        for (const float mantissa : {1.0f, 2.5f, 1.25f, 123.0f}) {
            // The product may be rounded, which does no harm: both writers get the same float.
            const float value = mantissa * std::pow(10.0f, static_cast<float>(exponent));
            char expected[64];
            // Without a format or precision, std::to_chars picks the shortest text that reads
            // back, which makes it the reference here.
            const auto standard = std::to_chars(expected, expected + sizeof expected, value);
            ASSERT_EQ(standard.ec, std::errc());
            EXPECT_EQ(ToText(value), std::string(expected, standard.ptr)) << mantissa << "e" << exponent;
        }
    }
    // These two are spelled out so the rule is also pinned without the library: five characters
    // either way for 10000, six against five for 100000.
    EXPECT_EQ(ToText(10000.0f), "10000");
    EXPECT_EQ(ToText(100000.0f), "1e+05");
}
