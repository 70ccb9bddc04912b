// The instrument's facts (docs/instrument-protocol.md): its USB ids and
// manufacturer, its report size, and the codes and statuses of its
// commands. The host, the simulator and the device tests' gadget compile
// this header; the build writes the dashboard's rova::protocol package from
// it (cmake/ProtocolScript.cmake), so each fact keeps the one-line form
// `constexpr TYPE Name = VALUE;` that the build reads.
#pragma once

#include <cstddef>
#include <cstdint>

// The first HID device with both ids is the instrument; no serial number
// belongs to its identity.
constexpr std::uint16_t InstrumentVendorId = 0x04D8;
constexpr std::uint16_t InstrumentProductId = 0x003F;

// What the instrument's manufacturer string begins with. The ids are common
// to generic HID boards; this string tells the instrument from them.
constexpr char InstrumentManufacturer[] = "Rova Instruments";

// Reports are unnumbered and this long in both directions: the host writes
// a report id of 0 and then this many bytes, and reads this many.
constexpr std::size_t InstrumentReportSize = 64;

// The command codes, in the order the dashboard lists them: the first byte
// of a command's report (after the report id the host writes) and of its
// reply. Printable letters, so that diagnostic lines show them as characters.
namespace InstrumentCommand {
constexpr std::uint8_t Identify = 'I';
constexpr std::uint8_t Measure = 'M';
constexpr std::uint8_t SetOutputs = 'O';
constexpr std::uint8_t ReadOutputs = 'o';
constexpr std::uint8_t Echo = 'E';
}  // namespace InstrumentCommand

// Byte 1 of every reply.
namespace InstrumentStatus {
constexpr std::uint8_t Ok = 0x00;
constexpr std::uint8_t UnknownCommand = 0x01;
}  // namespace InstrumentStatus
