// JsonText: a reader of our own that builds the JSON tree in one pass, checking
// keys as it goes, and tells its faults in the game's words.
//
// It reads the same grammar as nlohmann::json's parser and refuses the same
// texts at the same byte (a fault is placed on the last character read, as
// that parser places it), so a designer's message does not depend on which
// reader ran; it is several times faster, as the start of the game reads every
// designer file: no callback per token, no copy of every character read, no
// set of keys beside the tree's own.
#include "platform/core/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
using Json = nlohmann::json;

/// Line and column (from 1) of byte `offset` of `text`.
std::string Position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// One character as a message shows it: 'x' when printable, else its byte value.
std::string ShownCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    static const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
}

/// A key as a message shows it: short, and without characters that break a line.
std::string ShownKey(const std::string& key) {
    std::string shown;
    for (char c : key.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return key.size() > 40 ? shown + "..." : shown;
}

enum class JsonToken {
    BeginObject, EndObject, BeginArray, EndArray, NameSeparator, ValueSeparator,
    True, False, Null, String, Unsigned, Integer, Float, EndOfInput, Bad, NumberTooLarge
};

/// Cuts the text into tokens. `read` counts the characters read, the end of the
/// text counting as one more, so a fault stands at read - 1.
class JsonLexer {
public:
    explicit JsonLexer(std::string_view text) : m_text(text) {}

    std::size_t Read() const { return m_read; }
    std::string& StringValue() { return m_string; }
    std::uint64_t UnsignedValue() const { return m_unsigned; }
    std::int64_t IntegerValue() const { return m_integer; }
    double FloatValue() const { return m_float; }

    /// A byte-order mark may begin the text; anything else starting with its first byte is a fault.
    bool SkipByteOrderMark() {
        if (Get() == 0xEF) return Get() == 0xBB && Get() == 0xBF;
        Unget();
        return true;
    }

    JsonToken Next() {
        while (m_read < m_text.size() && Is(m_text[m_read], SPACE)) ++m_read;
        switch (Get()) {
            case '{': return JsonToken::BeginObject;
            case '}': return JsonToken::EndObject;
            case '[': return JsonToken::BeginArray;
            case ']': return JsonToken::EndArray;
            case ':': return JsonToken::NameSeparator;
            case ',': return JsonToken::ValueSeparator;
            case 't': return Literal("rue", JsonToken::True);
            case 'f': return Literal("alse", JsonToken::False);
            case 'n': return Literal("ull", JsonToken::Null);
            case '"': return ScanString();
            case '-':
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9': return ScanNumber();
            case '\0':  // as the reference parser reads a string: a NUL ends the text
            case END: return JsonToken::EndOfInput;
            default: return JsonToken::Bad;
        }
    }

private:
    static constexpr int END = -1;
    enum Kind : std::uint8_t { SPACE = 1, PLAIN = 2 };  // PLAIN: a byte a string holds as it is
    static constexpr std::array<std::uint8_t, 256> KINDS = [] {
        std::array<std::uint8_t, 256> kinds{};
        for (int c = 0x20; c < 0x80; ++c) kinds[c] = PLAIN;
        kinds['"'] = kinds['\\'] = 0;
        for (int c : {' ', '\t', '\n', '\r'}) kinds[c] |= SPACE;
        return kinds;
    }();
    static bool Is(char c, Kind kind) { return KINDS[static_cast<unsigned char>(c)] & kind; }

    int Get() {
        const std::size_t at = m_read++;
        return at < m_text.size() ? static_cast<unsigned char>(m_text[at]) : END;
    }
    void Unget() { --m_read; }

    JsonToken Literal(const char* rest, JsonToken token) {
        for (; *rest; ++rest)
            if (Get() != static_cast<unsigned char>(*rest)) return JsonToken::Bad;
        return token;
    }

    /// The next byte is one of [low, high] (a UTF-8 continuation).
    bool Within(int low, int high) {
        const int c = Get();
        return c >= low && c <= high;
    }

    /// Four hex digits after "\u", or -1.
    int CodePoint() {
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = Get();
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    void AppendUtf8(int codePoint) {
        if (codePoint < 0x80) {
            m_string += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            m_string += static_cast<char>(0xC0 | (codePoint >> 6));
            m_string += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            m_string += static_cast<char>(0xE0 | (codePoint >> 12));
            m_string += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            m_string += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            m_string += static_cast<char>(0xF0 | (codePoint >> 18));
            m_string += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            m_string += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            m_string += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    JsonToken ScanString() {
        m_string.clear();
        std::size_t run = m_read;  // the start of the bytes not yet copied
        for (;;) {
            while (m_read < m_text.size() && Is(m_text[m_read], PLAIN)) ++m_read;
            const int c = Get();
            if (c == '"') {
                m_string.append(m_text.data() + run, m_read - 1 - run);
                return JsonToken::String;
            }
            if (c == '\\') {
                m_string.append(m_text.data() + run, m_read - 1 - run);
                if (!Escape()) return JsonToken::Bad;
                run = m_read;
                continue;
            }
            if (c < 0x20) return JsonToken::Bad;  // a control byte, or the end of the text
            if (c < 0x80) continue;
            // UTF-8: the ranges of RFC 3629, table 3-7 of the Unicode standard.
            bool ok;
            if (c >= 0xC2 && c <= 0xDF) ok = Within(0x80, 0xBF);
            else if (c == 0xE0) ok = Within(0xA0, 0xBF) && Within(0x80, 0xBF);
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) ok = Within(0x80, 0xBF) && Within(0x80, 0xBF);
            else if (c == 0xED) ok = Within(0x80, 0x9F) && Within(0x80, 0xBF);
            else if (c == 0xF0) ok = Within(0x90, 0xBF) && Within(0x80, 0xBF) && Within(0x80, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3) ok = Within(0x80, 0xBF) && Within(0x80, 0xBF) && Within(0x80, 0xBF);
            else if (c == 0xF4) ok = Within(0x80, 0x8F) && Within(0x80, 0xBF) && Within(0x80, 0xBF);
            else ok = false;
            if (!ok) return JsonToken::Bad;
        }
    }

    /// After a backslash: one escape, appended.
    bool Escape() {
        switch (Get()) {
            case '"': m_string += '"'; return true;
            case '\\': m_string += '\\'; return true;
            case '/': m_string += '/'; return true;
            case 'b': m_string += '\b'; return true;
            case 'f': m_string += '\f'; return true;
            case 'n': m_string += '\n'; return true;
            case 'r': m_string += '\r'; return true;
            case 't': m_string += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        int codePoint = CodePoint();
        if (codePoint < 0) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {  // a high surrogate: its low one must follow
            if (Get() != '\\' || Get() != 'u') return false;
            const int low = CodePoint();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return false;  // a low surrogate alone
        }
        AppendUtf8(codePoint);
        return true;
    }

    static bool Digit(int c) { return c >= '0' && c <= '9'; }

    JsonToken ScanNumber() {
        const std::size_t start = m_read - 1;
        int c = m_text[start];
        const bool negative = c == '-';
        if (negative) {
            c = Get();
            if (!Digit(c)) return JsonToken::Bad;
        }
        bool whole = true;
        if (c != '0') {
            while (Digit(c = Get())) {}
        } else {
            c = Get();
        }
        if (c == '.') {
            whole = false;
            if (!Digit(Get())) return JsonToken::Bad;
            while (Digit(c = Get())) {}
        }
        if (c == 'e' || c == 'E') {
            whole = false;
            c = Get();
            if (c == '+' || c == '-') c = Get();
            if (!Digit(c)) return JsonToken::Bad;
            while (Digit(c = Get())) {}
        }
        Unget();
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_read;
        if (whole) {
            // Whole numbers keep their exact value while a 64-bit integer holds them.
            if (negative) {
                if (std::from_chars(first, last, m_integer).ec == std::errc()) return JsonToken::Integer;
            } else if (std::from_chars(first, last, m_unsigned).ec == std::errc()) {
                return JsonToken::Unsigned;
            }
        }
        // Both round correctly; from_chars is the quicker, strtod tells what a number beyond a
        // double's range becomes (0 for one too small, infinity for one too large).
        const auto read = std::from_chars(first, last, m_float);
        if (read.ec != std::errc() || read.ptr != last) {
            const std::string number(first, last);  // strtod reads to a NUL, which the text need not have here
            m_float = std::strtod(number.c_str(), nullptr);
        }
        return std::isfinite(m_float) ? JsonToken::Float : JsonToken::NumberTooLarge;
    }

    std::string_view m_text;
    std::size_t m_read = 0;
    std::string m_string;
    std::uint64_t m_unsigned = 0;
    std::int64_t m_integer = 0;
    double m_float = 0.0;
};

/// An object or array being filled.
struct OpenContainer {
    Json* node;
    bool isObject;
    std::size_t index = 0;              // arrays: the element being read
    const std::string* key = nullptr;   // objects: the key being read
};

/// The place of the value being read, "" for the whole text.
std::string PathOf(const std::vector<OpenContainer>& open) {
    std::string path;
    for (const OpenContainer& o : open) {
        path += '/';
        path += o.isObject ? ShownKey(*o.key) : std::to_string(o.index);
    }
    return path;
}

class JsonReader {
public:
    JsonReader(std::string_view text, JsonFault& fault, bool allowDuplicateKeys)
        : m_text(text), m_lexer(text), m_fault(fault), m_allowDuplicates(allowDuplicateKeys) {}

    bool Parse(Json& out) {
        if (!m_lexer.SkipByteOrderMark()) return Unexpected();
        Json* slot = &out;  // where the next value goes
        JsonToken token = m_lexer.Next();
        for (;;) {
            // --- a value into `slot`
            switch (token) {
                case JsonToken::BeginObject:
                    *slot = Json::object();
                    token = m_lexer.Next();
                    if (token == JsonToken::EndObject) break;
                    m_open.push_back({slot, true});
                    if (!(slot = Member(token))) return false;
                    token = m_lexer.Next();
                    continue;
                case JsonToken::BeginArray:
                    *slot = Json::array();
                    token = m_lexer.Next();
                    if (token == JsonToken::EndArray) break;
                    m_open.push_back({slot, false});
                    slot = &slot->get_ref<Json::array_t&>().emplace_back();
                    continue;
                case JsonToken::True: *slot = true; break;
                case JsonToken::False: *slot = false; break;
                case JsonToken::Null: *slot = nullptr; break;
                case JsonToken::String: *slot = std::move(m_lexer.StringValue()); break;
                case JsonToken::Unsigned: *slot = m_lexer.UnsignedValue(); break;
                case JsonToken::Integer: *slot = m_lexer.IntegerValue(); break;
                case JsonToken::Float: *slot = m_lexer.FloatValue(); break;
                case JsonToken::NumberTooLarge: {
                    const std::string path = PathOf(m_open);
                    m_fault = {path.empty() ? "/" : path, "a number too large for any value"};
                    return false;
                }
                default: return Unexpected();
            }
            // --- the value is done: what follows it in the containers it closes
            for (;;) {
                if (m_open.empty()) {
                    if (m_lexer.Next() != JsonToken::EndOfInput) return Unexpected();
                    if (m_duplicate) return false;
                    return true;
                }
                OpenContainer& open = m_open.back();
                token = m_lexer.Next();
                if (token == JsonToken::ValueSeparator) {
                    if (open.isObject) {
                        if (!(slot = Member(m_lexer.Next()))) return false;
                    } else {
                        ++open.index;
                        slot = &open.node->get_ref<Json::array_t&>().emplace_back();
                    }
                    token = m_lexer.Next();
                    break;
                }
                if (token != (open.isObject ? JsonToken::EndObject : JsonToken::EndArray)) return Unexpected();
                m_open.pop_back();
            }
        }
    }

private:
    /// `token` should be a key, then a ':' must follow; returns the key's value to fill.
    Json* Member(JsonToken token) {
        if (token != JsonToken::String) {
            Unexpected();
            return nullptr;
        }
        OpenContainer& open = m_open.back();
        auto& object = open.node->get_ref<Json::object_t&>();
        auto [member, added] = object.try_emplace(std::move(m_lexer.StringValue()));
        open.key = &member->first;
        if (!added) {
            if (!m_allowDuplicates && !m_duplicate) {
                m_duplicate = true;
                m_fault = {PathOf(m_open), "the key \"" + ShownKey(*open.key) + "\" appears twice in one object"};
            }
            member->second = nullptr;  // the later value stands
        }
        if (m_lexer.Next() != JsonToken::NameSeparator) {
            Unexpected();
            return nullptr;
        }
        return &member->second;
    }

    /// The fault at the last character read; never quotes the text (it may hold anything, a secret too).
    bool Unexpected() {
        const std::size_t at = m_lexer.Read() == 0 ? 0 : m_lexer.Read() - 1;
        const std::string reason =
            at >= m_text.size() ? "the text ends before the data does" : "unexpected " + ShownCharacter(m_text[at]);
        m_fault = {"/", "not valid JSON at " + Position(m_text, at) + ": " + reason};
        return false;
    }

    std::string_view m_text;
    JsonLexer m_lexer;
    JsonFault& m_fault;
    bool m_allowDuplicates;
    bool m_duplicate = false;
    std::vector<OpenContainer> m_open;
};
}  // namespace

bool ParseJsonText(std::string_view text, Json& out, JsonFault& fault, bool allowDuplicateKeys) {
    // Editors on some systems begin UTF-8 files with a byte-order mark; it carries no data.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return JsonReader(text, fault, allowDuplicateKeys).Parse(out);
}
