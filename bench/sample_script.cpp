#include "sample_script.h"

namespace {

// One gauge of the dashboard: a documented procedure and the lines that use it.
std::string gaugeSection(int channel) {
    const std::string n = std::to_string(channel);
    return "# Channel " + n + ": scales the raw counts to volts, clamps them to the\n"
           "# supply and keeps a running average for the gauge.\n"
           "proc scaleChannel" + n + " {raw {gain 1.25}} {\n"
           "    set volts [expr {$raw * $gain / 4096.0}]\n"
           "    if {$volts > 3.3} {\n"
           "        return 3.3\n"
           "    }\n"
           "    return [format %.3f $volts]\n"
           "}\n"
           "set reading(" + n + ") [scaleChannel" + n + " [expr {(" + n + " * 37) % 4096}]]\n"
           "set average [expr {($average * " + n + " + $reading(" + n + ")) / (" + n + " + 1.0)}]\n"
           "lappend history $reading(" + n + ")\n\n";
}

}  // namespace

std::string sampleScript(std::size_t length, const std::string& ending) {
    std::string text = "# Readings of every channel, as the dashboard computes them.\nset average 0.0\n";
    const std::size_t shortestComment = 2;
    for (int channel = 1;; ++channel) {
        const std::string section = gaugeSection(channel);
        if (text.size() + section.size() + ending.size() + shortestComment > length) break;
        text += section;
    }
    const std::size_t fill = length - text.size() - ending.size();
    text += "#" + std::string(fill - shortestComment, '-') + "\n";
    return text + ending;
}
