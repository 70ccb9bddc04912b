#include "instrument.h"

#include <bitset>
#include <cmath>

namespace Simulator {
namespace {

constexpr double Pi = 3.14159265358979323846;

double wave(Millis t, double periodMs, double phase = 0.0) {
    return std::sin(2.0 * Pi * static_cast<double>(t.count()) / periodMs + phase);
}

void putLe32(Report& reply, std::size_t offset, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) {
        reply[offset + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
}

// Writes `text` into a fixed field: ASCII only, NUL-padded, cut at the field size.
void putText(Report& reply, std::size_t offset, const std::u32string& text) {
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
    putText(reply, IdentifyReply::ModelOffset, std::u32string(device.model.begin(), device.model.end()));
    putText(reply, IdentifyReply::SerialOffset, device.serial.value_or(std::u32string{}));
}

void measure(Millis sinceStart, std::uint8_t outputs, Report& reply) {
    const Readings r = readingsAt(sinceStart, outputs);
    reply[MeasureReply::ChannelsOffset] = InstrumentChannelCount;
    putLe32(reply, MeasureReply::TimestampOffset, static_cast<std::uint32_t>(sinceStart.count()));
    std::int32_t values[InstrumentChannelCount] = {};
    values[InstrumentChannel::Temperature] = r.temperatureCentiCelsius;
    values[InstrumentChannel::Pressure] = r.pressureCentiKilopascal;
    values[InstrumentChannel::Voltage] = r.voltageMillivolt;
    values[InstrumentChannel::Current] = r.currentMicroampere;
    for (std::size_t k = 0; k < InstrumentChannelCount; ++k) {
        putLe32(reply, MeasureReply::ValuesOffset + MeasureReply::ValueSize * k,
                static_cast<std::uint32_t>(values[k]));
    }
}

}  // namespace

Readings readingsAt(Millis t, std::uint8_t outputs) {
    const auto outputsOn = static_cast<double>(std::bitset<8>(outputs).count());
    Readings r{};
    r.temperatureCentiCelsius =
        static_cast<std::int32_t>(std::lround(2250.0 + 150.0 * wave(t, 60000) + 20.0 * wave(t, 7000)));
    r.pressureCentiKilopascal =
        static_cast<std::int32_t>(std::lround(10132.0 + 80.0 * wave(t, 45000, 1.0)));
    r.voltageMillivolt = static_cast<std::int32_t>(
        std::lround(12000.0 + 150.0 * wave(t, 10000) - 30.0 * outputsOn));
    r.currentMicroampere = static_cast<std::int32_t>(
        std::lround(40000.0 + 25000.0 * outputsOn + 2000.0 * wave(t, 15000, 2.0)));
    return r;
}

Report respond(const Report& request, const DeviceSpec& device, Millis sinceStart,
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
            measure(sinceStart, outputs, reply);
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
            for (std::size_t k = InstrumentReply::PayloadOffset; k < InstrumentReportSize; ++k) {
                reply[k] = request[k - 1];
            }
            break;
        default:
            reply[InstrumentReply::StatusOffset] = InstrumentStatus::UnknownCommand;
            break;
    }
    return reply;
}

}  // namespace Simulator
