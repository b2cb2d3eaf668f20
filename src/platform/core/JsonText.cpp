// JsonText: a parse with a key check beside it, and the parser's faults reworded.
#include "platform/core/JsonText.h"

#include <set>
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

/// Where the parser stands: one frame per open object or array.
struct Frame {
    bool isObject = false;
    std::set<std::string> keys;
    std::string key;        // objects: the key being read
    std::size_t count = 0;  // arrays: elements begun so far
};

/// Where the parser stands; `reading` when the innermost value has not begun (a fault inside it).
std::string PathOf(const std::vector<Frame>& frames, bool reading = false) {
    std::string path;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const bool innermost = i + 1 == frames.size();
        if (f.isObject) path += "/" + ShownKey(f.key);
        else if (reading && innermost) path += "/" + std::to_string(f.count);
        else if (f.count > 0) path += "/" + std::to_string(f.count - 1);
    }
    return path;
}
}  // namespace

bool ParseJsonText(std::string_view text, Json& out, JsonFault& fault, bool allowDuplicateKeys) {
    // Editors on some systems begin UTF-8 files with a byte-order mark; it carries no data.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Frame> frames;
    bool duplicate = false;
    auto begin = [&] {
        if (!frames.empty() && !frames.back().isObject) ++frames.back().count;
    };
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                begin();
                frames.push_back({true, {}, {}, 0});
                break;
            case Json::parse_event_t::array_start:
                begin();
                frames.push_back({false, {}, {}, 0});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!frames.empty()) frames.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!frames.empty()) {
                    Frame& f = frames.back();
                    f.key = parsed.get<std::string>();
                    if (!f.keys.insert(f.key).second && !allowDuplicateKeys && !duplicate) {
                        duplicate = true;
                        fault = {PathOf(frames), "the key \"" + ShownKey(f.key) + "\" appears twice in one object"};
                    }
                }
                break;
            case Json::parse_event_t::value:
                begin();
                break;
        }
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::parse_error& e) {
        // Told from the position alone: the library's own text is not the game's words, and it
        // quotes the input, which may hold anything (a secret, or words that look like its own).
        const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;  // the last character read
        const std::string reason =
            at >= text.size() ? "the text ends before the data does" : "unexpected " + ShownCharacter(text[at]);
        fault = {"/", "not valid JSON at " + Position(text, at) + ": " + reason};
        return false;
    } catch (const Json::out_of_range&) {
        const std::string path = PathOf(frames, /*reading=*/true);
        fault = {path.empty() ? "/" : path, "a number too large for any value"};
        return false;
    } catch (const Json::exception&) {
        fault = {"/", "not valid JSON"};
        return false;
    }
    if (duplicate) {
        if (fault.path.empty()) fault.path = "/";
        return false;
    }
    return true;
}
