#include "instrument.h"

#include <bitset>
#include <cmath>

namespace rova_sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

double wave(Millis t, double period_ms, double phase = 0.0) {
    return std::sin(2.0 * kPi * static_cast<double>(t.count()) / period_ms + phase);
}

void put_le32(Report& reply, std::size_t offset, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) {
        reply[offset + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
}

// Writes `text` into a fixed field: ASCII only, NUL-padded, cut at the field size.
void put_text(Report& reply, std::size_t offset, const std::u32string& text) {
    for (std::size_t k = 0; k < text.size() && k < IdentifyReply::TextSize; ++k) {
        const char32_t c = text[k];
        reply[offset + k] = static_cast<std::uint8_t>(c >= 0x20 && c <= 0x7E ? c : '?');
    }
}

void identify(const DeviceSpec& device, Report& reply) {
    reply[IdentifyReply::FirmwareOffset] = device.firmware.major;
    reply[IdentifyReply::FirmwareOffset + 1] = device.firmware.minor;
    reply[IdentifyReply::FirmwareOffset + 2] = device.firmware.patch;
    reply[IdentifyReply::ChannelsOffset] = InstrumentChannelCount;
    put_text(reply, IdentifyReply::ModelOffset, std::u32string(device.model.begin(), device.model.end()));
    put_text(reply, IdentifyReply::SerialOffset, device.serial.value_or(std::u32string{}));
}

void measure(Millis since_start, std::uint8_t outputs, Report& reply) {
    const Readings r = readings_at(since_start, outputs);
    reply[MeasureReply::ChannelsOffset] = InstrumentChannelCount;
    put_le32(reply, MeasureReply::TimestampOffset, static_cast<std::uint32_t>(since_start.count()));
    std::int32_t values[InstrumentChannelCount] = {};
    values[InstrumentChannel::Temperature] = r.temperature_centi_celsius;
    values[InstrumentChannel::Pressure] = r.pressure_centi_kilopascal;
    values[InstrumentChannel::Voltage] = r.voltage_millivolt;
    values[InstrumentChannel::Current] = r.current_microampere;
    for (std::size_t k = 0; k < InstrumentChannelCount; ++k) {
        put_le32(reply, MeasureReply::ValuesOffset + MeasureReply::ValueSize * k,
                 static_cast<std::uint32_t>(values[k]));
    }
}

}  // namespace

Readings readings_at(Millis t, std::uint8_t outputs) {
    const auto outputs_on = static_cast<double>(std::bitset<8>(outputs).count());
    Readings r{};
    r.temperature_centi_celsius =
        static_cast<std::int32_t>(std::lround(2250.0 + 150.0 * wave(t, 60000) + 20.0 * wave(t, 7000)));
    r.pressure_centi_kilopascal =
        static_cast<std::int32_t>(std::lround(10132.0 + 80.0 * wave(t, 45000, 1.0)));
    r.voltage_millivolt = static_cast<std::int32_t>(
        std::lround(12000.0 + 150.0 * wave(t, 10000) - 30.0 * outputs_on));
    r.current_microampere = static_cast<std::int32_t>(
        std::lround(40000.0 + 25000.0 * outputs_on + 2000.0 * wave(t, 15000, 2.0)));
    return r;
}

Report respond(const Report& request, const DeviceSpec& device, Millis since_start,
               std::uint8_t& outputs) {
    Report reply{};
    const std::uint8_t code = request[InstrumentReply::CodeOffset];
    reply[InstrumentReply::CodeOffset] = code;
    reply[InstrumentReply::StatusOffset] = InstrumentStatus::Ok;
    switch (code) {
        case InstrumentCommand::Identify:
            identify(device, reply);
            break;
        case InstrumentCommand::Measure:
            measure(since_start, outputs, reply);
            break;
        case InstrumentCommand::SetOutputs:
            outputs = request[1];
            reply[InstrumentReply::PayloadOffset] = outputs;
            break;
        case InstrumentCommand::ReadOutputs:
            reply[InstrumentReply::PayloadOffset] = outputs;
            break;
        case InstrumentCommand::Echo:
            // Request parameters start at byte 1, reply payload at byte 2, so
            // the last parameter byte has no room and is not echoed.
            for (std::size_t k = InstrumentReply::PayloadOffset; k < InstrumentReportSize; ++k) reply[k] = request[k - 1];
            break;
        default:
            reply[InstrumentReply::StatusOffset] = InstrumentStatus::UnknownCommand;
            break;
    }
    return reply;
}

}  // namespace rova_sim
