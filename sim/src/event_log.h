#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Simulator {

// Appends one line per simulator event to the file named by ROVA_SIM_LOG, so
// tests can compare what the host did byte by byte (format: docs/simulator.md).
class EventLog {
public:
    EventLog() = default;  // records nothing

    // Returns false when the file cannot be opened for appending.
    bool open(const std::string& path);

    // Joins the non-empty fields with single spaces, ends the line, flushes.
    void record(std::initializer_list<std::string_view> fields);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
};

std::string hexBytes(const unsigned char* data, std::size_t length);

// "vvvv:pppp" (four lowercase hex digits each), the form used for vendor/product filters in log lines.
std::string hexIds(std::uint16_t vendorId, std::uint16_t productId);

}  // namespace Simulator
