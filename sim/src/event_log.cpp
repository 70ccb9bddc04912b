#include "event_log.h"

namespace Simulator {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHex(std::uint32_t value, int digits, std::string& out) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(HexDigits[(value >> shift) & 0xF]);
    }
}

}  // namespace

bool EventLog::open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "ab"));
    return file_ != nullptr;
}

void EventLog::record(std::initializer_list<std::string_view> fields) {
    if (!file_) return;
    std::string line;
    for (const std::string_view field : fields) {
        if (field.empty()) continue;
        if (!line.empty()) line.push_back(' ');
        line.append(field);
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fflush(file_.get());
}

std::string hexBytes(const unsigned char* data, std::size_t length) {
    std::string out;
    out.reserve(2 * length);
    for (std::size_t k = 0; k < length; ++k) appendHex(data[k], 2, out);
    return out;
}

std::string hexIds(std::uint16_t vendorId, std::uint16_t productId) {
    std::string out;
    appendHex(vendorId, 4, out);
    out.push_back(':');
    appendHex(productId, 4, out);
    return out;
}

}  // namespace Simulator
