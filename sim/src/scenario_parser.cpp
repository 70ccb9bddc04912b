#include "scenario_parser.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

#include "text/utf8.h"
#include "wide_string.h"

namespace Simulator {
namespace {

// Thrown inside the parser only; parseScenario turns it into a ParseOutcome.
struct ParseError {
    std::string message;
};

constexpr std::int64_t MaxCount = 1'000'000'000;
constexpr std::size_t ModelMaxLength = 16;  // the identify reply's model field

struct Token {
    std::string text;  // UTF-8, escapes already resolved
    bool quoted = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::uint32_t hexDigits(std::string_view line, std::size_t& i, int count) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k, ++i) {
        const char c = i < line.size() ? line[i] : '\0';
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) {
            throw ParseError{"escape needs " + std::to_string(count) + " hex digits"};
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// `i` is at the opening quote; on return it is just past the closing one.
std::string readQuoted(std::string_view line, std::size_t& i) {
    std::string out;
    ++i;
    for (;;) {
        if (i >= line.size()) throw ParseError{"unterminated string"};
        const char c = line[i++];
        if (c == '"') return out;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i >= line.size()) throw ParseError{"unterminated string"};
        const char kind = line[i++];
        if (kind == '\\' || kind == '"') {
            out.push_back(kind);
            continue;
        }
        if (kind != 'u' && kind != 'U') {
            throw ParseError{"unknown escape '\\" + std::string(1, kind) +
                             "' (use \\\\, \\\", \\uXXXX or \\UXXXXXXXX)"};
        }
        const char32_t codePoint = hexDigits(line, i, kind == 'u' ? 4 : 8);
        if (codePoint == 0) throw ParseError{"\\u0000 is not allowed in a string"};
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            throw ParseError{"escape does not name a Unicode character"};
        }
        appendUtf8(out, codePoint);
    }
}

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') return tokens;
        Token token;
        if (line[i] == '"') {
            token.text = readQuoted(line, i);
            token.quoted = true;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') throw ParseError{"a quote may only start a string"};
                ++i;
            }
            token.text = std::string(line.substr(start, i - start));
        }
        if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
            throw ParseError{"expected a space after the string"};
        }
        tokens.push_back(std::move(token));
    }
}

// The arguments after a keyword, consumed left to right.
class Args {
public:
    explicit Args(const std::vector<Token>& tokens) : tokens_(tokens), keyword_(tokens.front().text) {}

    bool atEnd() const { return next_ >= tokens_.size(); }

    void finish() const {
        if (!atEnd()) {
            throw ParseError{"unexpected '" + tokens_[next_].text + "' after the arguments of '" +
                             keyword_ + "'"};
        }
    }

    bool takeWordIf(const char* literal) {
        if (atEnd() || tokens_[next_].quoted || tokens_[next_].text != literal) return false;
        ++next_;
        return true;
    }

    std::string word(const char* what) {
        const Token& token = take(what);
        if (token.quoted) throw ParseError{"'" + keyword_ + "' needs " + what + ", not a string"};
        return token.text;
    }

    std::int64_t integer(const char* what, std::int64_t min, std::int64_t max) {
        const std::string text = word(what);
        std::string_view digits = text;
        const bool negative = !digits.empty() && digits.front() == '-';
        if (negative) digits.remove_prefix(1);
        int base = 10;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            digits.remove_prefix(2);
        }
        std::uint64_t magnitude = 0;
        const auto [end, status] =
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
        const bool parsed = !digits.empty() && status == std::errc{} &&
                            end == digits.data() + digits.size() && magnitude <= MaxCount;
        const auto value = static_cast<std::int64_t>(magnitude) * (negative ? -1 : 1);
        if (!parsed || value < min || value > max) {
            throw ParseError{"'" + keyword_ + "' needs " + what + " from " + std::to_string(min) +
                             " to " + std::to_string(max) + ", got '" + text + "'"};
        }
        return value;
    }

    // A string value: quoted, a bare word, or the bare word `none` for "missing".
    std::optional<std::u32string> textOrNone(const char* what) {
        const Token& token = take(what);
        if (!token.quoted && token.text == "none") return std::nullopt;
        // Lines are validated as UTF-8 and escapes produce valid UTF-8.
        return decodeUtf8(token.text).value_or(std::u32string{});
    }

    std::string text(const char* what) {
        const Token& token = take(what);
        if (token.text.empty()) throw ParseError{"'" + keyword_ + "' needs " + what};
        return token.text;
    }

private:
    const Token& take(const char* what) {
        if (atEnd()) throw ParseError{"'" + keyword_ + "' needs " + what};
        return tokens_[next_++];
    }

    const std::vector<Token>& tokens_;
    std::string keyword_;
    std::size_t next_ = 1;
};

