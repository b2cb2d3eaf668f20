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

std::string PathOf(const std::vector<Frame>& frames) {
    std::string path;
    for (const Frame& f : frames) {
        if (f.isObject) path += "/" + ShownKey(f.key);
        else if (f.count > 0) path += "/" + std::to_string(f.count - 1);
    }
    return path;
}
}  // namespace

bool ParseJsonText(std::string_view text, Json& out, JsonFault& fault, bool allowDuplicateKeys) {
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
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 2:
        // syntax error while parsing value - ...": keep only what follows the last " - ".
        std::string reason = e.what();
        if (const std::size_t dash = reason.rfind(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
        else reason = "the text ends too early or holds a stray character";
        // Never quote the text itself: it may hold anything, a secret included.
        if (const std::size_t quoted = reason.find("last read: '"); quoted != std::string::npos) {
            const std::size_t expected = reason.find("'; expected", quoted);
            reason.erase(quoted == 0 ? 0 : quoted - 2,
                         expected == std::string::npos ? std::string::npos : expected + 1 - (quoted == 0 ? 0 : quoted - 2));
        }
        fault = {"/", "not valid JSON at " + Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + reason};
        return false;
    } catch (const Json::out_of_range&) {
        fault = {PathOf(frames).empty() ? "/" : PathOf(frames), "a number too large for any value"};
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
