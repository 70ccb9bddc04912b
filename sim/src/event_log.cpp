#include "event_log.h"

namespace rova_sim {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_hex(std::uint32_t value, int digits, std::string& out) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(value >> shift) & 0xF]);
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

std::string hex_bytes(const unsigned char* data, std::size_t length) {
    std::string out;
    out.reserve(2 * length);
    for (std::size_t k = 0; k < length; ++k) append_hex(data[k], 2, out);
    return out;
}

std::string hex_ids(std::uint16_t vendor_id, std::uint16_t product_id) {
    std::string out;
    append_hex(vendor_id, 4, out);
    out.push_back(':');
    append_hex(product_id, 4, out);
    return out;
}

}  // namespace rova_sim