std::uint16_t word16(Args& args, const char* what) {
    return static_cast<std::uint16_t>(args.integer(what, 0, 0xFFFF));
}

std::uint64_t count(Args& args, const char* what, std::int64_t min) {
    return static_cast<std::uint64_t>(args.integer(what, min, MaxCount));
}

Millis milliseconds(Args& args, const char* what, std::int64_t min) {
    return Millis(args.integer(what, min, MaxCount));
}

FailureSchedule failureSchedule(Args& args, const char* what) {
    FailureSchedule schedule;
    if (args.takeWordIf("always")) {
        schedule.always = true;
        return schedule;
    }
    do {
        schedule.callNumbers.push_back(count(args, what, 1));
    } while (!args.atEnd());
    return schedule;
}

FirmwareVersion firmwareVersion(Args& args) {
    const std::string text = args.word("a version like 1.2.3");
    std::uint8_t parts[3] = {};
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t end = k < 2 ? text.find('.', start) : text.size();
        unsigned value = 256;  // out of range unless a whole part parses
        if (end != std::string::npos) {
            const auto [stop, status] =
                std::from_chars(text.data() + start, text.data() + end, value);
            if (status != std::errc{} || stop != text.data() + end) value = 256;
        }
        if (value > 255) {
            throw ParseError{"'firmware' needs a version like 1.2.3 (each part 0 to 255), got '" +
                             text + "'"};
        }
        parts[k] = static_cast<std::uint8_t>(value);
        start = end + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

std::string modelName(Args& args) {
    std::string model = args.text("a model name");
    bool printable = model.size() <= ModelMaxLength;
    for (const char c : model) printable = printable && c >= 0x20 && c <= 0x7E;
    if (!printable) {
        throw ParseError{"'model' needs printable ASCII of at most " +
                         std::to_string(ModelMaxLength) + " characters"};
    }
    return model;
}

OpsUnplug opsUnplug(Args& args) {
    OpsUnplug unplug;
    unplug.afterOps = count(args, "a number of operations", 0);
    if (args.takeWordIf("replug-after-ops")) {
        unplug.replugAfterOps = count(args, "a number of operations", 1);
    } else if (args.takeWordIf("replug-after-ms")) {
        unplug.replugAfter = milliseconds(args, "a delay in ms", 1);
    } else if (args.takeWordIf("replug-when-file")) {
        unplug.replugWhenFile = args.text("a file path");
    }
    return unplug;
}

FileUnplug fileUnplug(Args& args) {
    FileUnplug unplug;
    unplug.unplugWhenFile = args.text("a file path");
    if (args.takeWordIf("replug-when-file")) unplug.replugWhenFile = args.text("a file path");
    return unplug;
}

PeriodicUnplug periodicUnplug(Args& args) {
    PeriodicUnplug unplug;
    unplug.period = milliseconds(args, "a period in ms", 1);
    if (!args.takeWordIf("for-ms")) throw ParseError{"'unplug-every-ms' needs 'for-ms <ms>'"};
    unplug.away = milliseconds(args, "a duration in ms", 1);
    if (unplug.away >= unplug.period) {
        throw ParseError{"'unplug-every-ms': the time away must be shorter than the period"};
    }
    return unplug;
}

struct Property {
    const char* keyword;
    void (*apply)(Args&, DeviceSpec&);
};

const Property Properties[] = {
    {"vendor-id", [](Args& a, DeviceSpec& d) { d.vendorId = word16(a, "a vendor id"); }},
    {"product-id", [](Args& a, DeviceSpec& d) { d.productId = word16(a, "a product id"); }},
    {"serial", [](Args& a, DeviceSpec& d) { d.serial = a.textOrNone("a string or none"); }},
    {"manufacturer",
     [](Args& a, DeviceSpec& d) { d.manufacturer = a.textOrNone("a string or none"); }},
    {"product", [](Args& a, DeviceSpec& d) { d.product = a.textOrNone("a string or none"); }},
    {"release", [](Args& a, DeviceSpec& d) { d.release = word16(a, "a release number"); }},
    {"interface",
     [](Args& a, DeviceSpec& d) {
         d.interfaceNumber = static_cast<int>(a.integer("an interface number", -1, 255));
     }},
    {"usage-page", [](Args& a, DeviceSpec& d) { d.usagePage = word16(a, "a usage page"); }},
    {"usage", [](Args& a, DeviceSpec& d) { d.usage = word16(a, "a usage"); }},
    {"instrument",
     [](Args& a, DeviceSpec& d) {
         if (a.takeWordIf("yes")) {
             d.instrument = true;
         } else if (a.takeWordIf("no")) {
             d.instrument = false;
         } else {
             throw ParseError{"'instrument' needs yes or no"};
         }
     }},
    {"model", [](Args& a, DeviceSpec& d) { d.model = modelName(a); }},
    {"firmware", [](Args& a, DeviceSpec& d) { d.firmware = firmwareVersion(a); }},
    {"open-refused", [](Args&, DeviceSpec& d) { d.faults.openRefused = true; }},
    {"no-reply", [](Args&, DeviceSpec& d) { d.faults.noReply = true; }},
    {"reply-after-reads",
     [](Args& a, DeviceSpec& d) {
         d.faults.replyAfterReads = count(a, "a number of reads", 0);
     }},
    {"reply-length",
     [](Args& a, DeviceSpec& d) {
         d.faults.replyLength =
             static_cast<std::size_t>(a.integer("a length in bytes", 1, InstrumentReportSize));
         if (a.takeWordIf("for-code")) {
             d.faults.replyLengthCode = static_cast<std::uint8_t>(a.integer("a command code", 0, 0xFF));
         }
     }},
    {"reply-after-ms",
     [](Args& a, DeviceSpec& d) { d.faults.replyAfter = milliseconds(a, "a delay in ms", 0); }},
    {"write-fails",
     [](Args& a, DeviceSpec& d) {
         d.faults.writeFailures = failureSchedule(a, "'always' or write numbers");
     }},
    {"read-fails",
     [](Args& a, DeviceSpec& d) {
         d.faults.readFailures = failureSchedule(a, "'always' or read numbers");
     }},
    {"unplug-after-ops", [](Args& a, DeviceSpec& d) { d.faults.unplugAfterOps = opsUnplug(a); }},
    {"remembers-strings", [](Args&, DeviceSpec& d) { d.quirks.remembersStrings = true; }},
    {"empty-report-after-reply",
     [](Args&, DeviceSpec& d) { d.quirks.emptyReportAfterReply = true; }},
    {"unplug-every-ms",
     [](Args& a, DeviceSpec& d) { d.faults.unplugPeriodically = periodicUnplug(a); }},
    {"unplug-when-file", [](Args& a, DeviceSpec& d) { d.faults.unplugWhenFile = fileUnplug(a); }},
};

const Property* findProperty(const std::string& keyword) {
    for (const Property& property : Properties) {
        if (keyword == property.keyword) return &property;
    }
    return nullptr;
}

void checkConflicts(const DeviceSpec& device) {
    const Faults& f = device.faults;
    if (f.noReply && (f.replyAfterReads > 0 || f.replyAfter > Millis(0))) {
        throw ParseError{"'no-reply' cannot be combined with 'reply-after-reads' or "
                         "'reply-after-ms'"};
    }
}

class ScenarioBuilder {
public:
    void applyLine(const std::vector<Token>& tokens) {
        const Token& keyword = tokens.front();
        if (keyword.quoted) throw ParseError{"a line must start with a keyword"};
        Args args(tokens);
        if (keyword.text == "device") {
            startDevice(args.text("a path"));
        } else {
            const Property* property = findProperty(keyword.text);
            if (property == nullptr) throw ParseError{"unknown keyword '" + keyword.text + "'"};
            if (scenario_.devices.empty()) {
                throw ParseError{"'" + keyword.text + "' must follow a 'device' line"};
            }
            DeviceSpec& device = scenario_.devices.back();
            if (!seenKeywords_.insert(keyword.text).second) {
                throw ParseError{"'" + keyword.text + "' given twice for device '" + device.path +
                                 "'"};
            }
            property->apply(args, device);
            checkConflicts(device);
        }
        args.finish();
    }

    Scenario take() { return std::move(scenario_); }

private:
    void startDevice(const std::string& path) {
        if (!paths_.insert(path).second) throw ParseError{"device '" + path + "' listed twice"};
        scenario_.devices.emplace_back();
        scenario_.devices.back().path = path;
        seenKeywords_.clear();
    }

    Scenario scenario_;
    std::set<std::string> paths_;
    std::set<std::string> seenKeywords_;
};

}  // namespace

ParseOutcome parseScenario(std::string_view text, const std::string& sourceName) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }
    ScenarioBuilder builder;
    std::size_t lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            const std::size_t newline = text.find('\n');
            std::string_view line = text.substr(0, newline);
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!decodeUtf8(line)) throw ParseError{"the line is not valid UTF-8"};
            if (line.find('\0') != std::string_view::npos) {
                throw ParseError{"the line contains a NUL byte"};
            }
            const std::vector<Token> tokens = tokenize(line);
            if (!tokens.empty()) builder.applyLine(tokens);
        }
    } catch (const ParseError& error) {
        return {std::nullopt, sourceName + ":" + std::to_string(lineNumber) + ": " + error.message};
    }
    return {builder.take(), {}};
}

Scenario defaultScenario() {
    Scenario scenario;
    scenario.devices.emplace_back();
    scenario.devices.back().path = DefaultDevicePath;
    return scenario;
}

}  // namespace Simulator
